#!/usr/bin/env bash
# Runs a command with a private PulseAudio server whose one output is a null
# sink (what would go to the speakers, for a test to record from its monitor
# with parec), in a runtime folder of its own, then stops it.
# MORVANE_SOUND_MONITOR names the monitor; MORVANE_SOUND_LOG is the server's
# log, which says when a client's stream ran dry (an underrun: the client
# was late with its samples, and the speakers got silence in their place).
# usage: with-sound-server.sh COMMAND [ARG...]
set -euo pipefail
work=$(mktemp -d)
server_pid=""
cleanup() {
    jobs -p | xargs -r kill 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

mkdir -m 700 "$work/runtime" "$work/home"
export XDG_RUNTIME_DIR="$work/runtime" HOME="$work/home" PULSE_SERVER="unix:$work/runtime/pulse/native"
unset PULSE_SINK PULSE_SOURCE
# Without the user's configuration (-n), a null sink at the rate the
# program plays at, never idling out.
pulseaudio --daemonize=no -n --exit-idle-time=-1 --disable-shm=yes --log-target=file:"$work/pulseaudio.log" --log-level=debug \
    --load="module-native-protocol-unix" \
    --load="module-null-sink sink_name=speakers rate=48000 channels=2" &
server_pid=$!
for _ in $(seq 100); do
    pactl info >/dev/null 2>&1 && break
    sleep 0.1
done
pactl info >/dev/null 2>&1 || { echo "PulseAudio did not start:"; cat "$work/pulseaudio.log"; exit 1; }
# Silence played all the while, as a room would be: a null sink renders
# (and its monitor records) only while something plays into it, and the
# recording's clock must run between sounds. The sink runs at the lowest
# latency its players ask for, so the silence asks for no less than a
# browser does: at 10 ms it had the sink run 2.5 ms ahead, which left a
# browser's stream so little slack that with both cores busy it ran dry in
# most takes.
pacat --raw --format=s16le --rate=48000 --channels=2 --latency-msec=100 --client-name=silence </dev/zero &
for _ in $(seq 100); do
    pactl list short sinks | grep -q RUNNING && break
    sleep 0.1
done
export MORVANE_SOUND_MONITOR=speakers.monitor MORVANE_SOUND_LOG="$work/pulseaudio.log"
"$@"
