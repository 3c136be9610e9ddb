#!/usr/bin/env bash
# Runs a command with Orca, the desktop's screen reader, running and reading
# the desktop, then stops it. Orca speaks through speech-dispatcher, set up
# here with a voice that writes what it is asked to say to a file instead of
# a sound card, one line per utterance: $MORVANE_SPOKEN, and again after
# the language it was spoken in: $MORVANE_SPOKEN_LANGUAGES. Orca's own debug
# log goes to $MORVANE_ORCA_LOG. With MORVANE_ORCA_LOCALE (es_ES), the
# desktop is in that language. Both are made afresh in a private home.
# Use inside with-x-server.sh and with-accessibility-bus.sh.
# usage: with-screen-reader.sh COMMAND [ARG...]
set -euo pipefail

home=$(mktemp -d)
orca_pid=""
cleanup() {
    # Orca first, and waited for: on its way out it would start another
    # speech-dispatcher to say goodbye.
    # It does not always end on being asked to (seen after reading a browser).
    if [ -n "$orca_pid" ] && kill "$orca_pid" 2>/dev/null; then
        for _ in $(seq 50); do kill -0 "$orca_pid" 2>/dev/null || break; sleep 0.1; done
        kill -9 "$orca_pid" 2>/dev/null || true
        wait "$orca_pid" 2>/dev/null || true
    fi
    # Orca started speech-dispatcher with its socket in the session's runtime folder.
    pkill -u "$(id -u)" -f "speech-dispatcher .*--socket-path ${XDG_RUNTIME_DIR:-/nonexistent}/" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$home"
}
trap cleanup EXIT

export HOME="$home"
export XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" XDG_CACHE_HOME="$home/.cache"
export MORVANE_SPOKEN="$home/spoken.txt" MORVANE_ORCA_LOG="$home/orca-debug.txt"
# Each utterance again, after the language it was spoken in and a tab.
export MORVANE_SPOKEN_LANGUAGES="$home/spoken-languages.txt"
: >"$MORVANE_SPOKEN"
: >"$MORVANE_SPOKEN_LANGUAGES"
# A desktop in another language (MORVANE_ORCA_LOCALE, es_ES say), for Orca
# and for what runs beside it: the locale made here from the system's
# sources, as a learner's system has it.
if [ -n "${MORVANE_ORCA_LOCALE:-}" ]; then
    mkdir -p "$home/locale"
    localedef -i "$MORVANE_ORCA_LOCALE" -f UTF-8 "$home/locale/$MORVANE_ORCA_LOCALE.UTF-8"
    export LOCPATH="$home/locale" LANG="$MORVANE_ORCA_LOCALE.UTF-8" LC_ALL="$MORVANE_ORCA_LOCALE.UTF-8"
    export LANGUAGE="${MORVANE_ORCA_LOCALE%%_*}"
fi
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher/modules" "$home/speech-log"

# The symbols files are the system's, so that what is written is what a
# voice would be given: punctuation already turned into words.
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<CONF
LogLevel 3
LogDir "$home/speech-log"
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "written" "sd_generic" "written.conf"
DefaultModule written
SymbolsPreproc "char"
SymbolsPreprocFile "gender-neutral.dic"
SymbolsPreprocFile "font-variants.dic"
SymbolsPreprocFile "symbols.dic"
SymbolsPreprocFile "emojis.dic"
SymbolsPreprocFile "orca.dic"
SymbolsPreprocFile "orca-chars.dic"
CONF
cat >"$XDG_CONFIG_HOME/speech-dispatcher/modules/written.conf" <<CONF
GenericExecuteSynth "printf '%s\\\\t%s\\\\n' \'\$LANGUAGE\' \'\$DATA\' | tee -a $MORVANE_SPOKEN_LANGUAGES | cut -f 2- >> $MORVANE_SPOKEN"
$(for language in en ja es fr de pt it ru zh ko ar hi; do
    printf 'AddVoice "%s" "MALE1" "%s"\nGenericLanguage "%s" "%s" "utf-8"\n' "$language" "$language" "$language" "$language"
done)
CONF

orca --replace --debug-file="$MORVANE_ORCA_LOG" >"$home/orca.out" 2>&1 &
orca_pid=$!
# Orca greets when it is ready to read.
for _ in $(seq 300); do
    grep -q . "$MORVANE_SPOKEN" && break
    sleep 0.1
done
grep -q . "$MORVANE_SPOKEN" || { echo "Orca did not start:"; cat "$home/orca.out"; exit 1; }
"$@"
