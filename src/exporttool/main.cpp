// fakturace-export FORMAT YEAR [NUMBER...] [--output DIR]: the exports of a
// year's invoices (FORMAT is --isdoc). The program runs it for its options
// of the same names, so that the interactive program never loads the
// libraries the exports need (libxml2 and the like). Its messages begin with
// the name it is run under: "fakturace" when the program runs it.

#include <unistd.h>

#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "exports/Export.h"
#include "exports/Formats.h"

using namespace fakturace;

int main(int argc, char** argv) {
    std::string program = argc > 0 ? argv[0] : "fakturace-export";
    if (const std::size_t slash = program.rfind('/'); slash != std::string::npos)
        program.erase(0, slash + 1);
    const ExportFormat* format = argc > 1 ? findExportFormat(argv[1]) : nullptr;
    if (format == nullptr) {
        std::string options;
        for (const ExportFormat* f : exportFormats())
            options += (options.empty() ? "" : " | ") + f->option;
        std::cerr << program << ": the first argument must be the format (" << options
                  << "), then YEAR [NUMBER...] [--output DIR]\n";
        return kExportUsageError;
    }
    // A file size limit then fails the write, which is reported, instead of
    // ending the run.
    std::signal(SIGXFSZ, SIG_IGN);
    ExportOptions options;
    options.programName = program;
    options.progress = ::isatty(STDERR_FILENO) == 1;
    return runExport(*format, std::vector<std::string>(argv + 2, argv + argc), std::cerr, options);
}
