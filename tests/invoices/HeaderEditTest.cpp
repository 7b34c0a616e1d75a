// The header edit: the new header and stamp before the item lines kept
// whole, the scratch file while the questions run, and the failures that keep
// the old invoice.

#include "invoices/HeaderEdit.h"

#include "invoices/InvoiceEditFixture.h"
#include "platform/Files.h"

namespace fakturace {

namespace {

class HeaderEditTest : public InvoiceEditFixture {
protected:
    // Eleven texts, delivery, payment and discount class.
    void answers(const std::string& name) {
        keys().line(name);
        for (int i = 2; i <= 11; ++i)
            keys().line("odpoved " + std::to_string(i));
        keys().type("012");
    }
    std::vector<std::string> expectedHeader(const std::string& name, const std::string& stamp) {
        std::vector<std::string> h = {name};
        for (int i = 2; i <= 11; ++i)
            h.push_back("odpoved " + std::to_string(i));
        h.insert(h.end(), {"OSOBNI PREVZETI", "PLACENO PREVODEM NA UCET", "PROKAZANI OCHRANARI PRIRODY", stamp});
        return h;
    }
};

TEST_F(HeaderEditTest, NewHeaderAndStampKeepTheItemLinesWhole) {
    product("a.txt", "10");
    const std::vector<std::string> items = {"a.txt,1", "a.txt," + std::string(300, '7'), "", "cokoli,0,5,"};
    writeInvoiceFile(items);
    sys.clock.set(2002, 7, 3, 9, 5);
    std::string longName(126, 'J');
    answers(longName);
    editInvoiceHeader("0.002");
    EXPECT_EQ(keys().pending(), 0u);
    std::vector<std::string> lines = expectedHeader(longName, "09:05 3.7");
    lines.insert(lines.end(), items.begin(), items.end());
    EXPECT_EQ(invoiceBytes(), joinCrlf(lines));
    EXPECT_TRUE(leftovers(dir.path()).empty());
    EXPECT_TRUE(leftovers("FAKTURY").empty());
}

TEST_F(HeaderEditTest, ScratchFileExistsWhileTheQuestionsRun) {
    writeInvoiceFile({});
    std::string before = invoiceBytes();
    keys().line("Novak");
    EXPECT_THROW(editInvoiceHeader("0.002"), ScriptExhausted);
    EXPECT_TRUE(pathExists("editfakt.tmp"));
    EXPECT_EQ(invoiceBytes(), before);
}

TEST_F(HeaderEditTest, ScratchFileThatCannotBeMadeShowsTheFileErrorAndAsksNothing) {
    writeInvoiceFile({"a.txt,1"});
    std::string before = invoiceBytes();
    makeDirectory("editfakt.tmp");
    answers("Novak");
    std::size_t typed = keys().pending();
    editInvoiceHeader("0.002");
    EXPECT_EQ(keys().pending(), typed);
    EXPECT_EQ(rowText(screen(), 11, 26, 54), "Se souborem nelze pracovat!!!");
    EXPECT_EQ(invoiceBytes(), before);
}

TEST_F(HeaderEditTest, FullDiskKeepsTheOldInvoiceAndSaysSo) {
    writeInvoiceFile({"a.txt,1"});
    std::string before = invoiceBytes();
    failWritesLikeAFullDisk();
    answers("Novak");
    editInvoiceHeader("0.002");
    EXPECT_EQ(keys().pending(), 0u);
    EXPECT_EQ(invoiceBytes(), before);
    EXPECT_GT(tones(sys.sound, 220), 0);
    EXPECT_TRUE(leftovers(dir.path()).empty());
    EXPECT_TRUE(leftovers("FAKTURY").empty());
}

TEST_F(HeaderEditTest, UnreadableInvoiceIsNotAskedAboutNorMade) {
    answers("Novak");
    std::size_t typed = keys().pending();
    editInvoiceHeader("9.002");
    EXPECT_EQ(keys().pending(), typed);
    EXPECT_FALSE(pathExists("FAKTURY/9.002"));
    EXPECT_FALSE(pathExists("editfakt.tmp"));
    EXPECT_GT(tones(sys.sound, 220), 0);
}

}  // namespace

}  // namespace fakturace
