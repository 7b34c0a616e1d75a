// fakturace: the program's entry. Opens the terminal, installs the real
// platform and runs the application; on the run-time error stop the terminal
// is given back first and the report follows on the console.

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/BackupCommand.h"
#include "app/CommandLine.h"
#include "app/JournalCommand.h"
#include "app/Startup.h"
#include "platform/DirectoryLock.h"
#include "platform/Temporaries.h"
#include "platform/Platform.h"
#include "platform/Process.h"
#include "platform/RuntimeError.h"
#include "platform/SystemClock.h"
#include "platform/SystemPrinter.h"
#include "platform/terminal/Terminal.h"

using namespace fakturace;

namespace {

// The options that only print and end; nothing in the directory is touched.
int printOnly(const Command& command) {
    switch (command.action) {
    case CommandAction::Help: std::fputs(helpText().c_str(), stdout); return std::fflush(stdout) == 0 ? 0 : 1;
    case CommandAction::Version:
        std::fputs(versionText(FAKTURACE_VERSION).c_str(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    default: std::fputs(usageErrorText(command).c_str(), stderr); return kUsageErrorStatus;
    }
}

}  // namespace

int main(int argc, char** argv) {
    // A command ended by a signal leaves no temporary behind; the terminal
    // installs its own handlers that do the same.
    removeLiveTemporariesOnSignals();
    Command command = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    // The journal is a plain command: no terminal, no start-up.
    if (command.action == CommandAction::Journal)
        return runJournalCommand(command.values, std::cout, std::cerr);
    // The exports run in the exporter beside the program, which alone loads
    // the libraries they write with.
    if (command.action == CommandAction::Export) {
        const std::string exporter = companionPath(kExporterName);
        const int error = exporter.empty() ? ENOENT : replaceProcess(exporter, exporterArguments(command));
        std::fprintf(stderr, "fakturace: cannot run %s: %s\n", exporter.empty() ? kExporterName : exporter.c_str(),
                     std::strerror(error));
        return 1;
    }
    // Backup and restore for scripts: no terminal either.
    if (command.action == CommandAction::Backup || command.action == CommandAction::Restore) {
        std::signal(SIGXFSZ, SIG_IGN);
        return runBackupCommand(command.action == CommandAction::Backup ? BackupCommandKind::Backup
                                                                        : BackupCommandKind::Restore,
                                command.values, std::cerr);
    }
    if (command.action != CommandAction::Run)
        return printOnly(command);
    // One copy per start directory: a second one stops before it draws or
    // touches anything. A directory that cannot be locked at all (no read
    // permission, no lock support) is run on without the lock.
    int lockError = 0;
    if (!lockDirectory(".", &lockError) && lockError == EWOULDBLOCK) {
        std::fprintf(stderr, "fakturace: this directory is in use by another copy of fakturace\n");
        return 1;
    }
    // A file size limit then fails the write (EFBIG), which the file layer
    // reports, instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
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
        if (auto notice = exitNotice())
            std::fprintf(stderr, "fakturace: %s\n", notice->c_str());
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
