// fakturace: the program's entry. Opens the terminal, installs the real
// platform and runs the application; on the run-time error stop the terminal
// is given back first and the report follows on the console.

#include <cstdio>
#include <exception>

#include "app/Startup.h"
#include "platform/Platform.h"
#include "platform/RuntimeError.h"
#include "platform/SystemClock.h"
#include "platform/SystemPrinter.h"
#include "platform/terminal/Terminal.h"

int main() {
    std::string error;
    std::unique_ptr<Terminal> terminal = Terminal::open(error);
    if (!terminal) {
        std::fprintf(stderr, "fakturace: %s\n", error.c_str());
        return 1;
    }
    Console screen;
    SystemClock clock;
    SystemPrinter printer;
    installPlatform({&screen, terminal.get(), &clock, terminal.get(), &printer, terminal.get()});
    try {
        int code = runApplication();
        printer.endJob();
        terminal->close(true);
        return code;
    } catch (const RuntimeErrorStop& stop) {
        printer.endJob();
        terminal->close(false);
        std::printf("%s\n", stop.report().c_str());
        return stop.exitCode();
    } catch (const std::exception& e) {
        printer.endJob();
        terminal->close(false);
        std::printf("Runtime error 1 at %s.\n", e.what());
        return 1;
    }
}
