#!/usr/bin/env bash
# Remakes the README's pictures from the real program: the screens
# (docs/images/*.png) in a real terminal, xterm (DejaVu Sans Mono, 256
# colours) under Xvfb, the program on a generated demo firm inside tmux so
# the keys can be typed and ImageMagick's import taking each screen; and the
# printed invoice (docs/faktura.png), printed from the real program into an
# LPT1 directory and the first page of its PDF turned into a picture with
# pdftoppm.
source "$(dirname "$0")/common.sh"
ensure_packages "${RUN_PACKAGES[@]}" tmux xvfb xterm x11-utils imagemagick poppler-utils
BUILD="${BUILD_DIR:-$ROOT/build}"
build_release "$BUILD" fakturace genfirm
# The program in an 80x25 tmux pane, driven as the end-to-end tests drive it.
E2E_TERM=tmux-256color E2E_ENV="LANG=C.UTF-8" source "$ROOT/tests/e2e/lib.sh" "$BUILD/fakturace"

year="$(date +%Y)"
suffix="${year:1}"

# ---- the screens ----

OUT="$ROOT/docs/images"
DISPLAY_NUMBER=$((90 + $$ % 100))
stop_display() {
    [ -n "${XTERM_PID:-}" ] && kill "$XTERM_PID" 2>/dev/null || true
    [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true
    cleanup
}
trap stop_display EXIT
mkdir -p "$OUT"

"$BUILD/genfirm" --size demo --year "$year" --seed 1 "$WORK/firm"

Xvfb ":$DISPLAY_NUMBER" -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
XVFB_PID=$!
export DISPLAY=":$DISPLAY_NUMBER"
for _ in $(seq 50); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done

start "$WORK/firm"
tm set-option -g default-terminal tmux-256color >/dev/null
# xterm sets TERM=xterm (8 colours); tmux -2 draws the pane in the 256
# colours xterm shows, else dark grey would come out black.
xterm -title fakturace -geometry 80x25+0+0 -fa "DejaVu Sans Mono" -fs 13 -bg black -fg grey -b 0 \
    -xrm 'XTerm*cursorColor: black' -e tmux -2 -L "$SOCK" attach -t main &
XTERM_PID=$!

# The screen after the keys have reached it and the terminal has drawn it.
slow_keys() { keys "$@"; sleep 0.15; }
shot() {
    sleep 0.5
    local id
    id="$(xwininfo -name fakturace | awk '/Window id/ {print $4}')"
    import -window "$id" "$OUT/$1.png"
    echo "$OUT/$1.png"
}

for _ in $(seq 50); do xwininfo -name fakturace >/dev/null 2>&1 && break; sleep 0.1; done
shot main-menu

slow_keys e
wait_for "Nabidky"
slow_keys f
wait_for "Obdobi:"
slow_keys Enter
wait_for "Fakturovani: $year"
shot invoice-browser

slow_keys Enter
wait_for "Faktura: "
shot invoice-summary

slow_keys x
wait_for "Co udelat?"
slow_keys Escape
wait_for "Fakturovani: $year"
slow_keys Escape
sleep 0.3
slow_keys c
wait_for "Cenik"
shot price-list

tm kill-server 2>/dev/null || true
kill "$XTERM_PID" 2>/dev/null || true
XTERM_PID=

# ---- the printed invoice ----

INVOICE="$WORK/invoice"
mkdir -p "$INVOICE"
# A first run writes kvducty.ini with every key; the demo firm goes into it.
start "$INVOICE"
keys k
wait_for "Ukoncit?"
keys A
wait_exit >/dev/null
tm kill-server 2>/dev/null || true
rm -f "$WORK/.exit"
set_value() { sed -i "s|^$1=[^\r]*|$1=$2|" "$INVOICE/kvducty.ini"; }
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

mkdir -p "$INVOICE/NABIDKA" "$INVOICE/FAKTURY" "$INVOICE/LPT1"
printf '%s\r\n' "Atlas hub na CD" PRODUKT KOMERCNI 1 350 > "$INVOICE/NABIDKA/atlas.txt"
printf '%s\r\n' "Instalace programu u zakaznika" SLUZBA "MOZNOST ZAKAZNIKOVA MATERIALU" "ZADNY MATERIAL" \
    "CENA ZA CELOU SLUZBU" 900 > "$INVOICE/NABIDKA/instalace.txt"
printf '%s\r\n' "Prepis textu" SLUZBA "FIREMNI MATERIAL" "ZADNY MATERIAL" "CENA ZA JEDNOTKU" str 1 40 \
    > "$INVOICE/NABIDKA/prepis.txt"
printf '%s\r\n' "Mestska knihovna Hradec Kralove" 87654321 CZ87654321 "Wonkova" 1 "Hradec Kralove" "500 02" \
    "495 000 000" "knihovna@example.cz" "14 dnu" "2026/0017" "POSTOVNI ZASILKA" "PLACENO PREVODEM NA UCET" \
    "NORMALNI OSOBA" "10:15 23.12" "atlas.txt,4" "instalace.txt,1,1," "prepis.txt,1,25," \
    > "$INVOICE/FAKTURY/17.$suffix"
# The browser lists a year's invoices from number 0 up to the first gap.
for n in $(seq 0 16); do cp "$INVOICE/FAKTURY/17.$suffix" "$INVOICE/FAKTURY/$n.$suffix"; done

start "$INVOICE"
open_browser
for _ in $(seq 1 17); do tm send-keys -t main Down; done
sleep 0.3
keys Enter
wait_for "Faktura: 17.$suffix"
keys x
wait_for "Co udelat?"
keys Space
wait_for "Priprava tisku"
keys x
wait_until test -f "$INVOICE/LPT1/faktura-17-$year.pdf" || fail "no PDF: $(ls "$INVOICE/LPT1")"
pdftoppm -png -r 90 -f 1 -singlefile "$INVOICE/LPT1/faktura-17-$year.pdf" "$ROOT/docs/faktura"
echo "$ROOT/docs/faktura.png"
