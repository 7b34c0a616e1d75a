#include "support/ScriptedPlatform.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Paths.h"

namespace fakturace {

bool ScriptedKeyboard::keyPressed() {
    ++polls_;
    if (!keys_.empty()) {
        idlePolls_ = 0;
        return true;
    }
    if (++idlePolls_ > kMaxIdlePolls)
        throw ScriptExhausted("the screen kept polling for keys that the script does not hold");
    return false;
}

bool ScriptedKeyboard::awaitKey(int milliseconds) {
    waits_.push_back(milliseconds < 0 ? -1 : milliseconds);
    presentNow();
    if (!keys_.empty()) {
        idlePolls_ = 0;
        return true;
    }
    if (milliseconds < 0)
        throw ScriptExhausted("the screen waits for a key that the script does not hold");
    if (++idlePolls_ > kMaxIdlePolls)
        throw ScriptExhausted("the screen kept waiting for keys that the script does not hold");
    return false;
}

unsigned char ScriptedKeyboard::readKey() {
    presentNow();
    if (keys_.empty())
        throw ScriptExhausted("the screen waits for a key that the script does not hold");
    idlePolls_ = 0;
    if (auto a = actions_.find(delivered_); a != actions_.end()) {
        auto action = std::move(a->second);
        actions_.erase(a);
        action();
    }
    ++delivered_;
    unsigned char k = keys_.front();
    keys_.pop_front();
    return k;
}

void ScriptedKeyboard::type(std::string_view text) {
    for (char c : text)
        keys_.push_back(static_cast<unsigned char>(c));
}

void ScriptedKeyboard::press(unsigned char code) { keys_.push_back(code); }

void ScriptedKeyboard::extended(unsigned char scan) {
    keys_.push_back(0);
    keys_.push_back(scan);
}

namespace {
// Days since 1970-01-01 of a civil date (proleptic Gregorian).
std::int64_t daysFromCivil(int y, int m, int d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = static_cast<unsigned>((153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1);
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void civilFromDays(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t yy = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}
}  // namespace

void FakeClock::set(int year, int month, int day, int hour, int minute, int second, int hundredths) {
    baseEpochMs_ =
        ((daysFromCivil(year, month, day) * 24 + hour) * 60 + minute) * 60000 + second * 1000 + hundredths * 10;
    elapsedMs_ = 0;
}

DateTime FakeClock::now() {
    std::int64_t ms = baseEpochMs_ + elapsedMs_;
    std::int64_t days = ms >= 0 ? ms / 86400000 : (ms - 86399999) / 86400000;
    std::int64_t rest = ms - days * 86400000;
    DateTime t;
    civilFromDays(days, t.year, t.month, t.day);
    t.dayOfWeek = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
    t.hour = static_cast<int>(rest / 3600000);
    t.minute = static_cast<int>(rest / 60000 % 60);
    t.second = static_cast<int>(rest / 1000 % 60);
    t.hundredths = static_cast<int>(rest / 10 % 100);
    return t;
}

void FakeClock::pause(int milliseconds) {
    if (milliseconds > 0) {
        elapsedMs_ += milliseconds;
        pausedMs_ += milliseconds;
    }
    keys_.notePause();
}

TempDirectory::TempDirectory() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "fakturace-test-XXXXXX").string();
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (!::mkdtemp(buf.data()))
        throw std::runtime_error("cannot create a temporary directory");
    path_ = buf.data();
    previous_ = std::filesystem::current_path().string();
    std::filesystem::current_path(path_);
}

TempDirectory::~TempDirectory() {
    std::error_code ec;
    std::filesystem::current_path(previous_, ec);
    std::filesystem::remove_all(path_, ec);
}

ScriptedPlatform::ScriptedPlatform() {
    clock.set(2002, 12, 4, 9, 5, 7, 33);
    installPlatform({&console, &keys, &clock, &sound, &printer, nullptr});
}

ScriptedPlatform::~ScriptedPlatform() { installPlatform({}); }

void ScriptedPlatform::recordFrames() { installPlatform({&console, &keys, &clock, &sound, &printer, &frames}); }

unsigned char charAt(const Console& c, int x, int y) { return c.cell(x, y).ch; }
int fgAt(const Console& c, int x, int y) { return c.cell(x, y).fg; }
int bgAt(const Console& c, int x, int y) { return c.cell(x, y).bg; }

std::string rowText(const Console& c, int y, int from, int to) {
    std::string s;
    for (int x = from; x <= to; ++x)
        s.push_back(static_cast<char>(c.cell(x, y).ch));
    return s;
}

std::string screenDump(const Console& c) {
    std::string out;
    for (int y = 1; y <= kScreenRows; ++y) {
        for (int x = 1; x <= kScreenColumns; ++x) {
            unsigned char ch = c.cell(x, y).ch;
            switch (ch) {
            case 0xDB: ch = '#'; break;
            case 0xB1: ch = ':'; break;
            case 0xCD: ch = '='; break;
            case 0xBA: ch = '|'; break;
            case 0xC9:
            case 0xBB:
            case 0xBC:
            case 0xC8: ch = '+'; break;
            case 0xC4: ch = '-'; break;
            case 0xB3: ch = '!'; break;
            case 0xDA:
            case 0xBF:
            case 0xD9:
            case 0xC0: ch = '+'; break;
            default:
                if (ch < 32 || ch > 126)
                    ch = '?';
            }
            out.push_back(static_cast<char>(ch));
        }
        out.push_back('\n');
    }
    return out;
}

bool boxHasColors(const Console& c, int left, int top, int right, int bottom, int fg, int bg) {
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (c.cell(x, y).fg != fg || c.cell(x, y).bg != bg)
                return false;
    return true;
}

void writeFileBytes(const std::string& path, std::string_view bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!f)
        throw std::runtime_error("cannot write fixture " + path);
}

std::string readFileBytes(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

bool pathExists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

std::string crlf(std::initializer_list<std::string_view> lines) {
    std::string s;
    for (auto l : lines) {
        s.append(l);
        s.append("\r\n");
    }
    return s;
}

ScriptedTest::ScriptedTest() { setStartDirectory(dir.path()); }

}  // namespace fakturace
