#include "printer/Printer.h"

#include <functional>

#include "platform/SystemPrinter.h"
#include "screen/Kit.h"
#include "support/ScriptedPlatform.h"

namespace fakturace {

namespace {

class PrinterTest : public ScriptedTest {
protected:
    const std::string& printed() { return sys.printer.bytes; }
};

struct PrimitiveCase {
    const char* name;
    std::function<void()> call;
    std::string bytes;
};

class PrimitiveBytes : public PrinterTest, public ::testing::WithParamInterface<PrimitiveCase> {};

TEST_P(PrimitiveBytes, SendsExactlyItsBytes) {
    GetParam().call();
    EXPECT_EQ(printed(), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PrimitiveBytes,
    ::testing::Values(PrimitiveCase{"LineFeed", printLineFeed, "\n"}, PrimitiveCase{"Bell", printBell, "\a"},
                      PrimitiveCase{"WideOn", printWideOn, "\x0e"}, PrimitiveCase{"WideOff", printWideOff, "\x14"},
                      PrimitiveCase{"DoubleStrikeOn", printDoubleStrikeOn, "\x1b\x47"},
                      PrimitiveCase{"DoubleStrikeOff", printDoubleStrikeOff, "\x1b\x48"},
                      PrimitiveCase{"CondensedOn", printCondensedOn, "\x0f"},
                      PrimitiveCase{"CondensedOff", printCondensedOff, "\x12"},
                      PrimitiveCase{"EmptyLine", [] { printLine(""); }, "\r\n"},
                      PrimitiveCase{"Line", [] { printLine("Celkem: 120,- Kc"); }, "Celkem: 120,- Kc\r\n"},
                      PrimitiveCase{"EmptyText", [] { printText(""); }, ""},
                      PrimitiveCase{"Text", [] { printText("| Dodavatel: "); }, "| Dodavatel: "},
                      PrimitiveCase{"RepeatZero", [] { printRepeat(0, '*'); }, ""},
                      PrimitiveCase{"RepeatNegative", [] { printRepeat(-3, '*'); }, ""},
                      PrimitiveCase{"RepeatOne", [] { printRepeat(1, '-'); }, "-"},
                      PrimitiveCase{"Repeat80", [] { printRepeat(80, '*'); }, std::string(80, '*')},
                      PrimitiveCase{"Repeat255", [] { printRepeat(255, ' '); }, std::string(255, ' ')}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrinterTest, DoubleStrikeHeadingIsFramedByItsCodes) {
    printDoubleStrikeOn();
    printLine("ROCNI VYKAZ");
    printDoubleStrikeOff();
    EXPECT_EQ(printed(), "\x1bGROCNI VYKAZ\r\n\x1bH");
}

TEST_F(PrinterTest, TextsGoOutByteForByteWithoutTranslation) {
    // Every byte value a code page 437 text can hold, control bytes and NUL included.
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    printText(all.substr(0, 128));
    printLine(all.substr(128));
    EXPECT_EQ(printed(), all + "\r\n");
}

TEST_F(PrinterTest, TextLongerThan255CharactersIsSentWhole) {
    std::string text(300, 'x');
    text.back() = 'y';
    printLine(text);
    EXPECT_EQ(printed(), text + "\r\n");
}

TEST_F(PrinterTest, PrimitivesNeitherTouchTheScreenNorStartJobs) {
    clearWorkArea();
    printLine("abc");
    printRepeat(5, '=');
    EXPECT_EQ(charAt(screen(), 1, 2), glyph::MediumShade);
    EXPECT_EQ(sys.printer.jobsBegun, 0);
    EXPECT_EQ(sys.printer.jobsEnded, 0);
}

// --- the preparation prompt ---

void expectPreparationWindow(const Console& c) {
    EXPECT_EQ(charAt(c, 23, 11), glyph::DoubleDownRight);
    EXPECT_EQ(charAt(c, 56, 15), glyph::DoubleUpLeft);
    EXPECT_NE(rowText(c, 11, 23, 56).find(" Priprava tisku "), std::string::npos);
    EXPECT_EQ(rowText(c, 12, 26, 53), "Zapnete a pripravte tiskarnu");
    EXPECT_EQ(rowText(c, 13, 24, 55), "(lepsi je tisknout mimo Windows)");
    EXPECT_EQ(rowText(c, 14, 27, 51), "Stisknete lib.klavesu ...");
    EXPECT_TRUE(boxHasColors(c, 26, 12, 53, 12, color::Black, color::LightGrey));
    EXPECT_TRUE(boxHasColors(c, 24, 13, 55, 13, color::Black, color::LightGrey));
    EXPECT_TRUE(boxHasColors(c, 27, 14, 51, 14, color::Black, color::LightGrey));
}

TEST_F(PrinterTest, PreparationPromptWaitsWithItsTextsBeforeTheJobBegins) {
    EXPECT_THROW(preparePrinter(), ScriptExhausted);
    expectPreparationWindow(screen());
    EXPECT_EQ(sys.printer.jobsBegun, 0);
}

TEST_F(PrinterTest, OneKeyTypedAheadIsDroppedAndThePromptWaitsForAFreshOne) {
    keys().type("x");
    EXPECT_THROW(preparePrinter(), ScriptExhausted);
    EXPECT_EQ(keys().pending(), 0u);
    expectPreparationWindow(screen());
    EXPECT_EQ(sys.printer.jobsBegun, 0);
}

TEST_F(PrinterTest, WithTwoKeysTypedAheadTheSecondAnswersThePrompt) {
    keys().type("xy");
    preparePrinter();
    EXPECT_EQ(keys().pending(), 0u);
    EXPECT_EQ(sys.printer.jobsBegun, 1);
    EXPECT_EQ(sys.printer.jobsEnded, 0);
    EXPECT_TRUE(printed().empty());
    // The work area is cleared where the prompt was.
    for (int y = 11; y <= 15; ++y)
        for (int x = 23; x <= 56; ++x)
            ASSERT_EQ(charAt(screen(), x, y), glyph::MediumShade) << x << "," << y;
    EXPECT_TRUE(boxHasColors(screen(), 1, 2, 80, 23, color::DarkGrey, color::Black));
}

TEST_F(PrinterTest, ATypedAheadZeroDoesNotStopThePrintoutItIsDroppedFirst) {
    keys().type("0");
    keys().enter();
    preparePrinter();
    EXPECT_FALSE(printingAbortRequested());
}

// --- the printing box ---

void expectPrintingBox(const Console& c) {
    EXPECT_EQ(charAt(c, 28, 10), glyph::DoubleDownRight);
    EXPECT_EQ(charAt(c, 51, 13), glyph::DoubleUpLeft);
    EXPECT_NE(rowText(c, 10, 28, 51).find(" Tisk "), std::string::npos);
    EXPECT_EQ(rowText(c, 11, 33, 48), "Probiha tisk ...");
    EXPECT_EQ(rowText(c, 12, 29, 50), "Pro ukonceni tisku - 0");
    EXPECT_TRUE(boxHasColors(c, 33, 11, 48, 11, color::Black, color::LightGrey));
    EXPECT_TRUE(boxHasColors(c, 29, 12, 50, 12, color::Black, color::LightGrey));
}

struct AbortCase {
    const char* name;
    std::string typed;
    bool answer;
};

class AbortCheck : public PrinterTest, public ::testing::WithParamInterface<AbortCase> {};

TEST_P(AbortCheck, ReadsOneWaitingKeyAndDrawsTheBox) {
    keys().type(GetParam().typed);
    std::size_t before = keys().pending();
    EXPECT_EQ(printingAbortRequested(), GetParam().answer);
    EXPECT_EQ(keys().pending(), before == 0 ? 0 : before - 1);
    expectPrintingBox(screen());
}

INSTANTIATE_TEST_SUITE_P(Keys, AbortCheck,
                         ::testing::Values(AbortCase{"NoKey", "", false}, AbortCase{"Zero", "0", true},
                                           AbortCase{"OtherKey", "x", false}, AbortCase{"Esc", "\x1b", false},
                                           AbortCase{"OtherKeyBeforeZero", "x0", false},
                                           AbortCase{"ExtendedKeyFirstCode", std::string(1, '\0') + "0", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrinterTest, AnotherKeyIsUsedUpAndTheNextCheckSeesTheZero) {
    keys().type("a0");
    EXPECT_FALSE(printingAbortRequested());
    EXPECT_TRUE(printingAbortRequested());
    EXPECT_FALSE(printingAbortRequested());
}

TEST_F(PrinterTest, TheBoxIsRedrawnOnEveryCheckAlsoOnTheStoppingOne) {
    EXPECT_FALSE(printingAbortRequested());
    clearWorkArea();
    keys().type("0");
    EXPECT_TRUE(printingAbortRequested());
    expectPrintingBox(screen());
}

TEST_F(PrinterTest, EndPrintoutEndsTheJob) {
    keys().type("xy");
    preparePrinter();
    printLine("x");
    endPrintout();
    EXPECT_EQ(sys.printer.jobsBegun, 1);
    EXPECT_EQ(sys.printer.jobsEnded, 1);
}

// A printout in the shape every caller uses: a check before each piece, a
// stop sends nothing more (not even the codes that would end a print mode).
std::string runPrintout(ScriptedPlatform& sys, int stopBeforePiece) {
    preparePrinter();
    const std::function<void()> pieces[] = {
        [] {
            printWideOn();
            printLine("FAKTURA");
        },
        [] {
            printWideOff();
            printCondensedOn();
        },
        [] {
            printRepeat(3, '-');
            printLineFeed();
        },
        [] {
            printCondensedOff();
            printBell();
        },
    };
    int piece = 0;
    for (const auto& send : pieces) {
        if (piece++ == stopBeforePiece)
            sys.keys.type("0");
        if (printingAbortRequested())
            break;
        send();
    }
    endPrintout();
    return sys.printer.bytes;
}

TEST_F(PrinterTest, AStoppedPrintoutSendsNothingMore) {
    keys().type("xy");
    EXPECT_EQ(runPrintout(sys, 2), "\x0e"
                                   "FAKTURA\r\n\x14\x0f");
    EXPECT_EQ(sys.printer.jobsEnded, 1);
}

TEST_F(PrinterTest, OtherKeysDuringPrintingChangeNothing) {
    keys().type("xy");
    keys().type("ab");  // used up by the first two checks
    EXPECT_EQ(runPrintout(sys, -1), "\x0e"
                                    "FAKTURA\r\n\x14\x0f---\n\x12\a");
}

// The one player of every printout: each kind of piece gives its bytes, and
// a 0 waiting at a check stops it there, sending nothing after.
struct PlayCase {
    int stopAtCheck;  // 0: never stopped
    std::string bytes;
};

class PlayDocument : public PrinterTest, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(PlayDocument, SendsThePiecesUpToTheStoppingCheck) {
    DocumentWriter w;
    w.wideOn();
    w.line("FAKTURA");
    w.check();
    w.wideOff();
    w.condensedOn();
    w.check();
    w.repeat(3, '-');
    w.repeat(0, '*');
    w.lineFeed();
    w.check();
    w.condensedOff();
    w.bell();
    w.doubleStrikeOn();
    w.text("x");
    w.doubleStrikeOff();
    const PlayCase& c = GetParam();
    if (c.stopAtCheck > 0) {
        keys().type(std::string(static_cast<std::size_t>(c.stopAtCheck - 1), '1'));
        keys().type("0");
    }
    EXPECT_EQ(playDocument(w.document()), c.stopAtCheck == 0);
    EXPECT_EQ(printed(), c.bytes);
    EXPECT_EQ(keys().pending(), 0u);
    EXPECT_EQ(sys.printer.jobsBegun, 0);  // the job is the caller's
    EXPECT_EQ(sys.printer.jobsEnded, 0);
}

INSTANTIATE_TEST_SUITE_P(Stops, PlayDocument,
                         ::testing::Values(PlayCase{0, "\x0e"
                                                       "FAKTURA\r\n\x14\x0f---\n\x12\a\x1bGx\x1bH"},
                                           PlayCase{1, "\x0e"
                                                       "FAKTURA\r\n"},
                                           PlayCase{2, "\x0e"
                                                       "FAKTURA\r\n\x14\x0f"},
                                           PlayCase{3, "\x0e"
                                                       "FAKTURA\r\n\x14\x0f---\n"}));

// The primitives against the real port with no printer anywhere: the printout
// runs to its end and lands in the file LPT1 of the start directory.
TEST_F(PrinterTest, WithoutAPrinterThePrintoutIsKeptInTheFileLpt1) {
    SystemPrinterOptions options;
    options.toolDirectories = {dir.path() + "/no-tools"};
    SystemPrinter port(options);
    Platform withPort = platform();
    withPort.printer = &port;
    installPlatform(withPort);

    keys().type("xy");
    preparePrinter();
    ASSERT_FALSE(printingAbortRequested());
    printDoubleStrikeOn();
    printLine("CENIK");
    printDoubleStrikeOff();
    EXPECT_FALSE(pathExists(dir.path() + "/LPT1"));  // collected until the printout ends
    endPrintout();
    EXPECT_EQ(readFileBytes(dir.path() + "/LPT1"), "\x1bGCENIK\r\n\x1bH");

    installPlatform({&sys.console, &sys.keys, &sys.clock, &sys.sound, &sys.printer, nullptr});
}

}  // namespace

}  // namespace fakturace
