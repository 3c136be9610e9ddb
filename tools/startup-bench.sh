#!/usr/bin/env bash
# Starts the real morvane and the bare reference program alternately on a
# private X server and compares the time until the window is mapped and the
# resident memory once it is shown (medians of RUNS runs each).
# usage: startup-bench.sh [BUILD_DIR] [RUNS]   (a build with -DMORVANE_BENCHMARKS=ON)
set -euo pipefail
build=$(cd "${1:-build-bench}" && pwd)
runs=${2:-15}

# Measure on a private X server with no window manager, so that the
# program's own window is what gets mapped.
if [ -z "${MORVANE_ON_PRIVATE_DISPLAY:-}" ]; then
    here=$(cd "$(dirname "$0")/.." && pwd)
    exec "$here/tests/with-x-server.sh" --no-window-manager \
        env MORVANE_ON_PRIVATE_DISPLAY=1 "$0" "$build" "$runs"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

watch="$build/bench/bench_mapwatch"
# One untimed start of each first, so that both find the same warm caches.
"$watch" "$build/morvane" >/dev/null
"$watch" "$build/bench/morvane_reference" >/dev/null
for _ in $(seq "$runs"); do
    "$watch" "$build/morvane" >>"$work/morvane"
    "$watch" "$build/bench/morvane_reference" >>"$work/reference"
done

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
start_ours=$(cut -d' ' -f1 "$work/morvane" | median)
start_floor=$(cut -d' ' -f1 "$work/reference" | median)
rss_ours=$(cut -d' ' -f2 "$work/morvane" | median)
rss_floor=$(cut -d' ' -f2 "$work/reference" | median)
anon_ours=$(cut -d' ' -f3 "$work/morvane" | median)
anon_floor=$(cut -d' ' -f3 "$work/reference" | median)

awk -v so="$start_ours" -v sf="$start_floor" -v mo="$rss_ours" -v mf="$rss_floor" \
    -v ao="$anon_ours" -v af="$anon_floor" -v n="$runs" 'BEGIN {
    printf "%-22s %12s %12s %7s %7s\n", "whole process (" n " runs)", "Morvane", "reference", "ratio", "budget"
    rs = so / sf; rm = mo / mf
    printf "%-22s %9.1f ms %9.1f ms %6.2fx %6.2fx %s\n", "start-up to mapped", so, sf, rs, 1.3, rs <= 1.3 ? "ok" : "OVER BUDGET"
    printf "%-22s %8.1f MiB %8.1f MiB %6.3fx %6.2fx %s\n", "resident memory", mo / 1024, mf / 1024, rm, 1.15, rm <= 1.15 ? "ok" : "OVER BUDGET"
    printf "%-22s %8.1f MiB %8.1f MiB %6.2fx %7s (for information)\n", "  of it anonymous", ao / 1024, af / 1024, ao / af, ""
    exit (rs <= 1.3 && rm <= 1.15) ? 0 : 1
}'
