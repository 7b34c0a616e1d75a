#!/usr/bin/env bash
# The demo on a fresh build: scripts/demo.sh builds the program into an empty
# build directory and starts it on a new demo firm, and an invoice printed
# there into an LPT1 directory becomes a PDF, so the converter was built with
# the program. Usage: demo.sh PROGRAM (the program only lends the helpers
# their binary; the demo runs its own).
source "$(dirname "$0")/../e2e/lib.sh" "$1"
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
year="$(date +%Y)"
suffix="${year:1}"
FRESH="$WORK/build"
DEMO="$WORK/demo"
mkdir -p "$DEMO/LPT1"

tm -f /dev/null new-session -d -s main -x 80 -y 25 \
    "env TERM=$TERM_TYPE BUILD_DIR='$FRESH' '$ROOT/scripts/demo.sh' '$DEMO' 2> '$WORK/demo.log'; echo \"EXIT=\$?\" > '$WORK/.exit'; sleep 60"
tm set-option -t main status off >/dev/null
# The build comes first; the menu appears when the program runs.
for _ in $(seq 1 2400); do
    screen | grep -qF "Pridat" && break
    [ -f "$WORK/.exit" ] && fail "demo.sh ended: $(cat "$WORK/.exit"); $(tail -5 "$WORK/demo.log")"
    sleep 0.1
done
wait_for "Pridat"
[ -x "$FRESH/fakturace-pdf" ] || fail "the converter was not built with the program: $(ls "$FRESH")"

# Editace -> Faktury, this year, the invoice the browser opens on, Space
# prints it.
open_browser
keys Enter
wait_for "Faktura: "
number="$(screen | grep -o "Faktura: [0-9]*\.$suffix" | head -1 | sed 's/Faktura: //; s/\..*//')"
[ -n "$number" ] || fail "no invoice of $year open"
keys x
wait_for "Co udelat?"
keys Space
wait_for "Priprava tisku"
keys x
name="faktura-$number-$year.pdf"
wait_until test -s "$DEMO/LPT1/$name" || fail "no $name: $(ls "$DEMO/LPT1")"
[ "$(head -c 5 "$DEMO/LPT1/$name")" = "%PDF-" ] || fail "$name is no PDF"
[ "$(ls "$DEMO/LPT1")" = "$name" ] || fail "more than the PDF in LPT1: $(ls "$DEMO/LPT1")"
pdf="$DEMO/LPT1/$name"
echo "ok: the demo on a fresh build printed $pdf"
