#include "catalogue/ItemQuestions.h"

#include <filesystem>
#include <functional>

#include "catalogue/CatalogueFixture.h"
#include "screen/Kit.h"
#include "platform/Files.h"

namespace fakturace {

namespace {

class ItemQuestionsTest : public CatalogueDialogTest {};

// ---- the twelve windows ----------------------------------------------------

struct WindowCase {
    const char* label;
    std::function<void()> ask;
    Rect window;
    const char* title;
    Rect field;  // left 0: no field
    std::vector<ItemHint> hints;
};

class QuestionWindows : public ItemQuestionsTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(QuestionWindows, WindowTitleAndFieldOrHintsAsLaidOut) {
    const WindowCase& c = GetParam();
    clearWorkArea();
    runUntilKeysRunOut(c.ask);
    const Rect& w = c.window;
    EXPECT_EQ(charAt(screen(), w.left, w.top), glyph::DoubleDownRight);
    EXPECT_EQ(charAt(screen(), w.right, w.bottom), glyph::DoubleUpLeft);
    EXPECT_EQ(charAt(screen(), w.left - 1, w.top), glyph::MediumShade);
    EXPECT_EQ(charAt(screen(), w.right + 1, w.bottom), glyph::MediumShade);
    EXPECT_NE(rowText(screen(), w.top, w.left, w.right).find(std::string(" ") + c.title + " "), std::string::npos);
    if (c.field.left) {
        const Rect& f = c.field;
        EXPECT_TRUE(boxHasColors(screen(), f.left, f.top, f.right, f.bottom, color::White, color::Black));
        EXPECT_EQ(bgAt(screen(), f.left - 1, f.top), color::LightGrey);
        EXPECT_EQ(bgAt(screen(), f.right + 1, f.top), color::LightGrey);
    }
    for (const ItemHint& h : c.hints) {
        std::string text = h.text;
        int end = h.x + static_cast<int>(text.size()) - 1;
        EXPECT_EQ(rowText(screen(), h.y, h.x, end), text);
        EXPECT_TRUE(boxHasColors(screen(), h.x, h.y, end, h.y, color::Black, color::LightGrey)) << text;
    }
}

const Rect kNumberField{35, 11, 45, 11};

INSTANTIATE_TEST_SUITE_P(
    Catalogue, QuestionWindows,
    ::testing::Values(
        WindowCase{"FileName", [] { askFileName(); }, {30, 10, 50, 12}, "Jaky soubor?", {35, 11, 44, 11}, {}},
        WindowCase{"ItemName", [] { askItemName(); }, {10, 10, 70, 12}, "Nazev polozky?", {12, 11, 68, 11}, {}},
        WindowCase{"ProductOrService",
                   [] { askProductOrService(); },
                   {25, 10, 55, 12},
                   "Produkt nebo sluzba?",
                   {},
                   {{26, 11, "Produkt = 0, ostatni = sluzba"}}},
        WindowCase{"Licence",
                   [] { askLicence(); },
                   {24, 10, 57, 12},
                   "Freeware nebo komercni?",
                   {},
                   {{25, 11, "Freeware = 0, ostatni = komercni"}}},
        WindowCase{"CdCount", [] { askCdCount(); }, {30, 10, 50, 12}, "Pocet disku CD ?", kNumberField, {}},
        WindowCase{"Price", [] { askPrice(); }, {28, 10, 52, 12}, "Cena v Kc ?", kNumberField, {}},
        WindowCase{"MaterialPolicy",
                   [] { askMaterialPolicy(); },
                   {24, 10, 56, 12},
                   "Vzdy firemni material?",
                   {},
                   {{25, 11, "Ano = 0, ostatni = i zakaznicky"}}},
        WindowCase{"MaterialKind",
                   [] { askMaterialKind(); },
                   {20, 10, 60, 18},
                   "Jaky se pouziva cilovy material?",
                   {},
                   {{25, 11, "0 - vlastni"},
                    {25, 12, "1 - disketa"},
                    {25, 13, "2 - CD/DVD"},
                    {25, 14, "3 - audio kazeta"},
                    {25, 15, "4 - video kazeta"},
                    {25, 16, "5 - gramo deska"},
                    {25, 17, "jine = zadny"}}},
        WindowCase{"OwnMaterialName",
                   [] { askOwnMaterialName(); },
                   {20, 10, 60, 12},
                   "Nazev vlastniho materialu?",
                   {22, 11, 58, 11},
                   {}},
        WindowCase{"PriceBasis",
                   [] { askPriceBasis(); },
                   {24, 10, 56, 12},
                   "Cena je za:",
                   {},
                   {{25, 11, "0: Sluzbu, ostatni: za jednotku"}}},
        WindowCase{
            "UnitName", [] { askUnitName(); }, {25, 10, 55, 12}, "Nazev jednotky [kB,min]:", {30, 11, 50, 11}, {}},
        WindowCase{
            "UnitCount", [] { askUnitCount(); }, {25, 10, 55, 12}, "Pocet jednotek (10 min)?", kNumberField, {}}),
    [](const auto& info) { return std::string(info.param.label); });

// ---- answers -----------------------------------------------------------------

TEST_F(ItemQuestionsTest, TextAnswerIsTakenAsTypedAndTheScreenIsLeftClear) {
    keys().line("  Hra na  CD ");
    EXPECT_EQ(askItemName(), "  Hra na  CD ");
    EXPECT_TRUE(workAreaIsClear());
    EXPECT_TRUE(wholeScreenWindow());
    keys().enter();
    EXPECT_EQ(askUnitName(), "");
}

TEST_F(ItemQuestionsTest, ChoicesTellZeroFromAnyOtherKey) {
    keys().type("0");
    EXPECT_EQ(askLicence(), "FREEWARE");
    EXPECT_TRUE(workAreaIsClear());
    EXPECT_TRUE(wholeScreenWindow());
    keys().type("1");
    EXPECT_EQ(askLicence(), "KOMERCNI");
    keys().type("0");
    EXPECT_TRUE(askProductOrService());
    keys().type("o");
    EXPECT_FALSE(askProductOrService());
    keys().type("0");
    EXPECT_EQ(askMaterialPolicy(), "FIREMNI MATERIAL");
    keys().esc();
    EXPECT_EQ(askMaterialPolicy(), "MOZNOST ZAKAZNIKOVA MATERIALU");
    keys().type("0");
    EXPECT_EQ(askPriceBasis(), "CENA ZA CELOU SLUZBU");
    keys().enter();
    EXPECT_EQ(askPriceBasis(), "CENA ZA JEDNOTKU");
}

TEST_F(ItemQuestionsTest, AnExtendedKeyAnswersOneQuestionOnly) {
    // Its scan code 82 is not left behind to answer the next question.
    keys().extended(key::Ins);
    keys().type("0");
    EXPECT_EQ(askLicence(), "KOMERCNI");
    EXPECT_EQ(askLicence(), "FREEWARE");
}

struct MaterialCase {
    const char* label;
    std::function<void(ScriptedKeyboard&)> press;
    const char* material;
};

class MaterialKeys : public ItemQuestionsTest, public ::testing::WithParamInterface<MaterialCase> {};

TEST_P(MaterialKeys, KeyGivesMaterialText) {
    GetParam().press(keys());
    EXPECT_EQ(askMaterialKind(), GetParam().material);
    EXPECT_EQ(keys().pending(), 0u);
    EXPECT_TRUE(workAreaIsClear());
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue, MaterialKeys,
    ::testing::Values(MaterialCase{"Own", [](auto& k) { k.type("0"); }, "VLASTNI MATERIAL"},
                      MaterialCase{"Diskette", [](auto& k) { k.type("1"); }, "DISKETA"},
                      MaterialCase{"Cd", [](auto& k) { k.type("2"); }, "CD/DVD DISK"},
                      MaterialCase{"Audio", [](auto& k) { k.type("3"); }, "AUDIO KAZETA"},
                      MaterialCase{"Video", [](auto& k) { k.type("4"); }, "VIDEO KAZETA"},
                      MaterialCase{"Record", [](auto& k) { k.type("5"); }, "GRAMOFONOVA DESKA"},
                      MaterialCase{"Seven", [](auto& k) { k.type("7"); }, "ZADNY MATERIAL"},
                      MaterialCase{"Esc", [](auto& k) { k.esc(); }, "ZADNY MATERIAL"},
                      MaterialCase{"Arrow", [](auto& k) { k.extended(key::Up); }, "ZADNY MATERIAL"}),
    [](const auto& info) { return std::string(info.param.label); });

struct NumberCase {
    const char* typed;
    int maximum;
    int stored;
};

class NumberAnswers : public ItemQuestionsTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(NumberAnswers, ClampedThenRoundedHalfToEven) {
    keys().line(GetParam().typed);
    int n = GetParam().maximum == 255 ? askCdCount() : askPrice();
    EXPECT_EQ(n, GetParam().stored) << GetParam().typed;
    EXPECT_TRUE(workAreaIsClear());
    EXPECT_TRUE(wholeScreenWindow());
}

INSTANTIATE_TEST_SUITE_P(Catalogue, NumberAnswers,
                         ::testing::Values(NumberCase{"0", 255, 1}, NumberCase{"-7", 255, 1},
                                           NumberCase{"0.4", 255, 1}, NumberCase{"0.5", 255, 1},
                                           NumberCase{"2.5", 255, 2}, NumberCase{"3.5", 255, 4},
                                           NumberCase{"1.5", 255, 2}, NumberCase{"254.5", 255, 254},
                                           NumberCase{"300", 255, 255}, NumberCase{"255.4", 255, 255},
                                           NumberCase{"1e2", 255, 100}, NumberCase{"  12 kusu", 255, 12},
                                           NumberCase{"65536", 65535, 65535}, NumberCase{"1e300", 65535, 65535},
                                           NumberCase{"0", 65535, 1}, NumberCase{"499", 65535, 499},
                                           NumberCase{"65534.5", 65535, 65534}));

TEST_F(ItemQuestionsTest, NumberIsReadAgainUntilValidWithoutAMessage) {
    keys().line("abc");
    keys().line("");
    keys().line("12x");
    keys().line("7");
    EXPECT_EQ(askUnitCount(), 7);
    EXPECT_EQ(keys().pending(), 0u);
}

TEST_F(ItemQuestionsTest, InvalidNumberClearsTheFieldAndWaits) {
    keys().type("abc");
    runUntilKeysRunOut([] { askPrice(); });
    EXPECT_EQ(rowText(screen(), 11, 35, 37), "abc");
    keys().line("");  // finish that line; the next read is the second try
    keys().clear();
    keys().line("abc");
    runUntilKeysRunOut([] { askPrice(); });
    EXPECT_EQ(rowText(screen(), 11, 35, 45), std::string(11, ' '));
    EXPECT_TRUE(boxHasColors(screen(), 35, 11, 45, 11, color::White, color::Black));
    EXPECT_EQ(rowText(screen(), 12, 29, 51), std::string(23, static_cast<char>(glyph::DoubleHorizontal)));
}

// ---- file name, list of files, overwrite warning -----------------------------

TEST_F(ItemQuestionsTest, FileNameIsReturnedAsTyped) {
    keys().line("hra");
    EXPECT_EQ(askFileName(), "hra");
    EXPECT_TRUE(workAreaIsClear());
    keys().enter();
    EXPECT_EQ(askFileName(), "");
}

TEST_F(ItemQuestionsTest, StarDotStarListsTheFilesAndAsksAgain) {
    put("hra.txt", "");
    put("b.dat", "");
    makeDirectory("NABIDKA/podadresar");
    put(".skryty", "");
    keys().line("*.*");
    runUntilKeysRunOut([] { askFileName(); });
    EXPECT_NE(rowText(screen(), 5, 5, 75).find(" Vypis jiz vytvorenych souboru: "), std::string::npos);
    EXPECT_EQ(charAt(screen(), 5, 5), glyph::DoubleDownRight);
    EXPECT_EQ(charAt(screen(), 75, 20), glyph::DoubleUpLeft);
    // Byte-wise order, plain files only, inside the window from its first slot.
    EXPECT_EQ(rowText(screen(), 6, 6, 12), "b.dat  ");
    EXPECT_EQ(rowText(screen(), 7, 6, 13), "hra.txt ");
    EXPECT_EQ(rowText(screen(), 8, 6, 20), std::string(15, ' '));
    EXPECT_TRUE(boxHasColors(screen(), 6, 6, 10, 6, color::Black, color::LightGrey));
    EXPECT_EQ(rowText(screen(), 19, 21, 57), "  Stisknete cokoliv pro ukonceni...  ");
    EXPECT_TRUE(boxHasColors(screen(), 21, 19, 57, 19, color::Red, color::LightGrey));

    // A key closes the list and the question comes back.
    keys().line("*.*");
    keys().type("x");
    runUntilKeysRunOut([] { askFileName(); });
    EXPECT_EQ(rowText(screen(), 10, 33, 46), " Jaky soubor? ");
    EXPECT_EQ(rowText(screen(), 5, 5, 75), std::string(71, static_cast<char>(glyph::MediumShade)));
    keys().line("*.*");
    keys().type("x");
    keys().line("hra");
    EXPECT_EQ(askFileName(), "hra");
}

TEST_F(ItemQuestionsTest, EmptyCatalogueStillShowsTheClosingMessage) {
    runUntilKeysRunOut([] { showItemFiles(); });
    EXPECT_EQ(rowText(screen(), 19, 21, 57), "  Stisknete cokoliv pro ukonceni...  ");
    EXPECT_EQ(rowText(screen(), 6, 6, 74), std::string(69, ' '));
    keys().extended(key::F5);
    showItemFiles();
    EXPECT_EQ(keys().pending(), 0u);
    EXPECT_TRUE(workAreaIsClear());
    EXPECT_TRUE(wholeScreenWindow());
}

std::string numbered(int i) {
    std::string n = std::to_string(i);
    return std::string(3 - n.size(), '0') + n + ".txt";
}

TEST_F(ItemQuestionsTest, SixtyFourNamesAPageInFiveColumns) {
    for (int i = 0; i < 65; ++i)
        put(numbered(i), "");
    runUntilKeysRunOut([] { showItemFiles(); });
    const int columns[] = {6, 20, 34, 48, 62};
    for (int i = 0; i < 64; ++i) {
        int x = columns[i / 13], y = 6 + i % 13;
        ASSERT_EQ(rowText(screen(), y, x, x + 6), numbered(i)) << i;
    }
    EXPECT_EQ(rowText(screen(), 18, 62, 68), "       ");  // the fifth column stops at row 12
    EXPECT_EQ(rowText(screen(), 19, 21, 57), "Stisknete cokoliv pro pokracovani ...");
    EXPECT_EQ(fgAt(screen(), 21, 19), color::Red);

    // A key turns the page; the second page holds the one name left.
    keys().type(" ");
    runUntilKeysRunOut([] { showItemFiles(); });
    EXPECT_EQ(rowText(screen(), 6, 6, 12), "064.txt");
    EXPECT_EQ(rowText(screen(), 7, 6, 12), "       ");
    EXPECT_EQ(rowText(screen(), 6, 20, 26), "       ");
    EXPECT_EQ(rowText(screen(), 19, 21, 57), "  Stisknete cokoliv pro ukonceni...  ");
}

TEST_F(ItemQuestionsTest, ExactlySixtyFourNamesEndOnAnEmptyPage) {
    for (int i = 0; i < 64; ++i)
        put(numbered(i), "");
    keys().type(" ");
    runUntilKeysRunOut([] { showItemFiles(); });
    EXPECT_EQ(rowText(screen(), 19, 21, 57), "  Stisknete cokoliv pro ukonceni...  ");
    for (int y = 6; y <= 18; ++y)
        ASSERT_EQ(rowText(screen(), y, 6, 74), std::string(69, ' ')) << y;
}

TEST_F(ItemQuestionsTest, LongNamesStayInTheirSlotWhereTheNextColumnIsWritten) {
    put("a-very-long-item-file-name.txt", "");
    put("b.txt", "");
    for (int i = 0; i < 12; ++i)
        put("z" + numbered(i), "");  // the 14th name starts the second column on row 1
    runUntilKeysRunOut([] { showItemFiles(); });
    EXPECT_EQ(rowText(screen(), 6, 6, 19), "a-very-long-i ");
    EXPECT_EQ(rowText(screen(), 7, 6, 10), "b.txt");
    EXPECT_EQ(rowText(screen(), 6, 20, 27), "z011.txt");
}

// A name is cut only where the next column of its row is written; where
// nothing comes beside it, it is written whole (up to the window's edge).
TEST_F(ItemQuestionsTest, NamesWithNothingBesideThemAreWrittenWhole) {
    const std::string longName = "velmi_dlouhe_jmeno_souboru_";
    struct Case {
        int before, after;  // short names sorted before and after the three long ones
        int cut;            // how many of the long names have a neighbour
    };
    const Case cases[] = {
        {0, 0, 0},    // alone in the first column
        {0, 10, 0},   // the first column full, nothing in the second
        {0, 11, 1},   // the second column starts beside the first long name
        {10, 13, 3},  // rows 11..13 of the first column, all with neighbours
        {11, 13, 3},  // the third long name heads the second column, beside the 27th name
        {49, 12, 2},  // rows 11..13 of the fourth column: the fifth column has no row 13
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << " before, " << c.after << " after");
        std::filesystem::remove_all("NABIDKA");
        std::filesystem::create_directory("NABIDKA");
        screen().resetWindow();
        screen().clearWindow();  // nothing left of the previous case's list
        for (int i = 0; i < c.before; ++i)
            put(numbered(i), "");
        for (int i = 0; i < c.after; ++i)
            put("z" + numbered(i), "");
        for (int i = 1; i <= 3; ++i)
            put(longName + std::to_string(i) + ".txt", "");
        runUntilKeysRunOut([] { showItemFiles(); });
        const int total = c.before + c.after + 3;
        int cut = 0;
        for (int i = 0; i < 3; ++i) {
            int slot = c.before + i;
            int x = 6 + 14 * (slot / 13), y = 6 + slot % 13;
            std::string whole = longName + std::to_string(i + 1) + ".txt";
            if (slot + 13 < total) {
                ++cut;
                EXPECT_EQ(rowText(screen(), y, x, x + 13), whole.substr(0, 13) + " ") << "slot " << slot;
            } else {
                std::string visible =
                    whole.substr(0,
                                 static_cast<std::size_t>(std::min<int>(75 - x, static_cast<int>(whole.size()))));
                EXPECT_EQ(rowText(screen(), y, x, x + static_cast<int>(visible.size()) - 1), visible)
                    << "slot " << slot;
            }
        }
        EXPECT_EQ(cut, c.cut);
        keys().clear();
    }
}

TEST_F(ItemQuestionsTest, OverwriteWarningWindowToneAndKey) {
    clearWorkArea();
    keys().type("n");
    std::int64_t start = sys.clock.elapsedMs();
    EXPECT_EQ(confirmOverwrite(), 'n');
    EXPECT_EQ(charAt(screen(), 25, 10), glyph::DoubleDownRight);
    EXPECT_EQ(charAt(screen(), 55, 14), glyph::DoubleUpLeft);
    EXPECT_EQ(rowText(screen(), 10, 36, 43), " Chyba! ");
    EXPECT_EQ(rowText(screen(), 11, 26, 54), "Soubor jiz existuje: prepsat?");
    EXPECT_TRUE(boxHasColors(screen(), 26, 11, 54, 11, color::Red, color::LightGrey));
    EXPECT_EQ(rowText(screen(), 12, 33, 39), "0 - ANO");
    EXPECT_EQ(rowText(screen(), 13, 33, 41), "jina - NE");
    EXPECT_TRUE(boxHasColors(screen(), 33, 13, 41, 13, color::Black, color::LightGrey));
    EXPECT_EQ(sys.sound.tones, (std::vector<Tone>{{220, start}, {0, start + 110}}));
    keys().type("0");
    EXPECT_EQ(confirmOverwrite(), '0');
}

}  // namespace

}  // namespace fakturace
