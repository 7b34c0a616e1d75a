#pragma once
// The accounting year of an invoice and its three-character suffix, which is
// the extension of that year's invoice files.

#include <string>

namespace fakturace {

// A year from 1900 to 2899.
using Period = int;
constexpr Period kFirstPeriod = 1900;
constexpr Period kLastPeriod = 2899;

// The year brought into 1900..2899.
Period clampPeriod(int year);

// The year without its first digit: 2002 gives "002", 1999 gives "999".
// A year outside 1900..2899 is clamped first, so the suffix always has
// three digits.
std::string periodSuffix(int year);
// The four-digit year of a suffix: "9.." is 19.., every other suffix 2...
std::string fullYearText(const std::string& suffix);

}  // namespace fakturace
