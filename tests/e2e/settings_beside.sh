#!/usr/bin/env bash
# A settings dialog that changed a value saves kvducty.ini as it ends: the
# journal run beside the still running program prices at the new rate, and
# a closed terminal loses nothing of the change.
source "$(dirname "$0")/lib.sh"

crlf() { printf '%s\r\n' "$@"; }

mkdir -p "$WORK/NABIDKA" "$WORK/FAKTURY"
crlf "Atlas hub" PRODUKT KOMERCNI 1 100 > "$WORK/NABIDKA/atlas.txt"
crlf "Jan Novak" 12345678 "" Dlouha 12 Praha "110 00" "" "" "31.7." "2002/7" \
    "OSOBNI PREVZETI" "PLACENO SLOZENKOU NEBO OSOBNE" "NORMALNI OSOBA" "09:05 3.7" "atlas.txt,2" \
    > "$WORK/FAKTURY/0.002"
printf 'DPH1=19\r\nDPH2=5' > "$WORK/kvducty.ini"

# The products of invoice 0 without VAT (200 Kc with VAT at DPH2).
products_net() { (cd "$WORK" && "$BIN" --journal 2002 2>/dev/null) | sed -n 2p | cut -d';' -f22; }

start
[ "$(products_net)" = "190" ] || fail "journal at DPH2 5%: $(products_net)"
keys n
wait_for "Material"
keys d
wait_for "Zmena DPH"
keys Enter Space 25 Enter
sleep 0.3
screen | grep -q "Zmena DPH" && fail "the dialog did not end after its last field"
# The program is still running, in the main menu.
screen | grep -q "Pridat" || fail "not back in the menu"
wait_until grep -q "^DPH2=25"$'\r'"$" "$WORK/kvducty.ini" || fail "kvducty.ini not saved after the dialog"
[ "$(products_net)" = "160" ] || fail "journal beside the program after DPH2 25%: $(products_net)"

# A closed terminal (the program gets SIGHUP) keeps the change.
tm kill-server
sleep 0.3
first="$(head -n 2 "$WORK/kvducty.ini" | tr -d '\r' | tr '\n' ' ')"
[ "$first" = "DPH1=19 DPH2=25 " ] || fail "kvducty.ini after a closed terminal begins with: $first"
echo "PASS"
