#!/usr/bin/env bash
# The converter of captured printer streams: standard input and output,
# named files, damaged captures, unreadable input and unwritable output.
set -uo pipefail
TOOL="$(realpath "$1")"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
cd "$WORK" || exit 1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

printf ' \r\n\x0e   FAKTURA - DANOVY DOKLAD\r\n\x14| \x0f\x1bGDodavatel:\x12\x1bH Softservis |\r\n\x0c\x1bEStrana dve\x1bF\r\n\x07' > LPT1

# Standard input to standard output.
"$TOOL" < LPT1 > out.pdf || fail "stdin to stdout: exit $?"
text="$(pdftotext -layout out.pdf - | tr -s ' ')"
grep -q "FAKTURA - DANOVY DOKLAD" <<<"$text" || fail "stdin to stdout: heading missing: $text"
grep -q "| Dodavatel: Softservis |" <<<"$text" || fail "stdin to stdout: box row missing: $text"
[ "$(pdfinfo out.pdf | awk '/^Pages:/ {print $2}')" = 2 ] || fail "stdin to stdout: not two pages"

# Named input, standard output; named input and output; "-" for either.
"$TOOL" LPT1 > named.pdf || fail "named input: exit $?"
pdfinfo named.pdf | grep -q "Title: *LPT1" || fail "named input: title is not the input's name"
"$TOOL" LPT1 file.pdf || fail "named output: exit $?"
pdftotext file.pdf - | grep -q "Strana dve" || fail "named output: text missing"
"$TOOL" - dash.pdf < LPT1 || fail "dash input: exit $?"
cmp -s <(pdftotext dash.pdf -) <(pdftotext file.pdf -) || fail "dash input: another text"

# The title: the option's text before the file names, else the input's name,
# else "tisk"; the creation date is today's.
title() { pdfinfo "$1" | sed -n 's/^Title: *//p'; }
[ "$(title out.pdf)" = tisk ] || fail "standard input: title is not tisk: $(title out.pdf)"
"$TOOL" --title=faktura-17-2026 < LPT1 > titled.pdf || fail "title option: exit $?"
[ "$(title titled.pdf)" = faktura-17-2026 ] || fail "title option: title $(title titled.pdf)"
cmp -s <(pdftotext titled.pdf -) <(pdftotext out.pdf -) || fail "title option: another text"
"$TOOL" "--title=vypis 2026" LPT1 named-titled.pdf || fail "title option with files: exit $?"
[ "$(title named-titled.pdf)" = "vypis 2026" ] || fail "title option with files: title $(title named-titled.pdf)"
pdfinfo -isodates titled.pdf | grep -q "^CreationDate: *$(date +%Y-%m-%d)T" ||
    fail "title option: creation date is not today: $(pdfinfo -isodates titled.pdf | grep CreationDate)"

# Damaged captures still give a PDF.
head -c 200000 /dev/urandom > noise
"$TOOL" noise noise.pdf || fail "random bytes: exit $?"
pdfinfo noise.pdf > /dev/null 2>&1 || fail "random bytes: not a PDF"
printf 'half\x1bK\xff\xff' | "$TOOL" > cut.pdf || fail "truncated image: exit $?"
pdftotext cut.pdf - | grep -q half || fail "truncated image: text before it missing"
: | "$TOOL" > empty.pdf || fail "empty input: exit $?"
[ "$(pdfinfo empty.pdf | awk '/^Pages:/ {print $2}')" = 1 ] || fail "empty input: not one blank page"

# Unreadable input: a message naming it, a non-zero status, the output untouched.
echo old > kept.pdf
"$TOOL" missing kept.pdf 2> err; status=$?
[ "$status" -ne 0 ] || fail "missing input: exit 0"
grep -q "fakturace-pdf: missing: " err || fail "missing input: message: $(cat err)"
[ "$(cat kept.pdf)" = old ] || fail "missing input: output changed"
mkdir adir
"$TOOL" adir kept.pdf 2> err && fail "directory input: exit 0"
grep -q "adir" err || fail "directory input: message: $(cat err)"
[ "$(cat kept.pdf)" = old ] || fail "directory input: output changed"

# Unwritable output: a message, a non-zero status, nothing half-written.
touch plain
"$TOOL" LPT1 plain/out.pdf 2> err && fail "output under a plain file: exit 0"
grep -q "plain/out.pdf" err || fail "output under a plain file: message: $(cat err)"
"$TOOL" LPT1 nodir/out.pdf 2> err && fail "output in a missing directory: exit 0"
[ ! -e nodir ] || fail "output in a missing directory: directory made"
"$TOOL" LPT1 adir 2> err && fail "output onto a directory: exit 0"
[ -d adir ] && [ -z "$(ls -A adir)" ] || fail "output onto a directory: directory changed"
"$TOOL" LPT1 > /dev/full 2> err && fail "full standard output: exit 0"
grep -q "standard output" err || fail "full standard output: message: $(cat err)"
leftovers="$(ls -A | grep '^\.' || true)"
[ -z "$leftovers" ] || fail "temporary files left: $leftovers"

# Too many arguments, also after an option; --help names the option.
"$TOOL" a b c 2> err; [ $? -eq 2 ] || fail "three arguments: not exit 2"
grep -q usage err || fail "three arguments: no usage line"
"$TOOL" --title=x a b c 2> err; [ $? -eq 2 ] || fail "three arguments after an option: not exit 2"
"$TOOL" --help > help || fail "--help: exit $?"
grep -q -- "--title=TEXT" help || fail "--help does not name --title: $(cat help)"

[ "$failures" -eq 0 ] && echo "converter: all passed"
exit $((failures > 0))
