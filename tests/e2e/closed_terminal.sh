#!/usr/bin/env bash
# The terminal closed under a program that gets no SIGHUP for it: SIGHUP
# ignored by its parent before the start (as under nohup) or blocked. In the
# menu bar and in a submenu the program ends within a second instead of
# spinning on a terminal that only reports the end of its input, with one
# line on standard error when it had to find that out itself, and saves
# nothing, as on a hang-up.
source "$(dirname "$0")/lib.sh"

# Running, not ended (a zombie that nobody reaps has ended).
running() {
    local state
    state="$(ps -o stat= -p "$1" 2>/dev/null)" || return 1
    [[ "$state" != Z* ]]
}

printf 'DPH1=21\r\nDPH2=10' > "$WORK/kvducty.ini"
cp "$WORK/kvducty.ini" "$WORK/.settings-before"

for how in ignored blocked; do
    for where in menu submenu; do
        # The start written as a script, so that its pid is the program's.
        {
            echo 'echo $$ > .pid'
            case "$how" in
                ignored) echo "trap '' HUP" ;;
                blocked) printf '%s' "exec perl -MPOSIX -e 'sigprocmask(SIG_BLOCK, POSIX::SigSet->new(SIGHUP)) or die; exec @ARGV' " ;;
            esac
            [ "$how" = ignored ] && printf 'exec '
            echo "env TERM=$TERM_TYPE '$BIN' 2> .err"
        } > "$WORK/.launch"
        rm -f "$WORK/.pid" "$WORK/.err"
        tm kill-server 2>/dev/null || true
        SOCK="fk-e2e-$$-$how-$where"
        tm -f /dev/null new-session -d -s main -x 80 -y 25 "cd '$WORK' && bash .launch"
        wait_for "Pridat"
        pid="$(cat "$WORK/.pid")"
        if [ "$where" = submenu ]; then
            keys e
            wait_for "Nabidky"
        fi
        tm kill-server
        ended=0
        for i in $(seq 1 20); do
            if ! running "$pid"; then ended=1; break; fi
            sleep 0.05
        done
        if [ "$ended" != 1 ]; then
            ps -o pid,stat,time,args -p "$pid" >&2 || true
            kill -9 "$pid" 2>/dev/null || true
            fail "SIGHUP $how, in the $where: still running a second after the terminal closed"
        fi
        cmp -s "$WORK/kvducty.ini" "$WORK/.settings-before" || fail "SIGHUP $how, in the $where: settings written"
        lines="$(wc -l < "$WORK/.err")"
        if [ "$how" = blocked ]; then
            [ "$lines" = 1 ] || fail "SIGHUP $how, in the $where: $lines lines on standard error: $(cat "$WORK/.err")"
        fi
        echo "SIGHUP $how, in the $where: ended; standard error: $(cat "$WORK/.err")"
    done
done
echo "PASS"
