#!/usr/bin/env bash
# Printouts into an LPT1 directory from the real binary: the invoice, the
# annual statement and the price list each become one PDF named after the
# document, whose text is the printed text of the stream.
source "$(dirname "$0")/lib.sh"

year="$(date +%Y)"
suffix="${year:1}"
today="$(date +%Y-%m-%d)"
mkdir -p "$WORK/NABIDKA" "$WORK/FAKTURY" "$WORK/LPT1"
printf 'Hra na hrad\r\nPRODUKT\r\nKOMERCNI\r\n2\r\n100\r\n' > "$WORK/NABIDKA/hra.txt"
printf '%s\r\n' "Jan Novak" "" "" "Dlouha" "5" "Praha" "110 00" "" "" "" "" \
    "OSOBNI PREVZETI" "PLACENO SLOZENKOU NEBO OSOBNE" "NORMALNI OSOBA" "10:00 1.12" "hra.txt,3" \
    > "$WORK/FAKTURY/0.$suffix"

pdf_text() { pdftotext -layout "$1" - | tr -d ' \f' | grep -v '^$'; }

start
# Editace -> Faktury, this year, the invoice, Space prints it.
open_browser
keys Enter
wait_for "Faktura: 0.$suffix"
keys x
wait_for "Co udelat?"
keys Space
wait_for "Priprava tisku"
keys x
wait_for "Faktura: 0.$suffix"
wait_until test -f "$WORK/LPT1/faktura-0-$year.pdf" || fail "no faktura-0-$year.pdf: $(ls "$WORK/LPT1")"
pdf_text "$WORK/LPT1/faktura-0-$year.pdf" | grep -q "FAKTURA-DANOVYDOKLAD" || fail "the invoice PDF lacks its heading"
pdf_text "$WORK/LPT1/faktura-0-$year.pdf" | grep -q "JanNovak" || fail "the invoice PDF lacks the customer"
pdffonts "$WORK/LPT1/faktura-0-$year.pdf" | grep -q "DejaVuSansMono-Bold" || fail "no bold DejaVu Sans Mono"

# Printed again: a second file, the first kept.
keys x
wait_for "Co udelat?"
keys Space
wait_for "Priprava tisku"
keys x
wait_for "Faktura: 0.$suffix"
wait_until test -f "$WORK/LPT1/faktura-0-$year-2.pdf" || fail "no faktura-0-$year-2.pdf: $(ls "$WORK/LPT1")"

# Esc closes the view; F5 shows the statement, Space prints it.
keys x
wait_for "Co udelat?"
keys Escape
wait_for "Fakturovani: $year"
keys F5
wait_for "Rocni vyuctovani obdobi"
keys x
wait_for "MEZERNIK - tisknout"
keys Space
wait_for "Priprava tisku"
keys x
wait_until test -f "$WORK/LPT1/vypis-$year.pdf" || fail "no vypis-$year.pdf: $(ls "$WORK/LPT1")"
pdf_text "$WORK/LPT1/vypis-$year.pdf" | grep -q "Rocnivyuctovani" || fail "the statement PDF lacks its heading"

# Back in the menu, C shows the price list; a key at each page, 2 prints it.
wait_for "Fakturovani: $year"
keys Escape
sleep 0.3
keys c
for i in $(seq 1 20); do
    screen | grep -q "Cinnost?" && break
    keys x
done
wait_for "Cinnost?"
keys 2
wait_for "Priprava tisku"
keys x
wait_until test -f "$WORK/LPT1/cenik-$today.pdf" || fail "no cenik-$today.pdf: $(ls "$WORK/LPT1")"
pdf_text "$WORK/LPT1/cenik-$today.pdf" | grep -q "Hranahrad" || fail "the price list PDF lacks the product"

[ "$(ls "$WORK/LPT1" | wc -l)" = 4 ] || fail "other files in LPT1: $(ls -A "$WORK/LPT1")"
[ -z "$(ls -A "$WORK/LPT1" | grep '^\.' || true)" ] || fail "temporary files left in LPT1"
[ ! -e "$WORK/lpt1" ] || fail "a plain LPT1 file was written too"

keys k
wait_for "Ukoncit?"
keys A
code="$(wait_exit)"
[ "$code" = "0" ] || fail "exit status $code"
echo "PASS"
