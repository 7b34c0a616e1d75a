#!/usr/bin/env bash
# Builds fakturace with its tests and runs every test: unit and screen tests
# against the scripted platform, and end-to-end tests of the real binary in
# a tmux terminal, with the Czech locales made for it in the build
# directory (LOCPATH). Extra CMake options may come in CMAKE_EXTRA (CI sets
# -DFAKTURACE_WERROR=ON), another build directory in BUILD_DIR.
source "$(dirname "$0")/common.sh"
ensure_packages
BUILD="${BUILD_DIR:-$ROOT/build-test}"
# shellcheck disable=SC2086
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${CMAKE_EXTRA:-} >/dev/null
ninja -C "$BUILD" -j "$(build_jobs)"
# The Czech locales of the locale tests, made in the build (the package
# locales is among PACKAGES), so that none of them skips on a fresh machine.
make_test_locales "$BUILD/locales"
export LOCPATH="$BUILD/locales"
ctest --test-dir "$BUILD" --output-on-failure -j "$(build_jobs)" --timeout 300
