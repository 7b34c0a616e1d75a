#!/usr/bin/env bash
# Builds fakturace and starts it in the data directory ./data (created on
# first use), so the clone itself stays clean. Pass another directory as the
# argument to run on other data (made when missing); `--` may come first,
# for a directory whose name starts with a dash. The program is built in
# ./build (or BUILD_DIR).
source "$(dirname "$0")/common.sh"
[ "${1:-}" = "--" ] && shift
if [ $# -gt 1 ]; then
    echo "usage: $0 [--] [DIRECTORY]" >&2
    exit 2
fi
DATA="${1:-$ROOT/data}"
ensure_packages "${RUN_PACKAGES[@]}"
BUILD="${BUILD_DIR:-$ROOT/build}"
build_release "$BUILD" fakturace
mkdir -p -- "$DATA"
cd -- "$DATA"
exec "$BUILD/fakturace"
