#!/usr/bin/env bash
# A plain file named FAKTURY where the data directory should be: the
# run-time error stop with the system's error number as the exit status.
source "$(dirname "$0")/lib.sh"

: > "$WORK/FAKTURY"
out="$(cd "$WORK" && script -qec "env TERM=$TERM_TYPE '$BIN'; echo EXIT=\$?" /dev/null </dev/null | tr -d '\r')"
code="$(printf '%s\n' "$out" | sed -n 's/^.*EXIT=//p')"
msg="$(printf '%s\n' "$out" | grep -o 'Runtime error [0-9]* at [^.]*\.' || true)"
[ -n "$msg" ] || { echo "FAIL: no runtime error report in: $out" >&2; exit 1; }
n="$(echo "$msg" | sed 's/Runtime error \([0-9]*\).*/\1/')"
[ "$code" = "$n" ] && [ "$code" != "0" ] || { echo "FAIL: exit status $code, report $msg" >&2; exit 1; }
[ -d "$WORK/NABIDKA" ] || { echo "FAIL: NABIDKA should have been made first" >&2; exit 1; }
echo "PASS: $msg exit $code"
