#!/usr/bin/env bash
# Settings and the price list through the real binary: DPH1 set to 5 in
# "Zmena DPH" reaches kvducty.ini as the dialog ends and again at the
# normal end, and the price list saved with 1 shows that rate in cenik.txt.
source "$(dirname "$0")/lib.sh"

start
keys n
wait_for "Material"
keys d
wait_for "Zmena DPH"
keys Space 5 Enter
keys Enter
sleep 0.3
screen | grep -q "Zmena DPH" && fail "the dialog did not end after its last field"
keys c
wait_for "Aktualni cenik"
wait_for "K O N E C"
keys x
wait_for "Cinnost?"
keys 3 Escape Enter   # nothing but 0, 1 and 2 ends the menu
sleep 0.2
screen | grep -q "Cinnost?" || fail "the action menu took another key"
keys 1
sleep 0.3
[ -f "$WORK/cenik.txt" ] || fail "cenik.txt not written"
grep -q "^Vyse DPH kategorie 1 *DPH *5%"$'\r'"$" "$WORK/cenik.txt" || fail "cenik.txt does not show DPH1 5%"
# Saved as the dialog that changed it ended.
[ "$(head -n 1 "$WORK/kvducty.ini" | tr -d '\r')" = "DPH1=5" ] || fail "settings not saved after the dialog"
keys k
wait_for "Ukoncit?"
keys A
code="$(wait_exit)"
[ "$code" = "0" ] || fail "exit status $code"
first="$(head -n 2 "$WORK/kvducty.ini" | tr -d '\r' | tr '\n' ' ')"
[ "$first" = "DPH1=5 DPH2=0 " ] || fail "kvducty.ini begins with: $first"
[ "$(wc -l < "$WORK/kvducty.ini")" = "46" ] || fail "kvducty.ini does not hold 47 lines"
echo "PASS"
