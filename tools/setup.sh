#!/usr/bin/env bash
# Installs the Debian packages Morvane needs, if any are missing. Runs as
# root, or through sudo.
# usage: setup.sh [--test] [--bench] [--web]
#   (none)   what building and running the desktop program needs
#   --test   and what its tests need: an X server, packaging checks, ...
#   --bench  and what the benchmarks need
#   --web    and the browser edition's toolchain (Emscripten, Node.js); with
#            --test, also the three engines its tests run in (Chromium,
#            Firefox ESR, WebKitGTK with its driver) and the locales' sources
set -euo pipefail

test=no bench=no web=no
for option in "$@"; do
    case "$option" in
        --test) test=yes ;;
        --bench) bench=yes ;;
        --web) web=yes ;;
        *) echo "setup.sh: unknown option $option" >&2; exit 2 ;;
    esac
done

packages=(
    # build, with Qt's translation tools and the Wayland client library, and
    # gettext and Python for the learner's words (po/, tools/catalogue.py)
    cmake g++ make pkg-config qt6-base-dev qt6-tools-dev qt6-l10n-tools libwayland-dev qt6-multimedia-dev
    gettext python3
    # run: the label's Japanese face, the platform plugins, Qt's sound output and
    # Qt's own words in every language
    fonts-ipafont-gothic libqt6gui6 qt6-qpa-plugins libwayland-client0 libqt6multimedia6 qt6-translations-l10n
)
if [ "$test" = yes ]; then
    packages+=(
        # the desktop tests: an X server, a window manager, real key events and screenshots
        xvfb xauth openbox xdotool x11-utils imagemagick
        # the clipboard as another program reads it, and a French keyboard layout
        xclip x11-xkb-utils
        # faces for the languages the system's own lack (Korean, Simplified
        # Chinese, Hindi), so that the pictures of the words show them
        fonts-nanum fonts-wqy-microhei fonts-lohit-deva
        # a Wayland compositor and Qt's Wayland plugin, for the program as a Wayland client
        weston qt6-wayland
        # the screen reader's view: a private D-Bus session, the AT-SPI bus and
        # Python's client for it, and Qt's GTK theme for a dark desktop
        dbus at-spi2-core python3-pyatspi qt6-gtk-platformtheme
        # the screen reader itself, speaking through speech-dispatcher
        orca speech-dispatcher
        # a sound server of the test's own, whose speakers are recorded
        pulseaudio pulseaudio-utils
        # packaging and its checks, with the desktop's file types as GLib reads them
        desktop-file-utils appstream dpkg-dev file binutils lintian man-db shared-mime-info libglib2.0-bin
    )
fi
if [ "$bench" = yes ]; then
    packages+=(libbenchmark-dev libx11-dev valgrind xvfb xauth)
fi
if [ "$web" = yes ]; then
    packages+=(emscripten)
    # Node.js may come from elsewhere than Debian; any node and npm will do.
    command -v node >/dev/null || packages+=(nodejs)
    command -v npm >/dev/null || packages+=(npm)
    if [ "$test" = yes ]; then
        # The three engines the page is tested in; WebKitGTK with its driver,
        # and the locales' sources, from which its test makes a Japanese one
        # (WebKitGTK asks pages in the language of the locale).
        packages+=(chromium firefox-esr webkit2gtk-driver locales)
    fi
fi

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
