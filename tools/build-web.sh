#!/usr/bin/env bash
# Builds the browser edition into a folder (default build-web): the core
# compiled to WebAssembly by CMake with Debian's Emscripten toolchain, from
# the same targets as the desktop program, and the page around it, FOLDER/
# morvane.html, with the installable site in FOLDER/site/. Installs nothing:
# tools/web.sh does that first. Prints the page's path.
# usage: build-web.sh [FOLDER]
set -euo pipefail
source="$(cd "$(dirname "$0")/.." && pwd)"
folder="$(realpath -m "${1:-$source/build-web}")"

# Debian's emcc finds its JavaScript modules under /usr/share/nodejs, which a
# node that is not Debian's own does not search.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S "$source" -B "$folder" -DCMAKE_BUILD_TYPE=Release -DMORVANE_WERROR=ON >/dev/null
cmake --build "$folder" --target morvane_page -j "$(nproc)" >/dev/null
echo "$folder/morvane.html"
