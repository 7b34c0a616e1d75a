#!/usr/bin/env bash
# Measures the waits an operator feels on large generated firms, each beside
# its floor measured in the same run, and prints every figure as a ratio to
# its floor: the annual statement and opening the browser and the first free
# number at 10,000 and 50,000 invoices, backup and restore of the 10,000
# invoice firm and of a 3,300-file one, the statement's system calls per
# invoice, the ISDOC export of the 10,000 invoice year against the journal of
# the same year, the tax document PDFs of a 10,000 invoice year (CPU per
# invoice and per page, cores busy), and the start-up to the full first menu
# frame.
# docs/PERFORMANCE.md explains the floors.
#
#   ./scripts/bench.sh [WORKDIR]      firms and scratch data (default build-bench/firms)
#
# A benchmark, not a test: it checks nothing, it prints.
source "$(dirname "$0")/common.sh"
ensure_packages "${RUN_PACKAGES[@]}" libbenchmark-dev strace time
BUILD="${BUILD_DIR:-$ROOT/build-bench}"
build_release "$BUILD" fakturace fakturace-export genfirm fakturace_firm_bench fakturace_startup_frame \
    fakturace_startup_floor fakturace_startup_driver >/dev/null
WORK="$(mkdir -p "${1:-$BUILD/firms}" && cd "${1:-$BUILD/firms}" && pwd)"
SUFFIX=026

# The firms are made once and kept: the generator is deterministic.
make_firm() {
    local dir="$WORK/$1"
    shift
    if [ ! -f "$dir/.complete" ]; then
        rm -rf "$dir"
        "$BUILD/genfirm" --year 2026 "$@" -- "$dir" >/dev/null
        touch "$dir/.complete"
    fi
}
make_firm firm10k --seed 1 --items 2000 --invoices 10000 --lines 10 --long-headers
make_firm firm50k --size large
# The 3,300 files of a firm a backup medium holds in a year or two.
make_firm firm3k --seed 1 --items 300 --invoices 3000 --lines 10

echo "== machine"
echo "$(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//'), load $(cut -d' ' -f1-3 /proc/loadavg)"
df -T "$WORK" | awk 'NR == 2 { print "file system: " $2 }'

run_bench() {
    local firm="$1" filter="$2"
    echo "== $firm: $filter"
    "$BUILD/fakturace_firm_bench" --firm="$WORK/$firm" --suffix=$SUFFIX --benchmark_filter="$filter" \
        --benchmark_display_aggregates_only=true 2>/dev/null | sed -n '/^work /,$p'
}
# Backup and restore side by side: restore over the firm's own files (the
# bytes it already holds), restore-new into an empty firm, restore-changed
# over a firm whose every file differs from the backup's.
run_bench firm3k 'backup|restore'
run_bench firm10k 'statement|browser|numbering|backup|restore'
run_bench firm50k 'statement|browser|numbering'

# System calls of the statement alone: one pass with the sums, less one pass
# that only lists the year.
echo "== statement system calls (strace -c -f)"
calls() {
    strace -c -f -o "$WORK/strace.out" "$BUILD/fakturace_firm_bench" --firm="$WORK/$1" --suffix=$SUFFIX --once="$2" >/dev/null
    awk '/ total$/ { print $(NF-2) }' "$WORK/strace.out"
}
for firm in firm10k firm50k; do
    invoices=$(ls -f "$WORK/$firm/FAKTURY" | grep -c "\.$SUFFIX\$")
    items=$(ls -f "$WORK/$firm/NABIDKA" | grep -vc '^\.')
    full=$(calls "$firm" statement)
    base=$(calls "$firm" entries)
    awk -v f="$firm" -v n="$invoices" -v i="$items" -v c=$((full - base)) 'BEGIN {
        printf "%s: %d calls for %d invoices and %d catalogue files: %.2f per invoice, %.2f per file read\n",
               f, c, n, i, c / n, c / (n + i) }'
done

# The ISDOC export of the 10,000 invoice year (one file per invoice, on a
# thread per core) against the journal of the same year (one CSV), both the
# whole command as the user runs it. Taken in turns, 5 runs each; the export
# both into an emptied directory and over its own earlier files.
echo "== ISDOC export of firm10k's year against its journal (s: fastest, median of 5; CPU of the fastest)"
milliseconds() { # COMMAND...: the wall time it takes
    local start end
    start=$(date +%s%N)
    "$@" || true
    end=$(date +%s%N)
    echo "$(( (end - start) / 1000000 ))"
}
export_runs=() fresh_runs=() journal_runs=()
mkdir -p "$WORK/isdoc"
for i in 1 2 3 4 5; do
    journal_runs+=("$(cd "$WORK/firm10k" && milliseconds "$BUILD/fakturace" --journal 2026 "$WORK/denik.csv")")
    rm -rf "$WORK/isdoc" && mkdir "$WORK/isdoc" && sync
    fresh_runs+=("$(cd "$WORK/firm10k" && milliseconds "$BUILD/fakturace" --isdoc 2026 --output "$WORK/isdoc" 2>/dev/null)")
    export_runs+=("$(cd "$WORK/firm10k" && milliseconds "$BUILD/fakturace" --isdoc 2026 --output "$WORK/isdoc" 2>/dev/null)")
done
stats() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { printf "%.3f %.3f", v[1] / 1000, v[3] / 1000 }'; }
cpu=$(cd "$WORK/firm10k" && /usr/bin/time -f '%U %S' "$BUILD/fakturace" --isdoc 2026 --output "$WORK/isdoc" 2>&1 >/dev/null | tail -1 || true)
echo "$(stats "${journal_runs[@]}") $(stats "${fresh_runs[@]}") $(stats "${export_runs[@]}") $cpu $(ls "$WORK/isdoc" | wc -l)" |
    awk '{ printf "journal %s s (median %s); export into an empty directory %s s (median %s): %.2fx; over its earlier files %s s (median %s): %.2fx; %d files, %.2f s user + %.2f s system CPU\n",
                  $1, $2, $3, $4, $3 / $1, $5, $6, $5 / $1, $9, $7, $8 }'

# The tax documents of a year as fakturace --pdf writes them on every core:
# the 10,000 invoice firm (up to 20 lines and long headers, so some run to a
# second page) and a firm of one-page invoices. CPU is user + system time of
# the whole command (reading, pricing and writing included); cores busy is
# CPU over wall time.
echo "== tax document PDFs of a year, fakturace --pdf on $(nproc) cores"
make_firm firm10k-onepage --seed 1 --items 2000 --invoices 10000 --lines 4
pdf_year() {
    local firm="$1" out="$WORK/pdf-$1" times files pages bytes
    rm -rf "$out" && mkdir "$out"
    times=$(cd "$WORK/$firm" && /usr/bin/time -f '%e %U %S' "$BUILD/fakturace" --pdf 2026 --output "$out" 2>&1 >/dev/null |
        tail -1 || true)
    files=$(ls -f "$out" | grep -c '\.pdf$' || true)
    # Each file's page tree counts its pages.
    pages=$(cat "$out"/*.pdf | grep -a -o '/Count [0-9]*' | awk '{ s += $2 } END { print s + 0 }')
    bytes=$(cat "$out"/*.pdf | wc -c)
    echo "$times $files $pages $bytes" | awk -v f="$firm" '$4 > 0 && $5 > 0 && $1 > 0 {
        cpu = $2 + $3
        printf "%s: %d files, %d pages, %.0f MB in %.2f s; CPU %.2f s: %.2f ms per invoice, %.2f ms per page; %.1f cores busy\n",
               f, $4, $5, $6 / 1e6, $1, cpu, 1000 * cpu / $4, 1000 * cpu / $5, cpu / $1 }'
    rm -rf "$out"
}
pdf_year firm10k
pdf_year firm10k-onepage

echo "== start-up to the full first menu frame (ms: fastest, median of 30)"
"$BUILD/fakturace_startup_frame" "$WORK/frame.bin"
startup_program=$(cd "$WORK/firm10k" && TERM=xterm-256color "$BUILD/fakturace_startup_driver" --runs 30 --expect onec -- "$BUILD/fakturace")
startup_floor=$(TERM=xterm-256color "$BUILD/fakturace_startup_driver" --runs 30 --expect onec -- "$BUILD/fakturace_startup_floor" "$WORK/frame.bin")
echo "$startup_program $startup_floor" |
    awk '{ printf "program %s ms (median %s), floor %s ms (median %s): %.2fx\n", $1, $2, $3, $4, $1 / $3 }'
