#!/usr/bin/env bash
# Builds the Debian package from a finished build folder, has lintian judge
# it as Debian would, unpacks it into a scratch root and checks that
# everything is where the desktop and the documentation tools look for it.
# usage: check-package.sh BUILD_DIR VERSION
set -euo pipefail
build=$(cd "$1" && pwd)
version=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
# What a command printed, read whole before grep looks at it: grep -q stops
# at the first match, and a command still writing then dies of SIGPIPE,
# which pipefail would take for a failed check.

(cd "$build" && cpack -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1) \
    || { cat "$scratch/cpack.log"; fail "cpack could not make the package"; }
deb="$scratch/out/morvane_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $(basename "$deb") among: $(ls "$scratch/out")"

fields=$(dpkg-deb -f "$deb" Package Version Architecture Depends)
echo "$fields"
grep -qx "Version: $version" <<<"$fields" || fail "version is not $version"
for needed in fonts-ipafont-gothic libqt6gui6 libqt6widgets6 libqt6multimedia6 libc6; do
    grep -q "^Depends:.*\b$needed\b" <<<"$fields" || fail "does not depend on $needed"
done

# No error and no warning; notes for information are left to whoever reads the log.
lintian --fail-on error,warning --suppress-tags binary-has-unneeded-section "$deb" \
    || fail "lintian rejects the package"

root="$scratch/root"
dpkg -x "$deb" "$root"
id=org.morvane.Morvane
expect=(
    usr/bin/morvane
    "usr/share/applications/$id.desktop"
    "usr/share/mime/packages/$id.xml"
    "usr/share/metainfo/$id.metainfo.xml"
    usr/share/doc/morvane/copyright
    usr/share/doc/morvane/changelog.gz
    usr/share/man/man1/morvane.1.gz
)
for size in 32 48 64 128 256; do
    expect+=("usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
done
for path in "${expect[@]}"; do
    [ -f "$root/$path" ] || fail "missing /$path"
done
[ -x "$root/usr/bin/morvane" ] || fail "/usr/bin/morvane is not executable"
# Sound, in its own module, where the program looks for it.
module=$(find "$root/usr/lib" -name morvane-sound.so)
[ -n "$module" ] || fail "the sound module is missing"
where=$(strings -el "$root/usr/bin/morvane") # as UTF-16, a QStringLiteral
grep -qF "$(realpath --relative-to="$root/usr/bin" "$(dirname "$module")")" <<<"$where" \
    || fail "the program looks for its sound module elsewhere than $(dirname "${module#"$root"}")"
for size in 32 48 64 128 256; do
    kind=$(file "$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
    grep -q "PNG image data, $size x $size" <<<"$kind" \
        || fail "the ${size}x${size} icon is not a $size x $size PNG"
done
desktop-file-validate "$root/usr/share/applications/$id.desktop" || fail "installed desktop entry is invalid"
grep -qx "Icon=$id" "$root/usr/share/applications/$id.desktop" || fail "desktop entry names another icon"
grep -qx "Exec=morvane %f" "$root/usr/share/applications/$id.desktop" || fail "desktop entry runs another program"
# In every language there are words for, as a software centre shows it.
for language in $(grep -v '^#' "$(dirname "$0")/../po/LINGUAS"); do
    grep -q "^Comment\[$language\]=" "$root/usr/share/applications/$id.desktop" \
        || fail "the desktop entry has no comment in $language"
    grep -q "<summary xml:lang=\"$language\">" "$root/usr/share/metainfo/$id.metainfo.xml" \
        || fail "the metainfo has no summary in $language"
done
# A lesson file is a lesson to the desktop, by its name and by its first
# line, and a double-click opens it in Morvane: the databases built as the
# desktop's triggers build them, read through GLib as file managers do, for
# a user of their own (no associations of the machine's user in the way).
update-mime-database "$root/usr/share/mime"
update-desktop-database "$root/usr/share/applications"
printf 'Morvane lesson 1\n666333\n' >"$scratch/lesson.morvane"
cp "$scratch/lesson.morvane" "$scratch/lesson-without-extension"
mkdir -p "$scratch/home"
desktop() {
    env HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/.config" XDG_DATA_HOME="$scratch/home/.local/share" \
        XDG_DATA_DIRS="$root/usr/share:/usr/share" PATH="$root/usr/bin:$PATH" "$@" 2>&1
}
for lesson in lesson.morvane lesson-without-extension; do
    type=$(desktop gio info -a standard::content-type "$scratch/$lesson")
    grep -q 'content-type: application/x-morvane-lesson$' <<<"$type" \
        || fail "$lesson is not a Morvane lesson to the desktop: $type"
done
opener=$(desktop gio mime application/x-morvane-lesson)
grep -q "^Default application .*: $id.desktop$" <<<"$opener" || fail "a lesson file does not open in Morvane: $opener"
grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    "$root/usr/share/doc/morvane/copyright" || fail "the copyright file is not machine-readable"
grep -q '^License: GPL-3+$' "$root/usr/share/doc/morvane/copyright" || fail "the copyright file names another licence"
changelog=$(zcat "$root/usr/share/doc/morvane/changelog.gz")
head -n1 <<<"$changelog" | grep -qF "morvane ($version) " \
    || fail "the changelog does not start with this version"
man -l "$root/usr/share/man/man1/morvane.1.gz" 2>&1 >/dev/null | grep . && fail "the manual page has errors"
manual=$(MANWIDTH=80 man -l "$root/usr/share/man/man1/morvane.1.gz")
grep -q -- '--save' <<<"$manual" \
    || fail "the manual page does not read"
tail -n1 <<<"$manual" | grep -qF "Morvane $version" \
    || fail "the manual page names another version"
grep -qF "<release version=\"$version\"" "$root/usr/share/metainfo/$id.metainfo.xml" \
    || fail "the metainfo names another release"
contents=$(dpkg-deb -c "$deb")
if grep -q 'morvane\.org' <<<"$contents"; then fail "the package points at morvane.org"; fi
if grep -rq 'morvane\.org' "$root/usr/share"; then fail "an installed file points at morvane.org"; fi
echo "package ok: ${#expect[@]} files in place, nothing for lintian to report"
