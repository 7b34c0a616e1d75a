#pragma once
// The byte sequences the terminal description gives for the keys the
// program reads, by capability name; empty without a description.
#include <string>
#include <utility>
#include <vector>

namespace fakturace {

std::vector<std::pair<std::string, std::string>> terminalKeySequences();

}  // namespace fakturace
