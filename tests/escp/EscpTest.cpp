// The ESC/P interpreter: modes, widths, line and page breaks and bad bytes as
// tables of byte strings and the runs they print.

#include "escp/Escp.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace fakturace {

namespace {

// A sheet as text: one "line:x:width[B] text" entry per run, joined by '|'.
std::string describe(const EscpSheet& sheet) {
    std::string out;
    for (const EscpRun& r : sheet.runs) {
        // The separator goes in front of every run but the first, so a sheet without runs gives an
        // empty string.
        if (!out.empty())
            out += '|';
        out += std::to_string(r.line) + ":" + std::to_string(r.x) + ":" + std::to_string(r.cellWidth) +
               (r.bold ? "B " : " ") + r.text;
    }
    return out;
}

std::string describe(const EscpDocument& doc) {
    std::string out;
    // A blank sheet adds nothing between its separators, so it shows up as two slashes with two
    // spaces between them.
    for (std::size_t i = 0; i < doc.sheets.size(); ++i)
        out += (i ? " / " : "") + describe(doc.sheets[i]);
    return out;
}

// One stream of printer bytes and the runs expected from it. The three tables below share this
// type and the Interpret test.
struct Case {
    // Forms the end of the test name, so it must be made of letters and digits and differ from the
    // others in its table.
    const char* name;
    // A std::string because some streams contain NUL bytes. Those literals carry the s suffix;
    // without it the stream would end at the first NUL.
    std::string bytes;
    const char* printed;  // sheets joined by " / "
};

// Needs no state of its own: interpretEscp() takes the bytes and returns the whole document.
class Interpret : public ::testing::TestWithParam<Case> {};

TEST_P(Interpret, PrintsTheRunsWhereThePrinterPutsThem) {
    // Comparing text instead of structures makes a failure show the complete layout at once, with
    // positions, widths and bold marks.
    EXPECT_EQ(describe(interpretEscp(GetParam().bytes)), GetParam().printed);
}

using namespace std::string_literals;

// A normal character is 12 units wide and a condensed one 7; double width makes them 24 and 14. In
// CondensedOnAndOff, "bc" starts at 12 and takes 2 x 7 units, so "d" starts at 26. SO lasts until
// DC4 or the end of the line, while ESC W stays on until it is switched off. The master select
// byte 0x3c sets condensed, emphasized, double-strike and double width together, hence 14B.
// Literals are split after a hex escape where the next letter would be read as another hex digit.
INSTANTIATE_TEST_SUITE_P(Modes, Interpret,
                         ::testing::Values(Case{"Plain", "AB", "0:0:12 AB"},
                                           Case{"CondensedOnAndOff",
                                                "a\x0f"
                                                "bc\x12"
                                                "d",
                                                "0:0:12 a|0:12:7 bc|0:26:12 d"},
                                           Case{"EscSiIsCondensedToo",
                                                "\x1b\x0f"
                                                "ab",
                                                "0:0:7 ab"},
                                           Case{"SoWidensToTheEndOfTheLine",
                                                "\x0e"
                                                "AB\r\nC",
                                                "0:0:24 AB|1:0:12 C"},
                                           Case{"Dc4EndsSo",
                                                "\x0e"
                                                "A\x14"
                                                "B",
                                                "0:0:24 A|0:24:12 B"},
                                           Case{"WideDoublesCondensedPitch",
                                                "\x0f\x0e"
                                                "A\x14"
                                                "B",
                                                "0:0:14 A|0:14:7 B"},
                                           Case{"CrAloneKeepsSoWide",
                                                "\x0e"
                                                "A\rB",
                                                "0:0:24 A|0:0:24 B"},
                                           Case{"EscWStaysOverLines",
                                                "\x1bW\x01"
                                                "A\r\nB\x1bW0C",
                                                "0:0:24 A|1:0:24 B|1:24:12 C"},
                                           Case{"EscWAsciiDigit",
                                                "\x1bW1"
                                                "A",
                                                "0:0:24 A"},
                                           Case{"DoubleStrikeIsBold",
                                                "a\x1bG"
                                                "b\x1bH"
                                                "c",
                                                "0:0:12 a|0:12:12B b|0:24:12 c"},
                                           Case{"EmphasizedIsBold",
                                                "\x1b"
                                                "E"
                                                "ab\x1b"
                                                "F"
                                                "c",
                                                "0:0:12B ab|0:24:12 c"},
                                           Case{"BoldLabelCondensed",
                                                "\x0f\x1bG"
                                                "ICO:\x12\x1bH"
                                                " 1",
                                                "0:0:7B ICO:|0:28:12  1"},
                                           Case{"MasterSelect",
                                                "\x1b!\x3c"
                                                "a\x1b!\x00"
                                                "b"s,
                                                "0:0:14B a|0:14:12 b"},
                                           Case{"ResetEndsEveryMode",
                                                "\x0f\x1bW\x01\x1b"
                                                "E"
                                                "a\x1b@b",
                                                "0:0:14B a|0:14:12 b"}),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Lines, Interpret,
                         ::testing::Values(Case{"CrLf", "A\r\nB", "0:0:12 A|1:0:12 B"},
                                           Case{"LfAloneAlsoReturnsToTheMargin", "AB\nC", "0:0:12 AB|1:0:12 C"},
                                           Case{"CrAloneOverprints", "AB\r__", "0:0:12 AB|0:0:12 __"},
                                           Case{"BlankLinesCount", "A\n\n\nB", "0:0:12 A|3:0:12 B"},
                                           Case{"SpacesKeepTheColumns", "  A", "0:0:12   A"},
                                           Case{"TabToTheNextEighthColumn", "A\tB", "0:0:12 A|0:96:12 B"},
                                           Case{"VerticalTabFeedsALine",
                                                "A\x0b"
                                                "B",
                                                "0:0:12 A|1:0:12 B"},
                                           Case{"FormFeedStartsASheet", "A\r\n\fB", "0:0:12 A / 0:0:12 B"},
                                           Case{"FormFeedAtTheEndAddsNoSheet", "A\f", "0:0:12 A"},
                                           Case{"TwoFormFeedsLeaveABlankSheet", "A\f\fB", "0:0:12 A /  / 0:0:12 B"},
                                           Case{"FormFeedEndsSo",
                                                "\x0e"
                                                "A\fB",
                                                "0:0:24 A / 0:0:12 B"},
                                           Case{"NothingAtAll", "", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// Commands that print nothing must still take exactly their own bytes, or their parameters would
// come out as text. In ParameterIsNotPrinted, 0x41 is a letter A that belongs to ESC 3. ESC K
// gives its length low byte first, so 03 00 skips "abc" and prints D. The 24-pin image has 2
// columns of 3 bytes each, so six letters go. TruncatedImage announces 65535 bytes and has two;
// both are swallowed and nothing is read past the end. Ignored control bytes do not split a run
// either: A and B stay together.
INSTANTIATE_TEST_SUITE_P(BadBytes, Interpret,
                         ::testing::Values(Case{"BellNulAndOtherControlsPrintNothing",
                                                "A\x07\x00\x01\x08\x7f"
                                                "B"s,
                                                "0:0:12 AB"},
                                           Case{"HighCodePage437Bytes", "\xc9\xcd\xbb", "0:0:12 \xc9\xcd\xbb"},
                                           Case{"UnknownEscapeSkipsOneByte",
                                                "\x1b"
                                                "~AB",
                                                "0:0:12 AB"},
                                           Case{"ParameterIsNotPrinted",
                                                "\x1b"
                                                "3\x41"
                                                "B",
                                                "0:0:12 B"},
                                           Case{"PageLengthInInches",
                                                "\x1b"
                                                "C\x00\x0b"
                                                "A"s,
                                                "0:0:12 A"},
                                           Case{"PageLengthInLines",
                                                "\x1b"
                                                "C\x42"
                                                "A",
                                                "0:0:12 A"},
                                           Case{"BitImageDataSkipped",
                                                "\x1bK\x03\x00"
                                                "abcD"s,
                                                "0:0:12 D"},
                                           Case{"TwentyFourPinImageSkipped",
                                                "\x1b*\x27\x02\x00"
                                                "abcdefG"s,
                                                "0:0:12 G"},
                                           Case{"ExtendedCommandSkipped",
                                                "\x1b(U\x01\x00\x0a"
                                                "A"s,
                                                "0:0:12 A"},
                                           Case{"TabListEndsAtNul",
                                                "\x1b"
                                                "D\x08\x10\x00"
                                                "A"s,
                                                "0:0:12 A"},
                                           Case{"TruncatedAtTheEnd", "A\x1b", "0:0:12 A"},
                                           Case{"TruncatedImage",
                                                "A\x1bK\xff\xff"
                                                "BC",
                                                "0:0:12 A"},
                                           Case{"TruncatedExtended", "A\x1b(", "0:0:12 A"},
                                           Case{"TruncatedWide", "A\x1bW", "0:0:12 A"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EscpInterpreter, TheWidthIsTheRightmostEdge) {
    // The first line ends at 3 x 12 = 36 and the second, double width, at 2 x 24 = 48. The wider
    // one counts, not the last or the one with more characters.
    EXPECT_EQ(interpretEscp("ABC\r\n\x0e"
                            "AB\r\n")
                  .width,
              48);
    EXPECT_EQ(interpretEscp("\x0f"
                            "0123456789")
                  .width,
              70);
    // Line feeds alone print nothing, so there is no edge to measure.
    EXPECT_EQ(interpretEscp("\n\n").width, 0);
}

TEST(EscpInterpreter, ABoxLinesUpAcrossModes) {
    // A label in condensed bold, then a field in pica, on two lines of which
    // the second has its label shorter and padded: the fields start together
    // only if every character advances by the pitch in force before it.
    const std::string bytes = "\x0f\x1bG"
                              "Nazev:  \x12\x1bH"
                              "X\r\n"
                              "\x0f\x1bG"
                              "ICO:    \x12\x1bH"
                              "Y\r\n";
    EscpDocument doc = interpretEscp(bytes);
    ASSERT_EQ(doc.sheets.size(), 1u);
    const auto& runs = doc.sheets[0].runs;
    // Each of the two lines gives a label run and a field run, so the fields are runs 1 and 3.
    // This has to be an ASSERT, since the lines after it index into the list.
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[1].text, "X");
    EXPECT_EQ(runs[3].text, "Y");
    // Both labels are padded to eight characters, which at 7 units each puts the fields at x 56.
    // The change back to normal width comes after the padding and must not widen it.
    EXPECT_EQ(runs[1].x, 8 * kEscpCondensedWidth);
    EXPECT_EQ(runs[1].x, runs[3].x);
}

// A stream, a page length in lines, and the pages that paginate() should make of the interpreted
// document.
struct PageCase {
    const char* name;
    std::string bytes;
    long long linesPerPage;
    // Written like Case::printed, but with line numbers that start again from 0 on each page.
    const char* pages;
};

class Paginate : public ::testing::TestWithParam<PageCase> {};

TEST_P(Paginate, AFullPageFeedsOnToTheNext) {
    // Pagination works on the sheets already interpreted: a form feed has made its own sheet by
    // then, and here an overlong sheet is cut further.
    std::vector<EscpSheet> pages = paginate(interpretEscp(GetParam().bytes), GetParam().linesPerPage);
    std::string out;
    for (std::size_t i = 0; i < pages.size(); ++i)
        out += (i ? " / " : "") + describe(pages[i]);
    EXPECT_EQ(out, GetParam().pages);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Paginate,
    ::testing::Values(PageCase{"FitsOnOne", "A\nB\nC", 3, "0:0:12 A|1:0:12 B|2:0:12 C"},
                      PageCase{"FourthLineOnTheNextPage", "A\nB\nC\nD", 3, "0:0:12 A|1:0:12 B|2:0:12 C / 0:0:12 D"},
                      PageCase{"BlankPagesInBetweenStay", "A\n\n\n\n\n\n\nB", 3, "0:0:12 A /  / 1:0:12 B"},
                      PageCase{"TrailingFeedsMakeNoPage", "A\n\n\n\n\n\n\n", 3, "0:0:12 A"},
                      PageCase{"FormFeedThenLongSheet", "A\fB\nC\nD\nE", 2,
                               "0:0:12 A / 0:0:12 B|1:0:12 C / 0:0:12 D|1:0:12 E"},
                      PageCase{"EmptyStreamIsOneBlankPage", "", 66, ""},
                      PageCase{"ZeroLinesPerPageActsAsOne", "A\nB", 0, "0:0:12 A / 0:0:12 B"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EscpInterpreter, AMegabyteLineIsOneRun) {
    // 1048576 characters in one mode must stay one run, 12582912 units wide. Neither the text nor
    // the width may be cut on the way.
    std::string line(1 << 20, 'x');
    EscpDocument doc = interpretEscp(line + "\r\n");
    ASSERT_EQ(doc.sheets.size(), 1u);
    ASSERT_EQ(doc.sheets[0].runs.size(), 1u);
    EXPECT_EQ(doc.sheets[0].runs[0].text.size(), line.size());
    EXPECT_EQ(doc.width, 12LL * (1 << 20));
}

// Random streams, with escape and control codes made frequent, must neither
// crash nor hang the interpreter (the sanitizer build checks every access),
// and whatever it prints stays inside what it reports.
TEST(EscpInterpreter, RandomStreamsAreSafe) {
    // A fixed seed gives the same streams in every run, so a failing round can be repeated.
    std::mt19937 random(20261223);
    // The s suffix keeps the NUL and everything after it in the string.
    const std::string favourites = "\x1b\x0e\x0f\x12\x14\r\n\f\t\x00KW*(&.D!C^"s;
    for (int round = 0; round < 400; ++round) {
        // Lengths run from 0 to 3999, so the empty stream can come up too.
        std::string bytes(random() % 4000, '\0');
        for (char& c : bytes)
            c = (random() % 3 == 0) ? favourites[random() % favourites.size()] : static_cast<char>(random() % 256);
        EscpDocument doc = interpretEscp(bytes);
        // Even a stream that prints nothing must give at least one sheet.
        ASSERT_FALSE(doc.sheets.empty());
        for (const EscpSheet& sheet : doc.sheets)
            for (const EscpRun& run : sheet.runs) {
                // A change of mode with no text after it must not leave an empty run behind.
                ASSERT_FALSE(run.text.empty());
                ASSERT_LE(run.right(), doc.width);
                ASSERT_GE(run.x, 0);
                // The cast matters where char is signed: bytes from 0x80 up would be negative and
                // fail the comparison, although they are printable code page 437 characters.
                for (char c : run.text)
                    ASSERT_TRUE(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f);
            }
        // Page lengths from 1 to 70 lines. Each sheet must give at least one page, so the page
        // count cannot drop below the sheet count.
        std::vector<EscpSheet> pages = paginate(doc, 1 + random() % 70);
        ASSERT_GE(pages.size(), doc.sheets.size());
    }
}

}  // namespace

}  // namespace fakturace
