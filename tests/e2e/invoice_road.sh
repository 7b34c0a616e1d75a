#!/usr/bin/env bash
# The road of one invoice through the real binary: a catalogue item, a new
# invoice, a line added in the line editor, the printout to LPT1, and the
# settings file at the normal end.
source "$(dirname "$0")/lib.sh"

start
year="$(date +%Y)"
suffix="${year:1}"

# Pridat -> Nabidku: a commercial product on 2 CDs for 100 Kc.
keys p
keys n
wait_for "Jaky soubor?"
keys hra Enter
wait_for "Nazev polozky?"
keys "Hra na hrad" Enter
wait_for "Produkt nebo sluzba?"
keys 0
wait_for "Freeware nebo komercni?"
keys 1
wait_for "Pocet disku CD"
keys 2 Enter
wait_for "Cena v Kc"
keys 100 Enter
sleep 0.3
[ "$(tr -d '\r' < "$WORK/NABIDKA/hra.txt" | tr '\n' '|')" = "Hra na hrad|PRODUKT|KOMERCNI|2|100|" ] \
    || fail "catalogue file: $(cat -v "$WORK/NABIDKA/hra.txt")"

# Pridat -> Fakturu: the current year, a customer name, the rest empty.
keys p
keys f
wait_for "Obdobi:"
keys Enter
wait_for "Zjisteni informaci:"
keys "Jan Novak" Enter
for i in $(seq 1 10); do keys Enter; done
wait_for "Zpusob dodani:"
keys 0
wait_for "Zpusob platby:"
keys x
wait_for "Mozne slevy:"
keys x
wait_for "Fakturovani: $year"
screen | grep -q "Jan Novak" || fail "new invoice not listed"
[ "$(wc -l < "$WORK/FAKTURY/0.$suffix")" = "15" ] || fail "invoice file has no fifteen lines"

# Enter: the summary; a key, Enter, a key: the line editor; Ins adds item 1, 3 copies.
keys Enter
wait_for "Faktura: 0.$suffix"
keys x
wait_for "Co udelat?"
keys Enter
wait_for "Editace"
keys x
wait_for "Aktualne zarazene sluzby a produkty:"
keys x
wait_for "INC - pridat polozku"
keys IC
wait_for "Dostupne sluzby a nabidky:"
wait_for "Pridat radek:"
keys 1 Enter
wait_for "Pocet kopii:"
keys 3 Enter
wait_for "Faktura: 0.$suffix"
screen | grep -q "Cena: *300,- Kc" || fail "summary price after adding 3 x 100"
[ "$(tail -n 1 "$WORK/FAKTURY/0.$suffix" | tr -d '\r')" = "hra.txt,3" ] || fail "item line"

# Space prints the tax document.
keys x
wait_for "Co udelat?"
keys Space
wait_for "Priprava tisku"
keys x
wait_for "Faktura: 0.$suffix"
[ -f "$WORK/LPT1" ] || fail "no printout in LPT1"
grep -q "FAKTURA - DANOVY DOKLAD" "$WORK/LPT1" || fail "LPT1 holds no invoice"

# Esc closes the view, Esc leaves the browser, k and A end the program.
keys x
wait_for "Co udelat?"
keys Escape
sleep 0.3
keys Escape
sleep 0.3
keys k
wait_for "Ukoncit?"
keys A
code="$(wait_exit)"
[ "$code" = "0" ] || fail "exit status $code"
[ "$(head -n 1 "$WORK/kvducty.ini" | od -An -c | tr -s " ")" = " D P H 1 = 0 \\r \\n" ] || fail "kvducty.ini does not begin with DPH1=0 CR LF"
echo "PASS"
