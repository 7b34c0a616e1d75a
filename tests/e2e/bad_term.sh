#!/usr/bin/env bash
# An unknown terminal type: one clear line on stderr and a non-zero exit.
source "$(dirname "$0")/lib.sh"

err="$WORK/err"
out="$(cd "$WORK" && script -qec "env TERM=no-such-terminal '$BIN' 2>'$err'; echo EXIT=\$?" /dev/null </dev/null | tr -d '\r')"
code="$(printf '%s\n' "$out" | sed -n 's/^.*EXIT=//p')"
[ -n "$code" ] && [ "$code" != "0" ] || { echo "FAIL: exit status '$code' with an unknown terminal" >&2; exit 1; }
[ "$(wc -l < "$err")" = "1" ] || { echo "FAIL: stderr: $(cat "$err")" >&2; exit 1; }
grep -q "no-such-terminal" "$err" || { echo "FAIL: stderr does not name the terminal: $(cat "$err")" >&2; exit 1; }
echo "PASS"
