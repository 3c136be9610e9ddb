#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Morvane
# need, if any are missing. Runs as root, or through sudo.
set -euo pipefail

packages=(
    # build
    cmake g++ make qt6-base-dev
    # benchmarks
    libbenchmark-dev libx11-dev valgrind
    # run: the label's Japanese face and the platform plugins
    fonts-ipafont-gothic libqt6gui6 qt6-qpa-plugins
    # the desktop tests: an X server, a window manager, real key events and screenshots
    xvfb xauth openbox xdotool x11-utils imagemagick
    # packaging and its checks
    desktop-file-utils appstream dpkg-dev file binutils lintian man-db
)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' \
        || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
