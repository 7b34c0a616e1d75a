#!/usr/bin/env bash
# The real binary in a real terminal: menus, hot letters, arrows, Esc, the
# quit window, a clean exit and the two data directories.
source "$(dirname "$0")/lib.sh"

start
[ -d "$WORK/NABIDKA" ] && [ -d "$WORK/FAKTURY" ] || fail "data directories not created"

r1="$(row 1)"
[[ "$r1" == "█Pridat██Editace██Nastaveni██Konec"* ]] || fail "menu bar: $r1"
[[ "${r1:48:1}" =~ [A-Z] ]] || fail "clock date not at column 49: $r1"
[[ "${r1:69:11}" =~ ^[0-9]{2}:[0-9]{2}:[0-9]{2}\.[0-9]{2}$ ]] || fail "clock time not at column 70: $r1"
[ "$(row 24)" = "$(printf '█%.0s' $(seq 80))" ] || fail "status bar"
[[ "$(row 22)" == *"C = Cenik▒▒" ]] || fail "C = Cenik missing at 70,22"
[ "$(row 2)" = "$(printf '▒%.0s' $(seq 80))" ] || fail "work area"
# Colours: the selected entry is white on black with a red first letter;
# the bar is cyan. A 256-colour terminal gets the entries nearest the VGA
# colours: red 124, white 231.
row_colours 1 | grep -qF $'\e[38;5;124mP\e[38;5;231mridat' || fail "Pridat is not selected: red P, white letters"

# Right twice, Enter: the Nastaveni submenu with DPH highlighted.
keys Right Right Enter
wait_for "Material"
[[ "$(row 3)" == *"│DPH"* ]] || fail "Nastaveni submenu: $(row 3)"
keys Down Down
keys Escape
sleep 0.2
[[ "$(row 3)" != *"DPH"* ]] || fail "Esc did not close the submenu"

# Hot letter e opens Editace at once; Esc closes it.
keys e
wait_for "Nabidky"
keys Escape
sleep 0.2

# Upper-case K does nothing; k asks "Ukoncit?".
keys K
sleep 0.2
screen | grep -q "Ukoncit?" && fail "upper-case K opened the quit window"
keys k
wait_for "Ukoncit?"
[[ "$(row 12)" == *"╔════ Ukoncit? ════╗"* ]] || fail "quit window: $(row 12)"
col=$(row 12 | grep -ob "Ukoncit" | head -1 | cut -d: -f1)
# N returns to a fully redrawn menu.
keys N
sleep 0.3
screen | grep -q "Ukoncit?" && fail "N did not close the quit window"
[ "$(row 12)" = "$(printf '▒%.0s' $(seq 80))" ] || fail "menu not redrawn after N"

keys k
wait_for "Ukoncit?"
keys a
code="$(wait_exit)"
[ "$code" = "0" ] || fail "exit status $code"
[ -f "$WORK/kvducty.ini" ] || fail "no kvducty.ini written at the normal end"
echo "PASS"
