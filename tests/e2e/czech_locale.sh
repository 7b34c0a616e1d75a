#!/usr/bin/env bash
# Under the operator's own Czech locale: numbers typed with a decimal point
# are read as everywhere else, Czech letters typed into a text question are
# stored as their base letters, and an extended key at the quit question
# (F7, whose scan code is that of "A") does not end the program.
source "$(dirname "$0")/lib.sh"

LOC=cs_CZ.UTF-8
# Installed, or made by the test command in the build (LOCPATH).
if ! LC_ALL=$LOC locale charmap 2>/dev/null | grep -qx 'UTF-8'; then
    echo "SKIP: the $LOC locale is neither installed nor made by scripts/test.sh (LOCPATH; localedef from the package locales)"
    exit 77
fi

tm -f /dev/null new-session -d -s main -x 80 -y 25 \
    "cd '$WORK' && env TERM=$TERM_TYPE LC_ALL=$LOC '$BIN'; echo \"EXIT=\$?\" > '$WORK/.exit'; sleep 60"
tm set-option -t main status off >/dev/null
wait_for "Pridat"

# A product: name with Czech letters, 3.5 CDs, 99.5 Kc.
add_product() {
    local file="$1" name="$2" cds="$3" price="$4"
    keys p
    keys n
    wait_for "Jaky soubor?"
    keys "$file" Enter
    wait_for "Nazev polozky?"
    tm send-keys -t main -l "$name"
    sleep 0.15
    keys Enter
    wait_for "Produkt nebo sluzba?"
    keys 0
    wait_for "Freeware nebo komercni?"
    keys 1
    wait_for "Pocet disku CD"
    keys "$cds" Enter
    wait_for "Cena v Kc"
    keys "$price" Enter
    wait_until test -f "$WORK/NABIDKA/$file.txt" || fail "$file.txt not written"
    sleep 0.3
}
add_product jedna "Dvořák Šťěpán Ústí Žluťoučký kůň" 3.5 99.5
add_product dva "Příliš žluťoučký kůň úpěl ďábelské ódy" 12.7 12.7

stored="$(tr -d '\r' < "$WORK/NABIDKA/jedna.txt" | tr '\n' '|')"
[ "$stored" = "Dvorak Stepan Usti Zlutoucky kun|PRODUKT|KOMERCNI|4|100|" ] || fail "jedna.txt: $(cat -v "$WORK/NABIDKA/jedna.txt")"
stored="$(tr -d '\r' < "$WORK/NABIDKA/dva.txt" | tr '\n' '|')"
[ "$stored" = "Prilis zlutoucky kun upel dabelske ody|PRODUKT|KOMERCNI|13|13|" ] || fail "dva.txt: $(cat -v "$WORK/NABIDKA/dva.txt")"
LC_ALL=C grep -q $'[\x80-\xff]' "$WORK/NABIDKA/jedna.txt" "$WORK/NABIDKA/dva.txt" && fail "catalogue files are not plain ASCII"

# F7 at "Ukoncit?" is no answer; N is, and then A ends the program.
keys k
wait_for "Ukoncit?"
keys F7
sleep 0.3
[ -f "$WORK/.exit" ] && fail "F7 ended the program"
screen | grep -q "Ukoncit?" || fail "F7 closed the quit question"
keys a
[ "$(wait_exit)" = "0" ] || fail "exit status"
echo "PASS"
