#!/usr/bin/env bash
# The real binary and its data directory: a second copy in the same start
# directory is refused before it draws or touches anything; a start removes
# what a killed run left; an unreadable kvducty.ini is left as it was and
# said so on standard error after the end.
source "$(dirname "$0")/lib.sh"

# Leftovers of a killed run, in the three places the program writes.
mkdir -p "$WORK/NABIDKA" "$WORK/FAKTURY"
echo half > "$WORK/.fakturace-a1b2c3"
echo half > "$WORK/FAKTURY/.fakturace-new-0.002"
echo half > "$WORK/NABIDKA/.fakturace-probe-x1y2z3"
echo scratch > "$WORK/delete.tmp"
echo "keep me" > "$WORK/FAKTURY/.poznamka"
mkdir "$WORK/kvducty.ini"

start
for f in .fakturace-a1b2c3 FAKTURY/.fakturace-new-0.002 NABIDKA/.fakturace-probe-x1y2z3 delete.tmp; do
    [ -e "$WORK/$f" ] && fail "$f was not removed at start"
done
[ -f "$WORK/FAKTURY/.poznamka" ] || fail "a file the program does not make was removed"

# A second copy while the first runs.
before="$(cd "$WORK" && find . | sort)"
set +e
(cd "$WORK" && env TERM="$TERM_TYPE" "$BIN" </dev/null >"$WORK/.out2" 2>"$WORK/.err2")
code=$?
set -e
[ "$code" = "1" ] || fail "second copy: exit status $code"
[ "$(wc -l < "$WORK/.err2")" = "1" ] || fail "second copy: not one line: $(cat "$WORK/.err2")"
grep -q "in use" "$WORK/.err2" || fail "second copy: $(cat "$WORK/.err2")"
[ -s "$WORK/.out2" ] && fail "second copy drew something"
rm -f "$WORK/.out2" "$WORK/.err2"
[ "$(cd "$WORK" && find . | sort)" = "$before" ] || fail "second copy touched the directory"
row 1 | grep -q "Pridat" || fail "the first copy's screen changed"
# Printing the help or the version needs no lock.
(cd "$WORK" && "$BIN" --help </dev/null >/dev/null 2>&1) || fail "--help refused while another copy runs"
(cd "$WORK" && "$BIN" --version </dev/null >/dev/null 2>&1) || fail "--version refused while another copy runs"

# The normal end: the directory named kvducty.ini stays, and the end says why
# the settings were not saved.
tm kill-server
SOCK="fk-e2e-$$-notice"
tm -f /dev/null new-session -d -s main -x 80 -y 25 \
    "cd '$WORK' && env TERM=$TERM_TYPE '$BIN' 2>'$WORK/.err'; echo \"EXIT=\$?\" > '$WORK/.exit'; sleep 60"
wait_for "Pridat"
keys k
wait_for "Ukoncit?"
keys A
code="$(wait_exit)"
[ "$code" = "0" ] || fail "normal end: exit status $code"
[ -d "$WORK/kvducty.ini" ] || fail "the unreadable kvducty.ini was replaced"
grep -q "kvducty.ini" "$WORK/.err" || fail "no notice about kvducty.ini: $(cat "$WORK/.err")"
echo "PASS"
