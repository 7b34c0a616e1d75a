#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer on the whole program) and runs each of them for
# a while, all at once. Usage:
#
#     ./scripts/fuzz.sh [SECONDS] [TARGET...]
#
# SECONDS per target (default 10); TARGETs among settings, catalogue_item,
# invoice, keys, escp (default all). The seed corpus is written afresh by the
# program's own writers; what the runs find is kept in build-fuzz/corpus and
# grows from run to run. A crash or a failed property stops the script with
# its input saved as build-fuzz/artifacts/TARGET-crash-*, which the target
# replays when given that file alone. The build directory may be set in
# FUZZ_BUILD_DIR.
source "$(dirname "$0")/common.sh"
ensure_packages
SECONDS_PER_TARGET="${1:-10}"
shift || true
TARGETS=("$@")
[ ${#TARGETS[@]} -eq 0 ] && TARGETS=(settings catalogue_item invoice keys escp)
BUILD="${FUZZ_BUILD_DIR:-$ROOT/build-fuzz}"

cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DFAKTURACE_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
ninja -C "$BUILD" -j "$(build_jobs)" fuzz_seeds "${TARGETS[@]/#/fuzz_}"

rm -rf "$BUILD/seeds"
"$BUILD/fuzz/fuzz_seeds" "$BUILD/seeds"
mkdir -p "$BUILD/artifacts" "$BUILD/logs"

# A smaller quarantine than AddressSanitizer's 256 MB keeps each target well
# under 1 GB over long runs. A stuck input is given up on after 30 s, well
# above the slowest input seen even on a loaded machine.
export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1:quarantine_size_mb=64}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
pids=()
for t in "${TARGETS[@]}"; do
    mkdir -p "$BUILD/corpus/$t"
    "$BUILD/fuzz/fuzz_$t" -max_total_time="$SECONDS_PER_TARGET" -timeout=30 -print_final_stats=1 \
        -artifact_prefix="$BUILD/artifacts/$t-" "$BUILD/corpus/$t" "$BUILD/seeds/$t" \
        >"$BUILD/logs/$t.log" 2>&1 &
    pids+=($!)
done

failed=0
for i in "${!TARGETS[@]}"; do
    t="${TARGETS[$i]}"
    if wait "${pids[$i]}"; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$BUILD/logs/$t.log")
        rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$BUILD/logs/$t.log")
        echo "fuzz $t: ${runs:-?} executions in ${SECONDS_PER_TARGET} s (${rate:-?}/s), no fault"
    else
        failed=$((failed + 1))
        echo "fuzz $t: FAILED, log follows" >&2
        tail -n 60 "$BUILD/logs/$t.log" >&2
    fi
done
if [ "$failed" -ne 0 ]; then
    echo "fuzz: $failed of ${#TARGETS[@]} targets found a fault" >&2
    exit 1
fi
echo "fuzz: no fault in ${#TARGETS[@]} targets"
