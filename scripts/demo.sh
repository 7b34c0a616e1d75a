#!/usr/bin/env bash
# Starts fakturace on a generated demo firm: settings, a catalogue of every
# item shape and two years of invoices (last year and this year), in the
# folder ./demo of the clone (or the directory given). The firm is generated
# on first use; delete the folder for a fresh one. The program is built in
# ./build (or BUILD_DIR).
source "$(dirname "$0")/common.sh"
[ "${1:-}" = "--" ] && shift
DEMO="${1:-$ROOT/demo}"
ensure_packages "${RUN_PACKAGES[@]}"
BUILD="${BUILD_DIR:-$ROOT/build}"
build_release "$BUILD" fakturace genfirm
if [ ! -e "$DEMO/FAKTURY" ]; then
    mkdir -p -- "$DEMO"
    "$BUILD/genfirm" --size demo --year "$(date +%Y)" -- "$DEMO"
fi
cd -- "$DEMO"
exec "$BUILD/fakturace"
