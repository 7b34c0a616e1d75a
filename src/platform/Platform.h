#pragma once
// The seams through which the program reaches the outside world. One set is
// installed at start-up (the terminal backend and the system) and replaced by
// the scripted platform in tests. Nothing here knows about invoices.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/DateTime.h"
#include "platform/Console.h"

namespace fakturace {

// Key codes as the old console delivered them: an ordinary key is its
// code page 437 character, an extended key arrives as 0 and then its scan code.
namespace key {
constexpr unsigned char Extended = 0;
constexpr unsigned char Backspace = 8;
constexpr unsigned char Enter = 13;
constexpr unsigned char Esc = 27;
constexpr unsigned char Space = 32;
// Scan codes that follow the 0 of an extended key.
constexpr unsigned char F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F6 = 64, F7 = 65, F8 = 66, F9 = 67, F10 = 68,
                        F11 = 133, F12 = 134;
constexpr unsigned char Home = 71, Up = 72, PgUp = 73, Left = 75, Right = 77, End = 79, Down = 80, PgDn = 81,
                        Ins = 82, Del = 83;
}  // namespace key

class Keyboard {
public:
    virtual ~Keyboard() = default;
    // True when a key (or the second code of an extended key) is waiting.
    // Never waits: a check during long work (a printout's stop key) costs
    // next to nothing.
    virtual bool keyPressed() = 0;
    // The idle wait of a loop that has nothing else to do: presents the
    // console, then waits until a key is waiting or the given number of
    // milliseconds has passed (a negative number: until a key arrives).
    // True when a key is waiting.
    virtual bool awaitKey(int milliseconds) = 0;
    // Waits for and returns the next key code, without echo.
    virtual unsigned char readKey() = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime now() = 0;
    // Waits the given number of milliseconds (the console is presented first).
    virtual void pause(int milliseconds) = 0;
};

class Sound {
public:
    virtual ~Sound() = default;
    virtual void toneOn(int hertz) = 0;
    virtual void toneOff() = 0;
};

// The byte stream behind "LPT1". A printout's bytes are collected between
// beginJob and endJob and reach the printer as one stream.
class PrinterPort {
public:
    virtual ~PrinterPort() = default;
    virtual void beginJob() = 0;
    // Names the job begun last after its document ("faktura-17-2026"); a
    // port that makes files of printouts names them so. Others ignore it.
    virtual void nameJob(std::string_view name) { (void)name; }
    virtual void send(std::string_view bytes) = 0;
    virtual void endJob() = 0;
};

// Shows the console model on the real screen. Tests install none.
class Display {
public:
    virtual ~Display() = default;
    virtual void present(const Console& console) = 0;
};

struct Platform {
    Console* console = nullptr;
    Keyboard* keyboard = nullptr;
    Clock* clock = nullptr;
    Sound* sound = nullptr;
    PrinterPort* printer = nullptr;
    Display* display = nullptr;  // may stay null
};

void installPlatform(const Platform& platform);
const Platform& platform();

Console& console();
Keyboard& keyboard();
Clock& systemClock();
Sound& sound();
PrinterPort& printerPort();

// Presents the console now (no-op without a display).
void presentNow();
// Presents the console when the last presentation is a few tens of
// milliseconds old: long work without key waits calls this so its progress
// stays visible.
void presentIfDue();

}  // namespace fakturace
