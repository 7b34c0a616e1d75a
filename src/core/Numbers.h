#pragma once
// Number conversions shared by the file grammars, pricing, the documents and
// the screens. Locale-free and pure: nothing here reads or writes anything.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fakturace {

// The first blank-delimited word of a line, or nothing for an empty or blank line.
std::optional<std::string> firstWord(std::string_view line);
// A whole decimal number with optional sign in the 32-bit signed range.
std::optional<std::int32_t> parseWholeNumber(std::string_view word);
// A real number: optional sign, digits, fraction and exponent (at least one digit).
std::optional<double> parseRealNumber(std::string_view word);

// The number in decimal, a minus in front when negative.
std::string numberText(std::int64_t n);
// The text as a whole number; 0 when it is not one.
std::int32_t textToNumber(std::string_view text);
// How many digits a non-negative number has beyond its first (0 for 0..9,
// and for every negative number); right-aligned columns move left by it.
int extraDigits(std::int64_t n);

// Rounds to the nearest whole number, exact halves to the even neighbour.
double roundHalfEven(double x);

}  // namespace fakturace
