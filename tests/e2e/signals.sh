#!/usr/bin/env bash
# SIGTERM, SIGHUP, SIGINT and a crash signal end the program with the
# terminal's modes restored (echo and line editing back on, cursor shown).
source "$(dirname "$0")/lib.sh"

for sig in TERM HUP INT SEGV; do
    rm -f "$WORK/.stty" "$WORK/.exit"
    tm kill-server 2>/dev/null || true
    SOCK="fk-e2e-$$-$sig"
    tm -f /dev/null new-session -d -s main -x 80 -y 25 \
        "cd '$WORK' && env TERM=$TERM_TYPE '$BIN'; echo \"EXIT=\$?\" > '$WORK/.exit'; stty -a > '$WORK/.stty'; sleep 60"
    wait_for "Pridat"
    pid="$(tm list-panes -t main -F '#{pane_pid}')"
    prog="$(pgrep -P "$pid" -f "$BIN" | head -1)"
    [ -n "$prog" ] || fail "program not found"
    kill -s "$sig" "$prog"
    code="$(wait_exit)"
    for i in $(seq 1 50); do [ -s "$WORK/.stty" ] && break; sleep 0.05; done
    grep -qw -- "-echo" "$WORK/.stty" && fail "SIG$sig: echo left off"
    grep -qw -- "-icanon" "$WORK/.stty" && fail "SIG$sig: line editing left off"
    [ "$code" != "0" ] || fail "SIG$sig: exit status 0"
    screen | grep -q "Pridat" && fail "SIG$sig: program screen left behind"
    echo "SIG$sig: exit $code, terminal restored"
done
echo "PASS"
