#!/usr/bin/env bash
# `cmake --install` into a fresh prefix and `cpack` of the build tree: the
# commands in bin/, the manual page in share/man/man1 (readable with man -l),
# no test programs or tools, the installed program printing PDFs through the
# converter installed beside it (only the converter loading cairo), and a .deb
# with its dependencies declared.
set -euo pipefail
BUILD="$(realpath "$1")"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$BUILD" --prefix "$WORK/prefix" >/dev/null
[ -x "$WORK/prefix/bin/fakturace" ] || fail "bin/fakturace not installed"
"$WORK/prefix/bin/fakturace" --version | grep -q '^fakturace [0-9]' || fail "installed fakturace --version"
for f in "$WORK"/prefix/bin/*; do
    case "$(basename "$f")" in
        fakturace|fakturace-*) ;;
        *) fail "not a command of the program: $f" ;;
    esac
done
[ -x "$WORK/prefix/bin/fakturace-pdf" ] || fail "bin/fakturace-pdf not installed beside fakturace"
# Only the converter loads the PDF libraries; the program starts without them.
libs="$(ldd "$WORK/prefix/bin/fakturace")"
! grep -Eq 'libcairo|libfreetype|libfontconfig' <<<"$libs" || fail "fakturace loads the PDF libraries: $libs"
grep -q libcairo <<<"$(ldd "$WORK/prefix/bin/fakturace-pdf")" || fail "fakturace-pdf does not load cairo"
# The PDF printouts of the installed program: its converter is found beside it.
bash "$(dirname "$0")/../e2e/pdf_printouts.sh" "$WORK/prefix/bin/fakturace" >/dev/null ||
    fail "PDF printouts of the installed program"

page="$WORK/prefix/share/man/man1/fakturace.1"
[ -f "$page" ] || fail "no manual page"
text="$(MANWIDTH=80 man -l "$page" 2>"$WORK/man.err" | sed "s/.\x08//g")"
[ ! -s "$WORK/man.err" ] || fail "man reports: $(cat "$WORK/man.err")"
for part in NAME SYNOPSIS OPTIONS KEYS FILES PRINTING BACKUPS "EXIT STATUS" DIAGNOSTICS \
            "Invoice browser" "Line editor" "Price list" "kvducty.ini" "Runtime error" "/mnt/a"; do
    grep -qF -- "$part" <<<"$text" || fail "manual page lacks '$part'"
done

if ! command -v dpkg-shlibdeps >/dev/null; then
    echo "dpkg-dev is not installed; the .deb is not built"
    exit 77
fi
(cd "$BUILD" && cpack -B "$WORK/pkg" >/dev/null)
deb="$(ls "$WORK"/pkg/fakturace_*.deb)"
depends="$(dpkg-deb -f "$deb" Depends)"
for dep in libc6 libncursesw6 libstdc++6 libcairo2 fonts-dejavu-core; do
    [[ "$depends" == *"$dep"* ]] || fail "Depends lacks $dep: $depends"
done
contents="$(dpkg-deb -c "$deb")"
for path in ./usr/bin/fakturace ./usr/bin/fakturace-pdf ./usr/share/man/man1/fakturace.1; do
    grep -qF " $path" <<<"$contents" || fail "the .deb lacks $path"
done
echo PASS
