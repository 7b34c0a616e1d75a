// The invoice view: the summary screen, its totals line, the two choice
// boxes and the loop that shows the summary afresh after every edit or print.

#include "invoices/InvoiceView.h"

#include "invoices/PricingFixture.h"
#include "screen/Kit.h"

namespace fakturace {

namespace {

class InvoiceViewTest : public PricingFixture {
protected:
    static std::vector<std::string> headerOf(const std::string& name, const std::string& delivery,
                                             const std::string& payment, const std::string& discountClass,
                                             const std::string& stamp = "09:05 3.7") {
        return {name,     "12345678", "CZ12345678", "Dlouha", "12",    "Praha",       "11000", "222333444",
                "a@b.cz", "31.7.",    "77",         delivery, payment, discountClass, stamp};
    }
    static std::vector<std::string> plainHeader(const std::string& name = "Jan Novak") {
        return headerOf(name, "OSOBNI PREVZETI", "PLACENO SLOZENKOU NEBO OSOBNE", "NORMALNI OSOBA");
    }
    static void writeInvoiceFile(const std::string& entry, std::vector<std::string> lines,
                                 const std::vector<std::string>& items = {}) {
        lines.insert(lines.end(), items.begin(), items.end());
        writeFileBytes("FAKTURY/" + entry, joinCrlf(lines));
    }

    // The summary with a key typed ahead (thrown away) and the key it waits for.
    bool summary(const std::string& entry) {
        keys().type("xy");
        const std::optional<PricedInvoice> read = showInvoiceSummary(firmSettings(), entry);
        header = read ? read->header : InvoiceHeader{};
        totals = read ? read->totals : InvoiceTotals{};
        EXPECT_EQ(keys().pending(), 0u);
        return read.has_value();
    }

    // The text of a field, trailing blanks dropped.
    std::string field(int row, int from, int to) {
        std::string s = rowText(screen(), row, from, to);
        return s.substr(0, s.find_last_not_of(' ') + 1);
    }
    std::string services() { return rowText(screen(), 21, 20, 25); }
    std::string products() { return rowText(screen(), 21, 37, 42); }
    std::string price() { return rowText(screen(), 21, 54, 63); }
    // A number as it stands right-aligned in a field of `width` cells.
    static std::string aligned(const std::string& number, std::size_t width) {
        return std::string(width - number.size(), ' ') + number;
    }
    bool choiceBoxShown() { return rowText(screen(), 11, 35, 46).find("Co udelat?") != std::string::npos; }

    InvoiceHeader header;
    InvoiceTotals totals;
};

TEST_F(InvoiceViewTest, SummaryShowsCaptionsAndValuesCutTo30InBlueFields) {
    std::vector<std::string> lines = plainHeader("Jmeno ktere je delsi nez tricet znaku o deset");
    lines[8] = std::string(126, 'e');
    writeInvoiceFile("3.002", lines);
    ASSERT_TRUE(summary("3.002"));

    EXPECT_NE(rowText(screen(), 3).find(" Faktura: 3.002 "), std::string::npos);
    const int captionRows[15] = {4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 16, 17, 18, 19};
    for (int i = 0; i < 15; ++i) {
        std::string caption = kHeaderCaptions[static_cast<std::size_t>(i)];
        EXPECT_EQ(rowText(screen(), captionRows[i], 12, 11 + static_cast<int>(caption.size())), caption);
        EXPECT_EQ(fgAt(screen(), 12, captionRows[i]), color::Black);
        EXPECT_TRUE(boxHasColors(screen(), 34, captionRows[i], 68, captionRows[i], color::White, color::Blue))
            << "row " << captionRows[i];
    }
    EXPECT_EQ(field(4, 34, 68), lines[0].substr(0, 30));
    EXPECT_EQ(field(12, 34, 68), std::string(30, 'e'));
    EXPECT_EQ(field(16, 34, 68), "OSOBNI PREVZETI");
    EXPECT_EQ(field(19, 34, 68), "09:05 3.7.2002");
    for (int row : {13, 20}) {
        EXPECT_EQ(rowText(screen(), row, 11, 69), std::string(59, static_cast<char>(glyph::DoubleHorizontal)));
        EXPECT_EQ(fgAt(screen(), 40, row), color::White);
    }
    EXPECT_EQ(rowText(screen(), 21, 12, 18), "Sluzeb:");
    EXPECT_EQ(rowText(screen(), 21, 27, 35), "Produktu:");
    EXPECT_EQ(rowText(screen(), 21, 48, 52), "Cena:");
    EXPECT_EQ(rowText(screen(), 21, 64, 68), ",- Kc");
    EXPECT_TRUE(boxHasColors(screen(), 54, 21, 63, 21, color::White, color::Cyan));
    EXPECT_EQ(header.customerName, lines[0]);  // the view keeps the whole value
}

TEST_F(InvoiceViewTest, StampRowTakesTheYearOfTheEntry) {
    std::vector<std::string> lines = plainHeader();
    lines[14] = "23:59 31.12";
    writeInvoiceFile("0.999", lines);
    writeInvoiceFile("5.000", lines);
    lines[14] = std::string(40, '1');  // a damaged stamp: cut to 30, then the year, filling the field
    writeInvoiceFile("1.002", lines);
    summary("0.999");
    EXPECT_EQ(field(19, 34, 68), "23:59 31.12.1999");
    summary("5.000");
    EXPECT_EQ(field(19, 34, 68), "23:59 31.12.2000");
    summary("1.002");
    EXPECT_EQ(rowText(screen(), 19, 34, 68), std::string(30, '1') + ".2002");
    EXPECT_EQ(charAt(screen(), 69, 19), ' ');  // nothing ran over the field
}

struct TotalsCase {
    const char* name;
    const char* delivery;
    const char* payment;
    std::vector<std::string> items;
    const char* services;
    const char* products;
    const char* price;
};

class SummaryTotals : public InvoiceViewTest, public ::testing::WithParamInterface<TotalsCase> {
protected:
    SummaryTotals() {
        settings().DOBIRKA = 40;
        settings().VYBERUCET = 25;
        settings().MATERIALCD = 10;
        settings().CDDVD = 20;
        settings().K10KUSU = 5;
        settings().K1TISIC = 2;
        settings().POSTDISKETA = 30;
        settings().MATERIALDISK = 7;
        wholeService("kopie.txt", "150", "DISKETA");
        product("hra.txt", "100");
        perUnitService("prace.txt", "5", "10");
    }
};

TEST_P(SummaryTotals, CountsAndPriceRightAlignedBeforeTheCurrency) {
    const TotalsCase& c = GetParam();
    writeInvoiceFile("0.002", headerOf("Jan", c.delivery, c.payment, "NORMALNI OSOBA"), c.items);
    ASSERT_TRUE(summary("0.002"));
    EXPECT_EQ(services(), aligned(c.services, 6));
    EXPECT_EQ(products(), aligned(c.products, 6));
    EXPECT_EQ(price(), aligned(c.price, 10));
    EXPECT_EQ(rowText(screen(), 21, 64, 68), ",- Kc");
    EXPECT_EQ(fgAt(screen(), 63, 21), color::White);
    EXPECT_EQ(bgAt(screen(), 63, 21), color::Cyan);
}

INSTANTIATE_TEST_SUITE_P(
    Invoices, SummaryTotals,
    ::testing::Values(
        // No lines: only the fees of the header count.
        TotalsCase{"EmptyByPostPaidByTransfer", "POSTOVNI ZASILKA", "PLACENO PREVODEM NA UCET", {}, "0", "0", "65"},
        TotalsCase{"EmptyByPost", "POSTOVNI ZASILKA", "PLACENO SLOZENKOU NEBO OSOBNE", {}, "0", "0", "40"},
        TotalsCase{"EmptyInPerson", "OSOBNI PREVZETI", "PLACENO SLOZENKOU NEBO OSOBNE", {}, "0", "0", "0"},
        // 450 + (1000 - 50) = 1400, less 2 % = 1372; material 10 x 30 for the copies.
        TotalsCase{"ServiceAndProduct",
                   "OSOBNI PREVZETI",
                   "PLACENO SLOZENKOU NEBO OSOBNE",
                   {"kopie.txt,1,3,", "hra.txt,10"},
                   "1",
                   "1",
                   "1672"},
        // By post: the diskette's postage and the cash-on-delivery fee too (1672 + 30 + 40).
        TotalsCase{"ServiceAndProductByPost",
                   "POSTOVNI ZASILKA",
                   "PLACENO SLOZENKOU NEBO OSOBNE",
                   {"kopie.txt,1,3,", "hra.txt,10"},
                   "1",
                   "1",
                   "1742"},
        // The deleted item between two good lines counts for nothing; 2.5 goes to 2.
        TotalsCase{"MissingItemBetween",
                   "OSOBNI PREVZETI",
                   "PLACENO SLOZENKOU NEBO OSOBNE",
                   {"prace.txt,0,5,", "smazano.txt,0,99,", "kopie.txt,0,2,"},
                   "2",
                   "0",
                   "316"},
        // A negative amount keeps its last digit at column 63 and leaves the currency whole.
        TotalsCase{
            "Negative", "OSOBNI PREVZETI", "PLACENO SLOZENKOU NEBO OSOBNE", {"hra.txt,-3"}, "0", "1", "-390"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InvoiceViewTest, UnreadableInvoiceShowsCaptionsOnlyAndAwaitsNoKey) {
    keys().type("x");  // typed ahead: thrown away; no further key is awaited
    EXPECT_FALSE(showInvoiceSummary(firmSettings(), "7.002"));
    EXPECT_EQ(keys().pending(), 0u);
    EXPECT_EQ(rowText(screen(), 4, 12, 28), "Jmeno odberatele:");
    EXPECT_EQ(rowText(screen(), 19, 12, 29), "Vystaveni faktury:");
    EXPECT_EQ(bgAt(screen(), 40, 4), color::LightGrey);   // no value fields
    EXPECT_EQ(rowText(screen(), 21, 12, 18), "       ");  // no totals line

    // In the view it goes straight on to the choice box.
    keys().type("x");
    keys().esc();
    runInvoiceView(firmSettings(), "7.002");
    EXPECT_EQ(keys().pending(), 0u);
}

TEST_F(InvoiceViewTest, KeyTypedAheadIsThrownAwayAndAFreshKeyAwaited) {
    writeInvoiceFile("0.002", plainHeader());
    keys().type("a");
    keys().esc();  // the summary's own key, not the choice
    EXPECT_THROW(runInvoiceView(firmSettings(), "0.002"), ScriptExhausted);
    EXPECT_TRUE(choiceBoxShown());
}

TEST_F(InvoiceViewTest, ChoiceBoxTakesOnlyEscEnterAndSpace) {
    writeInvoiceFile("0.002", plainHeader());
    std::string before = readFileBytes("FAKTURY/0.002");
    keys().type("xy");
    keys().type("a0e\b");
    keys().extended(key::F5);
    keys().extended(key::Down);
    EXPECT_THROW(runInvoiceView(firmSettings(), "0.002"), ScriptExhausted);
    EXPECT_TRUE(choiceBoxShown());
    EXPECT_EQ(rowText(screen(), 12, 31, 42), "ESC - zavrit");
    EXPECT_EQ(rowText(screen(), 13, 31, 46), "ENTER - editovat");
    EXPECT_EQ(rowText(screen(), 14, 31, 49), "MEZERNIK - tisknout");
    EXPECT_EQ(bgAt(screen(), 29, 10), color::Brown);
    EXPECT_EQ(bgAt(screen(), 51, 16), color::Brown);

    keys().type("xy");
    keys().type("q");
    keys().esc();
    runInvoiceView(firmSettings(), "0.002");
    EXPECT_EQ(keys().pending(), 0u);
    EXPECT_EQ(charAt(screen(), 40, 12), glyph::MediumShade);  // Esc clears the work area
    EXPECT_EQ(readFileBytes("FAKTURY/0.002"), before);
}

class EditChoice : public InvoiceViewTest, public ::testing::WithParamInterface<int> {};

TEST_P(EditChoice, EveryKeyButZeroOpensTheLineEditor) {
    writeInvoiceFile("0.002", plainHeader());
    keys().type("xy");
    keys().enter();
    if (GetParam() >= 256)
        keys().extended(static_cast<unsigned char>(GetParam() - 256));
    else
        keys().press(static_cast<unsigned char>(GetParam()));
    EXPECT_THROW(runInvoiceView(firmSettings(), "0.002"), ScriptExhausted);
    EXPECT_NE(rowText(screen(), 3).find("Aktualne zarazene sluzby a produkty:"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Keys, EditChoice, ::testing::Values(int{key::Esc}, int{'x'}, int{'1'}, 256 + key::Up));

TEST_F(InvoiceViewTest, ZeroInTheEditBoxAsksTheHeader) {
    writeInvoiceFile("0.002", plainHeader());
    keys().type("xy");
    keys().enter();
    EXPECT_THROW(runInvoiceView(firmSettings(), "0.002"), ScriptExhausted);  // stops in the edit box
    EXPECT_EQ(rowText(screen(), 13, 35, 45), "0 - zahlavi");
    EXPECT_EQ(rowText(screen(), 14, 35, 45), "X - nabidku");
    EXPECT_EQ(bgAt(screen(), 32, 10), color::Green);

    keys().type("xy");
    keys().enter();
    keys().type("0");
    EXPECT_THROW(runInvoiceView(firmSettings(), "0.002"), ScriptExhausted);
    EXPECT_NE(rowText(screen(), 10).find("Zjisteni informaci:"), std::string::npos);
    EXPECT_EQ(rowText(screen(), 11, 26, 42), "Jmeno odberatele:");
}

TEST_F(InvoiceViewTest, SummaryShowsTheNewHeaderAndStampAtOnceAfterTheEdit) {
    settings().DOBIRKA = 40;
    settings().VYBERUCET = 25;
    product("hra.txt", "100");
    writeInvoiceFile("0.002", plainHeader("Stary Zakaznik"), {"hra.txt,2"});
    sys.clock.set(2002, 12, 31, 23, 59);
    keys().type("xy");
    keys().enter();
    keys().type("0");
    keys().line("Novy Zakaznik");
    for (int i = 1; i < 11; ++i)
        keys().line("pole " + std::to_string(i));
    keys().type("1");                                                        // sent by post
    keys().type("1");                                                        // paid by transfer
    keys().type("x");                                                        // no discount
    EXPECT_THROW(runInvoiceView(firmSettings(), "0.002"), ScriptExhausted);  // waits on the new summary

    EXPECT_EQ(field(4, 34, 68), "Novy Zakaznik");
    EXPECT_EQ(field(16, 34, 68), "POSTOVNI ZASILKA");
    EXPECT_EQ(field(17, 34, 68), "PLACENO PREVODEM NA UCET");
    EXPECT_EQ(field(19, 34, 68), "23:59 31.12.2002");
    EXPECT_EQ(products(), aligned("1", 6));
    EXPECT_EQ(price(), aligned("265", 10));
    auto invoice = readInvoice("0.002");
    ASSERT_TRUE(invoice);
    EXPECT_EQ(invoice->itemLines, std::vector<std::string>{"hra.txt,2"});
}

TEST_F(InvoiceViewTest, SummaryShowsALineAddedByKeystrokes) {
    product("hra.txt", "100");
    writeInvoiceFile("0.002", plainHeader());
    keys().type("xy");
    keys().enter();
    keys().type("e");   // the line editor
    keys().type("xy");  // the (empty) line list
    keys().type("R");   // add
    keys().line("1");
    keys().line("3");  // copies
    EXPECT_THROW(runInvoiceView(firmSettings(), "0.002"), ScriptExhausted);
    EXPECT_EQ(services(), aligned("0", 6));
    EXPECT_EQ(products(), aligned("1", 6));
    EXPECT_EQ(price(), aligned("300", 10));
}

TEST_F(InvoiceViewTest, CompletedPrintoutReturnsToTheSummary) {
    product("hra.txt", "100");
    writeInvoiceFile("0.002", plainHeader(), {"hra.txt,2"});
    keys().type("xy");
    keys().type(" ");
    keys().type("pq");  // the printer preparation
    EXPECT_THROW(runInvoiceView(firmSettings(), "0.002"), ScriptExhausted);
    EXPECT_FALSE(sys.printer.bytes.empty());
    EXPECT_EQ(sys.printer.jobsEnded, 1);
    EXPECT_EQ(rowText(screen(), 21, 12, 18), "Sluzeb:");
    EXPECT_EQ(field(4, 34, 68), "Jan Novak");
}

TEST_F(InvoiceViewTest, AbandonedPrintoutEndsTheViewWithoutClearing) {
    writeInvoiceFile("0.002", plainHeader());
    keys().type("xy");
    keys().type(" ");
    keys().type("pq");
    keys().type("0");  // stop the printout
    runInvoiceView(firmSettings(), "0.002");
    EXPECT_EQ(keys().pending(), 0u);
    EXPECT_EQ(charAt(screen(), 28, 10), glyph::DoubleDownRight);  // the printing box is still there
}

}  // namespace

}  // namespace fakturace
