#pragma once
// The exports of a year's invoices as files for other programs and people
// (ISDOC, the tax document PDF): fakturace --isdoc / --pdf YEAR [NUMBER...]
// [--output DIR]. One plumbing serves every format: the year's invoices as
// the browser lists them (or the numbers named), each priced once and given
// its tax figures, rendered by the format on a pool of threads, and put into
// DIR whole as doklad-N-YYYY.<extension>. A format is only its renderer and
// its file name pattern.
//
// It only reads the data: no lock, no data directory made, nothing of the
// data changed, so it runs beside a running program.

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "invoices/Pricing.h"
#include "invoices/TaxFigures.h"
#include "settings/FirmSettings.h"

namespace fakturace {

// Exit statuses: 0 every file written, 1 some invoice had no file (each
// named in one line on standard error), 2 a usage error or an output
// directory that is refused.
inline constexpr int kExportDone = 0;
inline constexpr int kExportSomeFailed = 1;
inline constexpr int kExportUsageError = 2;

// One invoice as a renderer gets it.
struct ExportedInvoice {
    std::int32_t number = 0;  // its number in the year: 3 of FAKTURY/3.026
    int year = 0;
    const PricedInvoice& priced;
    const TaxFigures& figures;
};

// The file's whole content, or why there is none (one line, no program name).
struct Rendered {
    std::string bytes;
    std::string error;
    bool ok() const { return error.empty(); }
};

struct ExportFormat {
    std::string option;  // "--isdoc"
    // What the files are, for --help: "ISDOC 6.0.2 electronic invoices".
    std::string summary;
    // The file name: "{N}" stands for the invoice's number, "{YYYY}" for the
    // year ("doklad-{N}-{YYYY}.isdoc").
    std::string fileNamePattern;
    // Called on many threads at once: it may only read what it is given.
    std::function<Rendered(const FirmSettings& settings, const ExportedInvoice& invoice)> render;
    // Warnings for standard error once per run, before the invoices' own
    // messages (a firm's account that is not valid, say); they do not change
    // the exit status. May be empty.
    std::function<std::vector<std::string>(const FirmSettings& settings)> warnings;
};

// The file name of an invoice by the format's pattern.
std::string exportFileName(const ExportFormat& format, std::int32_t number, int year);

struct ExportOptions {
    // The name messages begin with ("fakturace: ...").
    std::string programName = "fakturace";
    // Threads that render and write; 0 means one per core the process may
    // run on.
    unsigned threads = 0;
    // The one-line progress count on `err`, for more than a few invoices;
    // the command line sets it when standard error is a terminal.
    bool progress = false;
};

// Runs the export with the operands that follow the format's option
// (YEAR [NUMBER...] [--output DIR]), in the current directory as the start
// directory. Messages go to `err`, one line each, in the year's order.
// Returns the exit status.
int runExport(const ExportFormat& format, const std::vector<std::string>& operands, std::ostream& err,
              const ExportOptions& options = {});

}  // namespace fakturace
