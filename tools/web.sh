#!/usr/bin/env bash
# Builds the browser edition: the core compiled to WebAssembly by CMake with
# Debian's Emscripten toolchain, from the same targets as the desktop
# program, and the page around it as one self-contained file,
# build-web/morvane.html. Installs what it needs first. Prints the file's path.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh --web

# Debian's emcc finds its JavaScript modules under /usr/share/nodejs, which a
# node that is not Debian's own does not search.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DMORVANE_WERROR=ON >/dev/null
cmake --build build-web --target morvane_page -j "$(nproc)" >/dev/null
echo "$PWD/build-web/morvane.html"
