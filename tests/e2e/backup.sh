#!/usr/bin/env bash
# Backup and restore from the invoice browser through the real binary:
# F10 to a typed directory, then F9 back after an invoice was damaged.
source "$(dirname "$0")/lib.sh"

year="$(date +%Y)"
suffix="${year:1}"
mkdir -p "$WORK/NABIDKA" "$WORK/FAKTURY" "$WORK/zalohy"
printf 'Hra\r\nPRODUKT\r\nKOMERCNI\r\n1\r\n100\r\n' > "$WORK/NABIDKA/hra.txt"
for n in 0 1; do
    printf 'Zakaznik %s\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\nOSOBNI PREVZETI\r\nPLACENO SLOZENKOU NEBO OSOBNE\r\nNORMALNI OSOBA\r\n10:00 1.1\r\nhra.txt,1\r\n' $n \
        > "$WORK/FAKTURY/$n.$suffix"
done
start
keys e
wait_for "Nabidky"
keys f
wait_for "Obdobi:"
keys Enter
wait_for "Fakturovani: $year"

keys F10
wait_for "Zadejte cestu:"
keys BSpace BSpace BSpace
keys "$WORK/zalohy" Enter
for f in "NABIDKA/hra.txt" "FAKTURY/0.$suffix" "FAKTURY/1.$suffix"; do
    wait_until cmp -s "$WORK/$f" "$WORK/zalohy/ZAL$suffix/$f" || fail "backup lacks $f"
done
wait_until bash -c "! tmux -L '$SOCK' capture-pane -p -t main | grep -q Probiha" || fail "progress window stays"

echo "damaged" > "$WORK/FAKTURY/0.$suffix"
keys F9
wait_for "Zadejte cestu:"
keys BSpace BSpace BSpace
keys "$WORK/zalohy/" Enter
wait_until cmp -s "$WORK/FAKTURY/0.$suffix" "$WORK/zalohy/ZAL$suffix/FAKTURY/0.$suffix" \
    || fail "restore did not bring 0.$suffix back"
wait_until bash -c "! tmux -L '$SOCK' capture-pane -p -t main | grep -q Probiha" || fail "progress window stays"

keys Escape
keys k
wait_for "Ukoncit?"
keys A
code="$(wait_exit)"
[ "$code" = "0" ] || fail "exit status $code"
echo "PASS"
