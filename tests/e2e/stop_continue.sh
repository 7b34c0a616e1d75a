#!/usr/bin/env bash
# A stop from outside (kill -TSTP, as a shell's job control sends it) gives
# the terminal back before the program stops: line editing and echo on, the
# program's screen gone, the cursor shown. SIGCONT takes the terminal again
# (raw, no echo) and paints the whole screen anew, also after a stop that
# cannot be caught (SIGSTOP).
source "$(dirname "$0")/lib.sh"

# As a shell with job control runs it: in a process group of its own, the
# terminal's foreground group, under a parent in the same session (a group
# without one is orphaned, and the system does not stop it).
cat > "$WORK/.job.pl" <<'PERL'
use POSIX;
my $pid = fork();
if ($pid == 0) {
    setpgid(0, 0);
    $SIG{TTOU} = 'IGNORE';
    tcsetpgrp(0, getpgrp());
    $SIG{TTOU} = 'DEFAULT';
    exec @ARGV or exit 127;
}
waitpid($pid, 0);
exit($? & 127 ? 128 + ($? & 127) : $? >> 8);
PERL
tm -f /dev/null new-session -d -s main -x 80 -y 25 \
    "cd '$WORK' && env TERM=$TERM_TYPE perl '$WORK/.job.pl' '$BIN'; echo \"EXIT=\$?\" > '$WORK/.exit'; sleep 60"
tm set-option -t main status off >/dev/null
wait_for "Pridat"
pid="$(tm list-panes -t main -F '#{pane_pid}')"
job="$(pgrep -P "$pid" perl | head -1)"
prog="$(pgrep -P "$job" | head -1)"
[ -n "$prog" ] || fail "program not found"
tty="$(tm list-panes -t main -F '#{pane_tty}')"
modes() { stty -F "$tty" -a; }

modes | grep -qw -- "-icanon" || fail "not in raw mode while running"
# Something on the screen that a repaint must bring back: the submenu.
keys n
wait_for "Material"
before="$(screen)"

for round in 1 2; do
    kill -TSTP "$prog"
    wait_until sh -c "grep -q '^State:.*T' /proc/$prog/status" || fail "round $round: the program did not stop"
    sleep 0.2
    modes | grep -qw -- "-icanon" && fail "round $round: line editing left off while stopped"
    modes | grep -qw -- "-echo" && fail "round $round: echo left off while stopped"
    screen | grep -q "Pridat" && fail "round $round: the program's screen left up while stopped"

    # Something else on the screen meanwhile, as a shell would write.
    printf 'stopped %s\r\n' "$round" > "$tty"
    kill -CONT "$prog"
    wait_for "Pridat"
    sleep 0.4
    modes | grep -qw -- "-icanon" || fail "round $round: not back in raw mode"
    modes | grep -qw -- "-echo" || fail "round $round: echo back on after continue"
    # The whole screen is back (the clock aside, which runs).
    after="$(screen)"
    [ "$(echo "$before" | sed '1s/[0-9:.]*$//')" = "$(echo "$after" | sed '1s/[0-9:.]*$//')" ] \
        || { diff <(echo "$before") <(echo "$after") >&2; fail "round $round: screen not whole after continue"; }
done

# A stop that cannot be caught (SIGSTOP) leaves the terminal as it is, but
# the continue still takes it back: the shell meanwhile wrote on the screen
# and set the modes back to sane.
kill -STOP "$prog"
wait_until sh -c "grep -q '^State:.*T' /proc/$prog/status" || fail "SIGSTOP: the program did not stop"
printf 'stopped\r\n' > "$tty"
stty -F "$tty" sane
kill -CONT "$prog"
sleep 0.5
modes | grep -qw -- "-icanon" || fail "SIGSTOP: not back in raw mode after continue"
after="$(screen)"
[ "$(echo "$before" | sed '1s/[0-9:.]*$//')" = "$(echo "$after" | sed '1s/[0-9:.]*$//')" ] \
    || { diff <(echo "$before") <(echo "$after") >&2; fail "SIGSTOP: screen not whole after continue"; }

# Keys still work: Esc closes the submenu, k and a end.
keys Escape
sleep 0.2
keys k
wait_for "Ukoncit?"
keys a
[ "$(wait_exit)" = "0" ] || fail "exit status"
modes | grep -qw -- "-icanon" && fail "line editing left off at the end"
echo "PASS"
