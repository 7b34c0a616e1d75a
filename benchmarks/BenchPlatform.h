#pragma once
// A quiet platform for measuring: the console model with no display, a
// keyboard that answers Esc whenever asked (so a screen opens, draws and
// closes), the system clock without pauses, no sound and no printer.

#include <chrono>
#include <ctime>

#include "platform/Platform.h"
#include "settings/FirmSettings.h"

namespace fakturace {

class EscKeyboard : public Keyboard {
public:
    bool keyPressed() override { return true; }
    bool awaitKey(int) override { return true; }
    unsigned char readKey() override { return key::Esc; }
};

class NoPauseClock : public Clock {
public:
    DateTime now() override {
        std::time_t t = std::time(nullptr);
        std::tm tm{};
        localtime_r(&t, &tm);
        DateTime d;
        d.year = tm.tm_year + 1900, d.month = tm.tm_mon + 1, d.day = tm.tm_mday, d.dayOfWeek = tm.tm_wday;
        d.hour = tm.tm_hour, d.minute = tm.tm_min, d.second = tm.tm_sec;
        return d;
    }
    void pause(int) override {}
};

class Silence : public Sound {
public:
    void toneOn(int) override {}
    void toneOff() override {}
};

class NoPrinter : public PrinterPort {
public:
    void beginJob() override {}
    void send(std::string_view) override {}
    void endJob() override {}
};

struct BenchPlatform {
    Console console;
    EscKeyboard keys;
    NoPauseClock clock;
    Silence sound;
    NoPrinter printer;
    void install() { installPlatform({&console, &keys, &clock, &sound, &printer, nullptr}); }
};

}  // namespace fakturace
