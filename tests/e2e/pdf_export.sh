#!/usr/bin/env bash
# fakturace --pdf: the real binary writes the tax documents of a year as
# doklad-N-YYYY.pdf, names an invoice without a date of issue (no file,
# status 1) and a number not in the list, refuses the LPT1 directory and a
# usage error with status 2, reports an unwritable directory with status 1,
# warns once when FIRMAUCET is not a valid account, replaces an earlier
# export, and changes nothing of the data, also beside the running program.
source "$(dirname "$0")/lib.sh"

crlf() { printf '%s\r\n' "$@"; }

# kvducty.ini: DPH1 21, DPH2 12, the firm's texts, FIRMAUCET as given.
settings() {
    local keys=(DPH1 DPH2 VYBERUCET PLATBAPREDEM POSTDISKETA CDDVD VIDEOKAZETA GRAMODESKA OSTATNI DOBIRKA
        ZTPSLEVA SKOLA PRIRODA 1TISIC 5TISIC 9TISIC 15TISIC 30TISIC 10KUSU 30KUSU 70KUSU 1KMOK 1KMDEST 3KMOK
        3KMDEST DELSI PRODLEVA PRACEMISTO ZARUKAMEDIUM ZARUKASLUZBY ZARUKAHW FIRMANAZEV FIRMAODNOZ FIRMAICO
        FIRMADIC FIRMAADRESA FIRMAPSC FIRMATEL FIRMAMOBIL FIRMASEKRETARKA FIRMAUCET FIRMABANKA MATERIALDISK
        MATERIALCD MATERIALVKAZETA MATERIALAKAZETA MATERIALGRAMO)
    local values=(21 12 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 "Softservis Novak" ""
        12345678 CZ12345678 "Husova 12, Jihlava" "586 01" "567 123 456" "" "" "$1" "Ceska sporitelna" 0 0 0 0 0)
    local i out=""
    for i in "${!keys[@]}"; do
        out+="${keys[$i]}=${values[$i]}"
        [ "$i" -lt 46 ] && out+=$'\r\n'
    done
    printf '%s' "$out" > "$WORK/kvducty.ini"
}

mkdir -p "$WORK/NABIDKA" "$WORK/FAKTURY"
crlf "Instalace programu" SLUZBA "FIREMNI MATERIAL" "ZADNY MATERIAL" "CENA ZA CELOU SLUZBU" 1900 \
    > "$WORK/NABIDKA/inst.txt"
crlf "Hra Tetris" PRODUKT KOMERCNI 1 700 > "$WORK/NABIDKA/hra.txt"
header() { crlf "$1" 87654321 CZ87654321 Masarykova 5 Brno "602 00" "" "" "17.1.2002" "" "OSOBNI PREVZETI" "$2" \
    "NORMALNI OSOBA" "$3"; }
{ header "Jan Novak" "PLACENO PREVODEM NA UCET" "09:05 3.1"; crlf "inst.txt,0,1," "hra.txt,2"; } \
    > "$WORK/FAKTURY/0.002"
# No date of issue in its stamp: no tax figures.
{ header "Bez data" "PLACENO PREVODEM NA UCET" ""; crlf "hra.txt,1"; } > "$WORK/FAKTURY/1.002"
{ header "Petr Maly" "PLACENO SLOZENKOU NEBO OSOBNE" "10:00 4.1"; crlf "hra.txt,1"; } > "$WORK/FAKTURY/2.002"
settings "19-2000145399/0800"
mkdir "$WORK/out" "$WORK/.run"

# What the data are; the exports (in out and the start directory) and the
# command's messages (in .run) left out.
listing() { (cd "$WORK" && find . -path ./out -prune -o -path ./.run -prune -o -path ./.exit -prune \
    -o -name 'doklad-*.pdf' -prune -o -print | sort &&
    cat kvducty.ini FAKTURY/* NABIDKA/* | md5sum); }
before="$(listing)"

# pdf_run STATUS ARGS...: the command's status, its standard error in $WORK/.run/err.
pdf_run() {
    local want="$1"; shift
    local code=0
    (cd "$WORK" && "$BIN" --pdf "$@" </dev/null >"$WORK/.run/out" 2>"$WORK/.run/err") || code=$?
    [ "$code" = "$want" ] || fail "fakturace --pdf $* gave status $code, not $want: $(cat "$WORK/.run/err")"
    [ ! -s "$WORK/.run/out" ] || fail "fakturace --pdf $*: output on standard output"
    [ "$(listing)" = "$before" ] || fail "fakturace --pdf $* changed the data"
}
err_lines() { grep -c . "$WORK/.run/err" || true; }

# The whole year: two files, the invoice without a date named.
pdf_run 1 2002 --output out
[ "$(ls "$WORK/out" | tr '\n' ' ')" = "doklad-0-2002.pdf doklad-2-2002.pdf " ] ||
    fail "files written: $(ls "$WORK/out")"
[ "$(err_lines)" = 1 ] && grep -q '^fakturace: invoice 1/2002 .*no file' "$WORK/.run/err" ||
    fail "the invoice without a date is not named alone: $(cat "$WORK/.run/err")"
text="$(pdftotext -layout "$WORK/out/doklad-0-2002.pdf" - | tr -s ' ')"
for want in "Faktura – daňový doklad č. 0/2002" "Jan Novak" "IBAN CZ6508000000192000145399" \
    "Variabilní symbol 20020000" "Celkem k úhradě 3300,00 Kč" "Strana 1/1" "QR Platba"; do
    grep -qF -- "$want" <<<"$text" || fail "doklad-0-2002.pdf lacks '$want'"
done
pdftoppm -png -r 200 -singlefile "$WORK/out/doklad-0-2002.pdf" "$WORK/.run/page"
qr="$(zbarimg --raw -q "$WORK/.run/page.png" 2>/dev/null)" || fail "no QR code on doklad-0-2002.pdf"
[ "$qr" = "SPD*1.0*ACC:CZ6508000000192000145399*AM:3300.00*CC:CZK*X-VS:20020000*MSG:FAKTURA 0/2002" ] ||
    fail "QR code: $qr"
pdftotext "$WORK/out/doklad-2-2002.pdf" - | grep -q "QR Platba" && fail "a cash invoice carries a QR code"

# Numbers named into the current directory; an earlier export is replaced;
# a number not in the list is named and the others are still written.
echo old > "$WORK/doklad-2-2002.pdf"
pdf_run 0 2002 2 0
head -c 5 "$WORK/doklad-2-2002.pdf" | grep -q '%PDF-' || fail "the earlier export was not replaced"
[ ! -s "$WORK/.run/err" ] || fail "a run without a problem wrote $(cat "$WORK/.run/err")"
rm "$WORK"/doklad-*.pdf
before="$(listing)"
pdf_run 1 2002 0 7 --output out
[ "$(err_lines)" = 1 ] && grep -q 'no invoice 7' "$WORK/.run/err" || fail "number 7: $(cat "$WORK/.run/err")"

# An account that fails the check: one warning, the status stays 0.
settings "123456789/0800"
before="$(listing)"
pdf_run 0 2002 0 2 --output out
[ "$(err_lines)" = 1 ] && grep -q "^fakturace: warning: FIRMAUCET '123456789/0800' is not a valid Czech account" \
    "$WORK/.run/err" || fail "the account's warning: $(cat "$WORK/.run/err")"
pdftotext "$WORK/out/doklad-0-2002.pdf" - | grep -q "IBAN\|QR Platba" && fail "an invalid account gave an IBAN"

# Refused and unwritable directories, usage errors: one line, no file.
mkdir "$WORK/LPT1"
before="$(listing)"
pdf_run 2 2002 --output LPT1
[ -z "$(ls -A "$WORK/LPT1")" ] || fail "an export went into the LPT1 directory"
: > "$WORK/soubor"
before="$(listing)"
pdf_run 1 2002 --output soubor
pdf_run 1 2002 --output chybi/dir
pdf_run 2
pdf_run 2 dvatisice
pdf_run 2 2002 --output
[ "$(err_lines)" = 1 ] || fail "a usage error wrote $(cat "$WORK/.run/err")"

# --help describes it.
"$BIN" --help | grep -qF -- '--pdf YEAR [NUMBER...] [--output DIR]' || fail "--help does not describe --pdf"

# Beside the running program in the same directory.
settings "19-2000145399/0800"
before="$(listing)"
start "$WORK"
rm -f "$WORK"/out/*
pdf_run 1 2002 --output out
[ -f "$WORK/out/doklad-0-2002.pdf" ] || fail "no export beside the running program"
keys k; keys A
[ "$(wait_exit)" = 0 ] || fail "the program did not end normally"

echo "PASS: pdf_export"
