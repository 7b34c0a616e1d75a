#!/usr/bin/env bash
# `cmake --install` into a fresh prefix and `cpack` of the build tree: the
# commands in bin/, a manual page for each in share/man/man1, compressed as
# Debian wants them (gzip -9n) and readable with man -l, the README in
# share/doc/fakturace, --help pointing to the manual page,
# no test programs or tools, the installed program printing PDFs through the
# converter installed beside it (only the converter loading cairo), its
# ISDOC export and tax document PDFs through the exporter beside it (only the
# exporter loading libxml2 and libqrencode), and a .deb with its
# dependencies declared.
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
# Only the exporter loads the XML library.
[ -x "$WORK/prefix/bin/fakturace-export" ] || fail "bin/fakturace-export not installed beside fakturace"
! grep -Eq 'libxml2|libqrencode' <<<"$libs" || fail "fakturace loads libxml2 or libqrencode: $libs"
grep -q libxml2 <<<"$(ldd "$WORK/prefix/bin/fakturace-export")" || fail "fakturace-export does not load libxml2"
grep -q libqrencode <<<"$(ldd "$WORK/prefix/bin/fakturace-export")" || fail "fakturace-export does not load libqrencode"
# The ISDOC export of the installed program: its exporter is found beside it.
bash "$(dirname "$0")/../e2e/isdoc.sh" "$WORK/prefix/bin/fakturace" >/dev/null || fail "ISDOC export of the installed program"
bash "$(dirname "$0")/../e2e/pdf_export.sh" "$WORK/prefix/bin/fakturace" >/dev/null ||
    fail "tax document PDFs of the installed program"
# The PDF printouts of the installed program: its converter is found beside it.
bash "$(dirname "$0")/../e2e/pdf_printouts.sh" "$WORK/prefix/bin/fakturace" >/dev/null ||
    fail "PDF printouts of the installed program"

# A manual page compressed by gzip -9n: the gzip header holds no file name
# (flags 0) and no time stamp (0), and says the best compression (2).
manual() {
    local name="$1" page="$WORK/prefix/share/man/man1/$1.1.gz"
    [ -f "$page" ] || fail "no manual page $1.1.gz"
    [ ! -e "$WORK/prefix/share/man/man1/$1.1" ] || fail "$1.1 installed uncompressed too"
    local header
    header="$(od -An -tu1 -N9 "$page" | tr -s ' ')"
    [ "$header" = " 31 139 8 0 0 0 0 0 2" ] || fail "$1.1.gz is not compressed with gzip -9n: header$header"
    local text
    text="$(MANWIDTH=80 man -l "$page" 2>"$WORK/man.err" | sed "s/.\x08//g")"
    [ ! -s "$WORK/man.err" ] || fail "man reports on $1.1.gz: $(cat "$WORK/man.err")"
    shift
    for part in "$@"; do
        grep -qF -- "$part" <<<"$text" || fail "manual page $name lacks '$part'"
    done
}
manual fakturace NAME SYNOPSIS OPTIONS KEYS FILES PRINTING BACKUPS "EXIT STATUS" DIAGNOSTICS \
    "Invoice browser" "Line editor" "Price list" "kvducty.ini" "Runtime error" "/mnt/a"
manual fakturace-pdf NAME SYNOPSIS OPTIONS "EXIT STATUS" "--title=TEXT" "LPT1" "fakturace(1)"
manual fakturace-export NAME SYNOPSIS FORMATS OPTIONS "EXIT STATUS" "--isdoc" "fakturace(1)"
# Each command's --help sends the reader on to its manual page.
"$WORK/prefix/bin/fakturace" --help | grep -qF "man fakturace" || fail "fakturace --help does not name its manual page"
"$WORK/prefix/bin/fakturace-pdf" --help | grep -qF "man fakturace-pdf" ||
    fail "fakturace-pdf --help does not name its manual page"
"$WORK/prefix/bin/fakturace-export" --help | grep -qF "man fakturace-export" ||
    fail "fakturace-export --help does not name its manual page"
# The README (and the licence, once the sources have one) as the package's documentation.
docs="$WORK/prefix/share/doc/fakturace"
cmp -s "$docs/README.md" "$(dirname "$0")/../../README.md" || fail "README.md not in share/doc/fakturace"
for licence in LICENSE COPYING; do
    if [ -f "$(dirname "$0")/../../$licence" ]; then
        cmp -s "$docs/copyright" "$(dirname "$0")/../../$licence" || fail "$licence not installed as copyright"
    fi
done

if ! command -v dpkg-shlibdeps >/dev/null; then
    echo "dpkg-dev is not installed; the .deb is not built"
    exit 77
fi
(cd "$BUILD" && cpack -B "$WORK/pkg" >/dev/null)
deb="$(ls "$WORK"/pkg/fakturace_*.deb)"
depends="$(dpkg-deb -f "$deb" Depends)"
for dep in libc6 libncursesw6 libstdc++6 libcairo2 libxml2 libuuid1 libqrencode4 fonts-dejavu-core; do
    [[ "$depends" == *"$dep"* ]] || fail "Depends lacks $dep: $depends"
done
contents="$(dpkg-deb -c "$deb")"
for path in ./usr/bin/fakturace ./usr/bin/fakturace-pdf ./usr/bin/fakturace-export ./usr/share/man/man1/fakturace.1.gz \
    ./usr/share/man/man1/fakturace-pdf.1.gz ./usr/share/man/man1/fakturace-export.1.gz \
    ./usr/share/doc/fakturace/README.md; do
    grep -qF " $path" <<<"$contents" || fail "the .deb lacks $path"
done
echo PASS
