#include "catalogue/EditItem.h"

#include <functional>

#include "catalogue/CatalogueFixture.h"
#include "platform/RuntimeError.h"
#include "support/FileFaults.h"
#include "platform/Files.h"

namespace fakturace {

namespace {

class EditItemTest : public CatalogueDialogTest {
protected:
    bool showsFileError() { return rowText(screen(), 11, 26, 54) == "Se souborem nelze pracovat!!!"; }
    // The title row of the question window open at the moment.
    std::string questionTitleRow() { return rowText(screen(), 10, 1, 80); }
    bool asking(const std::string& title) {
        return questionTitleRow().find(" " + title + " ") != std::string::npos;
    }
    std::string field(int row) { return rowText(screen(), row, 12, 68); }
    static std::string padded(std::string s) {
        s.resize(57, ' ');
        return s;
    }
};

const std::string kOldProduct = crlf({"Hra", "PRODUKT", "FREEWARE", "1", "100"});

// ---- a product -----------------------------------------------------------------

TEST_F(EditItemTest, ProductIsAskedNameLicenceCdsAndPriceUnderItsOldValues) {
    put("hra.txt", kOldProduct);
    // Each step: the keys that answer the questions before it, and the
    // question that must then be open above the previous-values window.
    struct Step {
        std::function<void(ScriptedKeyboard&)> before;
        const char* title;
    };
    const std::vector<Step> steps = {
        {[](auto&) {}, "Nazev polozky?"},
        {[](auto& k) { k.line("Hra 2"); }, "Freeware nebo komercni?"},
        {[](auto& k) { k.line("Hra 2"), k.type("1"); }, "Pocet disku CD ?"},
        {[](auto& k) { k.line("Hra 2"), k.type("1"), k.line("3"); }, "Cena v Kc ?"},
    };
    for (const Step& s : steps) {
        keys().line("hra");
        s.before(keys());
        runUntilKeysRunOut([] { editCatalogueItem(); });
        EXPECT_TRUE(asking(s.title)) << s.title << "\n" << screenDump(screen());
        EXPECT_EQ(rowText(screen(), 15, 31, 48), " Puvodni produkt: ") << s.title;
        EXPECT_EQ(charAt(screen(), 10, 15), glyph::DoubleDownRight);
        EXPECT_EQ(charAt(screen(), 70, 20), glyph::DoubleUpLeft);
        EXPECT_EQ(field(16), padded("Hra")) << s.title;
        EXPECT_EQ(field(17), padded("FREEWARE"));
        EXPECT_EQ(field(18), padded("1 CD"));
        EXPECT_EQ(field(19), padded("100,- Kc"));
        EXPECT_TRUE(boxHasColors(screen(), 12, 16, 68, 19, color::White, color::Black));
        EXPECT_EQ(item("hra.txt"), kOldProduct) << "an unfinished edit leaves the old item";
    }
    keys().line("hra");
    keys().line("Hra 2");
    keys().type("1");
    keys().line("3");
    keys().line("250");
    editCatalogueItem();
    EXPECT_EQ(keys().pending(), 0u);
    EXPECT_EQ(item("hra.txt"), crlf({"Hra 2", "PRODUKT", "KOMERCNI", "3", "250"}));
    EXPECT_TRUE(wholeScreenWindow());
}

TEST_F(EditItemTest, KindWordInAnyCaseIsEditedAsAProductAndWrittenBackInCapitals) {
    put("HRA.TXT", crlf({"Hra", "Produkt", "KOMERCNI", "2", "300"}));
    keys().line("hra");
    runUntilKeysRunOut([] { editCatalogueItem(); });
    EXPECT_EQ(field(17), padded("KOMERCNI"));
    EXPECT_EQ(field(18), padded("2 CD"));
    keys().line("hra");
    keys().line("Hra");
    keys().type("0");
    keys().line("2");
    keys().line("300");
    editCatalogueItem();
    EXPECT_EQ(itemFiles(), std::vector<std::string>{"HRA.TXT"});
    EXPECT_EQ(item("HRA.TXT"), crlf({"Hra", "PRODUKT", "FREEWARE", "2", "300"}));
}

// ---- a service -----------------------------------------------------------------

const std::string kOldService = crlf({"Vypaleni", "SLUZBA", "MOZNOST ZAKAZNIKOVA MATERIALU", "VLASTNI MATERIAL",
                                      "Zlate CD", "40", "CENA ZA JEDNOTKU", "min", "10", "50"});

TEST_F(EditItemTest, ServiceWindowShowsTheOldItemAndDroppedOwnMaterialLeavesTheFile) {
    put("vyp.txt", kOldService);
    auto checkPrevious = [&](const char* at) {
        EXPECT_EQ(rowText(screen(), 15, 31, 47), " Puvodni sluzba: ") << at;
        EXPECT_EQ(charAt(screen(), 70, 21), glyph::DoubleUpLeft) << at;
        EXPECT_EQ(field(16), padded("Vypaleni")) << at;
        EXPECT_EQ(field(17), padded("MOZNOST ZAKAZNIKOVA MATERIALU")) << at;
        EXPECT_EQ(field(18), padded("VLASTNI MATERIAL (Zlate CD: 40,- Kc)")) << at;
        EXPECT_EQ(field(19), padded("CENA ZA JEDNOTKU: 10 min")) << at;
        EXPECT_EQ(field(20), padded("50,- Kc")) << at;
    };
    keys().line("vyp");
    keys().line("Kopie");
    keys().type("0");
    keys().type("1");  // diskette now
    runUntilKeysRunOut([] { editCatalogueItem(); });
    EXPECT_TRUE(asking("Cena je za:"));
    checkPrevious("price basis");

    keys().line("vyp");
    keys().line("Kopie");
    keys().type("0");
    keys().type("1");
    keys().type("0");  // whole service now
    runUntilKeysRunOut([] { editCatalogueItem(); });
    EXPECT_TRUE(asking("Cena v Kc ?"));
    checkPrevious("price");

    keys().line("vyp");
    keys().line("Kopie");
    keys().type("0");
    keys().type("1");
    keys().type("0");
    keys().line("60");
    editCatalogueItem();
    EXPECT_EQ(keys().pending(), 0u);
    EXPECT_EQ(item("vyp.txt"),
              crlf({"Kopie", "SLUZBA", "FIREMNI MATERIAL", "DISKETA", "CENA ZA CELOU SLUZBU", "60"}));
}

TEST_F(EditItemTest, MaterialQuestionCoversTheUpperRowsOfTheWindow) {
    put("vyp.txt", kOldService);
    keys().line("vyp");
    keys().line("Kopie");
    keys().type("0");
    runUntilKeysRunOut([] { editCatalogueItem(); });
    EXPECT_TRUE(asking("Jaky se pouziva cilovy material?"));
    EXPECT_EQ(rowText(screen(), 17, 25, 36), "jine = zadny");
    EXPECT_EQ(charAt(screen(), 20, 18), glyph::DoubleUpRight);
    EXPECT_EQ(rowText(screen(), 19, 12, 19), "CENA ZA ");  // still seen left of the question
    EXPECT_EQ(field(20), padded("50,- Kc"));
}

TEST_F(EditItemTest, OptionalQuestionsFollowTheNewAnswers) {
    put("s.txt", crlf({"Prace", "SLUZBA", "FIREMNI MATERIAL", "ZADNY MATERIAL", "CENA ZA CELOU SLUZBU", "70"}));
    keys().line("s");
    keys().line("Prace");
    keys().type("1");
    keys().type("0");  // own material now: its two questions follow
    keys().line("Kabel");
    keys().line("25");
    keys().type("1");  // per unit now
    runUntilKeysRunOut([] { editCatalogueItem(); });
    EXPECT_TRUE(asking("Nazev jednotky [kB,min]:"));
    EXPECT_EQ(field(18), padded("ZADNY MATERIAL"));
    EXPECT_EQ(field(19), padded("CENA ZA CELOU SLUZBU"));

    keys().line("s");
    keys().line("Prace");
    keys().type("1");
    keys().type("0");
    keys().line("Kabel");
    keys().line("25");
    keys().type("1");
    keys().line("hod");
    keys().line("1");
    keys().line("300");
    editCatalogueItem();
    EXPECT_EQ(keys().pending(), 0u);
    EXPECT_EQ(item("s.txt"), crlf({"Prace", "SLUZBA", "MOZNOST ZAKAZNIKOVA MATERIALU", "VLASTNI MATERIAL", "Kabel",
                                   "25", "CENA ZA JEDNOTKU", "hod", "1", "300"}));
}

TEST_F(EditItemTest, DamagedFileIsEditedAsAServiceAndWrittenBackWhole) {
    put("zly.txt", "Neco\r\nNEZNAMY\r\nFIREMNI MATERIAL\r\n");
    keys().line("zly");
    runUntilKeysRunOut([] { editCatalogueItem(); });
    EXPECT_EQ(rowText(screen(), 15, 31, 47), " Puvodni sluzba: ");
    EXPECT_EQ(field(16), padded("Neco"));
    EXPECT_EQ(field(17), padded("FIREMNI MATERIAL"));
    EXPECT_EQ(field(18), padded(""));
    EXPECT_EQ(field(20), padded(",- Kc"));

    keys().line("zly");
    keys().line("Neco");
    keys().type("0");
    keys().type("2");
    keys().type("0");
    keys().line("30");
    editCatalogueItem();
    EXPECT_EQ(item("zly.txt"),
              crlf({"Neco", "SLUZBA", "FIREMNI MATERIAL", "CD/DVD DISK", "CENA ZA CELOU SLUZBU", "30"}));
}

TEST_F(EditItemTest, LongOldValuesStayInTheirRow) {
    std::string longName(126, 'n');
    put("d.txt", crlf({longName, "PRODUKT", "FREEWARE", "1", "5"}));
    keys().line("d");
    runUntilKeysRunOut([] { editCatalogueItem(); });
    EXPECT_EQ(field(16), std::string(57, 'n'));
    EXPECT_EQ(field(17), padded("FREEWARE"));
    EXPECT_EQ(charAt(screen(), 69, 16), ' ');
    EXPECT_EQ(bgAt(screen(), 69, 16), color::LightGrey);
    EXPECT_EQ(charAt(screen(), 70, 16), glyph::DoubleVertical);
}

// ---- what is not edited --------------------------------------------------------

TEST_F(EditItemTest, EmptyNameStopsAtOnce) {
    keys().enter();
    editCatalogueItem();
    EXPECT_TRUE(workAreaIsClear());
    EXPECT_TRUE(itemFiles().empty());
}

TEST_F(EditItemTest, MissingOrForbiddenFileIsAFileErrorAndNothingChanges) {
    writeFileBytes("x", kOldProduct);
    for (const char* typed : {"nic", "../x", "..", "sub/a"}) {
        keys().line(typed);
        keys().line("Jine");
        std::size_t before = sys.sound.tones.size();
        editCatalogueItem();
        EXPECT_TRUE(showsFileError()) << typed;
        EXPECT_EQ(sys.sound.tones.size(), before + 2) << typed;
        EXPECT_EQ(keys().pending(), 5u) << typed;  // no question asked
        keys().clear();
    }
    EXPECT_EQ(readFileBytes("x"), kOldProduct);
    EXPECT_TRUE(itemFiles().empty());
}

TEST_F(EditItemTest, WriteFailureIsTheRunTimeStopAndKeepsTheOldFile) {
    put("hra.txt", kOldProduct);
    struct FaultGuard {
        FaultGuard() { failWritesLikeAFullDisk(); }
        ~FaultGuard() { setFileFaultHook({}); }
    } fault;
    keys().line("hra");
    keys().line("Hra 2");
    keys().type("1");
    keys().line("3");
    keys().line("250");
    EXPECT_THROW(editCatalogueItem(), RuntimeErrorStop);
    EXPECT_EQ(item("hra.txt"), kOldProduct);
}

}  // namespace

}  // namespace fakturace
