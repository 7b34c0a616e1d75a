#pragma once
// The program's command line, parsed into what to do. The program itself
// takes no arguments; the few options print text or the journal, or back up
// or restore a year, and end.

#include <string>
#include <string_view>
#include <vector>

namespace fakturace {

enum class CommandAction {
    Run,         // no arguments: the invoicing program in the current directory
    Help,        // print the usage on standard output, exit 0
    Version,     // print the version on standard output, exit 0
    Journal,     // write the journal of a year as CSV (values: YEAR [FILE]), see JournalCommand.h
    Export,      // an export of a year's invoices (option: --isdoc or --pdf), run by fakturace-export
    Backup,      // back up a year into DIR (values: YEAR DIR), see BackupCommand.h
    Restore,     // restore a year from DIR (values: YEAR DIR)
    UsageError,  // print the error and a hint on standard error, exit 2
};

struct Command {
    CommandAction action = CommandAction::Run;
    // The option as given (its long name), for Export.
    std::string option;
    // The values that followed the option (the journal's YEAR and FILE).
    std::vector<std::string> values;
    // For UsageError: what was wrong, one line without the program's name.
    std::string error;
};

// args are the arguments after the program's name.
Command parseCommandLine(const std::vector<std::string>& args);

std::string helpText();
std::string versionText(std::string_view version);
// The text for standard error of a usage error.
std::string usageErrorText(const Command& command);

// The exit status of a usage error.
constexpr int kUsageErrorStatus = 2;

// The program that runs the exports, installed beside fakturace.
inline constexpr const char* kExporterName = "fakturace-export";

// The exporter's whole argument list for an Export command: its name for
// the messages ("fakturace", as the user typed it), the option, the values.
std::vector<std::string> exporterArguments(const Command& command);

}  // namespace fakturace
