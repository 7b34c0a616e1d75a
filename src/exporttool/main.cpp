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

namespace {

std::string helpText() {
    std::string text = "Usage: fakturace-export FORMAT YEAR [NUMBER...] [--output DIR]\n"
                       "       fakturace-export --help\n"
                       "\n"
                       "Writes each invoice of YEAR (or each NUMBER) of the data in the current\n"
                       "directory as a file doklad-N-YEAR.EXT in DIR (default: the current\n"
                       "directory). fakturace runs it for its options of the same names. FORMAT:\n";
    for (const ExportFormat* f : exportFormats())
        text += "  " + f->option + std::string(f->option.size() < 10 ? 10 - f->option.size() : 1, ' ') +
                f->summary + ", " + exportFileName(*f, 17, 2026) + "\n";
    text += "\nSee man fakturace-export and fakturace(1).\n";
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    std::string program = argc > 0 ? argv[0] : "fakturace-export";
    if (const std::size_t slash = program.rfind('/'); slash != std::string::npos)
        program.erase(0, slash + 1);
    const std::string first = argc > 1 ? argv[1] : "";
    if (first == "--help" || first == "-h") {
        std::cout << helpText() << std::flush;
        return std::cout ? 0 : 1;
    }
    const ExportFormat* format = findExportFormat(first);
    if (format == nullptr) {
        std::string options;
        for (const ExportFormat* f : exportFormats())
            options += (options.empty() ? "" : " | ") + f->option;
        std::cerr << program << ": the first argument must be the format (" << options
                  << "), then YEAR [NUMBER...] [--output DIR]; see " << program << " --help\n";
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
