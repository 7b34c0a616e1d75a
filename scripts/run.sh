#!/usr/bin/env bash
# Builds fakturace and starts it in the data directory ./data (created on
# first use), so the clone itself stays clean. Pass another directory as the
# first argument to run on other data.
source "$(dirname "$0")/common.sh"
ensure_packages
cmake -S "$ROOT" -B "$ROOT/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
ninja -C "$ROOT/build" -j "$(build_jobs)" fakturace
DATA="${1:-$ROOT/data}"
mkdir -p "$DATA"
cd "$DATA"
exec "$ROOT/build/fakturace"
