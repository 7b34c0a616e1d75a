#!/usr/bin/env bash
# A backup of a large year ended by SIGTERM, SIGHUP, SIGINT or a closed
# terminal while its copies are being written leaves no temporary on the
# medium, and the terminal is given back.
source "$(dirname "$0")/lib.sh"

year="$(date +%Y)"
suffix="${year:1}"
mkdir -p "$WORK/NABIDKA" "$WORK/FAKTURY"
printf 'Hra\r\nPRODUKT\r\nKOMERCNI\r\n1\r\n100\r\n' > "$WORK/NABIDKA/hra.txt"
lines="$(for l in $(seq 1 40); do printf 'hra.txt,%s\r\n' "$l"; done)"
for n in $(seq 0 5999); do
    printf 'Zakaznik %s\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\nOSOBNI PREVZETI\r\nPLACENO SLOZENKOU NEBO OSOBNE\r\nNORMALNI OSOBA\r\n10:00 1.1\r\n%s' \
        "$n" "$lines" > "$WORK/FAKTURY/$n.$suffix"
done

temporaries() { find "$WORK/zalohy" -name '.fakturace-*' | wc -l; }

for how in TERM HUP INT closed; do
    rm -rf "$WORK/zalohy" "$WORK/.exit"
    mkdir -p "$WORK/zalohy"
    tm kill-server 2>/dev/null || true
    # A server of its own for each round: the last one may still be ending.
    SOCK="fk-e2e-$$-$how"
    start
    prog="$(pgrep -P "$(tm list-panes -t main -F '#{pane_pid}')" -f "$BIN" | head -1)"
    [ -n "$prog" ] || fail "program not found"
    keys e
    wait_for "Nabidky"
    keys f
    wait_for "Obdobi:"
    keys Enter
    wait_for "Fakturovani: $year"
    keys F10
    wait_for "Zadejte cestu:"
    keys BSpace BSpace BSpace
    tm send-keys -t main "$WORK/zalohy" Enter
    # The signal comes while the copies are still temporaries.
    seen=0
    for i in $(seq 1 2000); do
        if [ "$(temporaries)" -ge 20 ]; then seen=1; break; fi
        sleep 0.002
    done
    [ "$seen" = 1 ] || fail "$how: no temporaries seen during the backup"
    if [ "$how" = closed ]; then tm kill-server; else kill -s "$how" "$prog"; fi
    for i in $(seq 1 100); do kill -0 "$prog" 2>/dev/null || break; sleep 0.05; done
    kill -0 "$prog" 2>/dev/null && fail "$how: the program is still running"
    left="$(temporaries)"
    [ "$left" = 0 ] || fail "$how: $left temporaries left on the medium"
    echo "$how: ended, no temporary left"
done
echo "PASS"
