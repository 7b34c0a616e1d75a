#include "screen/Kit.h"

#include "support/ScriptedPlatform.h"

namespace fakturace {

namespace {

class KitTest : public ScriptedTest {};

TEST_F(KitTest, ClearWorkAreaFillsRows2To23AndLeavesTheRest) {
    screen().gotoXY(1, 1);
    screen().write("menu");
    screen().gotoXY(1, 24);
    screen().write("status");
    clearWorkArea();
    EXPECT_EQ(rowText(screen(), 1, 1, 4), "menu");
    EXPECT_EQ(rowText(screen(), 24, 1, 6), "status");
    EXPECT_EQ(charAt(screen(), 1, 25), ' ');
    for (int y = 2; y <= 23; ++y)
        for (int x = 1; x <= 80; ++x) {
            ASSERT_EQ(charAt(screen(), x, y), glyph::MediumShade) << x << "," << y;
            ASSERT_EQ(fgAt(screen(), x, y), color::DarkGrey);
            ASSERT_EQ(bgAt(screen(), x, y), color::Black);
        }
    EXPECT_EQ(screen().cursorX(), 1);
    EXPECT_EQ(screen().cursorY(), 24);
}

struct TitleCase {
    int left, right;
    const char* title;
    int leadingSpaceColumn;
};

class TitlePlacement : public KitTest, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(TitlePlacement, TitleIsCentredWithHalvesToEven) {
    const TitleCase& t = GetParam();
    drawTitledWindow({.left = t.left, .top = 10, .right = t.right, .bottom = 12}, t.title);
    std::string title = t.title;
    EXPECT_EQ(charAt(screen(), t.leadingSpaceColumn, 10), ' ');
    EXPECT_EQ(rowText(screen(), 10, t.leadingSpaceColumn + 1,
                      t.leadingSpaceColumn + static_cast<int>(title.size())),
              title);
    EXPECT_EQ(charAt(screen(), t.leadingSpaceColumn + static_cast<int>(title.size()) + 1, 10), ' ');
    EXPECT_EQ(charAt(screen(), t.leadingSpaceColumn - 1, 10), glyph::DoubleHorizontal);
}

INSTANTIATE_TEST_SUITE_P(Examples, TitlePlacement,
                         ::testing::Values(TitleCase{30, 49, "Ukoncit?", 35},        // 35.5 -> 36
                                           TitleCase{25, 55, "Chyba!", 36},          // 37
                                           TitleCase{10, 70, "Nazev polozky?", 32},  // 33
                                           TitleCase{31, 50, "Ukoncit?", 35}));      // 36.5 -> 36

TEST_F(KitTest, TitledWindowFrameAndColours) {
    drawTitledWindow({.left = 30, .top = 12, .right = 49, .bottom = 14}, "Ukoncit?");
    EXPECT_EQ(charAt(screen(), 30, 12), glyph::DoubleDownRight);
    EXPECT_EQ(charAt(screen(), 49, 12), glyph::DoubleDownLeft);
    EXPECT_EQ(charAt(screen(), 49, 14), glyph::DoubleUpLeft);
    EXPECT_EQ(charAt(screen(), 30, 14), glyph::DoubleUpRight);
    EXPECT_EQ(charAt(screen(), 30, 13), glyph::DoubleVertical);
    EXPECT_EQ(charAt(screen(), 31, 14), glyph::DoubleHorizontal);
    EXPECT_TRUE(boxHasColors(screen(), 30, 12, 49, 14, color::White, color::LightGrey));
}

// ---- the choice box ----

constexpr ChoiceBox kChoiceBox{.border = {.left = 29, .top = 9, .right = 52, .bottom = 15},
                               .borderColour = color::Green,
                               .frame = {.left = 30, .top = 10, .right = 51, .bottom = 14},
                               .textColumn = 31};

TEST_F(KitTest, ChoiceBoxShowsItsTitleAndLinesOnItsBorder) {
    keys().type("x");
    EXPECT_EQ(askChoice(kChoiceBox, "Co udelat?", {"ENTER - zavrit", "X - dale"}, {'x'}), 'x');
    // The border: cleared in its colour around the titled window.
    EXPECT_TRUE(boxHasColors(screen(), 29, 9, 52, 9, color::White, color::Green));
    EXPECT_EQ(bgAt(screen(), 52, 12), color::Green);
    EXPECT_EQ(charAt(screen(), 30, 10), glyph::DoubleDownRight);
    EXPECT_EQ(charAt(screen(), 51, 14), glyph::DoubleUpLeft);
    EXPECT_NE(rowText(screen(), 10, 30, 51).find(" Co udelat? "), std::string::npos);
    // The lines from the row below the title, black on light grey.
    EXPECT_EQ(rowText(screen(), 11, 31, 44), "ENTER - zavrit");
    EXPECT_EQ(rowText(screen(), 12, 31, 38), "X - dale");
    EXPECT_TRUE(boxHasColors(screen(), 31, 11, 44, 11, color::Black, color::LightGrey));
}

struct ChoiceCase {
    const char* name;
    ChoiceKeys reading;
    std::vector<unsigned char> typed;
    unsigned char answer;
    std::size_t left;  // codes still waiting afterwards
};

void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class ChoiceKeyReading : public KitTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(ChoiceKeyReading, OtherKeysAreReadAndDropped) {
    const ChoiceCase& c = GetParam();
    for (unsigned char k : c.typed)
        keys().press(k);
    EXPECT_EQ(askChoice(kChoiceBox, "Co udelat?", {"ENTER - zavrit"}, {key::Enter, key::Ins, key::Del}, c.reading),
              c.answer);
    EXPECT_EQ(keys().pending(), c.left);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChoiceKeyReading,
    ::testing::Values(
        ChoiceCase{"WholeTakesEnter", ChoiceKeys::Whole, {'a', key::Enter, 'b'}, key::Enter, 1},
        // Read whole, Ins is a 0 and no answer; the Enter after it is.
        ChoiceCase{
            "WholeDropsAnExtendedKey", ChoiceKeys::Whole, {key::Extended, key::Ins, key::Enter}, key::Enter, 0},
        // Code by code, the scan code of Ins answers, and so does "R".
        ChoiceCase{"CodesTakeTheScanCode", ChoiceKeys::Codes, {key::Extended, key::Ins, key::Enter}, key::Ins, 1},
        ChoiceCase{"CodesTakeTheLetterOfDel", ChoiceKeys::Codes, {'x', 'S'}, key::Del, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KitTest, ShowFileErrorReturnsWithoutAKeyAndSoundsTheErrorTone) {
    showFileError();
    EXPECT_EQ(rowText(screen(), 11, 26, 54), "Se souborem nelze pracovat!!!");
    EXPECT_EQ(fgAt(screen(), 26, 11), color::Red);
    ASSERT_EQ(sys.sound.tones.size(), 2u);
    EXPECT_EQ(sys.sound.tones[0], (Tone{220, 111}));
    EXPECT_EQ(sys.sound.tones[1], (Tone{0, 311}));
    EXPECT_EQ(sys.clock.pausedMs(), 111 + 200 + 999);
}

TEST_F(KitTest, AttentionSignalPlaysThreeTonesThenSilence) {
    attentionSignal();
    std::vector<Tone> expected{{555, 0}, {600, 330}, {777, 663}, {0, 885}};
    EXPECT_EQ(sys.sound.tones, expected);
}

TEST_F(KitTest, ReadLineEchoesAndEditsInAOneRowField) {
    setWindow(35, 11, 44, 11);
    clearBox({.left = 35, .top = 11, .right = 44, .bottom = 11}, color::White, color::Black);
    keys().type("abcx");
    keys().press(key::Backspace);
    keys().extended(key::Left);  // ignored
    keys().type("d");
    keys().enter();
    EXPECT_EQ(readLine(), "abcd");
    // Enter scrolls the one-row field, which is then blank.
    EXPECT_EQ(rowText(screen(), 11, 35, 44), std::string(10, ' '));
}

TEST_F(KitTest, ReadLineEscClearsAndLengthIsCapped) {
    clearBox({.left = 1, .top = 5, .right = 80, .bottom = 5}, color::White, color::Black);
    keys().type("junk");
    keys().esc();
    keys().type(std::string(130, 'x'));
    keys().enter();
    EXPECT_EQ(readLine(), std::string(126, 'x'));
}

TEST_F(KitTest, ReadLineWrapsAndScrollsInsideItsField) {
    clearBox({.left = 35, .top = 11, .right = 37, .bottom = 11}, color::White, color::Black);
    keys().type("abcde");
    // No Enter: the read runs dry, and the echo shows what the operator sees.
    EXPECT_THROW(readLine(), ScriptExhausted);
    EXPECT_EQ(rowText(screen(), 11, 35, 37), "de ");
    EXPECT_EQ(rowText(screen(), 10, 35, 37), "   ");  // nothing left the field
}

TEST_F(KitTest, WholeNumberReadTakesTheFirstWordAndSkipsBlankLines) {
    clearBox({.left = 1, .top = 5, .right = 80, .bottom = 5}, color::White, color::Black);
    keys().line("");
    keys().line("   ");
    keys().line("  42 and more");
    EXPECT_EQ(readWholeNumber(), 42);
    keys().line("4x");
    EXPECT_EQ(readWholeNumber(), std::nullopt);
}

struct ByteEdit {
    std::string typed;  // keys after the field is shown
    std::uint8_t before, after;
};

class ByteFieldEdit : public KitTest, public ::testing::WithParamInterface<ByteEdit> {};

TEST_P(ByteFieldEdit, StoresTheLowEightBits) {
    const ByteEdit& e = GetParam();
    setWindow(44, 13, 46, 13);
    keys().type(e.typed);
    std::uint8_t v = e.before;
    editByteField(v);
    EXPECT_EQ(v, e.after);
    EXPECT_EQ(keys().pending(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, ByteFieldEdit,
                         ::testing::Values(ByteEdit{"\r", 7, 7}, ByteEdit{"x1\r", 7, 7}, ByteEdit{" 12\r", 7, 12},
                                           ByteEdit{" 300\r", 7, 44}, ByteEdit{" 256\r", 7, 0},
                                           ByteEdit{" -1\r", 7, 255}, ByteEdit{" abc\r\r5\r", 7, 5}));

TEST_F(KitTest, ByteFieldShowsAFullWidthValueBeforeAndAfterEditing) {
    setWindow(45, 8, 47, 8);
    std::uint8_t v = 250;
    keys().press(key::Esc);  // ignored
    keys().type(" 251\r");
    // Before the decision the field is green with the old value.
    editByteField(v);
    EXPECT_EQ(v, 251);
    EXPECT_EQ(rowText(screen(), 8, 45, 47), "251");
    EXPECT_TRUE(boxHasColors(screen(), 45, 8, 47, 8, color::White, color::Blue));
    resetWindow();
    setWindow(45, 8, 47, 8);
    keys().enter();
    editByteField(v);
    EXPECT_EQ(rowText(screen(), 8, 45, 47), "251");
}

TEST_F(KitTest, TextFieldRefusesLongLinesAndAcceptsEmpty) {
    setWindow(42, 10, 77, 10);
    std::string t = "old";
    keys().type(" ");
    keys().line(std::string(34, 'a'));
    keys().line(std::string(33, 'b'));
    editTextField(t);
    EXPECT_EQ(t, std::string(33, 'b'));
    EXPECT_EQ(rowText(screen(), 10, 42, 74), std::string(33, 'b'));
    keys().type(" \r");
    editTextField(t);
    EXPECT_EQ(t, "");
}

TEST_F(KitTest, WholeKeysTakeTheScanCodeWithThem) {
    keys().extended(key::F7);  // scan code 65, the letter A
    keys().type("a");
    EXPECT_EQ(readWholeKey(), 0);
    EXPECT_EQ(readWholeKey(), 'a');
    discardWaitingKey();  // nothing waiting: returns without reading
    keys().extended(key::Up);
    keys().type("b");
    discardWaitingKey();
    EXPECT_EQ(readWholeKey(), 'b');
}

TEST_F(KitTest, ScriptThatRunsDryEndsTheRun) {
    EXPECT_THROW(readLine(), ScriptExhausted);
    EXPECT_THROW(
        {
            for (;;)
                keyboard().keyPressed();
        },
        ScriptExhausted);
    // An idle wait without a limit on an empty script ends the run at once;
    // waits with a limit end it like a long run of polls.
    EXPECT_THROW(keyboard().awaitKey(-1), ScriptExhausted);
    EXPECT_THROW(
        {
            for (;;)
                keyboard().awaitKey(40);
        },
        ScriptExhausted);
    keys().type("x");
    EXPECT_TRUE(keyboard().awaitKey(-1));
    EXPECT_TRUE(keyboard().awaitKey(40));
    EXPECT_EQ(readWholeKey(), 'x');
}

}  // namespace

}  // namespace fakturace
