#!/usr/bin/env bash
# Builds the release and makes the Debian package build-release/fakturace_VERSION_ARCH.deb
# (install it with `sudo apt install ./build-release/fakturace_*.deb`).
source "$(dirname "$0")/common.sh"
ensure_packages "${RUN_PACKAGES[@]}" dpkg-dev
BUILD="$ROOT/build-release"
build_release "$BUILD"
(cd "$BUILD" && cpack)
ls "$BUILD"/fakturace_*.deb
