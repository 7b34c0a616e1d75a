#pragma once
// The scripted platform: scripted keys, a fake clock that pauses advance, a
// log of tones, a capture of the printer's bytes and a fresh temporary start
// directory. Install it with a ScriptedTest fixture (or ScriptedPlatform
// directly) and drive the real screens against it.

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Platform.h"

namespace fakturace {

// Thrown when a screen waits for a key that the script does not hold, or
// polls for keys for a long time without any key or pause: the test ends
// with a clear failure instead of hanging. An idle wait without a time
// limit on an empty script ends the run at once; one with a limit counts
// as a poll. Like the terminal, a read and an idle wait present the console
// (to a display installed by the test); a key test does not.
class ScriptExhausted : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ScriptedKeyboard : public Keyboard {
public:
    bool keyPressed() override;
    bool awaitKey(int milliseconds) override;
    unsigned char readKey() override;

    // Ordinary characters, one key each ("abc", "\r" for Enter).
    void type(std::string_view text);
    void press(unsigned char code);     // one ordinary key code
    void extended(unsigned char scan);  // 0 followed by the scan code
    void enter() { press(key::Enter); }
    void esc() { press(key::Esc); }
    // A line of text followed by Enter.
    void line(std::string_view text) {
        type(text);
        enter();
    }
    // Runs the action when the screen reads the key typed next, just before
    // it gets it: the world changes while the screen waits for that key.
    void atNextKey(std::function<void()> action) { actions_[delivered_ + keys_.size()] = std::move(action); }
    std::size_t pending() const { return keys_.size(); }
    void clear() {
        delivered_ += keys_.size();
        keys_.clear();
        actions_.clear();
    }
    void notePause() { idlePolls_ = 0; }
    // The time limits of the idle waits made so far (-1: until a key).
    const std::vector<int>& waits() const { return waits_; }
    // Key tests made so far (those of the idle waits not counted).
    std::size_t polls() const { return polls_; }

    // Polls in a row without a key before the run is ended.
    static constexpr int kMaxIdlePolls = 20000;

private:
    std::deque<unsigned char> keys_;
    std::map<std::size_t, std::function<void()>> actions_;  // by the number of the key they precede
    std::size_t delivered_ = 0;
    int idlePolls_ = 0;
    std::size_t polls_ = 0;
    std::vector<int> waits_;
};

class FakeClock : public Clock {
public:
    explicit FakeClock(ScriptedKeyboard& keys) : keys_(keys) {}
    DateTime now() override;
    void pause(int milliseconds) override;
    // Sets the time from a date and time of day; the day of the week is derived.
    void set(int year, int month, int day, int hour = 10, int minute = 0, int second = 0, int hundredths = 0);
    std::int64_t elapsedMs() const { return elapsedMs_; }
    std::int64_t pausedMs() const { return pausedMs_; }
    void advance(int milliseconds) { elapsedMs_ += milliseconds; }

private:
    ScriptedKeyboard& keys_;
    std::int64_t baseEpochMs_ = 0;  // local time as milliseconds since 1970 (no zone)
    std::int64_t elapsedMs_ = 0;
    std::int64_t pausedMs_ = 0;
};

struct Tone {
    int hertz;          // 0 for "tone off"
    std::int64_t atMs;  // fake clock time when it was set
    bool operator==(const Tone&) const = default;
};

class SoundLog : public Sound {
public:
    explicit SoundLog(FakeClock& clock) : clock_(clock) {}
    void toneOn(int hertz) override { tones.push_back({hertz, clock_.elapsedMs()}); }
    void toneOff() override { tones.push_back({0, clock_.elapsedMs()}); }
    std::vector<Tone> tones;

private:
    FakeClock& clock_;
};

class PrinterCapture : public PrinterPort {
public:
    void beginJob() override { ++jobsBegun; }
    void nameJob(std::string_view name) override { jobName = name; }
    void send(std::string_view data) override { bytes.append(data); }
    void endJob() override { ++jobsEnded; }
    std::string bytes;
    std::string jobName;
    int jobsBegun = 0;
    int jobsEnded = 0;
};

// A fresh temporary directory made current for the life of the object.
class TempDirectory {
public:
    TempDirectory();
    ~TempDirectory();
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::string previous_;
};

// A display that keeps a copy of every frame presented to it.
class FrameRecorder : public Display {
public:
    void present(const Console& console) override { frames.push_back(console); }
    std::vector<Console> frames;
};

class ScriptedPlatform {
public:
    ScriptedPlatform();
    ~ScriptedPlatform();
    // From now on every presentation of the console is kept in `frames`.
    void recordFrames();
    Console console;
    ScriptedKeyboard keys;
    FakeClock clock{keys};
    SoundLog sound{clock};
    PrinterCapture printer;
    FrameRecorder frames;
};

// Screen reading helpers (columns and rows from 1).
unsigned char charAt(const Console& c, int x, int y);
int fgAt(const Console& c, int x, int y);
int bgAt(const Console& c, int x, int y);
// Row y from column `from` to `to`, characters as they are (code page 437 bytes).
std::string rowText(const Console& c, int y, int from = 1, int to = 80);
// Text of the console with code page 437 drawing characters shown as
// ASCII-ish stand-ins (# for blocks, : for shade, = | + for double frames,
// - ! + for single frames), one line per row, trailing blanks kept.
std::string screenDump(const Console& c);
// True when every cell of the rectangle has the given colours.
bool boxHasColors(const Console& c, int left, int top, int right, int bottom, int fg, int bg);

// Files for fixtures: writes bytes as they are.
void writeFileBytes(const std::string& path, std::string_view bytes);
std::string readFileBytes(const std::string& path);
bool pathExists(const std::string& path);
// Joins lines with CR LF after each.
std::string crlf(std::initializer_list<std::string_view> lines);

// Fixture: a scripted platform and a fresh start directory per test; the
// start directory is recorded as the program would record it.
class ScriptedTest : public ::testing::Test {
protected:
    ScriptedTest();
    TempDirectory dir;
    ScriptedPlatform sys;
    Console& screen() { return sys.console; }
    ScriptedKeyboard& keys() { return sys.keys; }
};

}  // namespace fakturace
