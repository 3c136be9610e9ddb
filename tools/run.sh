#!/usr/bin/env bash
# Sets up this machine, builds Morvane and opens it.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$(nproc)" --target morvane
exec build/morvane
