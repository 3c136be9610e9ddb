#!/usr/bin/env bash
# Reads a built executable and checks that it is hardened as Debian builds
# programs: PIE, full RELRO with immediate binding, stack protector and
# fortified library calls.
# usage: check-hardening.sh EXECUTABLE
set -euo pipefail
exe=$1
fail() { echo "FAIL: $*"; exit 1; }

# Each tool's output is read whole before grep looks at it: grep -q stops
# at the first match, and a tool still writing then dies of SIGPIPE, which
# pipefail would take for a failed check.
header=$(readelf -h "$exe")
dynamic=$(readelf -d "$exe")
segments=$(readelf -l "$exe")
grep -q 'Type:[[:space:]]*DYN' <<<"$header" || fail "not a position-independent executable"
grep -q 'FLAGS_1.*PIE' <<<"$dynamic" || fail "not marked PIE"
grep -q 'GNU_RELRO' <<<"$segments" || fail "no RELRO segment"
grep -qE 'BIND_NOW|FLAGS_1.*NOW' <<<"$dynamic" || fail "no immediate binding (partial RELRO only)"
symbols=$(readelf --dyn-syms -W "$exe")
grep -q '__stack_chk_fail' <<<"$symbols" || fail "no stack protector"
# Fortified: no function that fortification guards is called in its plain
# form (with _FORTIFY_SOURCE, printf becomes __printf_chk and so on). Calls
# whose buffer size the compiler cannot know, such as most memcpy, stay
# plain and are not counted.
fortified=$(grep -v __stack_chk_fail <<<"$symbols" | grep -cE '__[a-z_]+_chk(@|\b)' || true)
guarded='(sprintf|snprintf|vsprintf|vsnprintf|printf|fprintf|vprintf|vfprintf|dprintf|strcpy|stpcpy|strncpy|strcat|strncat|gets|fgets|read|pread|readlink|realpath|getcwd|wcscpy|wcscat|confstr|ttyname_r|recv|recvfrom|poll|ppoll)'
plain=$(grep -oE "UND ${guarded}@" <<<"$symbols" | sed 's/UND //' | sort -u | tr '\n' ' ' || true)
[ -z "$plain" ] || fail "unfortified calls: $plain"
echo "hardening ok: PIE, full RELRO, stack protector, fortify ($fortified fortified calls, no unfortified ones)"
