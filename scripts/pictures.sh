#!/usr/bin/env bash
# Remakes the README pictures (docs/images/*.png) from the real program in a
# real terminal: xterm (DejaVu Sans Mono, 256 colours) under Xvfb, the
# program on a generated demo firm inside tmux so the keys can be typed, and
# ImageMagick's import taking each screen.
source "$(dirname "$0")/common.sh"
ensure_packages "${RUN_PACKAGES[@]}" tmux xvfb xterm x11-utils imagemagick fonts-dejavu-core
cmake -S "$ROOT" -B "$ROOT/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
ninja -C "$ROOT/build" -j "$(build_jobs)" fakturace genfirm

OUT="$ROOT/docs/images"
WORK="$(mktemp -d)"
SOCK="fk-pictures-$$"
DISPLAY_NUMBER=$((90 + $$ % 100))
tm() { tmux -L "$SOCK" "$@"; }
cleanup() {
    tm kill-server 2>/dev/null || true
    [ -n "${XTERM_PID:-}" ] && kill "$XTERM_PID" 2>/dev/null || true
    [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT
mkdir -p "$OUT"

year="$(date +%Y)"
"$ROOT/build/genfirm" --size demo --year "$year" --seed 1 "$WORK/firm"

Xvfb ":$DISPLAY_NUMBER" -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
XVFB_PID=$!
export DISPLAY=":$DISPLAY_NUMBER"
for _ in $(seq 50); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done

tm -f /dev/null new-session -d -s main -x 80 -y 25 \
    "cd '$WORK/firm' && env TERM=tmux-256color LANG=C.UTF-8 '$ROOT/build/fakturace'"
tm set-option -t main status off >/dev/null
tm set-option -g default-terminal tmux-256color >/dev/null
xterm -title fakturace -geometry 80x25+0+0 -fa "DejaVu Sans Mono" -fs 13 -bg black -fg grey -b 0 \
    -xrm 'XTerm*cursorColor: black' -e tmux -L "$SOCK" attach -t main &
XTERM_PID=$!

wait_for() {
    for _ in $(seq 100); do
        tm capture-pane -p -t main | grep -qF -- "$1" && return 0
        sleep 0.05
    done
    echo "'$1' did not appear" >&2
    exit 1
}
keys() { tm send-keys -t main "$@"; sleep 0.3; }
shot() {
    sleep 0.5
    local id
    id="$(xwininfo -name fakturace | awk '/Window id/ {print $4}')"
    import -window "$id" "$OUT/$1.png"
    echo "$OUT/$1.png"
}

wait_for "Pridat"
for _ in $(seq 50); do xwininfo -name fakturace >/dev/null 2>&1 && break; sleep 0.1; done
shot main-menu

keys e
wait_for "Nabidky"
keys f
wait_for "Obdobi:"
keys Enter
wait_for "Fakturovani: $year"
shot invoice-browser

keys Enter
wait_for "Faktura: "
shot invoice-summary

keys x
wait_for "Co udelat?"
keys Escape
wait_for "Fakturovani: $year"
keys Escape
sleep 0.3
keys c
wait_for "Cenik"
shot price-list
