#!/usr/bin/env bash
# Builds the Debian package from a finished build folder, unpacks it into a
# scratch root and checks that everything is where the desktop looks for it.
# usage: check-package.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

(cd "$build" && cpack -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1) \
    || { cat "$scratch/cpack.log"; fail "cpack could not make the package"; }
deb="$scratch/out/morvane_1.00_amd64.deb"
[ -f "$deb" ] || fail "no $(basename "$deb") among: $(ls "$scratch/out")"

fields=$(dpkg-deb -f "$deb" Package Version Architecture Depends)
echo "$fields"
grep -qx 'Version: 1.00' <<<"$fields" || fail "version is not 1.00"
for needed in fonts-ipafont-gothic libqt6gui6 libqt6widgets6 libc6; do
    grep -q "^Depends:.*\b$needed\b" <<<"$fields" || fail "does not depend on $needed"
done

root="$scratch/root"
dpkg -x "$deb" "$root"
id=org.morvane.Morvane
expect=(
    usr/bin/morvane
    "usr/share/applications/$id.desktop"
    "usr/share/metainfo/$id.metainfo.xml"
)
for size in 32 48 64 128 256; do
    expect+=("usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
done
for path in "${expect[@]}"; do
    [ -f "$root/$path" ] || fail "missing /$path"
done
[ -x "$root/usr/bin/morvane" ] || fail "/usr/bin/morvane is not executable"
for size in 32 48 64 128 256; do
    file "$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png" | grep -q "PNG image data, $size x $size" \
        || fail "the ${size}x${size} icon is not a $size x $size PNG"
done
desktop-file-validate "$root/usr/share/applications/$id.desktop" || fail "installed desktop entry is invalid"
grep -qx "Icon=$id" "$root/usr/share/applications/$id.desktop" || fail "desktop entry names another icon"
grep -qx "Exec=morvane" "$root/usr/share/applications/$id.desktop" || fail "desktop entry runs another program"
echo "package ok: ${#expect[@]} files in place"
