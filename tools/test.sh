#!/usr/bin/env bash
# Sets up this machine (tools/setup.sh), builds both editions with warnings
# as errors and runs every test with CTest: the desktop program's, on the
# offscreen platform, on Xvfb, on weston and under Orca; the browser
# edition's, built into build/web/, in Chromium, Firefox ESR and WebKitGTK;
# and the Debian package's checks.
# With --sanitize, builds the desktop program into build-sanitize with
# AddressSanitizer and UndefinedBehaviorSanitizer and runs its tests there.
# Further arguments go to ctest (for example -R tst_window).
set -euo pipefail
cd "$(dirname "$0")/.."

build=build
options=(-DCMAKE_BUILD_TYPE=Release -DMORVANE_WEB_TESTS=ON)
if [ "${1:-}" = "--sanitize" ]; then
    shift
    tools/setup.sh --test
    build=build-sanitize
    options=(-DCMAKE_BUILD_TYPE=Debug -DMORVANE_SANITIZE=ON)
    # Any report fails the test that caused it. Leaks inside the system's own
    # libraries (fonts, X, Qt's plugins) are theirs, not ours.
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:halt_on_error=1
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
else
    tools/setup.sh --test --web
    # The pinned test tools from the lockfile; the page is built with the
    # rest, below.
    (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi

cmake -S . -B "$build" "${options[@]}" -DMORVANE_WERROR=ON
cmake --build "$build" -j "$(nproc)"
ctest --test-dir "$build" --output-on-failure "$@"
