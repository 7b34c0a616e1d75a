#pragma once
// fakturace --journal YEAR [FILE]: the journal of a year's invoices as CSV,
// written to FILE, or to standard output when FILE is "-" or missing. It
// reads the current directory as the program would use it, and only reads:
// no data directory is made, no settings are written and no lock is taken,
// so it runs beside a running program.

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace fakturace {

// Exit statuses: 0 done, 1 the data or FILE failed, 2 a usage error.
inline constexpr int kJournalDone = 0;
inline constexpr int kJournalDataError = 1;
inline constexpr int kJournalUsageError = 2;

// A year typed on the command line: decimal digits only, 1900 to 2899.
std::optional<int> parseJournalYear(std::string_view text);

// Runs the command with the operands that follow --journal (YEAR, then
// FILE if given). Messages go to `err` as one line each; the CSV goes to
// `out` when no FILE is named. Returns the exit status.
int runJournalCommand(const std::vector<std::string>& operands, std::ostream& out, std::ostream& err);

}  // namespace fakturace
