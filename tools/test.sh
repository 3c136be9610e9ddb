#!/usr/bin/env bash
# Sets up this machine, builds Morvane with warnings as errors and runs every
# test. Extra arguments go to ctest (for example -R tst_window).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DMORVANE_WERROR=ON
cmake --build build -j "$(nproc)"
ctest --test-dir build --output-on-failure "$@"
