#!/usr/bin/env bash
# One terminal of the matrix: the real binary under TERM=$3 (and, with
# $4 = latin2, the 8-bit locale cs_CZ.ISO-8859-2; with $4 = xterm-version,
# a terminal that says it is xterm, so TERM=xterm is drawn with the entry
# xterm-256color) on a generated firm: the
# menu and its colours, a dialog, the invoice browser with F5, F10 and F9,
# Ins and Del in the line editor, Esc, and a clean end.
#   matrix.sh FAKTURACE GENFIRM TERM [utf8|latin2|xterm-version]
set -euo pipefail
GENFIRM="$(realpath "$2")"
export E2E_TERM="$3"
CHARSET="${4:-utf8}"
source "$(dirname "$0")/../lib.sh" "$1"

year="$(date +%Y)"
suffix="${year:1}"
"$GENFIRM" --year "$year" --items 30 --invoices 4 --lines 2 --seed 3 "$WORK" >/dev/null
mkdir -p "$WORK/zalohy"

if [ "$CHARSET" = latin2 ]; then
    # The 8-bit locale, made for this test when the system lacks it.
    if ! LC_ALL=cs_CZ.ISO-8859-2 locale charmap 2>/dev/null | grep -q ISO-8859-2; then
        mkdir -p "$WORK/.locale"
        if ! localedef -i cs_CZ -f ISO-8859-2 "$WORK/.locale/cs_CZ.ISO-8859-2" 2>/dev/null; then
            echo "SKIP: locale cs_CZ.ISO-8859-2 missing and cannot be made (package locales)"
            exit 77
        fi
        E2E_ENV="LOCPATH=$WORK/.locale"
    fi
    ENV_EXTRA="${E2E_ENV:-} LANG=cs_CZ.ISO-8859-2 LC_ALL= LC_CTYPE="
    BLOCK=" " SHADE="a" DTOP="lqqqq Ukoncit? qqqqk"
else
    ENV_EXTRA="LANG=C.UTF-8 LC_ALL= LC_CTYPE="
    BLOCK="█" SHADE="▒" DTOP="╔════ Ukoncit? ════╗"
fi
# What the terminal says of its colours beside TERM: nothing, whatever the
# environment running the tests says, unless the case is about it.
if [ "$CHARSET" = xterm-version ]; then
    ENV_EXTRA+=" COLORTERM= XTERM_VERSION='XTerm(379)' VTE_VERSION="
    COLOURS=256
else
    ENV_EXTRA+=" COLORTERM= XTERM_VERSION= VTE_VERSION="
    case "$E2E_TERM" in *256color) COLOURS=256 ;; *) COLOURS=8 ;; esac
fi
# The cells' colours as tmux reports them (regular expressions): 256-colour
# terminals carry the entries nearest the VGA colours (red 124, white 231,
# cyan 37, light grey 248, dark grey 240, black 16), 8-colour ones the ANSI
# colours with bold for bright text.
E=$'\e'
case "$COLOURS" in
    256)
        SELECTED="${E}\\[38;5;124m(${E}\\[48;5;16m)?P${E}\\[38;5;231mridat"
        BAR="${E}\\[38;5;124m${E}\\[48;5;37mE"
        DIALOG="${E}\\[38;5;231m${E}\\[48;5;248m"
        WORKAREA="${E}\\[38;5;240m" ;;
    *)
        SELECTED="${E}\\[31m(${E}\\[40m)?P${E}\\[1m${E}\\[37mridat"
        BAR="${E}\\[31m${E}\\[46mE"
        DIALOG="${E}\\[47m"
        WORKAREA="${E}\\[1m" ;;
esac

# Sends the key sequence the terminal itself sends for a key (terminfo
# name kf5, kich1, ...), so the Linux console's own F1-F5 are used too.
tkey() { tm send-keys -t main -l "$(tput -T "$E2E_TERM" "$1")"; sleep 0.15; }

start
r1="$(row 1)"
[[ "$r1" == "${BLOCK}Pridat${BLOCK}${BLOCK}Editace${BLOCK}${BLOCK}Nastaveni${BLOCK}${BLOCK}Konec"* ]] || fail "menu bar: $r1"
[[ "$(row 2)" == "$(printf "${SHADE}%.0s" $(seq 80))" ]] || fail "work area: $(row 2)"
c1="$(row_colours 1)"
[[ "$c1" =~ $SELECTED ]] || fail "selected entry colours: $(cat -v <<<"$c1")"
[[ "$c1" =~ $BAR ]] || fail "menu bar colours: $(cat -v <<<"$c1")"
[[ "$(row_colours 2)" =~ $WORKAREA ]] || fail "work area colours: $(row_colours 2 | cat -v | cut -c1-80)"

# A dialog: the quit window, its frame and colours; N closes it.
keys k
wait_for "Ukoncit?"
[[ "$(row 12)" == *"$DTOP"* ]] || fail "quit window frame: $(row 12)"
[[ "$(row_colours 12)" =~ $DIALOG ]] || fail "quit window colours: $(row_colours 12 | cat -v)"
if [ "$CHARSET" = latin2 ]; then
    # The frame's letters are the alternate set's lines: tmux shows the
    # switch back (SI) before the title and the switch to it (SO) after.
    [[ "$(row_colours 12)" == *$'\x0f Ukoncit? \x0eqqqqk'* ]] || fail "frame not in the alternate set: $(row_colours 12 | cat -v)"
    [[ "$(row_colours 2)" == *$'\x0e'* ]] || fail "shade not in the alternate set: $(row_colours 2 | cat -v | cut -c1-60)"
fi
keys N
wait_until bash -c "! tmux -L '$SOCK' capture-pane -p -t main | grep -q Ukoncit" || fail "N did not close the quit window"

# The browser of this year's invoices.
keys e
wait_for "Nabidky"
keys f
wait_for "Obdobi:"
keys Enter
wait_for "Fakturovani: $year"
wait_for "F5 "

# F5: the annual statement, closed with Enter.
tkey kf5
wait_for "Rocni vyuctovani obdobi"
wait_for "Fakturovano celkem:"
keys x
wait_for "MEZERNIK - tisknout"
keys Enter
wait_for "Fakturovani: $year"

# F10 backs the year up, F9 restores a damaged invoice from it.
tkey kf10
wait_for "Zadejte cestu:"
keys BSpace BSpace BSpace
keys "$WORK/zalohy" Enter
wait_until cmp -s "$WORK/FAKTURY/0.$suffix" "$WORK/zalohy/ZAL$suffix/FAKTURY/0.$suffix" || fail "F10 made no backup"
wait_for "Fakturovani: $year"
cp "$WORK/FAKTURY/1.$suffix" "$WORK/saved"
echo "damaged" > "$WORK/FAKTURY/1.$suffix"
wait_until bash -c "! tmux -L '$SOCK' capture-pane -p -t main | grep -q Probiha" || fail "backup progress stays"
tkey kf9
wait_for "Zadejte cestu:"
keys BSpace BSpace BSpace
keys "$WORK/zalohy/" Enter
wait_until cmp -s "$WORK/FAKTURY/1.$suffix" "$WORK/saved" || fail "F9 did not restore 1.$suffix"
wait_until bash -c "! tmux -L '$SOCK' capture-pane -p -t main | grep -q Probiha" || fail "restore progress stays"
wait_for "Fakturovani: $year"

# The highlighted invoice: Ins adds item 1 (a product, 2 copies), Del
# removes that line again.
keys Enter
wait_for "Faktura: "
inv="$(screen | grep -o "Faktura: [0-9]*\.$suffix" | head -1 | sed 's/Faktura: //')"
[ -f "$WORK/FAKTURY/$inv" ] || fail "the view shows no invoice of the year: '$inv'"
lines_before="$(wc -l < "$WORK/FAKTURY/$inv")"
keys x
wait_for "Co udelat?"
keys Enter
wait_for "Editace"
keys x
wait_for "Aktualne zarazene sluzby a produkty:"
keys x
wait_for "INC - pridat polozku"
tkey kich1
wait_for "Dostupne sluzby a nabidky:"
# The catalogue list pages on a key each, then asks for the item.
for page in 1 2 3 4; do
    screen | grep -qF "Pridat radek:" && break
    keys x
done
wait_for "Pridat radek:"
keys 1 Enter
wait_for "Pocet kopii:"
keys 2 Enter
wait_for "Faktura: $inv"
[ "$(tail -n 1 "$WORK/FAKTURY/$inv" | tr -d '\r')" = "pol0001.txt,2" ] || fail "Ins added no line: $(tail -n 1 "$WORK/FAKTURY/$inv")"
keys x
wait_for "Co udelat?"
keys Enter
wait_for "Editace"
keys x
wait_for "Aktualne zarazene sluzby a produkty:"
keys x
wait_for "DEL - smazat radek"
tkey kdch1
wait_for "Cislo radku:"
keys "$((lines_before - 15 + 1))" Enter
wait_until bash -c "[ \"\$(wc -l < '$WORK/FAKTURY/$inv')\" = '$lines_before' ]" || fail "Del removed no line"
wait_for "Faktura: $inv"

# Esc closes the view and leaves the browser; k, A end the program.
keys x
wait_for "Co udelat?"
keys Escape
wait_for "Fakturovani: $year"
keys Escape
wait_until bash -c "! tmux -L '$SOCK' capture-pane -p -t main | grep -q Fakturovani" || fail "Esc did not leave the browser"
keys k
wait_for "Ukoncit?"
keys A
code="$(wait_exit)"
[ "$code" = "0" ] || fail "exit status $code"
echo "PASS"
