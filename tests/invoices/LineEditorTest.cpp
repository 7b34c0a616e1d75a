// The line editor: the priced line list and its pages, the action box,
// deleting a line by its number and adding one from the numbered catalogue
// with its questions; rewrites are whole or not at all.

#include "invoices/LineEditor.h"

#include <filesystem>

#include "invoices/InvoiceEditFixture.h"
#include "invoices/InvoiceFile.h"
#include "screen/Kit.h"
#include "support/Helpers.h"
#include "support/FileFaults.h"
#include "platform/Files.h"

namespace fakturace {

namespace {

class LineEditorTest : public InvoiceEditFixture {
protected:
    // A page of a list waits for a key, throwing away one typed ahead.
    void page() { keys().type(".."); }
    // Up to the action box: the line list's closing wait.
    void throughLineList() { page(); }

    std::string text(int row, int from, int to) {
        std::string s = rowText(screen(), row, from, to);
        std::size_t end = s.find_last_not_of(' ');
        return end == std::string::npos ? std::string() : s.substr(0, end + 1);
    }
    // The number shown at the start of a list row (line list column 6,
    // catalogue list column 5).
    std::string numberAt(int row, int column) {
        std::string s = text(row, column, column + 6);
        return s.substr(0, s.find(' '));
    }
};

// --- the line list ------------------------------------------------------------

TEST_F(LineEditorTest, LineListRowsShowNumberNameQuantityAndAmount) {
    wholeService("kop.txt", "150", "ZADNY MATERIAL", "Kopirovani");
    product("hra.txt", "100", "KOMERCNI", std::string(60, 'H'));
    writeInvoiceFile({"kop.txt,0,3,", "hra.txt,2"});
    EXPECT_THROW(runLineEditor(firmSettings(), "0.002"), ScriptExhausted);  // at the list's closing wait

    EXPECT_NE(rowText(screen(), 3).find(" Aktualne zarazene sluzby a produkty: "), std::string::npos);
    EXPECT_EQ(bgAt(screen(), 4, 4), color::Blue);
    EXPECT_EQ(bgAt(screen(), 77, 4), color::Blue);
    EXPECT_EQ(rowText(screen(), 4, 5, 9), "Radek");
    EXPECT_EQ(rowText(screen(), 4, 14, 18), "Nazev");
    EXPECT_EQ(rowText(screen(), 4, 66, 69), "Cena");

    EXPECT_EQ(numberAt(5, 6), "1");
    EXPECT_EQ(text(5, 13, 64), "Kopirovani (3x)");
    EXPECT_EQ(text(5, 66, 77), "450,- Kc");
    EXPECT_EQ(fgAt(screen(), 13, 5), color::Brown);
    EXPECT_EQ(bgAt(screen(), 13, 5), color::LightGrey);

    EXPECT_EQ(numberAt(6, 6), "2");
    EXPECT_EQ(rowText(screen(), 6, 13, 62), std::string(50, 'H'));  // name and quantity cut to 50
    EXPECT_EQ(charAt(screen(), 63, 6), ' ');
    EXPECT_EQ(text(6, 66, 77), "200,- Kc");
    EXPECT_EQ(fgAt(screen(), 13, 6), color::Black);
    EXPECT_EQ(text(7, 4, 77), "");
}

struct PagingCase {
    int pagesPassed;  // page keys given before the script runs dry
    int firstRowNumber, lastRowNumber, lastRow;
};

class LineListPaging : public LineEditorTest, public ::testing::WithParamInterface<PagingCase> {};

TEST_P(LineListPaging, FortyLinesStopAfterRows16And32) {
    product("hra.txt", "10");
    writeInvoiceFile(std::vector<std::string>(40, "hra.txt,1"));
    for (int i = 0; i < GetParam().pagesPassed; ++i)
        page();
    EXPECT_THROW(runLineEditor(firmSettings(), "0.002"), ScriptExhausted);
    EXPECT_EQ(numberAt(5, 6), std::to_string(GetParam().firstRowNumber));
    EXPECT_EQ(numberAt(GetParam().lastRow, 6), std::to_string(GetParam().lastRowNumber));
    EXPECT_EQ(text(GetParam().lastRow + 1, 4, 77), "");
    EXPECT_EQ(keys().pending(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Pages, LineListPaging,
                         ::testing::Values(PagingCase{0, 1, 16, 20}, PagingCase{1, 17, 32, 20},
                                           PagingCase{2, 33, 40, 12}));

TEST_F(LineEditorTest, AfterTheLastPageTheActionBoxFollows) {
    writeInvoiceFile({});
    throughLineList();
    EXPECT_THROW(runLineEditor(firmSettings(), "0.002"), ScriptExhausted);
    EXPECT_NE(rowText(screen(), 10).find(" Co udelat? "), std::string::npos);
    EXPECT_EQ(rowText(screen(), 11, 31, 44), "ENTER - zavrit");
    EXPECT_EQ(rowText(screen(), 12, 31, 50), "INC - pridat polozku");
    EXPECT_EQ(rowText(screen(), 13, 31, 48), "DEL - smazat radek");
    EXPECT_EQ(bgAt(screen(), 29, 9), color::Green);
    EXPECT_EQ(bgAt(screen(), 52, 15), color::Green);
}

TEST_F(LineEditorTest, ActionBoxIgnoresOtherKeysAndEnterCloses) {
    product("hra.txt", "10");
    writeInvoiceFile({"hra.txt,1", "hra.txt,2"});
    std::string before = invoiceBytes();
    throughLineList();
    keys().type("xrs0");
    keys().extended(key::F5);
    keys().extended(key::Up);
    keys().enter();
    runLineEditor(firmSettings(), "0.002");
    EXPECT_EQ(keys().pending(), 0u);
    EXPECT_EQ(invoiceBytes(), before);
}

// --- deleting -------------------------------------------------------------------

struct DeleteCase {
    const char* number;
    std::vector<std::string> left;
};

class DeleteByNumber : public LineEditorTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteByNumber, DropsTheNumberedLineOnly) {
    product("hra.txt", "10");
    const std::vector<std::string> four = {"hra.txt,1", "hra.txt,2", "hra.txt,3", "hra.txt,4"};
    writeInvoiceFile(four);
    throughLineList();
    keys().type("S");
    keys().line("dva");  // not a number: read again
    keys().line(GetParam().number);
    runLineEditor(firmSettings(), "0.002");
    EXPECT_EQ(keys().pending(), 0u);
    EXPECT_EQ(invoiceBytes(), expectedBytes(GetParam().left));
    EXPECT_TRUE(leftovers(dir.path()).empty());
    EXPECT_TRUE(leftovers("FAKTURY").empty());
}

INSTANTIATE_TEST_SUITE_P(Numbers, DeleteByNumber,
                         ::testing::Values(DeleteCase{"2", {"hra.txt,1", "hra.txt,3", "hra.txt,4"}},
                                           DeleteCase{"4", {"hra.txt,1", "hra.txt,2", "hra.txt,3"}},
                                           DeleteCase{"0", {"hra.txt,1", "hra.txt,2", "hra.txt,3", "hra.txt,4"}},
                                           DeleteCase{"5", {"hra.txt,1", "hra.txt,2", "hra.txt,3", "hra.txt,4"}},
                                           DeleteCase{"-1", {"hra.txt,1", "hra.txt,2", "hra.txt,3", "hra.txt,4"}}));

TEST_F(LineEditorTest, DelKeyDeletesLikeS) {
    product("hra.txt", "10");
    writeInvoiceFile({"hra.txt,1", "hra.txt,2"});
    throughLineList();
    keys().extended(key::Del);
    keys().line("1");
    runLineEditor(firmSettings(), "0.002");
    EXPECT_EQ(invoiceBytes(), expectedBytes({"hra.txt,2"}));
}

TEST_F(LineEditorTest, ShownNumbersAreThePositionsDeletionCounts) {
    product("a.txt", "10", "KOMERCNI", "Prvni");
    product("c.txt", "30", "KOMERCNI", "Treti");
    product("d.txt", "40", "KOMERCNI", "Ctvrty");
    writeInvoiceFile({"a.txt,1", "smazano.txt,1", "c.txt,1", "d.txt,1"});
    EXPECT_THROW(runLineEditor(firmSettings(), "0.002"), ScriptExhausted);
    EXPECT_EQ(numberAt(5, 6), "1");
    EXPECT_EQ(numberAt(6, 6), "3");
    EXPECT_EQ(text(6, 13, 64), "Treti (1x)");
    EXPECT_EQ(numberAt(7, 6), "4");

    throughLineList();
    keys().type("S");
    keys().line("3");
    runLineEditor(firmSettings(), "0.002");
    EXPECT_EQ(invoiceBytes(), expectedBytes({"a.txt,1", "smazano.txt,1", "d.txt,1"}));
}

TEST_F(LineEditorTest, FailedRewriteLeavesTheInvoiceWholeAndNoScratchFile) {
    product("hra.txt", "10");
    writeInvoiceFile({"hra.txt,1", "hra.txt,2"});
    std::string before = invoiceBytes();
    failWritesLikeAFullDisk();
    throughLineList();
    keys().type("S");
    keys().line("1");
    runLineEditor(firmSettings(), "0.002");
    EXPECT_EQ(invoiceBytes(), before);
    EXPECT_TRUE(leftovers(dir.path()).empty());
    EXPECT_TRUE(leftovers("FAKTURY").empty());
}

TEST_F(LineEditorTest, ScratchFileThatCannotBeMadeLeavesTheInvoice) {
    product("hra.txt", "10");
    writeInvoiceFile({"hra.txt,1", "hra.txt,2"});
    std::string before = invoiceBytes();
    makeDirectory("delete.tmp");
    throughLineList();
    keys().type("S");
    keys().line("1");
    runLineEditor(firmSettings(), "0.002");
    EXPECT_EQ(invoiceBytes(), before);
}

// --- adding from the catalogue ------------------------------------------------------

struct CatalogueCase {
    int pagesPassed;
    int firstRow, firstNumber, lastRow, lastNumber;
};

// Forty products P01.TXT .. P40.TXT and the keys up to the catalogue list.
class FortyItems : public LineEditorTest {
protected:
    FortyItems() {
        // Written in reverse: the numbers follow the directory order, not the order of writing.
        for (int i = 40; i >= 1; --i) {
            char name[16];
            std::snprintf(name, sizeof name, "P%02d.TXT", i);
            product(name, std::to_string(i), "KOMERCNI", std::string("Polozka ") + name);
        }
        writeInvoiceFile({});
        throughLineList();
        keys().type("R");
    }
};

class CatalogueListPaging : public FortyItems, public ::testing::WithParamInterface<CatalogueCase> {};

TEST_P(CatalogueListPaging, PausesAfterItems16And33) {
    for (int i = 0; i < GetParam().pagesPassed; ++i)
        page();
    EXPECT_THROW(runLineEditor(firmSettings(), "0.002"), ScriptExhausted);
    EXPECT_EQ(numberAt(GetParam().firstRow, 5), std::to_string(GetParam().firstNumber));
    EXPECT_EQ(numberAt(GetParam().lastRow, 5), std::to_string(GetParam().lastNumber));
    if (GetParam().lastRow < 21) {
        EXPECT_EQ(text(GetParam().lastRow + 1, 4, 27), "");
    }
    EXPECT_EQ(keys().pending(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Pages, CatalogueListPaging,
                         ::testing::Values(CatalogueCase{0, 5, 1, 20, 16}, CatalogueCase{1, 5, 17, 21, 33},
                                           CatalogueCase{2, 5, 34, 11, 40}));

TEST_F(FortyItems, ThirtyFifthAddsTheThirtyFifthFile) {
    page();
    page();
    keys().line("35");
    keys().line("3");
    runLineEditor(firmSettings(), "0.002");
    EXPECT_EQ(keys().pending(), 0u);
    EXPECT_EQ(invoiceBytes(), expectedBytes({"P35.TXT,3"}));
}

TEST_F(LineEditorTest, CatalogueRowsShowNumberNameAndPriceText) {
    wholeService("a.txt", "150", "ZADNY MATERIAL", "Kopirovani");
    product("b.txt", "0100", "KOMERCNI", std::string(50, 'P'));
    writeItem("c.txt", {"Divna vec", "NECO", "1", "2", "77"});
    writeFileBytes("NABIDKA/.skryty", "x");
    writeInvoiceFile({});
    throughLineList();
    keys().type("R");
    EXPECT_THROW(runLineEditor(firmSettings(), "0.002"), ScriptExhausted);  // in "Pridat radek:"
    EXPECT_NE(rowText(screen(), 3).find(" Dostupne sluzby a nabidky: "), std::string::npos);
    EXPECT_EQ(numberAt(5, 5), "1");
    EXPECT_EQ(text(5, 14, 60), "Kopirovani");
    EXPECT_EQ(fgAt(screen(), 14, 5), color::White);
    EXPECT_EQ(text(5, 66, 77), "150,- Kc");
    EXPECT_EQ(numberAt(6, 5), "2");
    EXPECT_EQ(text(6, 14, 65), std::string(44, 'P'));
    EXPECT_EQ(fgAt(screen(), 14, 6), color::Yellow);
    EXPECT_EQ(text(6, 66, 77), "0100,- Kc");  // the price text as written
    // An item of an unknown kind keeps its number and shows no price (it cannot be added).
    EXPECT_EQ(numberAt(7, 5), "3");
    EXPECT_EQ(fgAt(screen(), 14, 7), color::Yellow);
    EXPECT_EQ(text(7, 66, 77), "");
    EXPECT_EQ(text(8, 4, 77), "");  // the hidden file is not listed
    EXPECT_NE(rowText(screen(), 12).find(" Pridat radek: "), std::string::npos);
    EXPECT_EQ(bgAt(screen(), 28, 11), color::Green);
}

TEST_F(LineEditorTest, ProductLineOnAnInvoiceWithoutLines) {
    product("hra.txt", "100");
    writeInvoiceFile({});
    throughLineList();
    keys().extended(key::Ins);
    keys().line("1");
    keys().line("x");  // not a number: asked again
    keys().line("3");
    runLineEditor(firmSettings(), "0.002");
    EXPECT_EQ(invoiceBytes(), expectedBytes({"hra.txt,3"}));
    EXPECT_EQ(readInvoice("0.002")->itemLines.size(), 1u);
}

struct ServiceCase {
    const char* name;
    const char* policy;
    const char* kind;
    const char* basis;
    const char* keys;  // the answers after the item's number
    const char* line;
};

class ServiceQuestions : public LineEditorTest, public ::testing::WithParamInterface<ServiceCase> {};

TEST_P(ServiceQuestions, StoreTheMaterialFlagAndQuantity) {
    const ServiceCase& c = GetParam();
    if (std::string(c.basis) == "CENA ZA JEDNOTKU")
        writeItem("s.txt", {"Sluzba", "SLUZBA", c.policy, c.kind, c.basis, "min", "10", "60"});
    else
        writeItem("s.txt", {"Sluzba", "SLUZBA", c.policy, c.kind, c.basis, "60"});
    writeInvoiceFile({"s.txt,0,1,"});
    throughLineList();
    keys().type("R");
    keys().line("1");
    keys().type(c.keys);
    runLineEditor(firmSettings(), "0.002");
    EXPECT_EQ(keys().pending(), 0u);
    EXPECT_EQ(invoiceBytes(), expectedBytes({"s.txt,0,1,", c.line}));
}

INSTANTIATE_TEST_SUITE_P(
    Items, ServiceQuestions,
    ::testing::Values(ServiceCase{"CustomersMaterialNo", "MOZNOST ZAKAZNIKOVA MATERIALU", "DISKETA",
                                  "CENA ZA CELOU SLUZBU", "n25\r", "s.txt,1,25,"},
                      ServiceCase{"CustomersMaterialYes", "MOZNOST ZAKAZNIKOVA MATERIALU", "DISKETA",
                                  "CENA ZA CELOU SLUZBU", "xA25\r", "s.txt,0,25,"},
                      ServiceCase{"FirmsMaterialAsksNothing", "FIREMNI MATERIAL", "DISKETA", "CENA ZA CELOU SLUZBU",
                                  "25\r", "s.txt,0,25,"},
                      ServiceCase{"NoMaterialAsksNothing", "MOZNOST ZAKAZNIKOVA MATERIALU", "ZADNY MATERIAL",
                                  "CENA ZA CELOU SLUZBU", "25\r", "s.txt,0,25,"},
                      ServiceCase{"PerUnitQuantity", "MOZNOST ZAKAZNIKOVA MATERIALU", "CD/DVD DISK",
                                  "CENA ZA JEDNOTKU", "N\rabc\r-7\r", "s.txt,1,-7,"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LineEditorTest, MaterialQuestionAndRepetitionsBox) {
    wholeService("s.txt", "60", "DISKETA");
    writeInvoiceFile({});
    throughLineList();
    keys().type("R");
    keys().line("1");
    EXPECT_THROW(runLineEditor(firmSettings(), "0.002"), ScriptExhausted);
    EXPECT_NE(rowText(screen(), 12).find(" Firemni material? "), std::string::npos);
    EXPECT_EQ(rowText(screen(), 13, 36, 43), "ANO / NE");
    EXPECT_EQ(bgAt(screen(), 28, 11), color::Brown);

    throughLineList();
    keys().type("R");
    keys().line("1");
    keys().type("a");
    EXPECT_THROW(runLineEditor(firmSettings(), "0.002"), ScriptExhausted);
    EXPECT_NE(rowText(screen(), 12).find(" Opakovani: "), std::string::npos);
    EXPECT_EQ(bgAt(screen(), 48, 13), color::Black);
}

struct UnitCase {
    const char* unitName;
    const char* shown;
};

class UnitBesideQuantity : public LineEditorTest, public ::testing::WithParamInterface<UnitCase> {};

TEST_P(UnitBesideQuantity, ShortUnitNamesOnly) {
    perUnitService("s.txt", "60", "10", GetParam().unitName);
    writeInvoiceFile({});
    throughLineList();
    keys().type("R");
    keys().line("1");
    EXPECT_THROW(runLineEditor(firmSettings(), "0.002"), ScriptExhausted);  // in the quantity field
    EXPECT_NE(rowText(screen(), 12).find(" Mnozstvi: "), std::string::npos);
    EXPECT_EQ(text(13, 46, 49), GetParam().shown);
    EXPECT_EQ(bgAt(screen(), 44, 13), color::Black);
}

INSTANTIATE_TEST_SUITE_P(Units, UnitBesideQuantity,
                         ::testing::Values(UnitCase{"min", "min"}, UnitCase{"h", "h"}, UnitCase{"hodi", ""},
                                           UnitCase{"", ""}));

class NothingAdded : public LineEditorTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(NothingAdded, LeavesTheInvoiceAsItWas) {
    product("a.txt", "10");
    writeItem("b.txt", {"Divna vec", "NECO", "1", "2", "77"});
    writeInvoiceFile({"a.txt,1"});
    std::string before = invoiceBytes();
    throughLineList();
    keys().type("R");
    keys().line(GetParam());
    runLineEditor(firmSettings(), "0.002");
    EXPECT_EQ(keys().pending(), 0u);
    EXPECT_EQ(invoiceBytes(), before);
}

// 0 ends at once, 3 and -1 name no file, 2 is of an unknown kind.
INSTANTIATE_TEST_SUITE_P(Numbers, NothingAdded, ::testing::Values("0", "3", "-1", "2"));

TEST_F(LineEditorTest, UnreadableInvoiceListsNothingAndGetsNoLine) {
    product("a.txt", "10");
    throughLineList();
    keys().type("R");
    keys().line("1");
    runLineEditor(firmSettings(), "9.002");
    EXPECT_EQ(keys().pending(), 0u);
    EXPECT_FALSE(pathExists("FAKTURY/9.002"));
    EXPECT_GT(tones(sys.sound, 220), 0);  // the file error
}

TEST_F(LineEditorTest, DeletionKeepsLongHeaderLinesWhole) {
    product("a.txt", "10");
    header[3] = std::string(200, 'U');
    writeInvoiceFile({"a.txt,1", "a.txt,2"});
    throughLineList();
    keys().type("S");
    keys().line("1");
    runLineEditor(firmSettings(), "0.002");
    auto invoice = readInvoice("0.002");
    ASSERT_TRUE(invoice);
    EXPECT_EQ(invoice->header.customerName, std::string(100, 'N'));
    EXPECT_EQ(invoice->header.street, std::string(200, 'U'));
    EXPECT_EQ(invoice->itemLines, std::vector<std::string>{"a.txt,2"});
}

}  // namespace

}  // namespace fakturace
