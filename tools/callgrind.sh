#!/usr/bin/env bash
# Counts the instructions one key press costs in Morvane's window and in the
# bare reference widget, under callgrind: repeatable, unlike seconds.
# usage: callgrind.sh [BUILD_DIR]   (a build configured with -DMORVANE_BENCHMARKS=ON)
set -euo pipefail
build=${1:-build-bench}
presses=400
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

count() {
    QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --collect-atstart=no \
        --callgrind-out-file="$work/$1.out" "$build/bench/bench_keypath" "$1" "$presses" \
        >"$work/$1.log" 2>&1 || { cat "$work/$1.log"; exit 1; }
    awk '/^(summary|totals):/ { print $2; exit }' "$work/$1.out"
}

ours=$(count morvane)
floor=$(count reference)
awk -v ours="$ours" -v floor="$floor" -v n="$presses" 'BEGIN {
    printf "instructions per key press: Morvane %d, reference %d, ratio %.2fx\n", ours / n, floor / n, ours / floor
}'
