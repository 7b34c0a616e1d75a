#include "platform/terminal/Terminal.h"

// Before term.h, whose macros (lines, columns) would clash with its names.
#include "platform/Temporaries.h"

#include <curses.h>
#include <term.h>
#include <fcntl.h>
#include <langinfo.h>
#include <linux/kd.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <clocale>
#include <cwchar>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/terminal/KeyMap.h"

namespace fakturace {

namespace {

// What a signal handler needs to give the terminal back: the control
// strings, captured at start, and the terminal modes found at start.
char gRestore[512];
std::size_t gRestoreLength = 0;
struct termios gSavedModes;
bool gHaveSavedModes = false;

const int kSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
// Signals that do not end the program: a stop from outside, the continue
// after it, and a changed window size.
const int kJobSignals[] = {SIGTSTP, SIGCONT, SIGWINCH};

// Set by the handlers, acted on by the program between keys.
volatile sig_atomic_t gContinued = 0;
volatile sig_atomic_t gResized = 0;
// The write end wakes an idle wait when a handler has set a flag.
int gWakeRead = -1, gWakeWrite = -1;

void wake() {
    if (gWakeWrite >= 0) {
        char b = 1;
        ssize_t ignored = ::write(gWakeWrite, &b, 1);
        (void)ignored;
    }
}

// Gives the terminal back to the shell: the control strings captured at
// start and the terminal modes found at start. Safe in a signal handler.
void emergencyRestore() {
    if (gRestoreLength > 0) {
        ssize_t ignored = ::write(STDOUT_FILENO, gRestore, gRestoreLength);
        (void)ignored;
    }
    if (gHaveSavedModes)
        ::tcsetattr(STDIN_FILENO, TCSANOW, &gSavedModes);
}

extern "C" void onDeadlySignal(int sig) {
    // Only async-signal-safe calls here: unlink, write, tcsetattr, signal,
    // raise. A signal from outside (not a crash, after which the program's
    // memory cannot be trusted) also takes the temporaries of unfinished
    // work with it, such as the copies of a backup cut short; the data files
    // stay as they were.
    if (sig == SIGTERM || sig == SIGHUP || sig == SIGINT || sig == SIGQUIT)
        removeLiveTemporaries();
    emergencyRestore();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

extern "C" void onStop(int);

void setHandler(int sig, void (*handler)(int), int flags) {
    struct sigaction sa {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = flags;
    ::sigaction(sig, &sa, nullptr);
}

extern "C" void onStop(int) {
    // The terminal is given back before the program stops: restore, then
    // stop with the default action. Execution resumes here on SIGCONT.
    int savedErrno = errno;
    emergencyRestore();
    setHandler(SIGTSTP, SIG_DFL, 0);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    ::sigprocmask(SIG_UNBLOCK, &stop, nullptr);
    ::raise(SIGTSTP);
    setHandler(SIGTSTP, onStop, SA_RESTART);
    gContinued = 1;
    wake();
    errno = savedErrno;
}

extern "C" void onContinue(int) {
    int savedErrno = errno;
    gContinued = 1;
    wake();
    errno = savedErrno;
}

extern "C" void onResize(int) {
    int savedErrno = errno;
    gResized = 1;
    wake();
    errno = savedErrno;
}

// The terminal is gone although no hang-up came (SIGHUP blocked, or a
// terminal that only reports the end of its input): the program ends as a
// hang-up ends it, with the temporaries removed, the terminal restored where
// it still exists and nothing saved, and says so in one line.
[[noreturn]] void endAsOnHangUp() {
    removeLiveTemporaries();
    emergencyRestore();
    static const char kLine[] = "fakturace: the terminal's input has ended; ended as on a hang-up\n";
    ssize_t ignored = ::write(STDERR_FILENO, kLine, sizeof kLine - 1);
    (void)ignored;
    std::signal(SIGHUP, SIG_DFL);
    sigset_t hangUp;
    sigemptyset(&hangUp);
    sigaddset(&hangUp, SIGHUP);
    ::sigprocmask(SIG_UNBLOCK, &hangUp, nullptr);
    std::raise(SIGHUP);
    ::_exit(128 + SIGHUP);
}

// What poll said of the terminal's input: hung up, failed, or readable with
// nothing to read, which is its end of file. Asked before anything reads.
bool inputGone(const pollfd& input) {
    if ((input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0)
        return true;
    int waiting = 0;
    return (input.revents & POLLIN) != 0 && ::ioctl(input.fd, FIONREAD, &waiting) == 0 && waiting == 0;
}

void appendCapability(const char* name) {
    char* s = tigetstr(const_cast<char*>(name));
    if (s == nullptr || s == reinterpret_cast<char*>(-1))
        return;
    std::size_t n = std::strlen(s);
    if (gRestoreLength + n < sizeof gRestore) {
        // The buffer is written out by its length, never read as a C string.
        std::memcpy(gRestore + gRestoreLength, s, n);  // NOLINT(bugprone-not-null-terminated-result)
        gRestoreLength += n;
    }
}

bool hasCapability(const char* name) {
    char* s = tigetstr(const_cast<char*>(name));
    return s != nullptr && s != reinterpret_cast<char*>(-1);
}

void installSignalHandlers() {
    for (int sig : kSignals)
        setHandler(sig, onDeadlySignal, SA_RESETHAND);
    // Installed after the terminal library's own, which they replace. They
    // restart interrupted system calls (file and printer work goes on); the
    // idle wait's poll is woken through the pipe instead.
    setHandler(SIGTSTP, onStop, SA_RESTART);
    setHandler(SIGCONT, onContinue, SA_RESTART);
    setHandler(SIGWINCH, onResize, SA_RESTART);
}

// Whether the character set of the locale has a character.
bool charsetHas(char32_t ch) {
    char bytes[MB_LEN_MAX];
    std::mbstate_t state{};
    return std::wcrtomb(bytes, static_cast<wchar_t>(ch), &state) != static_cast<std::size_t>(-1);
}

// The locale the environment asks for (LC_ALL, LC_CTYPE, LANG), or "".
std::string requestedLocale() {
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* v = std::getenv(name);
        if (v != nullptr && *v != '\0')
            return v;
    }
    return "";
}

// Only the character set is taken from the locale. A terminal whose locale
// names an 8-bit character set is drawn in that set; only where no locale
// is set at all (or a UTF-8 one that is not installed) is UTF-8 assumed, as
// modern terminals speak it.
void takeCharacterSet() {
    bool taken = std::setlocale(LC_CTYPE, "") != nullptr;
    bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    if (assumeUtf8(requestedLocale(), taken, utf8))
        std::setlocale(LC_CTYPE, "C.UTF-8");
}

// The colour count of a terminfo entry, or -1 when the system has none of
// that name. Read without touching the terminal (nothing is written).
int terminfoColours(const std::string& name) {
    int status = 0;
    if (setupterm(const_cast<char*>(name.c_str()), STDOUT_FILENO, &status) != OK)
        return -1;
    int colours = tigetnum(const_cast<char*>("colors"));
    del_curterm(cur_term);
    return colours < 0 ? 0 : colours;
}

std::string_view environmentValue(const char* name) {
    const char* v = std::getenv(name);
    return v == nullptr ? std::string_view() : std::string_view(v);
}

constexpr const char* kTooSmall = "Zvetsete okno terminalu alespon na 80 x 25 znaku.";

}  // namespace

std::unique_ptr<Terminal> Terminal::open(std::string& error) {
    const char* term = std::getenv("TERM");
    if (term == nullptr || *term == '\0') {
        error = "TERM is not set; run fakturace in a terminal";
        return nullptr;
    }
    if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
        error = "standard input and output must be a terminal";
        return nullptr;
    }
    takeCharacterSet();
    gHaveSavedModes = ::tcgetattr(STDIN_FILENO, &gSavedModes) == 0;

    // The size comes from the terminal itself (its window size), never from
    // COLUMNS and LINES, which are often stale; also after a resize.
    use_env(FALSE);
    use_tioctl(TRUE);
    // A terminal that shows more colours than its TERM entry says is drawn
    // with the entry's 256-colour sibling, so the VGA palette applies.
    const std::string entry = chooseTerminalEntry(term,
                                                  {environmentValue("COLORTERM"), environmentValue("XTERM_VERSION"),
                                                   environmentValue("VTE_VERSION")},
                                                  terminfoColours);
    SCREEN* screen = newterm(entry.c_str(), stdout, stdin);
    if (screen == nullptr) {
        error = std::string("terminal type '") + term + "' is unknown";
        return nullptr;
    }
    set_term(screen);
    if (!hasCapability("cup") || !has_colors()) {
        endwin();
        delscreen(screen);
        error = std::string("terminal type '") + term + "' cannot show a colour text screen";
        return nullptr;
    }
    start_color();
    if (COLORS < 8 || COLOR_PAIRS < 64) {
        endwin();
        delscreen(screen);
        error = std::string("terminal type '") + term + "' has too few colours";
        return nullptr;
    }

    std::unique_ptr<Terminal> t(new Terminal());
    t->open_ = true;
    // Pair 0 is fixed; make it white on black so the terminal's own default
    // colours never show through.
    t->tier_ = chooseColourTier(COLORS, COLOR_PAIRS, tigetflag(const_cast<char*>("RGB")) > 0);
    t->initColourPairs();
    t->glyphs_ = buildGlyphTable(charsetHas);

    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    meta(stdscr, TRUE);
    intrflush(stdscr, FALSE);
    leaveok(stdscr, TRUE);
    set_escdelay(25);
    curs_set(0);

    int wakePipe[2];
    if (::pipe2(wakePipe, O_NONBLOCK | O_CLOEXEC) == 0) {
        gWakeRead = wakePipe[0];
        gWakeWrite = wakePipe[1];
    }

    gRestoreLength = 0;
    appendCapability("sgr0");
    appendCapability("cnorm");
    appendCapability("rmkx");
    appendCapability("rmcup");
    installSignalHandlers();

    if (::ioctl(STDIN_FILENO, KIOCSOUND, 0) == 0)
        t->speakerFd_ = STDIN_FILENO;

    t->tooSmall_ = LINES < kScreenRows || COLS < kScreenColumns;
    if (t->tooSmall_)
        t->handleResize();
    return t;
}

Terminal::~Terminal() { close(false); }

void Terminal::initColourPairs() {
    auto colour = [this](int dos) { return terminalColour(tier_, dos); };
    assume_default_colors(colour(7), colour(0));
    for (int fg = 0; fg < 16; ++fg)
        for (int bg = 0; bg < 8; ++bg) {
            if (tier_ != ColourTier::Eight) {
                init_extended_pair(1 + fg * 8 + bg, colour(fg), colour(bg));
            } else if (fg < 8) {
                int pair = ((fg ^ 7) * 8) + bg;
                if (pair != 0)
                    init_pair(static_cast<short>(pair), static_cast<short>(colour(fg)),
                              static_cast<short>(colour(bg)));
            }
        }
}

void Terminal::close(bool clearScreen) {
    if (!open_)
        return;
    open_ = false;
    if (speakerFd_ >= 0)
        ::ioctl(speakerFd_, KIOCSOUND, 0);
    curs_set(1);
    endwin();
    if (clearScreen) {
        char* clear = tigetstr(const_cast<char*>("clear"));
        if (clear != nullptr && clear != reinterpret_cast<char*>(-1))
            std::fputs(clear, stdout);
    }
    std::fflush(stdout);
    for (int sig : kSignals)
        setHandler(sig, SIG_DFL, 0);
    for (int sig : kJobSignals)
        setHandler(sig, SIG_DFL, 0);
    if (gWakeRead >= 0) {
        ::close(gWakeRead);
        ::close(gWakeWrite);
        gWakeRead = gWakeWrite = -1;
    }
}

namespace {

// Puts one console cell on the curses screen at column x, row y (from 1):
// its glyph as a character, a line-drawing character or a reversed space,
// in the colour pair of its colours (bright colours by bold on eight).
void putCell(int x, int y, const Cell& cell, const Glyph& glyph, ColourTier tier) {
    wchar_t text[2] = {static_cast<wchar_t>(glyph.ch), L'\0'};
    attr_t attr = A_NORMAL;
    if (glyph.kind == Glyph::Kind::AlternateSet) {
        chtype acs = NCURSES_ACS(static_cast<unsigned char>(glyph.acs));
        text[0] = static_cast<wchar_t>(acs & A_CHARTEXT);
        attr |= acs & A_ATTRIBUTES;
    } else if (glyph.kind == Glyph::Kind::ReverseSpace) {
        attr |= A_REVERSE;
    }
    short pair;
    if (tier != ColourTier::Eight) {
        pair = static_cast<short>(1 + cell.fg * 8 + cell.bg);
    } else {
        pair = static_cast<short>(((cell.fg & 7) ^ 7) * 8 + cell.bg);
        if (cell.fg >= 8)
            attr |= A_BOLD;
    }
    cchar_t cc;
    setcchar(&cc, text, attr, pair, nullptr);
    mvadd_wch(y - 1, x - 1, &cc);
}

}  // namespace

void Terminal::present(const Console& c) {
    lastConsole_ = &c;
    if (!open_ || tooSmall_)
        return;
    // The cursor shows when the console model says so (hidden from the start).
    if (c.cursorVisible() != cursorShown_) {
        cursorShown_ = c.cursorVisible();
        curs_set(cursorShown_ ? 1 : 0);
    }
    if (shadowValid_ && c.revision() == presentedRevision_)
        return;
    bool changed = !shadowValid_;
    for (int y = 1; y <= kScreenRows; ++y)
        for (int x = 1; x <= kScreenColumns; ++x) {
            const Cell& cell = c.cell(x, y);
            Cell& old = shadow_[y - 1][x - 1];
            if (shadowValid_ && old == cell)
                continue;
            old = cell;
            changed = true;
            putCell(x, y, cell, glyphs_[cell.ch], tier_);
        }
    shadowValid_ = true;
    presentedRevision_ = c.revision();
    if (changed)
        refresh();
}

void Terminal::repaintAll() {
    shadowValid_ = false;
    erase();
    clearok(stdscr, TRUE);
    if (lastConsole_)
        present(*lastConsole_);
    else
        refresh();
}

void Terminal::handleResize() {
    tooSmall_ = LINES < kScreenRows || COLS < kScreenColumns;
    if (tooSmall_) {
        erase();
        attrset(A_NORMAL);
        mvaddnstr(0, 0, kTooSmall, COLS);
        refresh();
        return;
    }
    repaintAll();
}

void Terminal::handleSignals() {
    if (gContinued) {
        gContinued = 0;
        // Back from a stop: the terminal was given back to the shell, so
        // take it again (raw mode, the program's screen, keypad) and paint
        // the whole screen anew.
        endwin();
        refresh();
        curs_set(cursorShown_ ? 1 : 0);
        gResized = 1;  // repainted below, at the window's size now
    }
    if (gResized) {
        gResized = 0;
        struct winsize size {};
        if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0 &&
            (size.ws_row != LINES || size.ws_col != COLS))
            resizeterm(size.ws_row, size.ws_col);
        handleResize();
    }
}

bool Terminal::fetch() {
    bool any = false;
    for (;;) {
        timeout(0);
        wint_t ch = 0;
        int r = get_wch(&ch);
        if (r == ERR)
            return any;
        if (r == KEY_CODE_YES && ch == KEY_RESIZE) {
            handleResize();
            continue;
        }
        auto codes = translateKey(r == KEY_CODE_YES, static_cast<unsigned>(ch));
        if (tooSmall_)
            continue;  // keys typed blind at a too small terminal are dropped
        pending_.insert(pending_.end(), codes.begin(), codes.end());
        any = any || !codes.empty();
    }
}

bool Terminal::keyPressed() {
    if (!pending_.empty())
        return true;
    handleSignals();
    // A test without waiting: only what the terminal has already sent.
    fetch();
    return !pending_.empty();
}

bool Terminal::awaitKey(int milliseconds) {
    if (!pending_.empty())
        return true;
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds < 0 ? 0 : milliseconds);
    for (;;) {
        handleSignals();
        present(console());
        if (fetch())
            return true;
        int wait = -1;
        if (milliseconds >= 0) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0)
                return false;
            wait = static_cast<int>(left);
        }
        // Sleeps until the terminal sends something, a signal handler wakes
        // it (resize, continue after a stop) or the time is up.
        struct pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {gWakeRead, POLLIN, 0}};
        int n = ::poll(fds, gWakeRead >= 0 ? 2 : 1, wait);
        // Without this the wait would spin: poll answers at once, and no key
        // ever comes.
        if (n > 0 && inputGone(fds[0]))
            endAsOnHangUp();
        if (n > 0 && (fds[1].revents & POLLIN)) {
            char drain[64];
            while (::read(gWakeRead, drain, sizeof drain) > 0) {
            }
        }
        if (n == 0 && milliseconds >= 0 && Clock::now() >= deadline) {
            handleSignals();
            return fetch();
        }
    }
}

unsigned char Terminal::readKey() {
    while (!awaitKey(-1)) {
    }
    unsigned char k = pending_.front();
    pending_.pop_front();
    return k;
}

void Terminal::toneOn(int hertz) {
    if (speakerFd_ >= 0 && hertz > 0) {
        ::ioctl(speakerFd_, KIOCSOUND, 1193180 / hertz);
    } else if (!toneSounding_ && open_) {
        beep();
    }
    toneSounding_ = true;
}

void Terminal::toneOff() {
    if (speakerFd_ >= 0)
        ::ioctl(speakerFd_, KIOCSOUND, 0);
    toneSounding_ = false;
}

}  // namespace fakturace
