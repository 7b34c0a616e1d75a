/*
 * Converts years to suffixes and back without loss, as 1900 to 2899 uses each three-digit ending
 * once.
 */
#include "invoices/Period.h"

#include <algorithm>

namespace fakturace {

Period clampPeriod(int year) { return std::clamp(year, kFirstPeriod, kLastPeriod); }

std::string periodSuffix(int year) { return std::to_string(clampPeriod(year)).substr(1); }

std::string fullYearText(const std::string& suffix) {
    // An empty suffix gives just "2".
    return (!suffix.empty() && suffix[0] == '9' ? "1" : "2") + suffix;
}

}  // namespace fakturace
