# Shared by the scripts: installs the Debian packages they need when they are
# missing. RUN_PACKAGES build and run the program; PACKAGES add what the
# tests need.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
RUN_PACKAGES=(g++ cmake ninja-build pkg-config libncurses-dev libcairo2-dev fonts-dejavu-core libqrencode-dev libxml2-dev
              uuid-dev)
PACKAGES=(g++ cmake ninja-build pkg-config libncurses-dev libgtest-dev tmux clang libclang-rt-14-dev locales man-db dpkg-dev
          libcairo2-dev fonts-dejavu-core poppler-utils libbenchmark-dev libqrencode-dev zbar-tools libxml2-dev uuid-dev
          libxml2-utils)

# ensure_packages [PACKAGE...]: the packages given, or else PACKAGES.
ensure_packages() {
    [ $# -eq 0 ] && set -- "${PACKAGES[@]}"
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

build_jobs() { nproc 2>/dev/null || echo 2; }

# make_test_locales DIR: the two Czech locales the tests run under
# (cs_CZ.UTF-8 and the 8-bit cs_CZ.ISO-8859-2), compiled with localedef
# from the sources of the package locales into DIR, which needs no root.
# Point LOCPATH at DIR to use them. Made once; a locale that cannot be made
# is left out, and its tests then say why they skip.
make_test_locales() {
    local dir="$1" charset
    mkdir -p "$dir"
    for charset in UTF-8 ISO-8859-2; do
        [ -f "$dir/cs_CZ.$charset/LC_CTYPE" ] && continue
        localedef -i cs_CZ -f "$charset" "$dir/cs_CZ.$charset" >/dev/null 2>&1 ||
            [ -f "$dir/cs_CZ.$charset/LC_CTYPE" ] ||
            echo "warning: locale cs_CZ.$charset cannot be made (localedef -i cs_CZ -f $charset)" >&2
    done
}

# build_release DIR [TARGET...]: configures an optimised build of the clone
# without its tests in DIR and builds the targets given (all when none).
# Building the program builds the commands it runs beside itself.
build_release() {
    local dir="$1"
    shift
    cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
    ninja -C "$dir" -j "$(build_jobs)" "$@"
}
