#!/usr/bin/env bash
# Builds the benchmarks and runs them all against the bare reference
# programs: one key press in process, the trail drawn again, undo in a long
# lesson against a move in it, instructions per key press, whole-process start-up and memory, and the browser edition's
# size, load and key press against a bare reference page. Prints every
# ratio beside its budget and exits non-zero when one is over.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh --test --bench --web
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DMORVANE_BENCHMARKS=ON -DBUILD_TESTING=OFF
cmake --build build-bench -j "$(nproc)"

status=0
echo "== one key press, in process (offscreen platform), and with sound on (a private sound server)"
tests/with-sound-server.sh build-bench/bench/bench_keys --benchmark_color=false || status=1
echo
echo "== the largest trail drawn again at another scale (offscreen platform)"
build-bench/bench/bench_redraw --benchmark_color=false || status=1
echo
echo "== undo in a lesson of 10,000 steps at 200 %"
build-bench/bench/bench_undo --benchmark_color=false || status=1
echo
echo "== a lesson of 10,000 steps opened from a link or a file; the GIF of 1,000 steps"
build-bench/bench/bench_lesson --benchmark_color=false || status=1
echo
echo "== instructions per key press (callgrind)"
tools/callgrind.sh build-bench
echo
echo "== start-up and memory, whole process (Xvfb)"
tools/startup-bench.sh build-bench 15 || status=1
echo
echo "== the browser edition, in Chromium, Firefox ESR and WebKitGTK (Xvfb, a private sound server)"
tools/web.sh >/dev/null
(cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
tests/with-x-server.sh tests/with-sound-server.sh node bench/web.mjs || status=1
exit $status
