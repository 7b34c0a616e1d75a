#!/usr/bin/env bash
# The screen size comes from the terminal alone: stale COLUMNS and LINES in
# the environment (as `eval $(resize)` leaves them) change nothing, also
# after the window is resized and brought back.
source "$(dirname "$0")/lib.sh"

tm -f /dev/null new-session -d -s main -x 80 -y 25 \
    "cd '$WORK' && env TERM=$TERM_TYPE COLUMNS=60 LINES=20 '$BIN'; echo \"EXIT=\$?\" > '$WORK/.exit'; sleep 60"
tm set-option -t main status off >/dev/null
wait_for "Pridat"

menu_as_usual() {
    local r1
    r1="$(row 1)"
    [[ "$r1" == "█Pridat██Editace██Nastaveni██Konec"* ]] || fail "$1: menu bar: $r1"
    [ "$(row 24)" = "$(printf '█%.0s' $(seq 80))" ] || fail "$1: status bar: $(row 24)"
    [[ "$(row 22)" == *"C = Cenik▒▒" ]] || fail "$1: C = Cenik missing"
    screen | grep -q "Zvetsete okno" && fail "$1: the request to enlarge the window is shown"
    return 0
}
menu_as_usual "COLUMNS=60 LINES=20 exported"

# Larger, then back to 80x25: the menu as usual both times.
tm resize-window -t main -x 100 -y 30
sleep 0.5
[[ "$(row 1)" == "█Pridat██Editace██Nastaveni██Konec"* ]] || fail "at 100x30: $(row 1)"
screen | grep -q "Zvetsete okno" && fail "at 100x30: the request to enlarge the window is shown"
tm resize-window -t main -x 80 -y 25
sleep 0.5
menu_as_usual "back at 80x25"

# A smaller window asks to be enlarged; the menu comes back at 80x25.
tm resize-window -t main -x 70 -y 20
wait_for "Zvetsete okno"
tm resize-window -t main -x 80 -y 25
wait_for "Pridat"
menu_as_usual "after 70x20 and back"

keys k
wait_for "Ukoncit?"
keys a
[ "$(wait_exit)" = "0" ] || fail "exit status"
echo "PASS"
