#include "invoices/Period.h"

std::string periodSuffix(int year) { return std::to_string(year).substr(1); }

std::string fullYearText(const std::string& suffix) {
    return (!suffix.empty() && suffix[0] == '9' ? "1" : "2") + suffix;
}
