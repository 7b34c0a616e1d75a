#include "core/Numbers.h"

#include <cfenv>
#include <clocale>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

namespace fakturace {

TEST(NumberWords, WholeAndRealParsing) {
    // Both ends of the 32-bit range are accepted; one step above it gives nullopt, not a wrapped
    // value.
    EXPECT_EQ(parseWholeNumber("-2147483648"), INT32_MIN);
    EXPECT_EQ(parseWholeNumber("2147483647"), INT32_MAX);
    EXPECT_EQ(parseWholeNumber("2147483648"), std::nullopt);
    EXPECT_EQ(parseWholeNumber("+7"), 7);
    EXPECT_EQ(parseWholeNumber("-"), std::nullopt);
    EXPECT_EQ(parseWholeNumber("1.5"), std::nullopt);
    EXPECT_EQ(parseRealNumber("0.4"), 0.4);
    EXPECT_EQ(parseRealNumber("-2.5e1"), -25.0);
    EXPECT_EQ(parseRealNumber(".5"), 0.5);
    EXPECT_EQ(parseRealNumber("3."), 3.0);
    EXPECT_EQ(parseRealNumber("1e"), std::nullopt);
    EXPECT_EQ(parseRealNumber("abc"), std::nullopt);
    EXPECT_EQ(parseRealNumber("."), std::nullopt);
}

// Numbers read the same whatever the locale says about the decimal point:
// under the Czech locale (decimal comma) a "." still separates the fraction.
TEST(NumberConversions, RealNumbersIgnoreTheLocalesDecimalPoint) {
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "cs_CZ.UTF-8") == nullptr)
        GTEST_SKIP() << "the cs_CZ.UTF-8 locale is neither installed nor made by scripts/test.sh (LOCPATH)";
    const struct {
        const char* text;
        double value;
    } cases[] = {{"3.5", 3.5}, {"99.5", 99.5}, {"12.7", 12.7}, {"-2.5e1", -25.0}, {"+0.25", 0.25}, {".5", 0.5}};
    for (const auto& c : cases)
        EXPECT_EQ(parseRealNumber(c.text), c.value) << c.text;
    EXPECT_EQ(parseRealNumber("3,5"), std::nullopt);
    std::setlocale(LC_ALL, previous.c_str());
}

TEST(NumberConversions, TextToNumberNumberTextAndExtraDigits) {
    EXPECT_EQ(textToNumber("123"), 123);
    EXPECT_EQ(textToNumber("-5"), -5);
    // Text that is not a number from its first character to its last gives 0, and so does a value
    // out of range, so a caller cannot tell these from a real 0.
    EXPECT_EQ(textToNumber("12a"), 0);
    EXPECT_EQ(textToNumber(""), 0);
    EXPECT_EQ(textToNumber(" 12"), 0);
    EXPECT_EQ(textToNumber("99999999999"), 0);
    EXPECT_EQ(numberText(0), "0");
    EXPECT_EQ(numberText(65535), "65535");
    EXPECT_EQ(extraDigits(9), 0);
    EXPECT_EQ(extraDigits(10), 1);
    // Counts the digits beyond the first: 65535 has five, so 4. Negative numbers give 0 whatever
    // their length.
    EXPECT_EQ(extraDigits(65535), 4);
    EXPECT_EQ(extraDigits(-5), 0);
    EXPECT_EQ(extraDigits(-50000), 0);
}

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    EXPECT_EQ(roundHalfEven(2.5), 2.0);
    EXPECT_EQ(roundHalfEven(3.5), 4.0);
    EXPECT_EQ(roundHalfEven(-2.5), -2.0);
    EXPECT_EQ(roundHalfEven(0.4), 0.0);
    // The neighbours 35.5 and 36.5 both end at 36, where rounding halves up would give 36 and 37.
    EXPECT_EQ(roundHalfEven(35.5), 36.0);
    EXPECT_EQ(roundHalfEven(36.5), 36.0);
}

// Rounding ahead of the pricing: a caller that left another rounding mode
// set still gets halves to the even neighbour, and finds its mode as it was.
TEST(Rounding, KeepsToNearestEvenUnderAnotherRoundingMode) {
    const int saved = std::fegetround();
    std::fesetround(FE_UPWARD);
    EXPECT_EQ(roundHalfEven(2.5), 2.0);
    // Rounding in the caller's upward mode would give 3 here.
    EXPECT_EQ(roundHalfEven(2.4), 2.0);
    EXPECT_EQ(std::fegetround(), FE_UPWARD);
    std::fesetround(saved);
}

TEST(FirstWords, TheFirstBlankDelimitedWordOrNothing) {
    EXPECT_EQ(firstWord("  12 34"), "12");
    EXPECT_EQ(firstWord("abc"), "abc");
    EXPECT_EQ(firstWord("   "), std::nullopt);
    EXPECT_EQ(firstWord(""), std::nullopt);
}

}  // namespace fakturace
