#!/usr/bin/env bash
# fakturace --isdoc: the real program hands the export to fakturace-export
# beside it, which writes one ISDOC file per invoice into the output
# directory (valid against the schema when ../shared/isdoc is there), runs
# beside the program open in the same directory, gives status 2 for a usage
# error or the LPT1 directory and 1 for an invoice without a file, and
# leaves the data as they were. Without the exporter the program says so.
source "$(dirname "$0")/lib.sh"

crlf() { printf '%s\r\n' "$@"; }

mkdir -p "$WORK/NABIDKA" "$WORK/FAKTURY" "$WORK/out" "$WORK/LPT1"
crlf "Atlas hub & <spol>" PRODUKT KOMERCNI 1 100 > "$WORK/NABIDKA/atlas.txt"
crlf "Jan Novak" 12345678 "" Dlouha 12 Praha "110 00" "" "" "31.7.2002" "" \
    "POSTOVNI ZASILKA" "PLACENO PREVODEM NA UCET" "NORMALNI OSOBA" "09:05 3.7" "atlas.txt,2" \
    > "$WORK/FAKTURY/0.002"
crlf "Firma \"X\"" "" "" "" "" "" "" "" "" "" "" \
    "OSOBNI PREVZETI" "PLACENO SLOZENKOU NEBO OSOBNE" "NORMALNI OSOBA" "10:00 4.7" > "$WORK/FAKTURY/1.002"
# Invoice 2 has no date of issue in its stamp.
crlf "Bez data" "" "" "" "" "" "" "" "" "" "" \
    "OSOBNI PREVZETI" "PLACENO SLOZENKOU NEBO OSOBNE" "NORMALNI OSOBA" "" > "$WORK/FAKTURY/2.002"
printf 'DPH1=21\r\nDPH2=12\r\nVYBERUCET=10' > "$WORK/kvducty.ini"

# The data: everything but the output, the program's end note and the logs.
LOG="$WORK/.log"
mkdir "$LOG"
listing() {
    (cd "$WORK" && find . -path ./.exit -prune -o -path ./out -prune -o -path ./.log -prune -o -print | sort &&
        cat kvducty.ini FAKTURY/*)
}

# Beside the running program in the same directory.
start "$WORK"
before="$(listing)"
code=0
(cd "$WORK" && "$BIN" --isdoc 2002 0 1 --output out </dev/null >"$LOG/out" 2>"$LOG/err") || code=$?
[ "$code" = 0 ] || fail "--isdoc 2002 0 1 gave status $code: $(cat "$LOG/err")"
[ ! -s "$LOG/out" ] || fail "--isdoc wrote on standard output"
grep -q '^fakturace: warning: FIRMAUCET' "$LOG/err" || fail "no warning about the account: $(cat "$LOG/err")"
[ "$(ls "$WORK/out")" = "$(printf 'doklad-0-2002.isdoc\ndoklad-1-2002.isdoc')" ] || fail "files: $(ls "$WORK/out")"
grep -q '<Invoice xmlns="http://isdoc.cz/namespace/2013" version="6.0.2">' "$WORK/out/doklad-0-2002.isdoc" ||
    fail "no ISDOC root"
grep -q '<Description>Atlas hub &amp; &lt;spol&gt;</Description>' "$WORK/out/doklad-0-2002.isdoc" ||
    fail "the item's name is not escaped"
grep -q '<PayableAmount>210.00</PayableAmount>' "$WORK/out/doklad-0-2002.isdoc" || fail "amount due"
schema="$(dirname "$0")/../../../shared/isdoc/isdoc-invoice-6.0.2.xsd"
if [ -f "$schema" ] && command -v xmllint >/dev/null; then
    xmllint --noout --schema "$schema" "$WORK"/out/*.isdoc 2>"$LOG/lint" || fail "schema: $(cat "$LOG/lint")"
else
    echo "note: no ISDOC schema at $schema or no xmllint; the files are not validated here"
fi
[ "$(listing)" = "$before" ] || fail "the export changed the data"

# The whole year: invoice 2 gets no file and is named; status 1.
code=0
(cd "$WORK" && "$BIN" --isdoc 2002 --output out 2>"$LOG/err") || code=$?
[ "$code" = 1 ] || fail "the whole year gave status $code"
grep -qx 'fakturace: invoice 2/2002 has no date of issue in its stamp; no tax figures, no file written' "$LOG/err" ||
    fail "invoice 2 is not named: $(cat "$LOG/err")"
[ ! -e "$WORK/out/doklad-2-2002.isdoc" ] || fail "invoice 2 got a file"
[ -s "$WORK/out/doklad-1-2002.isdoc" ] || fail "invoice 1 has no file"

# status WANTED ARGS...: the status and one line on standard error.
check_status() {
    local want="$1"; shift
    local code=0
    (cd "$WORK" && "$BIN" "$@" >"$LOG/out" 2>"$LOG/err") || code=$?
    [ "$code" = "$want" ] || fail "fakturace $* gave status $code, not $want: $(cat "$LOG/err")"
    [ "$(wc -l < "$LOG/err")" = 1 ] || fail "fakturace $*: not one line on standard error: $(cat "$LOG/err")"
    grep -q '^fakturace: ' "$LOG/err" || fail "fakturace $*: message $(cat "$LOG/err")"
}
check_status 2 --isdoc
check_status 2 --isdoc 20x2
check_status 2 --isdoc 2002 --output LPT1
check_status 2 --isdoc 2002 --output ./LPT1/
check_status 1 --isdoc 2002 --output out/doklad-0-2002.isdoc
[ -z "$(ls -A "$WORK/LPT1")" ] || fail "the export wrote into LPT1"
[ "$(listing)" = "$before" ] || fail "the export changed the data"

keys k; keys A
[ "$(wait_exit)" = 0 ] || fail "the program did not end normally"

# --help names it.
"$BIN" --help | grep -qF -- '--isdoc YEAR [NUMBER...] [--output DIR]' || fail "--help does not list --isdoc"

# A program without its exporter beside it says so.
alone="$WORK/alone"
mkdir "$alone"
cp "$BIN" "$alone/fakturace"
code=0
(cd "$WORK" && "$alone/fakturace" --isdoc 2002 2>"$LOG/err") || code=$?
[ "$code" = 1 ] || fail "without the exporter: status $code"
grep -q "^fakturace: cannot run .*fakturace-export: No such file or directory" "$LOG/err" ||
    fail "without the exporter: $(cat "$LOG/err")"

echo "PASS: isdoc"
