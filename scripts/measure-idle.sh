#!/usr/bin/env bash
# Figures for the idle waits and the printing checks of a built binary:
# wake-ups (voluntary context switches) and CPU while resting 10 s in the
# menu bar, in a submenu and in a dialog, and the time a 10-line invoice, the
# annual statement of that one invoice and a 300-item price list take to
# print (key to the last byte in LPT1).
# Usage: scripts/measure-idle.sh [BINARY] [SECONDS]
# The program runs in an 80x25 tmux pane as in the end-to-end tests, with
# their helpers.
source "$(dirname "$0")/../tests/e2e/lib.sh" "${1:-build-test/fakturace}"
SECS="${2:-10}"
now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

year="$(date +%Y)"; suffix="${year:1}"
mkdir -p "$WORK/NABIDKA" "$WORK/FAKTURY"
printf 'Hra na hrad\r\nPRODUKT\r\nKOMERCNI\r\n2\r\n100\r\n' > "$WORK/NABIDKA/hra.txt"
for i in $(seq 1 299); do
    printf 'Produkt %d\r\nPRODUKT\r\nFREEWARE\r\n1\r\n%d\r\n' "$i" "$i" > "$WORK/NABIDKA/p$i.txt"
done
{
    printf 'Jan Novak\r\n'; for _ in $(seq 2 11); do printf '\r\n'; done
    printf 'OSOBNI PREVZETI\r\nPLACENO SLOZENKOU NEBO OSOBNE\r\nNORMALNI OSOBA\r\n1.1.%s 10:00\r\n' "$year"
    for _ in $(seq 1 10); do printf 'hra.txt,3\r\n'; done
} > "$WORK/FAKTURY/0.$suffix"

start
pid="$(tm list-panes -t main -F '#{pane_pid}')"
prog="$(pgrep -P "$pid" | head -1)"

idle() {
    local label="$1" v0 v1 c0 c1
    sleep 0.5
    v0="$(awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$prog/status")"
    c0="$(awk '{print $14 + $15}' "/proc/$prog/stat")"
    sleep "$SECS"
    v1="$(awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$prog/status")"
    c1="$(awk '{print $14 + $15}' "/proc/$prog/stat")"
    awk -v l="$label" -v v=$((v1 - v0)) -v c=$((c1 - c0)) -v s="$SECS" -v hz="$(getconf CLK_TCK)" \
        'BEGIN { printf "%-12s %7.1f wake-ups/s  %5.2f %% CPU\n", l, v / s, 100 * c / hz / s }'
}

idle "menu bar"
tm send-keys -t main n; wait_for "Material"
idle "submenu"
tm send-keys -t main Escape; sleep 0.2
tm send-keys -t main p; sleep 0.1; tm send-keys -t main n; wait_for "Jaky soubor?"
idle "dialog"
tm send-keys -t main Enter; sleep 0.3

printed() {  # waits until LPT1 stops growing; prints the time of its last change
    local size=-1 last=0 t
    for _ in $(seq 1 4000); do
        t="$(now_ms)"
        s="$(stat -c %s "$WORK/LPT1" 2>/dev/null || echo 0)"
        if [ "$s" != "$size" ]; then size="$s"; last="$t"; fi
        [ "$s" -gt "$2" ] && [ $((t - last)) -gt 1500 ] && { echo "$last"; return; }
        sleep 0.005
    done
}

# The invoice: Editace, Faktury, this year, Enter, a key, Space, a key.
tm send-keys -t main e; sleep 0.1; tm send-keys -t main f; wait_for "Obdobi:"
tm send-keys -t main Enter; wait_for "Fakturovani:"
tm send-keys -t main Enter; wait_for "Faktura: 0.$suffix"
tm send-keys -t main x; wait_for "Co udelat?"
tm send-keys -t main Space; wait_for "Priprava tisku"
start="$(now_ms)"; tm send-keys -t main x
end="$(printed x 0)"
echo "10-line invoice printed in $((end - start)) ms"
before="$(stat -c %s "$WORK/LPT1")"
tm send-keys -t main x; wait_for "Co udelat?"
tm send-keys -t main Escape; wait_for "Fakturovani:"

# The annual statement: F5 in the browser, a key, Space, a key.
tm send-keys -t main F5; wait_for "Rocni vyuctovani obdobi"
tm send-keys -t main x; wait_for "MEZERNIK - tisknout"
tm send-keys -t main Space; wait_for "Priprava tisku"
start="$(now_ms)"; tm send-keys -t main x
end="$(printed x "$before")"
echo "annual statement printed in $((end - start)) ms"
before="$(stat -c %s "$WORK/LPT1")"
sleep 0.3; tm send-keys -t main Escape; sleep 0.3

# The price list: c, a key per page until the choice, 2, a key.
tm send-keys -t main c
for _ in $(seq 1 200); do screen | grep -qF "Cinnost?" && break; tm send-keys -t main x; sleep 0.05; done
wait_for "Cinnost?"
tm send-keys -t main 2; wait_for "Priprava tisku"
start="$(now_ms)"; tm send-keys -t main x
end="$(printed x "$before")"
echo "300-item price list printed in $((end - start)) ms"
