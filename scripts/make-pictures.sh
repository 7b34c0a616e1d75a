#!/usr/bin/env bash
# Makes the README's picture of a printed invoice: builds the program, prints
# an invoice of a demo firm from the real binary (driven in a tmux pane, as
# the end-to-end tests do) into an LPT1 directory, and turns the first page
# of the PDF into docs/faktura.png with pdftoppm.
source "$(dirname "$0")/common.sh"
ensure_packages
cmake -S "$ROOT" -B "$ROOT/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
ninja -C "$ROOT/build" -j "$(build_jobs)" fakturace
source "$ROOT/tests/e2e/lib.sh" "$ROOT/build/fakturace"

year="$(date +%Y)"
suffix="${year:1}"

# A first run writes kvducty.ini with every key; the demo firm goes into it.
start
keys k
wait_for "Ukoncit?"
keys A
wait_exit >/dev/null
tm kill-server 2>/dev/null || true
rm -f "$WORK/.exit"
set_value() { sed -i "s|^$1=[^\r]*|$1=$2|" "$WORK/kvducty.ini"; }
set_value DPH1 21
set_value DPH2 12
set_value FIRMANAZEV "Softservis Novak s.r.o."
set_value FIRMAODNOZ "pobocka Brno"
set_value FIRMAICO 12345678
set_value FIRMADIC CZ12345678
set_value FIRMAADRESA "Kounicova 12"
set_value FIRMAPSC "602 00 Brno"
set_value FIRMATEL "541 000 111"
set_value FIRMAMOBIL "602 000 111"
set_value FIRMASEKRETARKA "541 000 112"
set_value FIRMAUCET "1234567/0100"
set_value FIRMABANKA "Komercni banka"

mkdir -p "$WORK/NABIDKA" "$WORK/FAKTURY" "$WORK/LPT1"
printf '%s\r\n' "Atlas hub na CD" PRODUKT KOMERCNI 1 350 > "$WORK/NABIDKA/atlas.txt"
printf '%s\r\n' "Instalace programu u zakaznika" SLUZBA "MOZNOST ZAKAZNIKOVA MATERIALU" "ZADNY MATERIAL" \
    "CENA ZA CELOU SLUZBU" 900 > "$WORK/NABIDKA/instalace.txt"
printf '%s\r\n' "Prepis textu" SLUZBA "FIREMNI MATERIAL" "ZADNY MATERIAL" "CENA ZA JEDNOTKU" str 1 40 \
    > "$WORK/NABIDKA/prepis.txt"
printf '%s\r\n' "Mestska knihovna Hradec Kralove" 87654321 CZ87654321 "Wonkova" 1 "Hradec Kralove" "500 02" \
    "495 000 000" "knihovna@example.cz" "14 dnu" "2026/0017" "POSTOVNI ZASILKA" "PLACENO PREVODEM NA UCET" \
    "NORMALNI OSOBA" "10:15 23.12" "atlas.txt,4" "instalace.txt,1,1," "prepis.txt,1,25," \
    > "$WORK/FAKTURY/17.$suffix"
# The browser lists a year's invoices from number 0 up to the first gap.
for n in $(seq 0 16); do cp "$WORK/FAKTURY/17.$suffix" "$WORK/FAKTURY/$n.$suffix"; done

start
keys e
keys f
wait_for "Obdobi:"
keys Enter
wait_for "Fakturovani: $year"
for n in $(seq 1 17); do tm send-keys -t main Down; done
sleep 0.3
keys Enter
wait_for "Faktura: 17.$suffix"
keys x
wait_for "Co udelat?"
keys Space
wait_for "Priprava tisku"
keys x
wait_until test -f "$WORK/LPT1/faktura-17-$year.pdf" || fail "no PDF: $(ls "$WORK/LPT1")"
mkdir -p "$ROOT/docs"
pdftoppm -png -r 90 -f 1 -singlefile "$WORK/LPT1/faktura-17-$year.pdf" "$ROOT/docs/faktura"
echo "docs/faktura.png written"
