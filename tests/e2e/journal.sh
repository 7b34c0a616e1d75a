#!/usr/bin/env bash
# fakturace --journal: the real binary writes the year's CSV to standard
# output and to a file without a terminal, gives status 2 for a bad year or
# a FILE of the program's own data and 1 for missing data or an unwritable
# file with one line on standard error, and runs while the program itself
# is open in the same directory.
source "$(dirname "$0")/lib.sh"

crlf() { printf '%s\r\n' "$@"; }

mkdir -p "$WORK/NABIDKA" "$WORK/FAKTURY"
crlf "Atlas hub" PRODUKT KOMERCNI 1 100 > "$WORK/NABIDKA/atlas.txt"
crlf "Jan Novak" 12345678 "" Dlouha 12 Praha "110 00" "" "" "31.7." "2002/7" \
    "POSTOVNI ZASILKA" "PLACENO PREVODEM NA UCET" "NORMALNI OSOBA" "09:05 3.7" "atlas.txt,2" \
    > "$WORK/FAKTURY/0.002"
crlf "Firma; s uvozovkami \"X\"" "" "" "" "" "" "" "" "" "" "" \
    "OSOBNI PREVZETI" "PLACENO SLOZENKOU NEBO OSOBNE" "NORMALNI OSOBA" "" > "$WORK/FAKTURY/1.002"
printf 'DPH1=19\r\nDPH2=5\r\nVYBERUCET=10' > "$WORK/kvducty.ini"

header='Cislo;Doklad;Vystaveno;Splatnost;Odberatel;Ulice;CP;Mesto;PSC;ICO;DIC;Telefon;Email;Dodani;Platba;Sleva;Sluzeb;SluzbySDPH;SluzbyBezDPH;Produktu;ProduktySDPH;ProduktyBezDPH;CelkemSDPH;CelkemBezDPH;Material;KUhrade;DUZP;SazbaDPH1;ZakladDPH1;DanDPH1;SazbaDPH2;ZakladDPH2;DanDPH2'
row0='0;2002/7;03.07.2002;31.7.;Jan Novak;Dlouha;12;Praha;110 00;12345678;;;;POSTOVNI ZASILKA;PLACENO PREVODEM NA UCET;NORMALNI OSOBA;0;0;0;1;200;190;200;168;10;210;03.07.2002;19;0,00;0,00;5;200,00;10,00'
row1='1;;;;"Firma; s uvozovkami ""X""";;;;;;;;;OSOBNI PREVZETI;PLACENO SLOZENKOU NEBO OSOBNE;NORMALNI OSOBA;0;0;0;0;0;0;0;0;0;0;;;;;;;'
expected="$(printf '%s\r\n' "$header" "$row0" "$row1")"

listing() { (cd "$WORK" && find . -path ./.exit -prune -o -print | sort && cat kvducty.ini); }
before="$(listing)"

# Standard output, no terminal at all; the invoice without a stamp is named
# on standard error, as it has no tax figures.
out="$(cd "$WORK" && "$BIN" --journal 2002 </dev/null 2>"$WORK/.err")" || fail "journal to standard output failed"
[ "$out" = "$expected" ] || { printf 'got:\n%s\n' "$out" | cat -A >&2; fail "CSV on standard output"; }
[ "$(wc -l < "$WORK/.err")" = 1 ] && grep -q 'FAKTURY/1.002 has no tax figures' "$WORK/.err" ||
    fail "the invoice without tax figures is not named: $(cat "$WORK/.err")"
rm -f "$WORK/.err"
[ "$(listing)" = "$before" ] || fail "the journal changed the directory"

# A file, replaced whole.
echo old > "$WORK/denik.csv"
(cd "$WORK" && "$BIN" --journal 2002 denik.csv) || fail "journal to a file failed"
[ "$(cat "$WORK/denik.csv")" = "$expected" ] || fail "CSV in the file"
rm "$WORK/denik.csv"

# status LINES WANTED_STATUS ARGS...: one line on standard error, nothing on
# standard output, the directory unchanged.
check_error() {
    local want="$1"; shift
    local code=0
    (cd "$WORK" && "$BIN" "$@" >"$WORK/.out" 2>"$WORK/.err") || code=$?
    [ "$code" = "$want" ] || fail "fakturace $* gave status $code, not $want"
    [ "$(wc -l < "$WORK/.err")" = 1 ] || fail "fakturace $*: not one line on standard error: $(cat "$WORK/.err")"
    grep -q '^fakturace: ' "$WORK/.err" || fail "fakturace $*: message $(cat "$WORK/.err")"
    [ ! -s "$WORK/.out" ] || fail "fakturace $*: output on standard output"
    rm -f "$WORK/.out" "$WORK/.err"
    [ "$(listing)" = "$before" ] || fail "fakturace $* changed the directory"
}
check_error 2 --journal
check_error 2 --journal abc
check_error 2 --journal 1899
check_error 2 --journal 2900 denik.csv
check_error 2 --journal 2002 a.csv b.csv
check_error 1 --journal 2002 .
# The program's own data are never written over.
check_error 2 --journal 2002 NABIDKA
check_error 2 --journal 2002 kvducty.ini
check_error 2 --journal 2002 KVDUCTY.INI
check_error 2 --journal 2002 faktury/0.002
check_error 2 --journal 2002 "$WORK/FAKTURY/9.002"
check_error 1 --journal 2002 chybi/denik.csv
[ -c /dev/full ] && check_error 1 --journal 2002 /dev/full
[ -c /dev/full ] && [ -c /dev/full ] || fail "/dev/full is no longer a device"

# A failing standard output is reported too.
if [ -c /dev/full ]; then
    code=0
    (cd "$WORK" && "$BIN" --journal 2002 >/dev/full 2>"$WORK/.err") || code=$?
    [ "$code" = 1 ] || fail "journal into a full standard output gave status $code"
    rm -f "$WORK/.err"
fi

# --help lists the journal.
"$BIN" --help | grep -qF -- '--journal YEAR [FILE]' || fail "--help does not list the journal"

# No FAKTURY: status 1, and nothing made.
empty="$WORK/prazdny"
mkdir "$empty"
code=0
(cd "$empty" && "$BIN" --journal 2002 2>/dev/null) || code=$?
[ "$code" = 1 ] || fail "journal without FAKTURY gave status $code"
[ -z "$(ls -A "$empty")" ] || fail "journal without FAKTURY made $(ls -A "$empty")"
rmdir "$empty"

# Beside the running program in the same directory.
start "$WORK"
out="$(cd "$WORK" && "$BIN" --journal 2002 </dev/null)" || fail "journal beside the running program failed"
[ "$out" = "$expected" ] || fail "CSV beside the running program"
keys k; keys A
[ "$(wait_exit)" = 0 ] || fail "the program did not end normally"

echo "PASS: journal"
