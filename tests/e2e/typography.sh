#!/usr/bin/env bash
# Typed typography through the real terminal: dashes, Czech quotes, the euro
# and multiplication signs and the no-break space are stored as plain ASCII,
# code page 437 symbols without a base letter (½ °) as its bytes.
source "$(dirname "$0")/lib.sh"

LOC=C.UTF-8
if ! locale -a 2>/dev/null | grep -qix 'c.utf-\?8'; then
    echo "SKIP: no $LOC locale"
    exit 77
fi

tm -f /dev/null new-session -d -s main -x 80 -y 25 \
    "cd '$WORK' && env TERM=$TERM_TYPE LC_ALL=$LOC '$BIN'; echo \"EXIT=\$?\" > '$WORK/.exit'; sleep 60"
tm set-option -t main status off >/dev/null
wait_for "Pridat"

keys p
keys n
wait_for "Jaky soubor?"
keys hra Enter
wait_for "Nazev polozky?"
nbsp="$(printf '\302\240')"  # U+00A0 in UTF-8
tm send-keys -t main -l "Hra 2027 – CD edice „Zlatá“ — 2× 5${nbsp}€ ‚x‘ ½°"
sleep 0.15
keys Enter
wait_for "Produkt nebo sluzba?"
keys 0
wait_for "Freeware nebo komercni?"
keys 1
wait_for "Pocet disku CD"
keys 1 Enter
wait_for "Cena v Kc"
keys 100 Enter
wait_until test -f "$WORK/NABIDKA/hra.txt" || fail "hra.txt not written"
sleep 0.3

want="$(printf 'Hra 2027 - CD edice "Zlata" - 2x 5 EUR '"'"'x'"'"' \xab\xf8')"
got="$(head -n 1 "$WORK/NABIDKA/hra.txt" | tr -d '\r')"
[ "$got" = "$want" ] || fail "hra.txt line 1: $(head -n 1 "$WORK/NABIDKA/hra.txt" | cat -v)"

keys k
wait_for "Ukoncit?"
keys a
[ "$(wait_exit)" = "0" ] || fail "exit status"
echo "PASS"
