// The year's sums find the invoice and catalogue files whatever the letter
// case of their names and of the data directories, as older copies of the
// program wrote them.

#include <filesystem>

#include "reports/AnnualStatement.h"
#include "settings/FirmSettings.h"
#include "support/ScriptedPlatform.h"
#include "platform/Files.h"

namespace fakturace {

namespace {

std::string joinLines(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines)
        s += l + "\r\n";
    return s;
}

class AnnualStatementNamesTest : public ScriptedTest {
protected:
    AnnualStatementNamesTest() {
        settings.MATERIALDISK = 20;
        settings.POSTDISKETA = 30;
        settings.DOBIRKA = 40;
    }

    AnnualSums sum(const std::vector<std::string>& entries) const { return sumAnnualStatement(settings, entries); }

    FirmSettings settings;

    // The same small year, its directories and item files named as given.
    static void writeYear(const std::string& catalogue, const std::string& invoices, const std::string& game,
                          const std::string& copy) {
        std::filesystem::remove_all("NABIDKA");
        std::filesystem::remove_all("nabidka");
        std::filesystem::remove_all("FAKTURY");
        std::filesystem::remove_all("faktury");
        makeDirectory(catalogue);
        makeDirectory(invoices);
        writeFileBytes(catalogue + "/" + game, joinLines({"Hra", "PRODUKT", "KOMERCNI", "1", "399"}));
        writeFileBytes(catalogue + "/" + copy,
                       joinLines({"Kopie", "SLUZBA", "FIREMNI MATERIAL", "DISKETA", "CENA ZA CELOU SLUZBU", "30"}));
        const std::vector<std::string> head = {"Novak",
                                               "",
                                               "",
                                               "",
                                               "",
                                               "",
                                               "",
                                               "",
                                               "",
                                               "",
                                               "",
                                               "POSTOVNI ZASILKA",
                                               "PLACENO SLOZENKOU NEBO OSOBNE",
                                               "NORMALNI OSOBA",
                                               "10:00 1.1"};
        for (int n = 0; n < 3; ++n) {
            std::vector<std::string> lines = head;
            lines.push_back("hra.txt," + std::to_string(n + 1));
            lines.push_back("kopie.txt,0," + std::to_string(n + 2) + ",");
            writeFileBytes(invoices + "/" + std::to_string(n) + ".002", joinLines(lines));
        }
    }
};

TEST_F(AnnualStatementNamesTest, SumsAreTheSameWhateverTheLetterCase) {
    const std::vector<std::string> entries = {"0.002", "1.002", "2.002"};
    writeYear("NABIDKA", "FAKTURY", "hra.txt", "kopie.txt");
    const AnnualSums expected = sum(entries);
    ASSERT_EQ(expected.totals.productLines, 3u);
    ASSERT_EQ(expected.totals.serviceLines, 3u);
    EXPECT_EQ(expected.lastHeader.customerName, "Novak");

    struct Spelling {
        const char *catalogue, *invoices, *game, *copy;
    };
    for (const Spelling& s : {Spelling{"nabidka", "faktury", "HRA.TXT", "Kopie.Txt"},
                              Spelling{"NABIDKA", "faktury", "hra.txt", "KOPIE.TXT"},
                              Spelling{"nabidka", "FAKTURY", "Hra.txt", "kopie.txt"}}) {
        writeYear(s.catalogue, s.invoices, s.game, s.copy);
        const AnnualSums sums = sum(entries);
        EXPECT_EQ(sums.totals, expected.totals)
            << s.catalogue << " " << s.invoices << " " << s.game << " " << s.copy;
        EXPECT_EQ(sums.lastHeader, expected.lastHeader);
    }
}

TEST_F(AnnualStatementNamesTest, AnEntryThatIsNotAFileIsLeftOut) {
    const std::vector<std::string> entries = {"0.002", "1.002", "2.002"};
    writeYear("NABIDKA", "FAKTURY", "hra.txt", "kopie.txt");
    const AnnualSums all = sum(entries);
    std::filesystem::remove("FAKTURY/1.002");
    std::filesystem::create_directory("FAKTURY/1.002");
    const AnnualSums without = sum(entries);
    EXPECT_EQ(without.totals.productLines, 2u);
    EXPECT_EQ(without.totals.serviceLines, 2u);
    EXPECT_LT(without.totals.productSum, all.totals.productSum);
    // The last header is the last invoice that could be read.
    std::filesystem::remove("FAKTURY/2.002");
    EXPECT_EQ(sum(entries).lastHeader.customerName, "Novak");
    std::filesystem::remove("FAKTURY/0.002");
    EXPECT_EQ(sum(entries).lastHeader, InvoiceHeader{});
}

TEST_F(AnnualStatementNamesTest, InvoiceAndCatalogueTextsEndAtTheEndMark) {
    const std::vector<std::string> entries = {"0.002", "1.002", "2.002"};
    writeYear("NABIDKA", "FAKTURY", "hra.txt", "kopie.txt");
    const AnnualSums expected = sum(entries);
    // Lines after a 0x1A are no part of the text: neither an item line of an
    // invoice nor the price of a catalogue item.
    for (const char* entry : {"FAKTURY/0.002", "FAKTURY/2.002"})
        writeFileBytes(entry, readFileBytes(entry) + "\x1a" + "hra.txt,1000\r\n");
    writeFileBytes("NABIDKA/kopie.txt",
                   joinLines({"Kopie", "SLUZBA", "FIREMNI MATERIAL", "DISKETA", "CENA ZA CELOU SLUZBU", "30"}) +
                       "\x1a" + "999\r\n");
    const AnnualSums cut = sum(entries);
    EXPECT_EQ(cut.totals, expected.totals);
    EXPECT_EQ(cut.lastHeader, expected.lastHeader);
    auto invoice = readListedInvoice(listInvoiceDirectory(), "2.002");
    ASSERT_TRUE(invoice);
    EXPECT_EQ(invoice->itemLines.size(), 2u);
}

}  // namespace

}  // namespace fakturace
