#!/usr/bin/env bash
# Builds fakturace and starts it in the data directory ./data (created on
# first use), so the clone itself stays clean. Pass another directory as the
# argument to run on other data (made when missing); `--` may come first,
# for a directory whose name starts with a dash.
source "$(dirname "$0")/common.sh"
[ "${1:-}" = "--" ] && shift
if [ $# -gt 1 ]; then
    echo "usage: $0 [--] [DIRECTORY]" >&2
    exit 2
fi
DATA="${1:-$ROOT/data}"
ensure_packages "${RUN_PACKAGES[@]}"
cmake -S "$ROOT" -B "$ROOT/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
ninja -C "$ROOT/build" -j "$(build_jobs)" fakturace fakturace-pdf
mkdir -p -- "$DATA"
cd -- "$DATA"
exec "$ROOT/build/fakturace"
