#!/usr/bin/env bash
# Reads a built executable and checks that it is hardened as Debian builds
# programs: PIE, full RELRO with immediate binding, stack protector and
# fortified library calls.
# usage: check-hardening.sh EXECUTABLE
set -euo pipefail
exe=$1
fail() { echo "FAIL: $*"; exit 1; }

readelf -h "$exe" | grep -q 'Type:[[:space:]]*DYN' || fail "not a position-independent executable"
readelf -d "$exe" | grep -q 'FLAGS_1.*PIE' || fail "not marked PIE"
readelf -l "$exe" | grep -q 'GNU_RELRO' || fail "no RELRO segment"
readelf -d "$exe" | grep -qE 'BIND_NOW|FLAGS_1.*NOW' || fail "no immediate binding (partial RELRO only)"
symbols=$(readelf --dyn-syms -W "$exe")
grep -q '__stack_chk_fail' <<<"$symbols" || fail "no stack protector"
grep -qE '__[a-z_]+_chk(@|\b)' <<<"$(grep -v __stack_chk_fail <<<"$symbols")" || fail "no fortified calls"
echo "hardening ok: PIE, full RELRO, stack protector, fortify"
