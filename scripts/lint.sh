#!/usr/bin/env bash
# Checks the code without building it: the layout of every C++ file under
# src/, tests/, tools/, fuzz/ and benchmarks/ against .clang-format (nothing is changed),
# and src/ against the checks of .clang-tidy, several files at once, using
# the compile commands of a clang configuration in build-lint/. Usage:
#
#     ./scripts/lint.sh [format|tidy]     (default both)
#
# Exits non-zero when a file is not laid out as clang-format would lay it
# out or when clang-tidy reports anything. To lay out the tree:
# clang-format -i on the same files.
source "$(dirname "$0")/common.sh"
PACKAGES+=(clang clang-format clang-tidy)
ensure_packages
WHAT="${1:-all}"
BUILD="${LINT_BUILD_DIR:-$ROOT/build-lint}"
cd "$ROOT"

dirs=()
for d in src tests tools fuzz benchmarks; do
    [ -d "$d" ] && dirs+=("$d")
done

status=0
if [ "$WHAT" = all ] || [ "$WHAT" = format ]; then
    if find "${dirs[@]}" -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z |
        xargs -0 clang-format --dry-run -Werror; then
        echo "lint: layout clean"
    else
        echo "lint: files not laid out by .clang-format (see above)" >&2
        status=1
    fi
fi

if [ "$WHAT" = all ] || [ "$WHAT" = tidy ]; then
    cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
        -DBUILD_TESTING=OFF >/dev/null
    if find src -type f -name '*.cpp' -print0 | sort -z |
        xargs -0 -P "$(build_jobs)" -n 1 clang-tidy -p "$BUILD" --quiet --warnings-as-errors='*' 2>/dev/null; then
        echo "lint: clang-tidy clean"
    else
        echo "lint: clang-tidy findings (see above)" >&2
        status=1
    fi
fi
exit "$status"
