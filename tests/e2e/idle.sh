#!/usr/bin/env bash
# Idle waits: resting in the menu bar the program sleeps until a key comes
# (no wake-ups while nothing changes), a submenu's clock keeps running, and
# the stop-key checks of a printout never wait (a 300-item price list makes
# about a thousand checks; each wait would be a context switch).
source "$(dirname "$0")/lib.sh"

mkdir -p "$WORK/NABIDKA"
for i in $(seq 1 300); do
    printf 'Produkt %d\r\nPRODUKT\r\nFREEWARE\r\n1\r\n%d\r\n' "$i" "$i" > "$WORK/NABIDKA/p$i.txt"
done
start
pid="$(tm list-panes -t main -F '#{pane_pid}')"
prog="$(pgrep -P "$pid" -f "$BIN" | head -1)"
[ -n "$prog" ] || fail "program not found"
switches() { awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$prog/status"; }

sleep 0.5
s0="$(switches)"; sleep 2; s1="$(switches)"
echo "menu bar: $((s1 - s0)) wake-ups in 2 s"
[ $((s1 - s0)) -le 6 ] || fail "the menu bar woke $((s1 - s0)) times in 2 s with nothing to do"

keys n
wait_for "Material"
r="$(row 1)"; t0="${r:69:11}"; sleep 0.3; r="$(row 1)"; t1="${r:69:11}"
[[ "$t1" =~ ^[0-9]{2}:[0-9]{2}:[0-9]{2}\.[0-9]{2}$ ]] || fail "no clock at column 70: $r"
[ "$t0" != "$t1" ] || fail "the submenu clock stands still: $t0"
keys Escape
sleep 0.2

keys c
for _ in $(seq 1 200); do screen | grep -qF "Cinnost?" && break; keys x; done
wait_for "Cinnost?"
keys 2
wait_for "Priprava tisku"
s0="$(switches)"
keys x
wait_until test -s "$WORK/LPT1" || fail "nothing printed"
sleep 0.5
s1="$(switches)"
echo "price list printout: $((s1 - s0)) wake-ups"
[ $((s1 - s0)) -le 100 ] || fail "the printout's checks waited: $((s1 - s0)) wake-ups"
grep -q "Produkt 300" "$WORK/LPT1" || fail "the printout is not whole"

keys k
wait_for "Ukoncit?"
keys a
[ "$(wait_exit)" = "0" ] || fail "exit status"
echo "PASS"
