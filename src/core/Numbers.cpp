/*
 * Turns typed or stored text into numbers and back. Both parsers demand that the whole word fits
 * their format and otherwise return nothing, which textToNumber flattens to 0. Two small helpers
 * count digits and round.
 */
#include "core/Numbers.h"

#include <locale.h>
#include <stdlib.h>

#include <cfenv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace fakturace {

// Only the blank separates words, so a tab stays part of one: "  12 CD" gives "12".
std::optional<std::string> firstWord(std::string_view line) {
    std::size_t b = line.find_first_not_of(' ');
    if (b == std::string_view::npos)
        return std::nullopt;
    std::size_t e = line.find(' ', b);
    return std::string(line.substr(b, e == std::string_view::npos ? std::string_view::npos : e - b));
}

std::optional<std::int32_t> parseWholeNumber(std::string_view w) {
    std::size_t i = 0;
    bool negative = false;
    if (i < w.size() && (w[i] == '+' || w[i] == '-'))
        negative = w[i++] == '-';
    // An empty word or a lone sign is no number.
    if (i >= w.size())
        return std::nullopt;
    std::int64_t v = 0;
    for (; i < w.size(); ++i) {
        if (w[i] < '0' || w[i] > '9')
            return std::nullopt;
        v = v * 10 + (w[i] - '0');
        // Stops long digit strings before the 64-bit sum can overflow. The limit is one above the
        // largest value so that "-2147483648" gets through; without the minus the range check
        // below rejects it.
        if (v > static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) + 1)
            return std::nullopt;
    }
    if (negative)
        v = -v;
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(v);
}

// The format is checked by hand because strtod alone would also take leading blanks, hexadecimal,
// "inf" and "nan". "5." and ".5" pass; "." and "1e" do not.
std::optional<double> parseRealNumber(std::string_view w) {
    std::size_t i = 0;
    auto digits = [&] {
        std::size_t start = i;
        while (i < w.size() && w[i] >= '0' && w[i] <= '9')
            ++i;
        return i - start;
    };
    if (i < w.size() && (w[i] == '+' || w[i] == '-'))
        ++i;
    std::size_t mantissa = digits();
    if (i < w.size() && w[i] == '.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0)
        return std::nullopt;
    if (i < w.size() && (w[i] == 'e' || w[i] == 'E')) {
        ++i;
        if (i < w.size() && (w[i] == '+' || w[i] == '-'))
            ++i;
        if (digits() == 0)
            return std::nullopt;
    }
    if (i != w.size())
        return std::nullopt;
    // Parsed in the C locale whatever the program's locale is: a locale
    // whose decimal point is a comma would otherwise stop at the ".".
    static const locale_t cLocale = ::newlocale(LC_ALL_MASK, "C", locale_t{});
    double v = ::strtod_l(std::string(w).c_str(), nullptr, cLocale);
    // A well-formed word can still be too large: "1e999" becomes infinity and is refused.
    if (!std::isfinite(v))
        return std::nullopt;
    return v;
}

std::string numberText(std::int64_t n) { return std::to_string(n); }

// A result of 0 may mean "0", an empty text or something unreadable like "12 CD".
std::int32_t textToNumber(std::string_view text) { return parseWholeNumber(text).value_or(0); }

// Digits beyond the first: 1234 gives 3, while 7 and every negative number give 0.
int extraDigits(std::int64_t n) {
    int d = 0;
    while (n >= 10) {
        n /= 10;
        ++d;
    }
    return d;
}

// Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The caller's rounding mode is put
// back afterwards.
double roundHalfEven(double x) {
    // nearbyint follows the current rounding mode, which is to-nearest-even
    // unless someone changed it; make sure of it.
    int saved = std::fegetround();
    if (saved != FE_TONEAREST)
        std::fesetround(FE_TONEAREST);
    double r = std::nearbyint(x);
    if (saved != FE_TONEAREST)
        std::fesetround(saved);
    return r;
}

}  // namespace fakturace
