#pragma once
#include <string>
// The year without its first digit: 2002 gives "002", 1999 gives "999".
std::string periodSuffix(int year);
// The four-digit year of a suffix: "9.." is 19.., every other suffix 2...
std::string fullYearText(const std::string& suffix);
