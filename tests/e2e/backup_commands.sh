#!/usr/bin/env bash
# fakturace --backup and --restore through the real binary, without a
# terminal: a backup into a directory named with Czech letters (typed
# without them), a disaster restore into an empty directory with the
# settings, the messages as one line with status 1, usage errors with
# status 2, and the lock while the program runs.
source "$(dirname "$0")/lib.sh"

data="$WORK/data"
stick="$WORK/Z"$'\xc3\xa1'"lohy"   # Zálohy
mkdir -p "$data/NABIDKA" "$data/FAKTURY" "$stick"
printf 'Hra\r\nPRODUKT\r\nKOMERCNI\r\n1\r\n100\r\n' > "$data/NABIDKA/hra.txt"
printf 'Zakaznik\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\nOSOBNI PREVZETI\r\nPLACENO SLOZENKOU NEBO OSOBNE\r\nNORMALNI OSOBA\r\n10:00 1.1\r\nhra.txt,2\r\n' \
    > "$data/FAKTURY/0.027"
printf 'DPH1=21\r\nDPH2=10' > "$data/kvducty.ini"

# status WANT DIR ARGS...: the status and what standard error said.
run() {
    local want="$1" where="$2"; shift 2
    local code=0
    (cd "$where" && "$BIN" "$@" >"$WORK/.out" 2>"$WORK/.err" </dev/null) || code=$?
    [ "$code" = "$want" ] || fail "fakturace $* gave status $code, not $want: $(cat "$WORK/.err")"
    [ ! -s "$WORK/.out" ] || fail "fakturace $*: output on standard output"
}
one_line() {
    [ "$(wc -l < "$WORK/.err")" = 1 ] || fail "not one line on standard error: $(cat "$WORK/.err")"
    grep -qxF "fakturace: $1" "$WORK/.err" || fail "message: $(cat "$WORK/.err"), not $1"
}

run 0 "$data" --backup 2027 "$WORK/ZALOHY"
[ ! -s "$WORK/.err" ] || fail "backup said: $(cat "$WORK/.err")"
for f in NABIDKA/hra.txt FAKTURY/0.027 kvducty.ini; do
    cmp -s "$data/$f" "$stick/ZAL027/$f" || fail "backup lacks $f"
done

# The disk is lost: a new, empty directory.
fresh="$WORK/novy"
mkdir "$fresh"
run 0 "$fresh" --restore 2027 "$WORK/zalohy"
for f in NABIDKA/hra.txt FAKTURY/0.027 kvducty.ini; do
    cmp -s "$data/$f" "$fresh/$f" || fail "restore lacks $f"
done
# The journal there prices with the restored settings (products at DPH2 10%).
[ "$(cd "$fresh" && "$BIN" --journal 2027 | sed -n 2p | cut -d';' -f21-22)" = "200;182" ] \
    || fail "journal after the restore: $(cd "$fresh" && "$BIN" --journal 2027)"

# Messages of the windows, one line each, status 1.
run 1 "$data" --backup 2027 "$WORK/chybi"
one_line "Nelze otevrit adresar"
run 1 "$data" --restore 2026 "$stick"
one_line "Na zarizeni neni zaloha"
mkdir "$WORK/prazdny"
run 1 "$WORK/prazdny" --backup 2027 "$stick"
one_line "Neni co zalohovat!!"
[ -z "$(ls -A "$WORK/prazdny")" ] || fail "a backup of nothing made $(ls -A "$WORK/prazdny")"
# Usage errors, status 2.
run 2 "$data" --backup 2027
grep -qF "fakturace --backup YEAR DIR" "$WORK/.err" || fail "usage: $(cat "$WORK/.err")"
run 2 "$data" --restore rok "$stick"
grep -qF "fakturace --restore YEAR DIR" "$WORK/.err" || fail "usage: $(cat "$WORK/.err")"

# While the program runs in the directory, both are refused.
start "$data"
run 1 "$data" --backup 2027 "$stick"
one_line "this directory is in use by another copy of fakturace"
run 1 "$data" --restore 2027 "$stick"
one_line "this directory is in use by another copy of fakturace"
keys k
wait_for "Ukoncit?"
keys A
[ "$(wait_exit)" = "0" ] || fail "exit status"
run 0 "$data" --restore 2027 "$stick"

"$BIN" --help | grep -qF -- '--backup YEAR DIR' || fail "--help does not list --backup"
"$BIN" --help | grep -qF -- '--restore YEAR DIR' || fail "--help does not list --restore"
echo "PASS"
