#pragma once
// The words of the commands' one-line messages on standard error, shared by
// the journal and the exports.

#include <string>
#include <string_view>

namespace fakturace {

// The system's text for an errno, "unknown error" for 0.
std::string errorReason(int error);

// A text from the command line as a message shows it: control characters
// become "?", so a message stays one line.
std::string shownOperand(std::string_view text);

}  // namespace fakturace
