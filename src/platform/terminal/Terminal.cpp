#include "platform/terminal/Terminal.h"

#include <curses.h>
#include <term.h>
#include <fcntl.h>
#include <langinfo.h>
#include <linux/kd.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <climits>
#include <clocale>
#include <cwchar>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/terminal/KeyMap.h"

namespace {

// What a signal handler needs to give the terminal back: the control
// strings, captured at start, and the terminal modes found at start.
char gRestore[512];
std::size_t gRestoreLength = 0;
struct termios gSavedModes;
bool gHaveSavedModes = false;

const int kSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

extern "C" void onDeadlySignal(int sig) {
    // Only async-signal-safe calls here: write, tcsetattr, signal, raise.
    if (gRestoreLength > 0) {
        ssize_t ignored = ::write(STDOUT_FILENO, gRestore, gRestoreLength);
        (void)ignored;
    }
    if (gHaveSavedModes)
        ::tcsetattr(STDIN_FILENO, TCSANOW, &gSavedModes);
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

void appendCapability(const char* name) {
    char* s = tigetstr(const_cast<char*>(name));
    if (s == nullptr || s == reinterpret_cast<char*>(-1))
        return;
    std::size_t n = std::strlen(s);
    if (gRestoreLength + n < sizeof gRestore) {
        std::memcpy(gRestore + gRestoreLength, s, n);
        gRestoreLength += n;
    }
}

bool hasCapability(const char* name) {
    char* s = tigetstr(const_cast<char*>(name));
    return s != nullptr && s != reinterpret_cast<char*>(-1);
}

void installSignalHandlers() {
    struct sigaction sa {};
    sa.sa_handler = onDeadlySignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESETHAND;
    for (int sig : kSignals)
        ::sigaction(sig, &sa, nullptr);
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
    bool found = std::setlocale(LC_CTYPE, "") != nullptr;
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0)
        return;
    std::string asked = requestedLocale();
    bool unset = asked.empty() || asked == "C" || asked == "POSIX";
    bool utf8Missing = !found && (asked.find("UTF-8") != std::string::npos || asked.find("utf8") != std::string::npos);
    if (unset || utf8Missing)
        std::setlocale(LC_CTYPE, "C.UTF-8");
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

    SCREEN* screen = newterm(nullptr, stdout, stdin);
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
                    init_pair(static_cast<short>(pair), static_cast<short>(colour(fg)), static_cast<short>(colour(bg)));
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
    struct sigaction sa {};
    sa.sa_handler = SIG_DFL;
    for (int sig : kSignals)
        ::sigaction(sig, &sa, nullptr);
}

void Terminal::present(const Console& c) {
    lastConsole_ = &c;
    if (!open_ || tooSmall_)
        return;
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
            const Glyph& glyph = glyphs_[cell.ch];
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
            if (tier_ != ColourTier::Eight) {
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

bool Terminal::fetch(int timeoutMs) {
    timeout(timeoutMs);
    wint_t ch = 0;
    int r = get_wch(&ch);
    if (r == ERR)
        return false;
    if (r == KEY_CODE_YES && ch == KEY_RESIZE) {
        handleResize();
        return false;
    }
    auto codes = translateKey(r == KEY_CODE_YES, static_cast<unsigned>(ch));
    if (tooSmall_)
        return false;  // keys typed blind at a too small terminal are dropped
    pending_.insert(pending_.end(), codes.begin(), codes.end());
    return !codes.empty();
}

bool Terminal::keyPressed() {
    if (!pending_.empty())
        return true;
    present(console());
    // Waiting here a few milliseconds keeps polling loops from eating a whole
    // core; at about 60 passes a second the submenu clock still keeps pace
    // with the system clock, its hundredths visibly running.
    fetch(15);
    return !pending_.empty();
}

unsigned char Terminal::readKey() {
    while (pending_.empty()) {
        present(console());
        fetch(-1);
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
