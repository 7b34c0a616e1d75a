// The invoice printout: the whole byte stream of a fixture invoice written out
// by hand, every point where the operator can stop it, the box variants, the
// item rows, an invoice without lines and an invoice file that cannot be read.

#include <numeric>

#include "escp/ControlCodes.h"
#include "invoices/InvoiceDocument.h"
#include "invoices/InvoicePrintout.h"
#include "invoices/PricingFixture.h"
#include "printer/Printer.h"
#include "support/ViewedInvoice.h"
#include "support/DocumentBytes.h"

namespace fakturace {

namespace {

// ESC/P codes as they appear on the wire.
const std::string SO{escp::SO}, DC4{escp::DC4}, SI{escp::SI}, DC2{escp::DC2};
const std::string DS_ON = escp::command(escp::DoubleStrikeOn), DS_OFF = escp::command(escp::DoubleStrikeOff);
const std::string CRLF{escp::CR, escp::LF}, LF{escp::LF}, BEL{escp::BEL};

std::string sp(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
std::string hy(int n) { return std::string(static_cast<std::size_t>(n), '-'); }
// A label: condensed and double-strike around the text.
std::string L(const std::string& text) { return SI + DS_ON + text + DC2 + DS_OFF; }

std::string joined(const std::vector<std::string>& pieces) {
    return std::accumulate(pieces.begin(), pieces.end(), std::string());
}

class InvoicePrintoutTest : public PricingFixture {
protected:
    InvoicePrintoutTest() {
        sys.clock.set(2003, 1, 15, 14, 30);
        FirmSettings& f = settings();
        f.FIRMANAZEV = "Pocitacove sluzby J. Novak s.r.o.";  // 33 characters
        f.FIRMAODNOZ = "";
        f.FIRMAADRESA = "Hlavni 12";
        f.FIRMAPSC = "110 00 Praha 1";
        f.FIRMATEL = "222 333 444";
        f.FIRMAMOBIL = "";
        f.FIRMASEKRETARKA = "222 333 445";
        f.FIRMABANKA = "Ceska sporitelna";
        f.FIRMAUCET = "123456789/0800";
        f.FIRMAICO = "";
        f.FIRMADIC = "CZ1234567890123456";  // 18 characters
        f.DPH1 = 19;
        f.DPH2 = 5;
        f.K10KUSU = 5;
        f.K30TISIC = 10;
        f.PLATBAPREDEM = 2;
        f.MATERIALCD = 15;
        f.CDDVD = 5;
        f.DOBIRKA = 40;
        f.VYBERUCET = 10;

        perUnitService("prepis.txt", "60", "10", "min", "ZADNY MATERIAL", "Prepis textu");
        wholeService("instalace.txt", "1190", "ZADNY MATERIAL", "Instalace a nastaveni programu u zakaznika");
        product("atlas.txt", "100", "KOMERCNI", "Atlas hub");
        wholeService("sprava.txt", "35000", "ZADNY MATERIAL", "Sprava site");

        h.customerName = "Mestska knihovna v Hradci Kralove, pobocka Slezske Predmesti";
        h.customerIco = "12345678";
        h.customerDic = "";
        h.street = "Dlouha";
        h.houseNumber = "";
        h.city = "";
        h.postCode = "";
        h.phone = "";
        h.email = "objednavky.knihovna@hradec-kralove.example.cz";
        h.dueDate = "splatno do 14 dnu ode dne vystaveni";
        h.receiptRef = "2002/0017";
        h.delivery = "POSTOVNI ZASILKA";
        h.payment = "PREVODEM NA UCET PREDEM";
        h.discountClass = "NORMALNI OSOBA";
        h.stamp = "";
    }

    void writeEntry(const std::string& entry, const std::vector<std::string>& itemLines) {
        Invoice invoice;
        invoice.header = h;
        invoice.itemLines = itemLines;
        writeFileBytes("FAKTURY/" + entry, invoiceText(invoice));
    }

    void writeFixtureInvoice() {
        writeEntry("3.002", {"prepis.txt,1,25,", "instalace.txt,1,1,", "smazano.txt,1,2,", "atlas.txt,10",
                             "sprava.txt,1,2,"});
    }

    // Prints with the preparation prompt answered: the first key is thrown
    // away as typed ahead, the second answers the prompt. `checksBeforeStop`
    // other keys follow, one used up by each check, then a 0 for the next.
    bool print(const std::string& entry, std::optional<int> checksBeforeStop = std::nullopt) {
        keys().type("xy");
        if (checksBeforeStop) {
            keys().type(std::string(static_cast<std::size_t>(*checksBeforeStop), '1'));
            keys().type("0");
        }
        return printViewedInvoice(firmSettings(), entry, h);
    }

    // The fixture invoice as sent, in the pieces between two checks: the first
    // check comes before pieces[0], one after each piece; `tail` goes out
    // after the last check.
    std::vector<std::string> fixturePieces() const {
        return {
            // heading
            " " + CRLF,
            SO + "         FAKTURA - ",
            "DANOVY DOKLAD" + CRLF + DC4,
            hy(87) + CRLF,
            // box row 1
            "| ",
            L("Dodavatel:"),
            " ",
            "Pocitacove sluzby J. Novak s.r" + sp(2),
            " | ",
            L("Faktura cislo:"),
            "   ",
            "2002/0017" + sp(21),
            " |" + CRLF,
            // row 2
            "|" + sp(8),
            "---" + sp(29),
            " | ",
            L("Datum vystaveni:"),
            "  ",
            ".2002" + sp(25),
            " |" + CRLF,
            // row 3: a due date of 30 or more characters leaves no blanks
            "|" + sp(8),
            "Hlavni 12" + sp(23),
            " | ",
            L("Datum splatnosti:"),
            " ",
            "splatno do 14 dnu ode dne vyst",
            " |" + CRLF,
            // row 4
            "|" + sp(8),
            "110 00 Praha 1" + sp(18),
            " |",
            hy(43),
            "|" + CRLF,
            // row 5
            "| ",
            L("Kontakt:"),
            " ",
            "222 333 444" + sp(22),
            " | ",
            L("Odberatel:"),
            " ",
            "NORMALNI OSOBA" + sp(20),
            " |" + CRLF,
            // row 6
            "|" + sp(7),
            "---" + sp(30),
            " | ",
            L("Uhrada: "),
            " ",
            "PREVODEM NA UCET PREDEM" + sp(12),
            " |" + CRLF,
            // row 7
            "|" + sp(7),
            "222 333 445" + sp(22),
            " | ",
            L("Jmeno/Nazev:"),
            " ",
            "Mestska knihovna v Hradci Kral" + sp(3),
            " |" + CRLF,
            // row 8: a street without a house number keeps its blank
            "| ",
            L("Penezni ustav:"),
            " ",
            "Ceska sporitelna" + sp(14),
            " | ",
            sp(8),
            "Dlouha " + sp(25),
            " |" + CRLF,
            // row 9: no town and no post code
            "| ",
            L("Cislo uctu:"),
            " ",
            "123456789/0800" + sp(17),
            " | ",
            sp(9),
            "---" + sp(29),
            " |" + CRLF,
            // row 10
            "| ",
            L("ICO:"),
            " ",
            "---" + sp(13),
            L("DIC:"),
            " ",
            "CZ1234567890123" + sp(1),
            " | ",
            L("Kontakt:"),
            " ",
            "---" + sp(32),
            " |" + CRLF,
            // row 11
            "|",
            hy(41),
            "|",
            sp(7),
            "objednavky.knihovna@hradec-kra" + sp(5),
            " |" + CRLF,
            // row 12
            "| ",
            L("Zpusob dodani:"),
            " ",
            "POSTOVNI ZASILKA" + sp(14),
            " | ",
            L("ICO:"),
            " ",
            "12345678" + sp(8),
            L("DIC:"),
            " ",
            "---" + sp(15),
            " |" + CRLF,
            // after the box
            hy(87) + CRLF,
            LF,
            LF + " Pol.  Nazev                             Mnozstvi          Cena s DPH    Cena [Kc]" + CRLF,
            // the item rows go out without checks; the deleted item leaves no
            // row and no gap in the numbers
            LF + " 1" + sp(5) + "Prepis textu" + sp(22) + "25 min" + sp(12) + "150,- Kc" + sp(6) + "126,- Kc" +
                CRLF + " 2" + sp(5) + "Instalace a nastaveni programu" + sp(4) + "1 x" + sp(15) + "1190,- Kc" +
                sp(5) + "1000,- Kc" + CRLF + " 3" + sp(5) + "Atlas hub" + sp(25) + "10 ks" + sp(13) + "950,- Kc" +
                sp(6) + "905,- Kc" + CRLF + " 4" + sp(5) + "Sprava site" + sp(23) + "2 x" + sp(15) + "70000,- Kc" +
                sp(4) + "58824,- Kc" + CRLF +
                // totals
                LF,
            " Vyuctovani bez slev                     Pocet             Cena s DPH    Cena [Kc]" + CRLF,
            DS_ON + "Vyfakturovane sluzby" + sp(21) + "3" + sp(17) + "71340,- Kc" + sp(4) + "59950,- Kc" + CRLF,
            "Vyfakturovane produkty" + sp(19) + "1" + sp(17) + "950,- Kc" + sp(6) + "905,- Kc" + CRLF,
            DS_OFF + LF,
            " Vyuctovani se slevami                   Pocet             Cena s DPH    Cena [Kc]" + CRLF,
            // 72290 - 10 % = 65061, - 2 % (1301.22) = 63760; net at DPH1
            DS_ON + "Vyfakturovano celkem" + sp(21) + "4" + sp(17) + "63760,- Kc" + sp(4) + "53580,- Kc" + CRLF,
            LF,
            // 10 x (15 + 5) for the product, 40 cash on delivery, 10 transfer
            "Materialy a postovne " + std::string(39, '.') + " " + "250,- Kc",
            LF,
            LF,
            LF,
        };
    }

    // From the total to pay to the end there is no check.
    static std::string fixtureTail() {
        return SO + "   Celkem k uhrade ........... 64010,- Kc" + CRLF + DC4 + DS_OFF + LF +
               "Datum uskutecneni zdanitelneho plneni: " + SI + "14:30 15.1.2003" + CRLF + DC2 + BEL;
    }

    InvoiceHeader h;
};

TEST_F(InvoicePrintoutTest, SendsTheWholeFixtureInvoiceByteForByte) {
    writeFixtureInvoice();
    EXPECT_TRUE(print("3.002"));
    EXPECT_EQ(sys.printer.bytes, joined(fixturePieces()) + fixtureTail());
    EXPECT_EQ(sys.printer.jobsBegun, 1);
    EXPECT_EQ(sys.printer.jobsEnded, 1);
    EXPECT_EQ(keys().pending(), 0u);
}

// A 0 waiting at any check stops the printout right there: the bytes sent so
// far stay, nothing more follows (not even the codes that end a mode), and the
// job is still handed over. Other keys are used up one per check and change
// nothing.
TEST_F(InvoicePrintoutTest, StopsAtEveryCheckWithTheBytesSentSoFar) {
    writeFixtureInvoice();
    const std::vector<std::string> pieces = fixturePieces();
    // One check before the heading and one after each piece.
    for (std::size_t stopAt = 1; stopAt <= pieces.size() + 1; ++stopAt) {
        SCOPED_TRACE("stopped at check " + std::to_string(stopAt));
        sys.printer.bytes.clear();
        sys.printer.jobsEnded = 0;
        keys().clear();
        EXPECT_FALSE(print("3.002", static_cast<int>(stopAt) - 1));
        const std::vector<std::string> sent(pieces.begin(),
                                            pieces.begin() + static_cast<std::ptrdiff_t>(stopAt - 1));
        EXPECT_EQ(sys.printer.bytes, joined(sent));
        EXPECT_EQ(sys.printer.jobsEnded, 1);
        EXPECT_EQ(keys().pending(), 0u);
    }
}

TEST_F(InvoicePrintoutTest, HasNoCheckAfterTheLastTotalsFeed) {
    writeFixtureInvoice();
    const int checks = static_cast<int>(fixturePieces().size()) + 1;
    // Every check uses up one key; the 0 after them is never read.
    EXPECT_TRUE(print("3.002", checks));
    EXPECT_EQ(sys.printer.bytes, joined(fixturePieces()) + fixtureTail());
    EXPECT_EQ(keys().pending(), 1u);
}

TEST_F(InvoicePrintoutTest, StopInTheTotalsLeavesDoubleStrikeOn) {
    writeFixtureInvoice();
    EXPECT_FALSE(print("3.002", 107));  // the check after the services row
    const std::string& b = sys.printer.bytes;
    EXPECT_EQ(b.substr(b.size() - 12), "59950,- Kc" + CRLF);
    EXPECT_GT(b.rfind(DS_ON), b.rfind(DS_OFF));
}

// The document itself, built without the printer, the keyboard or the clock:
// the same bytes, cut at the same checks, as the printout above.
TEST_F(InvoicePrintoutTest, DocumentHoldsThePiecesBetweenItsChecks) {
    writeFixtureInvoice();
    const std::optional<Invoice> invoice = readInvoice("3.002");
    ASSERT_TRUE(invoice);
    Invoice shown = *invoice;
    shown.header = h;
    DateTime now;
    now.year = 2003, now.month = 1, now.day = 15, now.hour = 14, now.minute = 30;
    std::vector<std::string> expected{""};  // nothing before the first check
    for (const std::string& piece : fixturePieces())
        expected.push_back(piece);
    expected.push_back(fixtureTail());
    EXPECT_EQ(partsBetweenChecks(invoiceDocument(firmSettings(), "3.002",
                                                 priceInvoice(firmSettings(), shown, readCatalogue()), now)),
              expected);
    EXPECT_TRUE(sys.printer.bytes.empty());
}

// The firm's data and the supply date come from the record and the moment
// passed in, not from the run's one record or the clock.
TEST_F(InvoicePrintoutTest, DocumentUsesTheSettingsAndTheMomentItIsGiven) {
    writeEntry("0.002", {"atlas.txt,1"});
    Invoice invoice = *readInvoice("0.002");
    FirmSettings own = firmSettings();
    own.FIRMANAZEV = "Jina firma";
    own.DPH2 = 0;
    DateTime now;
    now.year = 2004, now.month = 2, now.day = 29, now.hour = 8, now.minute = 7;
    const std::string bytes =
        documentBytes(invoiceDocument(own, "0.002", priceInvoice(own, invoice, readCatalogue()), now));
    EXPECT_NE(bytes.find(L("Dodavatel:") + " Jina firma" + sp(22) + " |"), std::string::npos);
    EXPECT_EQ(bytes.find("Pocitacove sluzby"), std::string::npos);
    // DPH2 0: the product's net equals its gross.
    EXPECT_NE(bytes.find("100,- Kc" + sp(6) + "100,- Kc" + CRLF), std::string::npos);
    const std::string end = "plneni: " + SI + "08:07 29.2.2004" + CRLF + DC2 + BEL;
    ASSERT_GE(bytes.size(), end.size());
    EXPECT_EQ(bytes.substr(bytes.size() - end.size()), end);
}

TEST_F(InvoicePrintoutTest, InvoiceWithoutLinesPrintsZeroTotalsAndTheFees) {
    h.delivery = "OSOBNI PREVZETI";
    h.payment = "PLACENO PREVODEM NA UCET";
    writeEntry("0.002", {});
    EXPECT_TRUE(print("0.002"));
    const std::string expected =
        " Pol.  Nazev                             Mnozstvi          Cena s DPH    Cena [Kc]" + CRLF + LF + LF +
        " Vyuctovani bez slev                     Pocet             Cena s DPH    Cena [Kc]" + CRLF + DS_ON +
        "Vyfakturovane sluzby" + sp(21) + "0" + sp(17) + "0,- Kc" + sp(8) + "0,- Kc" + CRLF +
        "Vyfakturovane produkty" + sp(19) + "0" + sp(17) + "0,- Kc" + sp(8) + "0,- Kc" + CRLF + DS_OFF + LF +
        " Vyuctovani se slevami                   Pocet             Cena s DPH    Cena [Kc]" + CRLF + DS_ON +
        "Vyfakturovano celkem" + sp(21) + "0" + sp(17) + "0,- Kc" + sp(8) + "0,- Kc" + CRLF + LF +
        "Materialy a postovne " + std::string(39, '.') + " 10,- Kc" + LF + LF + LF + SO +
        "   Celkem k uhrade ........... 10,- Kc" + CRLF + DC4 + DS_OFF + LF;
    const std::string& b = sys.printer.bytes;
    const auto at = b.find(" Pol.  ");
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(b.substr(at, expected.size()), expected);
}

// With a stamp the supply date is the issue date of the box, not today.
TEST_F(InvoicePrintoutTest, StampedInvoiceGivesTheIssueDateTwice) {
    h.stamp = "09:05 3.7";
    writeEntry("4.999", {});
    EXPECT_TRUE(print("4.999"));
    const std::string& b = sys.printer.bytes;
    EXPECT_NE(b.find(L("Datum vystaveni:") + "  " + "09:05 3.7.1999" + sp(16) + " |" + CRLF), std::string::npos);
    const std::string end = "Datum uskutecneni zdanitelneho plneni: " + SI + "09:05 3.7.1999" + CRLF + DC2 + BEL;
    EXPECT_EQ(b.substr(b.size() - end.size()), end);
}

struct AddressCase {
    const char* street;
    const char* houseNumber;
    const char* city;
    const char* postCode;
    std::string streetLine;  // as printed, with its blanks to 32
    std::string townLine;
};

class AddressLines : public InvoicePrintoutTest, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(AddressLines, JoinOrShowDashes) {
    const AddressCase& c = GetParam();
    h.street = c.street;
    h.houseNumber = c.houseNumber;
    h.city = c.city;
    h.postCode = c.postCode;
    writeEntry("1.002", {});
    EXPECT_TRUE(print("1.002"));
    const std::string& b = sys.printer.bytes;
    EXPECT_NE(b.find(L("Penezni ustav:") + " Ceska sporitelna" + sp(14) + " | " + sp(8) + c.streetLine + " |" +
                     CRLF),
              std::string::npos);
    EXPECT_NE(b.find(L("Cislo uctu:") + " 123456789/0800" + sp(17) + " | " + sp(9) + c.townLine + " |" + CRLF),
              std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Variants, AddressLines,
    ::testing::Values(AddressCase{"Dlouha", "12", "Brno", "602 00", "Dlouha 12" + sp(23), "Brno  602 00" + sp(20)},
                      AddressCase{"", "", "", "", "---" + sp(29), "---" + sp(29)},
                      AddressCase{"", "12", "", "602 00", " 12" + sp(29), "  602 00" + sp(24)},
                      AddressCase{"Dlouha", "", "Brno", "", "Dlouha " + sp(25), "Brno  " + sp(26)},
                      // Joined lines are cut to 30 like every value.
                      AddressCase{"Namesti Svobody a Miru v Brne", "1234", "Frydlant nad Ostravici u Frydku",
                                  "73911", "Namesti Svobody a Miru v Brne " + sp(2),
                                  "Frydlant nad Ostravici u Frydk" + sp(2)}));

struct RowCase {
    PricedLine line;
    std::int64_t number;
    std::string bytes;
};

class ItemRows : public InvoicePrintoutTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(ItemRows, LineUpWithTheTableHeading) {
    const RowCase& c = GetParam();
    Document row;
    addInvoiceRow(row, c.line, c.number);
    EXPECT_TRUE(playDocument(row));
    EXPECT_EQ(sys.printer.bytes, c.bytes);
}

PricedLine service(std::string name, std::string quantity, bool perUnit, std::string unit, std::int32_t gross) {
    PricedLine l;
    l.isService = true;
    l.itemName = std::move(name);
    l.quantityText = std::move(quantity);
    l.perUnit = perUnit;
    l.unitName = std::move(unit);
    l.grossAmount = gross;
    l.vatRate = 19;
    return l;
}

PricedLine productRow(std::string name, std::string count, std::int32_t gross, std::uint8_t vat) {
    PricedLine l;
    l.itemName = std::move(name);
    l.quantityText = std::move(count);
    l.grossAmount = gross;
    l.vatRate = vat;
    return l;
}

INSTANTIATE_TEST_SUITE_P(
    Columns, ItemRows,
    ::testing::Values(
        RowCase{service("Instalace", "3", false, "", 450), 1,
                " 1" + sp(5) + "Instalace" + sp(25) + "3 x" + sp(15) + "450,- Kc" + sp(6) + "378,- Kc" + CRLF},
        RowCase{service("Prepis", "25", true, "min", 150), 12,
                " 12" + sp(4) + "Prepis" + sp(28) + "25 min" + sp(12) + "150,- Kc" + sp(6) + "126,- Kc" + CRLF},
        RowCase{productRow("Hra", "10", 950, 5), 3,
                " 3" + sp(5) + "Hra" + sp(31) + "10 ks" + sp(13) + "950,- Kc" + sp(6) + "905,- Kc" + CRLF},
        // Amounts in full: 1190 at 19 % is 1000 net, 70000 is not shortened.
        RowCase{service("Sprava", "1", false, "", 1190), 4,
                " 4" + sp(5) + "Sprava" + sp(28) + "1 x" + sp(15) + "1190,- Kc" + sp(5) + "1000,- Kc" + CRLF},
        RowCase{service("Sprava", "2", false, "", 70000), 5,
                " 5" + sp(5) + "Sprava" + sp(28) + "2 x" + sp(15) + "70000,- Kc" + sp(4) + "58824,- Kc" + CRLF},
        // A long quantity column is cut to 30 characters and gets no blanks;
        // a long name to 30, then blanks to 34.
        RowCase{service("Digitalizace starych fotografii a negativu", "1500", true,
                        "naskenovanych stran formatu A4 nebo mensich", 300),
                6,
                " 6" + sp(5) + "Digitalizace starych fotografi" + sp(4) + "1500 naskenovanych stran forma" +
                    "300,- Kc" + sp(6) + "252,- Kc" + CRLF},
        // A negative amount keeps its sign; its net rounds to the nearest.
        RowCase{service("Dobropis", "-1", false, "", -15), 7,
                " 7" + sp(5) + "Dobropis" + sp(26) + "-1 x" + sp(14) + "-15,- Kc" + sp(6) + "-13,- Kc" + CRLF},
        // A row number of more than five digits fills the column.
        RowCase{productRow("Hra", "1", 100, 0), 123456,
                " 123456" + std::string("Hra") + sp(31) + "1 ks" + sp(14) + "100,- Kc" + sp(6) + "100,- Kc" +
                    CRLF}));

// Nothing goes to paper when the invoice file cannot be read: the file error
// shows and the view is told to end.
TEST_F(InvoicePrintoutTest, UnreadableInvoiceFilePrintsNothing) {
    EXPECT_FALSE(printViewedInvoice(firmSettings(), "9.002", h));
    EXPECT_EQ(sys.printer.bytes, "");
    EXPECT_EQ(sys.printer.jobsBegun, 0);
    EXPECT_EQ(sys.printer.jobsEnded, 0);
    EXPECT_EQ(rowText(screen(), 11, 26, 54), "Se souborem nelze pracovat!!!");
    EXPECT_FALSE(sys.sound.tones.empty());
}

}  // namespace

}  // namespace fakturace
