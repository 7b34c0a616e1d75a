// The terminal key decoder: the input is what a terminal sends. It goes
// through the terminal library set up as the program sets it up (keypad,
// meta, UTF-8) and every key that comes out through the key table. The same
// bytes are also taken as raw library events (a flag byte and a 32-bit
// code) straight into the table, to reach codes no terminal sends.
//
// Properties: a key gives at most two codes; two codes are always 0 and a
// scan code, for a function key only; a printable character gives either
// the plain ASCII letter of a letter with a diacritic or the code page 437
// byte that shows as that very character.

#include <curses.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <clocale>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "FuzzSupport.h"
#include "core/Cp437.h"
#include "platform/terminal/KeyMap.h"
#include "core/LetterFold.h"

using namespace fakturace;

namespace {

constexpr std::size_t kMaxTerminalBytes = 4096;
int inputWriteEnd = -1;
int inputReadEnd = -1;

int bytesInPipe() {
    int n = 0;
    return ::ioctl(inputReadEnd, FIONREAD, &n) == 0 ? n : 0;
}

// Bytes the library would not take (it gives up on a malformed sequence)
// are dropped, so every input starts on an empty pipe and never fills it.
void drainPipe() {
    char buf[4096];
    while (::read(inputReadEnd, buf, sizeof buf) > 0) {
    }
    flushinp();
}

void checkKey(bool functionKey, unsigned code) {
    const std::vector<unsigned char> codes = translateKey(functionKey, code);
    // A typographic character becomes its ASCII text ("EUR" for the euro sign).
    if (!functionKey)
        if (const std::string_view ascii = foldTypography(static_cast<char32_t>(code)); !ascii.empty()) {
            FUZZ_CHECK(codes.size() == ascii.size());
            for (std::size_t i = 0; i < codes.size() && i < ascii.size(); ++i)
                FUZZ_CHECK(codes[i] == static_cast<unsigned char>(ascii[i]));
            return;
        }
    FUZZ_CHECK(codes.size() <= 2);
    if (codes.size() == 2) {
        FUZZ_CHECK(functionKey);
        FUZZ_CHECK(codes[0] == 0 && codes[1] != 0);
    }
    if (functionKey) {
        if (codes.size() == 1)
            FUZZ_CHECK(codes[0] == 13 || codes[0] == 8);
        return;
    }
    if (code < 32) {
        FUZZ_CHECK(codes.size() == 1);
        return;
    }
    if (code == 127 || codes.size() != 1)
        return;
    const unsigned char b = codes[0];
    if (foldLatinLetter(static_cast<char32_t>(code)) != 0)
        FUZZ_CHECK((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'));
    else
        FUZZ_CHECK(cp437ToUnicode(b) == static_cast<char32_t>(code));
}

void setUpTerminal() {
    if (!std::setlocale(LC_CTYPE, "C.UTF-8")) {
        std::fprintf(stderr, "fuzz harness: no C.UTF-8 locale\n");
        std::abort();
    }
    int fds[2];
    if (::pipe(fds) != 0) {
        std::perror("fuzz harness: pipe");
        std::abort();
    }
    inputWriteEnd = fds[1];
    inputReadEnd = fds[0];
    ::fcntl(inputReadEnd, F_SETFL, ::fcntl(inputReadEnd, F_GETFL) | O_NONBLOCK);
    FILE* in = ::fdopen(fds[0], "r");
    FILE* out = std::fopen("/dev/null", "w");
    SCREEN* screen = nullptr;
    for (const char* type : {"xterm-256color", "xterm", "linux", "vt100"}) {
        if ((screen = newterm(type, out, in)) != nullptr)
            break;
    }
    if (!screen) {
        std::fprintf(stderr, "fuzz harness: no terminal description found\n");
        std::abort();
    }
    raw();
    noecho();
    keypad(stdscr, TRUE);
    meta(stdscr, TRUE);
    // Everything is in the pipe before the reading starts, so a sequence is
    // never split by waiting; an ESC at the very end must not stall a run.
    set_escdelay(0);
    timeout(0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setUpTerminal();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::size_t terminalBytes = size < kMaxTerminalBytes ? size : kMaxTerminalBytes;
    std::size_t done = 0;
    while (done < terminalBytes) {
        ssize_t n = ::write(inputWriteEnd, data + done, terminalBytes - done);
        FUZZ_CHECK(n > 0);
        done += static_cast<std::size_t>(n);
    }
    // A read that fails with bytes still waiting (a malformed sequence) is
    // followed by the next one; each byte gives at most a few reads.
    for (std::size_t reads = 0; reads < 4 * terminalBytes + 16; ++reads) {
        wint_t ch = 0;
        int r = get_wch(&ch);
        if (r == ERR) {
            if (bytesInPipe() == 0)
                break;
            continue;
        }
        FUZZ_CHECK(r == OK || r == KEY_CODE_YES);
        checkKey(r == KEY_CODE_YES, static_cast<unsigned>(ch));
    }
    drainPipe();

    for (std::size_t i = 0; i + 5 <= size; i += 5) {
        std::uint32_t code = 0;
        std::memcpy(&code, data + i + 1, sizeof code);
        checkKey((data[i] & 1) != 0, code);
    }
    return 0;
}
