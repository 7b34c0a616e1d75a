/*
 * Drives askBackupPath with scripted keys and checks both the path it returns and what it draws. A
 * script that ends in Enter yields a result; one without Enter makes the call throw
 * ScriptExhausted, which leaves the half-typed field on the screen to be examined. The field is
 * the 29 cells from column 26 to 54 of row 11, inside a frame whose sides stand in columns 25 and
 * 55.
 */
#include <string_view>

#include "backup/Backup.h"
#include "screen/Kit.h"
#include "support/ScriptedPlatform.h"

namespace fakturace {

using namespace std::string_view_literals;

namespace {

class AskBackupPathTest : public ScriptedTest {};

struct AskCase {
    // The sv literals carry their length, so the zero bytes that introduce extended keys survive;
    // a plain C string would end at the first one.
    std::string_view keys;  // '\b' Backspace, "\0" + scan code an extended key
    const char* result;
};

class AskBackupPathResult : public AskBackupPathTest, public ::testing::WithParamInterface<AskCase> {};

TEST_P(AskBackupPathResult, EndsWithOneBackslash) {
    keys().type(GetParam().keys);
    keys().enter();
    EXPECT_EQ(askBackupPath(), GetParam().result);
    // A key left in the queue would mean that the entry returned before it reached Enter.
    EXPECT_EQ(keys().pending(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AskBackupPathResult,
    ::testing::Values(AskCase{""sv, "A:\\"},                              // Enter at once keeps the default
                      AskCase{"ZAL"sv, "A:\\ZAL\\"},                      // the backslash is added
                      AskCase{"ZAL\\"sv, "A:\\ZAL\\"},                    // but not twice
                      AskCase{"\b\b\b"sv, "\\"},                          // empty becomes the root
                      AskCase{"\b\b\b\b\bC:\\ZALOHY"sv, "C:\\ZALOHY\\"},  // Backspace on nothing is harmless
                      AskCase{"\b/"sv, "A:/\\"},
                      AskCase{"X\0\x44\0\x48\x1b\tY"sv, "A:\\XY\\"}));  // F10, Up, Esc and Tab type nothing

TEST_F(AskBackupPathTest, FieldShowsTheTextWhiteOnBlackInItsWindow) {
    keys().type("ZAL");
    EXPECT_THROW(askBackupPath(), ScriptExhausted);  // stop before Enter to look at the field
    EXPECT_EQ(rowText(screen(), 10, 32, 47), " Zadejte cestu: ");
    EXPECT_EQ(charAt(screen(), 25, 10), glyph::DoubleDownRight);
    EXPECT_EQ(charAt(screen(), 55, 12), glyph::DoubleUpLeft);
    // Six characters and 23 blanks make 29 cells: the whole field is painted, not only the typed
    // part.
    EXPECT_EQ(rowText(screen(), 11, 26, 54), "A:\\ZAL" + std::string(23, ' '));
    EXPECT_TRUE(boxHasColors(screen(), 26, 11, 54, 11, color::White, color::Black));
    EXPECT_EQ(charAt(screen(), 55, 11), glyph::DoubleVertical);
}

TEST_F(AskBackupPathTest, BackspaceRedrawsTheShorterText) {
    keys().type("ZAL");
    keys().press(key::Backspace);
    EXPECT_THROW(askBackupPath(), ScriptExhausted);
    // The sixth cell must be blank again, where the deleted L stood.
    EXPECT_EQ(rowText(screen(), 11, 26, 31), "A:\\ZA ");
}

TEST_F(AskBackupPathTest, ALongPathShowsItsEndAndStaysInTheField) {
    // 3 + 26 characters fill the 29-cell field exactly; 11 more make 40.
    keys().type(std::string(26, 'x'));
    EXPECT_THROW(askBackupPath(), ScriptExhausted);
    EXPECT_EQ(rowText(screen(), 11, 26, 54), "A:\\" + std::string(26, 'x'));
    // The second call starts again from the default, so 3 + 26 + 10 + 1 = 40 characters are
    // entered. The last 29 show: the default and the first 8 x are pushed out, 18 x remain.
    keys().type(std::string(26, 'x') + std::string(10, 'y') + "z");
    EXPECT_THROW(askBackupPath(), ScriptExhausted);
    EXPECT_EQ(rowText(screen(), 11, 26, 54), std::string(18, 'x') + std::string(10, 'y') + "z");
    EXPECT_EQ(charAt(screen(), 55, 11), glyph::DoubleVertical);
    EXPECT_EQ(rowText(screen(), 12, 26, 54), std::string(29, static_cast<char>(glyph::DoubleHorizontal)));
}

TEST_F(AskBackupPathTest, AfterEnterTheWindowIsWholeAndTheWorkAreaCleared) {
    keys().enter();
    askBackupPath();
    EXPECT_EQ(screen().windowLeft(), 1);
    EXPECT_EQ(screen().windowBottom(), 25);
    EXPECT_EQ(charAt(screen(), 30, 11), glyph::MediumShade);
    EXPECT_EQ(charAt(screen(), 25, 10), glyph::MediumShade);
}

}  // namespace

}  // namespace fakturace
