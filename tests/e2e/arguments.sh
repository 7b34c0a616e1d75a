#!/usr/bin/env bash
# The options that only print: --help and --version on standard output with
# status 0, anything else a usage error on standard error with status 2, and
# in every case the directory is left as it was (empty).
set -euo pipefail
BIN="$(realpath "$1")"
WORK="$(mktemp -d)"
OUT="$(mktemp -d)"
trap 'rm -rf "$WORK" "$OUT"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# args | expected status | stream that must carry text | text expected in it
cases=(
    "--help|0|out|Usage: fakturace"
    "-h|0|out|kvducty.ini"
    "--version|0|out|fakturace "
    "-V|0|out|fakturace "
    "--bogus|2|err|unknown option '--bogus'"
    "somedir|2|err|unexpected argument 'somedir'"
    "--help extra|2|err|unexpected argument 'extra'"
)
for c in "${cases[@]}"; do
    IFS='|' read -r args want stream text <<<"$c"
    set +e
    # shellcheck disable=SC2086
    (cd "$WORK" && TERM=xterm "$BIN" $args >"$OUT/out" 2>"$OUT/err" </dev/null)
    got=$?
    set -e
    out="$(cat "$OUT/out")"; err="$(cat "$OUT/err")"
    rm -f "$OUT/out" "$OUT/err"
    [ "$got" = "$want" ] || fail "$args: status $got, expected $want"
    if [ "$stream" = out ]; then
        [[ "$out" == *"$text"* ]] || fail "$args: standard output lacks '$text': $out"
        [ -z "$err" ] || fail "$args: standard error not empty: $err"
    else
        [[ "$err" == *"$text"* ]] || fail "$args: standard error lacks '$text': $err"
        [ -z "$out" ] || fail "$args: standard output not empty: $out"
    fi
    [ -z "$(ls -A "$WORK")" ] || fail "$args: the directory was touched: $(ls -A "$WORK")"
done
echo PASS
