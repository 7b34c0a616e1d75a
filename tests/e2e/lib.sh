# Helpers for end-to-end tests: the real binary in an 80x25 tmux pane.
# Each test uses its own tmux server socket and temporary start directory.
set -euo pipefail

BIN="$(realpath "$1")"
SOCK="fk-e2e-$$"
WORK="$(mktemp -d)"
TERM_TYPE="${E2E_TERM:-xterm-256color}"
# More VAR=value words for the program's environment (a locale, say).
ENV_EXTRA="${E2E_ENV:-}"

tm() { tmux -L "$SOCK" "$@"; }
cleanup() { tm kill-server 2>/dev/null || true; rm -rf "$WORK"; }
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; echo "--- screen ---" >&2; screen >&2 || true; exit 1; }

# Starts the program in directory $1 (default: the work directory).
start() {
    local dir="${1:-$WORK}"
    tm -f /dev/null new-session -d -s main -x 80 -y 25 \
        "cd '$dir' && env TERM=$TERM_TYPE $ENV_EXTRA '$BIN'; echo \"EXIT=\$?\" > '$WORK/.exit'; sleep 60"
    tm set-option -t main status off >/dev/null
    wait_for "Pridat"
}

screen() { tm capture-pane -p -t main; }
# Row n (from 1) of the screen.
row() { screen | sed -n "${1}p"; }
# Row n with colour escapes, to check colours.
row_colours() { tm capture-pane -p -e -t main | sed -n "${1}p"; }
keys() { tm send-keys -t main "$@"; sleep 0.15; }

wait_for() {
    local text="$1" i
    for i in $(seq 1 100); do
        screen | grep -qF -- "$text" && return 0
        sleep 0.05
    done
    fail "'$text' did not appear"
}

# From the main menu, Editace -> Faktury on the year the question starts on
# (this year): the invoice browser of that year.
open_browser() {
    keys e
    keys f
    wait_for "Obdobi:"
    keys Enter
    wait_for "Fakturovani: $(date +%Y)"
}

wait_exit() {
    local i
    for i in $(seq 1 100); do
        [ -f "$WORK/.exit" ] && { sed 's/EXIT=//' "$WORK/.exit"; return 0; }
        sleep 0.05
    done
    fail "the program did not end"
}

# Waits until a command succeeds (up to 5 s).
wait_until() {
    local i
    for i in $(seq 1 100); do
        "$@" && return 0
        sleep 0.05
    done
    return 1
}
