#include "catalogue/NewItem.h"

#include <unistd.h>

#include <cerrno>
#include <functional>

#include "catalogue/CatalogueFixture.h"
#include "platform/RuntimeError.h"
#include "support/FileFaults.h"
#include "platform/DirectoryListing.h"
#include "platform/Files.h"

namespace fakturace {

namespace {

class NewItemTest : public CatalogueDialogTest {
protected:
    // Queues what the dialog asks after the file name, so the name must already be in the queue.
    // The dialog takes the keys strictly in order, and kProduct is the record these answers have
    // to produce.
    void productAnswers() {
        keys().line("Hra");
        keys().type("0");  // product
        keys().type("0");  // freeware
        keys().line("2");
        keys().line("499");
    }
    const std::string kProduct = crlf({"Hra", "PRODUKT", "FREEWARE", "2", "499"});
    // Columns 26 to 54 hold exactly the 29 characters of the message. The overwrite question is
    // read from the same cells, so a match also means that the question is not showing.
    bool showsFileError() { return rowText(screen(), 11, 26, 54) == "Se souborem nelze pracovat!!!"; }

    // The typed name is refused at once: the file error and its tone, and
    // none of the product's questions asked.
    void expectNameRefused(const char* typed) {
        keys().line(typed);
        productAnswers();
        std::size_t before = sys.sound.tones.size();
        addCatalogueItem();
        EXPECT_TRUE(showsFileError()) << typed;
        EXPECT_EQ(sys.sound.tones.size(), before + 2) << typed;  // the error tone
        EXPECT_GT(keys().pending(), 0u) << typed;                // no question asked
        keys().clear();
    }
};

// ---- every shape of item -----------------------------------------------------

struct ShapeCase {
    // Ends up in the generated test name, so it may hold only letters, digits and underscores and
    // must be unique in the table.
    const char* label;
    std::function<void(ScriptedKeyboard&)> answers;
    // Expected lines without their line ends; the test adds CR LF to each, the last one included.
    std::vector<std::string> lines;
};

// The base is already a googletest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class NewItemShapes : public NewItemTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(NewItemShapes, DialogWritesTheLinesOfItsShape) {
    keys().line("polozka");
    GetParam().answers(keys());
    addCatalogueItem();
    // An empty queue shows that the dialog asked for every scripted answer. Together with the file
    // comparison this catches a question that was skipped.
    EXPECT_EQ(keys().pending(), 0u);
    std::string expected;
    for (const auto& l : GetParam().lines)
        expected += l + "\r\n";
    EXPECT_EQ(item("polozka.txt"), expected);
    EXPECT_TRUE(wholeScreenWindow());
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue, NewItemShapes,
    ::testing::Values(
        ShapeCase{"CommercialProduct",
                  [](auto& k) {
                      k.line("Kancelar 2000");
                      k.type("0");
                      k.type("k");
                      // Both numbers are above their limits and are stored as the limits: 300
                      // becomes 255 and 70000 becomes 65535, the largest values of 8 and 16 bits.
                      k.line("300");
                      k.line("70000");
                  },
                  {"Kancelar 2000", "PRODUKT", "KOMERCNI", "255", "65535"}},
        ShapeCase{"ServiceFirmMaterialWhole",
                  [](auto& k) {
                      k.line("Kopie na disketu");
                      k.type("s");
                      k.type("0");
                      k.type("1");
                      k.type("0");
                      // A fraction is rounded with halves going to the even neighbour, so 2.5 is
                      // stored as 2. The 3.5 of a later case becomes 4, which rules out plain
                      // cutting.
                      k.line("2.5");
                  },
                  {"Kopie na disketu", "SLUZBA", "FIREMNI MATERIAL", "DISKETA", "CENA ZA CELOU SLUZBU", "2"}},
        ShapeCase{"ServiceOwnMaterial",
                  [](auto& k) {
                      k.line("Tisk");
                      k.type("s");
                      // A key other than 0 here allows the customer's own material; this case uses
                      // x and a later one uses 1.
                      k.type("x");
                      k.type("0");
                      k.line("Obal A4");
                      // Rounding alone would give 0 for 0.4, but the record holds 1: the amount of
                      // material does not fall below one.
                      k.line("0.4");
                      k.type("0");
                      k.line("80");
                  },
                  {"Tisk", "SLUZBA", "MOZNOST ZAKAZNIKOVA MATERIALU", "VLASTNI MATERIAL", "Obal A4", "1",
                   "CENA ZA CELOU SLUZBU", "80"}},
        ShapeCase{"ServicePerUnitNoMaterial",
                  [](auto& k) {
                      k.line("Prace u zakaznika");
                      k.type("s");
                      k.type("0");
                      // Esc at the choice of material is an answer, not a way out: it stores ZADNY
                      // MATERIAL and the dialog goes on to the price.
                      k.esc();
                      k.type("1");
                      k.line("min");
                      k.line("3.5");
                      k.line("50");
                  },
                  {"Prace u zakaznika", "SLUZBA", "FIREMNI MATERIAL", "ZADNY MATERIAL", "CENA ZA JEDNOTKU", "min",
                   "4", "50"}},
        ShapeCase{"ServiceNineLines",
                  [](auto& k) {
                      // The longest record of the table, ten lines: own material adds its name and
                      // amount, and a price per unit adds the unit and its quantity.
                      k.line("Vypaleni");
                      k.type("s");
                      k.type("1");
                      k.type("0");
                      k.line("Zlate CD");
                      k.line("40");
                      k.type("j");
                      k.line("kB");
                      k.line("10");
                      k.line("15");
                  },
                  {"Vypaleni", "SLUZBA", "MOZNOST ZAKAZNIKOVA MATERIALU", "VLASTNI MATERIAL", "Zlate CD", "40",
                   "CENA ZA JEDNOTKU", "kB", "10", "15"}},
        ShapeCase{"EveryMaterialKey",
                  [](auto& k) {
                      // An empty item name is accepted, unlike an empty file name, and leaves an
                      // empty first line in the record.
                      k.line("");
                      k.type("s");
                      k.type("0");
                      k.type("5");
                      k.type("0");
                      k.line("1");
                  },
                  {"", "SLUZBA", "FIREMNI MATERIAL", "GRAMOFONOVA DESKA", "CENA ZA CELOU SLUZBU", "1"}}),
    [](const auto& info) { return std::string(info.param.label); });

// ---- names -------------------------------------------------------------------

TEST_F(NewItemTest, NameWithoutADotGetsTxtAndOneWithADotIsKept) {
    keys().line("hra");
    productAnswers();
    addCatalogueItem();
    keys().line("hra.dat");
    productAnswers();
    addCatalogueItem();
    EXPECT_EQ(itemFiles(), (std::vector<std::string>{"hra.dat", "hra.txt"}));
    EXPECT_EQ(item("hra.txt"), kProduct);
    EXPECT_EQ(item("hra.dat"), kProduct);
}

TEST_F(NewItemTest, EmptyNameCreatesNothing) {
    // Enter alone gives an empty file name, which leaves the dialog before the first item
    // question.
    keys().enter();
    addCatalogueItem();
    EXPECT_TRUE(itemFiles().empty());
    EXPECT_TRUE(workAreaIsClear());
}

TEST_F(NewItemTest, ListOfFilesThenTheName) {
    put("stary.txt", "");
    // A pattern in place of a name brings up the list; one key leaves it, and the next line is
    // taken as the file name.
    keys().line("*.*");
    keys().type(" ");
    keys().line("novy");
    productAnswers();
    addCatalogueItem();
    EXPECT_EQ(item("novy.txt"), kProduct);
}

TEST_F(NewItemTest, NameInAnotherCaseReplacesTheFileRatherThanAddingATwin) {
    put("hra.txt", crlf({"Stara", "PRODUKT", "FREEWARE", "1", "10"}));
    keys().line("HRA");
    keys().type("0");  // overwrite
    productAnswers();
    addCatalogueItem();
    EXPECT_EQ(itemFiles(), std::vector<std::string>{"hra.txt"});
    EXPECT_EQ(item("hra.txt"), kProduct);
}

// ---- an existing file ----------------------------------------------------------

TEST_F(NewItemTest, AnyKeyButZeroKeepsTheExistingFile) {
    const std::string old = crlf({"Stara", "PRODUKT", "FREEWARE", "1", "10"});
    for (unsigned char k : std::vector<unsigned char>{'1', 'n', key::Enter, key::Esc}) {
        // Written again for each key, so that one pass cannot hide damage done by the one before.
        put("hra.txt", old);
        keys().line("hra");
        keys().press(k);
        addCatalogueItem();
        EXPECT_EQ(keys().pending(), 0u) << int(k);
        EXPECT_EQ(item("hra.txt"), old) << int(k);
        EXPECT_EQ(rowText(screen(), 11, 26, 54), "Soubor jiz existuje: prepsat?");
    }
}

TEST_F(NewItemTest, ZeroReplacesTheExistingFile) {
    // The old record has ten lines and the new one five, so a tail left over from the old file
    // would show up in the comparison.
    put("hra.txt", crlf({"Stara sluzba", "SLUZBA", "FIREMNI MATERIAL", "VLASTNI MATERIAL", "A", "1",
                         "CENA ZA JEDNOTKU", "min", "10", "99"}));
    keys().line("hra");
    keys().type("0");
    productAnswers();
    addCatalogueItem();
    EXPECT_EQ(item("hra.txt"), kProduct);
}

// ---- a dialog that never ends --------------------------------------------------

TEST_F(NewItemTest, InterruptedDialogLeavesNoFile) {
    keys().line("hra");
    keys().line("Hra");
    keys().type("0");
    keys().type("0");  // the terminal closes at the CD count
    runUntilKeysRunOut([] { addCatalogueItem(); });
    EXPECT_TRUE(itemFiles().empty());
    EXPECT_TRUE(listFiles("NABIDKA", ".*").empty());
}

TEST_F(NewItemTest, InterruptedDialogLeavesThePreviousFileWhole) {
    const std::string old = crlf({"Stara", "PRODUKT", "FREEWARE", "1", "10"});
    put("hra.txt", old);
    keys().line("hra");
    // The overwrite is confirmed here, yet the old file must survive. The dialog may therefore not
    // empty it before the last answer is in.
    keys().type("0");
    keys().line("Nova");
    keys().type("s");
    runUntilKeysRunOut([] { addCatalogueItem(); });
    EXPECT_EQ(item("hra.txt"), old);
    EXPECT_EQ(itemFiles(), std::vector<std::string>{"hra.txt"});
}

// ---- names and places that cannot be written ----------------------------------

TEST_F(NewItemTest, NameThatIsNotAPlainFileNameWritesNothingAnywhere) {
    writeFileBytes("x", "venku");
    for (const char* typed : {"../x", "../y", "..", "sub/a", "..\\x"})
        expectNameRefused(typed);
    EXPECT_EQ(readFileBytes("x"), "venku");
    EXPECT_FALSE(pathExists("y"));
    EXPECT_FALSE(pathExists("y.txt"));
    EXPECT_TRUE(itemFiles().empty());
}

TEST_F(NewItemTest, NameWithACommaIsAFileErrorAndNothingIsCreated) {
    for (const char* typed : {"a,b", "a,b.txt", ",", "hra,2"})
        expectNameRefused(typed);
    EXPECT_TRUE(itemFiles().empty());
}

TEST_F(NewItemTest, MissingCatalogueDirectoryIsAFileError) {
    ::rmdir("NABIDKA");
    writeFileBytes("NABIDKA", "");  // a plain file where the directory should be
    keys().line("hra");
    // Counting the keys before and after the answers gives the exact number that must remain once
    // the name alone has been read.
    std::size_t nameKeys = keys().pending();
    productAnswers();
    std::size_t answerKeys = keys().pending() - nameKeys;
    addCatalogueItem();
    EXPECT_TRUE(showsFileError());
    EXPECT_EQ(keys().pending(), answerKeys);  // no item question was asked
    EXPECT_TRUE(wholeScreenWindow());
}

TEST_F(NewItemTest, NameOfADirectoryIsAFileError) {
    // The name adr gets .txt added and so meets this directory.
    makeDirectory("NABIDKA/adr.txt");
    keys().line("adr");
    productAnswers();
    addCatalogueItem();
    EXPECT_TRUE(showsFileError());
    EXPECT_TRUE(isDirectory("NABIDKA/adr.txt"));
}

TEST_F(NewItemTest, WriteFailureIsTheRunTimeStopAndKeepsTheOldFile) {
    const std::string old = crlf({"Stara", "PRODUKT", "FREEWARE", "1", "10"});
    put("hra.txt", old);
    // The hook outlives a single call, so the destructor takes it away however the test ends. The
    // guard comes after put(), which still has to write the old file.
    struct FaultGuard {
        FaultGuard() { failWritesLikeAFullDisk(); }
        ~FaultGuard() { setFileFaultHook({}); }
    } fault;
    keys().line("hra");
    keys().type("0");
    productAnswers();
    try {
        addCatalogueItem();
        ADD_FAILURE() << "no run-time error stop";
    } catch (const RuntimeErrorStop& e) {
        EXPECT_EQ(e.errorNumber(), ENOSPC);
    }
    EXPECT_EQ(item("hra.txt"), old);
    // A partly written file under another name would show here.
    EXPECT_EQ(itemFiles(), std::vector<std::string>{"hra.txt"});
}

}  // namespace

}  // namespace fakturace
