#!/usr/bin/env bash
# Builds the browser edition: the core compiled to WebAssembly with
# Debian's Emscripten, and the page around it, as one self-contained file,
# build-web/morvane.html. Installs what it needs first. Prints the file's path.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh --web

out=build-web
mkdir -p "$out"
# Debian's emcc finds its JavaScript modules under /usr/share/nodejs, which a
# node that is not Debian's own does not search.
export NODE_PATH=/usr/share/nodejs
# Standalone WebAssembly: no Emscripten JavaScript around it, two imports the
# page provides, and the small allocator.
em++ -std=c++20 -O2 -fno-exceptions -Wall -Wextra -Werror -Isrc \
    src/web/main.cpp src/canvas/Export.cpp src/canvas/RetainedImage.cpp src/canvas/Trail.cpp src/sweep/Sweep.cpp \
    --no-entry -sSTANDALONE_WASM -sALLOW_MEMORY_GROWTH=1 -sMALLOC=emmalloc \
    -o "$out/core.wasm"
node tools/web-page.mjs "$PWD/$out/core.wasm" "$out/morvane.html"
echo "$PWD/$out/morvane.html"
