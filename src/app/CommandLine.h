#pragma once
// The program's command line, parsed into what to do. The program itself
// takes no arguments; the few options only print text or the journal and
// end, changing nothing in the current directory.

#include <string>
#include <string_view>
#include <vector>

namespace fakturace {

enum class CommandAction {
    Run,         // no arguments: the invoicing program in the current directory
    Help,        // print the usage on standard output, exit 0
    Version,     // print the version on standard output, exit 0
    Journal,     // write the journal of a year as CSV (values: YEAR [FILE]), see JournalCommand.h
    UsageError,  // print the error and a hint on standard error, exit 2
};

struct Command {
    CommandAction action = CommandAction::Run;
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

}  // namespace fakturace
