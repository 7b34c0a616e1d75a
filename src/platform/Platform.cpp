#include "platform/Platform.h"

#include <chrono>
#include <stdexcept>

namespace fakturace {

namespace {
Platform installed;
std::chrono::steady_clock::time_point lastPresent{};

template <typename T> T& need(T* p, const char* what) {
    if (!p)
        throw std::logic_error(std::string("platform seam not installed: ") + what);
    return *p;
}
}  // namespace

void installPlatform(const Platform& p) { installed = p; }
const Platform& platform() { return installed; }

Console& console() { return need(installed.console, "console"); }
Keyboard& keyboard() { return need(installed.keyboard, "keyboard"); }
Clock& systemClock() { return need(installed.clock, "clock"); }
Sound& sound() { return need(installed.sound, "sound"); }
PrinterPort& printerPort() { return need(installed.printer, "printer"); }

void presentNow() {
    if (installed.display && installed.console) {
        installed.display->present(*installed.console);
        lastPresent = std::chrono::steady_clock::now();
    }
}

void presentIfDue() {
    if (!installed.display)
        return;
    auto now = std::chrono::steady_clock::now();
    if (now - lastPresent >= std::chrono::milliseconds(40))
        presentNow();
}

}  // namespace fakturace
