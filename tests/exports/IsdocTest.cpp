// ISDOC files: every file of the fixture year valid against the schema and
// adding up by the format's own rules to the figures of the tax step, the
// UUID of a known name, the values of an invoice of each payment kind,
// escaping and code page 437 bytes, and the small rules (due dates, the
// firm's address, the bank codes).

#include <filesystem>
#include <map>
#include <sstream>

#include "catalogue/CatalogueItem.h"
#include "exports/CzechBanks.h"
#include "exports/Export.h"
#include "exports/IsdocXml.h"
#include "exports/Isdoc.h"
#include "invoices/Invoice.h"
#include "invoices/Period.h"
#include "reports/JournalFixture.h"
#include "settings/SettingsFile.h"

namespace fakturace {

namespace {

namespace fs = std::filesystem;

constexpr const char* kValidAccount = "19-2000145399/0800";
constexpr const char* kValidIban = "CZ6508000000192000145399";
constexpr int kYear = 2002;

class IsdocTest : public JournalFixture {
protected:
    IsdocTest() {
        fixtureSettings(firm);
        firm.FIRMAICO = "12345678";
        firm.FIRMADIC = "CZ12345678";
        firm.FIRMAADRESA = "Husova 12, Jihlava";
        firm.FIRMAPSC = "586 01";
        firm.FIRMAUCET = kValidAccount;
        firm.FIRMABANKA = "Ceska sporitelna";
        writeFixtureCatalogue();
    }

    // One invoice rendered as the export renders it; the test fails when it
    // has no tax figures.
    std::string render(const Invoice& invoice, std::int32_t number = 7) const {
        const Catalogue catalogue = readCatalogue();
        const PricedInvoice priced = priceInvoice(firm, invoice, catalogue);
        const std::optional<TaxFigures> figures = taxFigures(firm, priced, kYear);
        EXPECT_TRUE(figures.has_value());
        if (!figures)
            return {};
        const Rendered rendered = isdocDocument(firm, {number, kYear, priced, *figures});
        EXPECT_TRUE(rendered.ok()) << rendered.error;
        return rendered.bytes;
    }

    static Invoice invoiceWith(InvoiceHeader header, std::vector<std::string> lines) {
        Invoice invoice;
        invoice.header = std::move(header);
        invoice.itemLines = std::move(lines);
        return invoice;
    }

    // The fixture year exported into "out" with the firm's settings.
    void exportYear() {
        writeFileBytes("kvducty.ini", settingsFileText(firm));
        writeFixtureYear(periodSuffix(kYear));
        fs::create_directory("out");
        std::ostringstream err;
        ASSERT_EQ(runExport(isdocFormat(), {std::to_string(kYear), "--output", "out"}, err), kExportDone)
            << err.str();
    }

    static std::string exported(int number) {
        return readFileBytes("out/doklad-" + std::to_string(number) + "-" + std::to_string(kYear) + ".isdoc");
    }

    FirmSettings firm;
};

// The format's own sums, which the schema does not check, and the figures
// against the tax step's.
void expectSumsAndFigures(const IsdocXml& xml, const TaxFigures& figures, std::int64_t amountDue,
                          const std::string& where) {
    SCOPED_TRACE(where);
    const std::size_t rows = xml.count("/i:Invoice/i:TaxTotal/i:TaxSubTotal");
    ASSERT_EQ(rows, figures.recap.size());
    std::int64_t base = 0, vat = 0, gross = 0;
    for (std::size_t r = 1; r <= rows; ++r) {
        const std::string row = "/i:Invoice/i:TaxTotal/i:TaxSubTotal[" + std::to_string(r) + "]/i:";
        const VatRow& expected = figures.recap[r - 1];
        const std::int64_t b = xml.hellers(row + "TaxableAmount");
        const std::int64_t v = xml.hellers(row + "TaxAmount");
        const std::int64_t g = xml.hellers(row + "TaxInclusiveAmount");
        EXPECT_EQ(b + v, g);
        EXPECT_EQ(xml.hellers(row + "DifferenceTaxableAmount"), b);
        EXPECT_EQ(xml.hellers(row + "DifferenceTaxAmount"), v);
        EXPECT_EQ(xml.hellers(row + "DifferenceTaxInclusiveAmount"), g);
        EXPECT_EQ(xml.hellers(row + "AlreadyClaimedTaxableAmount"), 0);
        EXPECT_EQ(xml.hellers(row + "AlreadyClaimedTaxAmount"), 0);
        EXPECT_EQ(xml.hellers(row + "AlreadyClaimedTaxInclusiveAmount"), 0);
        EXPECT_EQ(xml.text(row + "TaxCategory/i:Percent"), std::to_string(expected.rate));
        EXPECT_EQ(b, expected.base);
        EXPECT_EQ(v, expected.vat);
        EXPECT_EQ(g, expected.gross);
        // The lines of the rate sum to its gross exactly.
        std::int64_t lines = 0;
        const std::string rate = std::to_string(expected.rate);
        for (const std::string& a : xml.texts("//i:InvoiceLine[i:ClassifiedTaxCategory/i:Percent='" + rate +
                                              "']/i:LineExtensionAmountTaxInclusive"))
            lines += IsdocXml::amountHellers(a);
        if (!figures.lines.empty()) {
            EXPECT_EQ(lines, g) << "lines at " << rate << " %";
        }
        base += b;
        vat += v;
        gross += g;
    }
    EXPECT_EQ(xml.hellers("/i:Invoice/i:TaxTotal/i:TaxAmount"), vat);
    const std::string total = "/i:Invoice/i:LegalMonetaryTotal/i:";
    EXPECT_EQ(xml.hellers(total + "TaxExclusiveAmount"), base);
    EXPECT_EQ(xml.hellers(total + "TaxInclusiveAmount"), gross);
    EXPECT_EQ(xml.hellers(total + "AlreadyClaimedTaxExclusiveAmount"), 0);
    EXPECT_EQ(xml.hellers(total + "AlreadyClaimedTaxInclusiveAmount"), 0);
    EXPECT_EQ(xml.hellers(total + "DifferenceTaxExclusiveAmount"), base);
    EXPECT_EQ(xml.hellers(total + "DifferenceTaxInclusiveAmount"), gross);
    EXPECT_EQ(xml.hellers(total + "DifferenceTaxInclusiveAmount") - xml.hellers(total + "PaidDepositsAmount"),
              xml.hellers(total + "PayableAmount"));
    EXPECT_EQ(xml.hellers(total + "PayableAmount"), amountDue * 100);
    EXPECT_EQ(xml.hellers("/i:Invoice/i:PaymentMeans/i:Payment/i:PaidAmount"), amountDue * 100);
    // Each line: base + tax = gross.
    const std::vector<std::string> lineBases = xml.texts("//i:InvoiceLine/i:LineExtensionAmount");
    const std::vector<std::string> lineTaxes = xml.texts("//i:InvoiceLine/i:LineExtensionTaxAmount");
    const std::vector<std::string> lineGross = xml.texts("//i:InvoiceLine/i:LineExtensionAmountTaxInclusive");
    ASSERT_EQ(lineBases.size(), std::max<std::size_t>(figures.lines.size(), 1));
    for (std::size_t i = 0; i < lineBases.size(); ++i)
        EXPECT_EQ(IsdocXml::amountHellers(lineBases[i]) + IsdocXml::amountHellers(lineTaxes[i]),
                  IsdocXml::amountHellers(lineGross[i]));
    // Czech crowns only.
    EXPECT_EQ(xml.text("/i:Invoice/i:LocalCurrencyCode"), "CZK");
    EXPECT_EQ(xml.text("/i:Invoice/i:CurrRate"), "1");
    EXPECT_EQ(xml.text("/i:Invoice/i:RefCurrRate"), "1");
    EXPECT_EQ(xml.count("//i:ForeignCurrencyCode"), 0u);
    EXPECT_EQ(xml.count("//*[contains(local-name(), 'Curr') and local-name() != 'CurrRate' and "
                        "local-name() != 'RefCurrRate' and local-name() != 'LocalCurrencyCode']"),
              0u);
}

TEST_F(IsdocTest, EveryFileOfTheYearIsValidAgainstTheSchema) {
    const IsdocSchema* schema = IsdocSchema::get();
    if (schema == nullptr)
        GTEST_SKIP() << IsdocSchema::missing();
    exportYear();
    for (int i = 0; i < kFixtureInvoices; ++i) {
        const IsdocXml xml(exported(i));
        ASSERT_TRUE(xml.ok()) << "invoice " << i;
        EXPECT_EQ(schema->errors(xml.doc()), "") << "invoice " << i;
    }
}

TEST_F(IsdocTest, EveryFileOfTheYearAddsUpToTheTaxFigures) {
    exportYear();
    const Catalogue catalogue = readCatalogue();
    std::map<std::string, int> uuids;
    for (int i = 0; i < kFixtureInvoices; ++i) {
        const IsdocXml xml(exported(i));
        ASSERT_TRUE(xml.ok()) << "invoice " << i;
        Invoice invoice;
        invoice.header = fixtureHeader(i);
        invoice.itemLines = fixtureLines(i);
        const PricedInvoice priced = priceInvoice(firm, invoice, catalogue);
        const std::optional<TaxFigures> figures = taxFigures(firm, priced, kYear);
        ASSERT_TRUE(figures.has_value()) << "invoice " << i;
        expectSumsAndFigures(xml, *figures, amountDue(priced.totals), "invoice " + std::to_string(i));
        EXPECT_EQ(xml.text("/i:Invoice/i:ID"), invoice.header.receiptRef);
        EXPECT_EQ(xml.text("/i:Invoice/i:IssueDate"), isoDateText(figures->issued));
        EXPECT_EQ(xml.text("/i:Invoice/i:TaxPointDate"), isoDateText(figures->issued));
        const std::string uuid = xml.text("/i:Invoice/i:UUID");
        EXPECT_EQ(uuid, isdocUuid("urn:fakturace:12345678:2002:" + std::to_string(i)));
        EXPECT_TRUE(uuids.emplace(uuid, i).second) << "invoice " << i << " has the UUID of " << uuids[uuid];
    }
}

TEST_F(IsdocTest, AReExportWritesTheSameBytes) {
    exportYear();
    std::vector<std::string> first;
    for (int i = 0; i < kFixtureInvoices; ++i)
        first.push_back(exported(i));
    std::ostringstream err;
    ASSERT_EQ(runExport(isdocFormat(), {"2002", "--output", "out"}, err, {"fakturace", 1, false}), kExportDone);
    for (int i = 0; i < kFixtureInvoices; ++i)
        EXPECT_EQ(exported(i), first[static_cast<std::size_t>(i)]) << "invoice " << i;
}

TEST(IsdocUuid, NameBasedInTheUrlNamespaceInUpperCase) {
    // Python: str(uuid.uuid5(uuid.NAMESPACE_URL, name)).upper()
    EXPECT_EQ(isdocUuid("urn:fakturace:12345678:2026:3"), "16FE7207-7D8A-59E8-B107-60951DCAD9F5");
    EXPECT_EQ(isdocUuid("http://www.example.com/"), "FCDE3C85-2270-590F-9E7C-EE003D65E0E2");
    FirmSettings s;
    s.FIRMAICO = "12345678";
    EXPECT_EQ(isdocUuidName(s, 2026, 3), "urn:fakturace:12345678:2026:3");
}

// The supplier, the customer, the dates and the one line of a known invoice.
TEST_F(IsdocTest, AnInvoiceCarriesTheFirmTheCustomerAndItsLine) {
    InvoiceHeader h = fixtureHeader(4);
    h.customerName = "Jan Novak";
    h.customerIco = "87654321";
    h.customerDic = "CZ87654321";
    h.street = "Dlouha";
    h.houseNumber = "12";
    h.city = "Praha";
    h.postCode = "110 00";
    h.phone = "222 333 444";
    h.email = "jan@example.cz";
    h.receiptRef = "";
    h.stamp = "09:05 3.7";
    h.delivery = "OSOBNI PREVZETI";
    h.payment = "PLACENO SLOZENKOU NEBO OSOBNE";
    h.discountClass = "NORMALNI OSOBA";
    // 3 x 150 Kc at DPH1 (21 %), with a CD each: material 3 x 18.
    const IsdocXml xml(render(invoiceWith(h, {"vypal.txt,0,3,"}), 7));
    ASSERT_TRUE(xml.ok());
    EXPECT_EQ(xml.text("/i:Invoice/@version"), "6.0.2");
    EXPECT_EQ(xml.text("/i:Invoice/i:DocumentType"), "1");
    EXPECT_EQ(xml.text("/i:Invoice/i:ID"), "7/2002");
    EXPECT_EQ(xml.text("/i:Invoice/i:IssuingSystem"), std::string("fakturace ") + FAKTURACE_TEST_VERSION);
    EXPECT_EQ(xml.text("/i:Invoice/i:IssueDate"), "2002-07-03");
    EXPECT_EQ(xml.text("/i:Invoice/i:TaxPointDate"), "2002-07-03");
    EXPECT_EQ(xml.text("/i:Invoice/i:VATApplicable"), "true");
    EXPECT_EQ(xml.text("/i:Invoice/i:ElectronicPossibilityAgreementReference"), "");

    const std::string supplier = "/i:Invoice/i:AccountingSupplierParty/i:Party/";
    EXPECT_EQ(xml.text(supplier + "i:PartyIdentification/i:ID"), "12345678");
    EXPECT_EQ(xml.text(supplier + "i:PartyName/i:Name"), "Pocitacove sluzby s.r.o.");
    EXPECT_EQ(xml.text(supplier + "i:PostalAddress/i:StreetName"), "Husova 12");
    EXPECT_EQ(xml.text(supplier + "i:PostalAddress/i:BuildingNumber"), "");
    EXPECT_EQ(xml.text(supplier + "i:PostalAddress/i:CityName"), "Jihlava");
    EXPECT_EQ(xml.text(supplier + "i:PostalAddress/i:PostalZone"), "586 01");
    EXPECT_EQ(xml.text(supplier + "i:PostalAddress/i:Country/i:IdentificationCode"), "CZ");
    EXPECT_EQ(xml.text(supplier + "i:PostalAddress/i:Country/i:Name"), "Česká republika");
    EXPECT_EQ(xml.text(supplier + "i:PartyTaxScheme/i:CompanyID"), "CZ12345678");
    EXPECT_EQ(xml.text(supplier + "i:PartyTaxScheme/i:TaxScheme"), "VAT");

    const std::string customer = "/i:Invoice/i:AccountingCustomerParty/i:Party/";
    EXPECT_EQ(xml.text(customer + "i:PartyIdentification/i:ID"), "87654321");
    EXPECT_EQ(xml.text(customer + "i:PartyName/i:Name"), "Jan Novak");
    EXPECT_EQ(xml.text(customer + "i:PostalAddress/i:StreetName"), "Dlouha");
    EXPECT_EQ(xml.text(customer + "i:PostalAddress/i:BuildingNumber"), "12");
    EXPECT_EQ(xml.text(customer + "i:PostalAddress/i:CityName"), "Praha");
    EXPECT_EQ(xml.text(customer + "i:PostalAddress/i:PostalZone"), "110 00");
    EXPECT_EQ(xml.text(customer + "i:PostalAddress/i:Country/i:IdentificationCode"), "CZ");
    EXPECT_EQ(xml.text(customer + "i:PartyTaxScheme/i:CompanyID"), "CZ87654321");
    EXPECT_EQ(xml.text(customer + "i:Contact/i:Telephone"), "222 333 444");
    EXPECT_EQ(xml.text(customer + "i:Contact/i:ElectronicMail"), "jan@example.cz");

    // 450 Kc with VAT: base 371.90; then materials 54 Kc: base 44.63.
    ASSERT_EQ(xml.count("//i:InvoiceLine"), 2u);
    const std::string line = "//i:InvoiceLine[1]/i:";
    EXPECT_EQ(xml.text(line + "ID"), "1");
    EXPECT_EQ(xml.text(line + "InvoicedQuantity"), "3");
    EXPECT_EQ(xml.text(line + "InvoicedQuantity/@unitCode"), "x");
    EXPECT_EQ(xml.text(line + "LineExtensionAmount"), "371.90");
    EXPECT_EQ(xml.text(line + "LineExtensionAmountTaxInclusive"), "450.00");
    EXPECT_EQ(xml.text(line + "LineExtensionTaxAmount"), "78.10");
    EXPECT_EQ(xml.text(line + "UnitPrice"), "123.97");
    EXPECT_EQ(xml.text(line + "UnitPriceTaxInclusive"), "150.00");
    EXPECT_EQ(xml.text(line + "ClassifiedTaxCategory/i:Percent"), "21");
    EXPECT_EQ(xml.text(line + "ClassifiedTaxCategory/i:VATCalculationMethod"), "1");
    EXPECT_EQ(xml.text(line + "Item/i:Description"), "Vypaleni CD");
    EXPECT_EQ(xml.text("//i:InvoiceLine[2]/i:ID"), "2");
    EXPECT_EQ(xml.text("//i:InvoiceLine[2]/i:Item/i:Description"), "Material a postovne");
    EXPECT_EQ(xml.count("//i:InvoiceLine[2]/i:InvoicedQuantity/@unitCode"), 0u);
    EXPECT_EQ(xml.text("//i:InvoiceLine[2]/i:LineExtensionAmountTaxInclusive"), "54.00");
    EXPECT_EQ(xml.text("/i:Invoice/i:LegalMonetaryTotal/i:PayableAmount"), "504.00");
}

// The invoice of the tax step's own example: 1,900 Kc of services at 21 %
// and 1,400 Kc of products at 12 % give the bases 1,570.25 and 1,250.00.
TEST_F(IsdocTest, TwoRatesGiveTwoSubtotals) {
    firm.DPH2 = 12;
    firm.MATERIALCD = 0;
    firm.CDDVD = 0;
    wholeService("prace.txt", "1900", "ZADNY MATERIAL", "Prace");
    product("hra.txt", "1400", "KOMERCNI", "Hra");
    InvoiceHeader h = fixtureHeader(0);
    h.delivery = "OSOBNI PREVZETI";
    h.payment = "PLACENO SLOZENKOU NEBO OSOBNE";
    h.discountClass = "NORMALNI OSOBA";
    firm.K1TISIC = 0;
    const IsdocXml xml(render(invoiceWith(h, {"prace.txt,0,1,", "hra.txt,1"})));
    ASSERT_TRUE(xml.ok());
    EXPECT_EQ(xml.texts("//i:TaxSubTotal/i:TaxableAmount"), (std::vector<std::string>{"1570.25", "1250.00"}));
    EXPECT_EQ(xml.texts("//i:TaxSubTotal/i:TaxAmount"), (std::vector<std::string>{"329.75", "150.00"}));
    EXPECT_EQ(xml.texts("//i:TaxSubTotal/i:TaxCategory/i:Percent"), (std::vector<std::string>{"21", "12"}));
    EXPECT_EQ(xml.text("/i:Invoice/i:TaxTotal/i:TaxAmount"), "479.75");
    EXPECT_EQ(xml.text("/i:Invoice/i:LegalMonetaryTotal/i:TaxExclusiveAmount"), "2820.25");
    EXPECT_EQ(xml.text("/i:Invoice/i:LegalMonetaryTotal/i:PayableAmount"), "3300.00");
    EXPECT_EQ(xml.text("//i:InvoiceLine[2]/i:InvoicedQuantity/@unitCode"), "ks");
}

TEST_F(IsdocTest, AnInvoiceWithoutLinesHasOneEmptyLine) {
    InvoiceHeader h = fixtureHeader(0);
    h.delivery = "OSOBNI PREVZETI";
    h.payment = "PLACENO SLOZENKOU NEBO OSOBNE";
    const IsdocXml xml(render(invoiceWith(h, {})));
    ASSERT_TRUE(xml.ok());
    ASSERT_EQ(xml.count("//i:InvoiceLine"), 1u);
    EXPECT_EQ(xml.text("//i:InvoiceLine/i:Item/i:Description"), "Bez polozek");
    EXPECT_EQ(xml.text("//i:InvoiceLine/i:InvoicedQuantity"), "1");
    EXPECT_EQ(xml.text("//i:InvoiceLine/i:ClassifiedTaxCategory/i:Percent"), "21");
    for (const char* amount : {"LineExtensionAmount", "LineExtensionAmountTaxInclusive", "LineExtensionTaxAmount",
                               "UnitPrice", "UnitPriceTaxInclusive"})
        EXPECT_EQ(xml.text(std::string("//i:InvoiceLine/i:") + amount), "0.00") << amount;
    EXPECT_EQ(xml.text("/i:Invoice/i:LegalMonetaryTotal/i:PayableAmount"), "0.00");
    if (const IsdocSchema* schema = IsdocSchema::get()) {
        EXPECT_EQ(schema->errors(xml.doc()), "");
    }
}

// Payment by each kind: a bank transfer carries the account when every part
// of it is known; the others are payments in cash (code 10).
TEST_F(IsdocTest, EachPaymentKind) {
    struct Case {
        const char* payment;
        const char* dueDate;
        const char* receiptRef;
        const char* account;
        const char* bank;
        const char* code;
        bool details;
        const char* symbol;  // nullptr: none
    };
    const Case cases[] = {
        {"PLACENO PREVODEM NA UCET", "15.8.2002", "", kValidAccount, "Ceska sporitelna", "42", true, "20020007"},
        {"PREVODEM NA UCET PREDEM", "1.12.2002", "4711", kValidAccount, "Ceska sporitelna", "42", true, "4711"},
        // A reference that is not a number of 1 to 10 digits gives the year and number.
        {"PREVODEM NA UCET PREDEM", "01.09.2002", "2002/7", kValidAccount, "Banka", "42", true, "20020007"},
        // No real due date, an account that fails its check, no bank name,
        // a bank code without a BIC: the payment alone.
        {"PLACENO PREVODEM NA UCET", "15.8.", "", kValidAccount, "Ceska sporitelna", "42", false, nullptr},
        {"PLACENO PREVODEM NA UCET", "31.2.2002", "", kValidAccount, "Ceska sporitelna", "42", false, nullptr},
        {"PLACENO PREVODEM NA UCET", "15.8.2002", "", "123456789/0800", "Ceska sporitelna", "42", false, nullptr},
        {"PLACENO PREVODEM NA UCET", "15.8.2002", "", kValidAccount, "", "42", false, nullptr},
        {"PLACENO PREVODEM NA UCET", "15.8.2002", "", "19-2000145399/7950", "Stavebni", "42", false, nullptr},
        {"SLOZENKA/OSOBNI PLATBA PREDEM", "15.8.2002", "", kValidAccount, "Ceska sporitelna", "10", false, nullptr},
        {"PLACENO SLOZENKOU NEBO OSOBNE", "15.8.2002", "", kValidAccount, "Ceska sporitelna", "10", false, nullptr},
        {"JINA PLATBA", "15.8.2002", "", kValidAccount, "Ceska sporitelna", "10", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.payment) + " due " + c.dueDate + " account " + c.account + " bank " + c.bank);
        firm.FIRMAUCET = c.account;
        firm.FIRMABANKA = c.bank;
        InvoiceHeader h = fixtureHeader(3);
        h.payment = c.payment;
        h.dueDate = c.dueDate;
        h.receiptRef = c.receiptRef;
        const Invoice invoice = invoiceWith(h, {"atlas.txt,2"});
        const IsdocXml xml(render(invoice, 7));
        ASSERT_TRUE(xml.ok());
        const PricedInvoice priced = priceInvoice(firm, invoice, readCatalogue());
        const std::string payment = "/i:Invoice/i:PaymentMeans/i:Payment/";
        EXPECT_EQ(xml.count("/i:Invoice/i:PaymentMeans/i:Payment"), 1u);
        EXPECT_EQ(xml.hellers(payment + "i:PaidAmount"), amountDue(priced.totals) * 100);
        EXPECT_EQ(xml.text(payment + "i:PaymentMeansCode"), c.code);
        ASSERT_EQ(xml.count(payment + "i:Details"), c.details ? 1u : 0u);
        if (c.details) {
            const std::string d = payment + "i:Details/i:";
            EXPECT_EQ(xml.text(d + "PaymentDueDate"), isoDateText(*dueDateOf(c.dueDate)));
            EXPECT_EQ(xml.text(d + "ID"), "19-2000145399");
            EXPECT_EQ(xml.text(d + "BankCode"), "0800");
            EXPECT_EQ(xml.text(d + "Name"), c.bank);
            EXPECT_EQ(xml.text(d + "IBAN"), kValidIban);
            EXPECT_EQ(xml.text(d + "BIC"), "GIBACZPX");
            EXPECT_EQ(xml.texts(d + "VariableSymbol"),
                      c.symbol ? std::vector<std::string>{c.symbol} : std::vector<std::string>{});
        }
        if (const IsdocSchema* schema = IsdocSchema::get()) {
            EXPECT_EQ(schema->errors(xml.doc()), "");
        }
    }
}

// Texts come out escaped by the writer and as the characters the screen
// shows for their bytes.
TEST_F(IsdocTest, NamesWithMarkupAndCodePageBytes) {
    firm.FIRMANAZEV = "Novak & syn <s.r.o.>";
    firm.FIRMAADRESA = "Na \"Hrazi\" 5, Ce\x87ov";  // 0x87 is c with cedilla
    InvoiceHeader h = fixtureHeader(0);
    h.customerName = "A&B <\"Uvozovky\"> 'apostrof'";
    h.street = "Z\x82lezn\xa0";  // 0x82 e acute, 0xA0 a acute
    h.city = "\x01\x7f\xe1";     // smiling face, house, sharp s
    h.email = "a&b@example.cz";
    h.receiptRef = "F<1>&2";
    writeItem("divne.txt", {"Kurz <C++> & \"STL\" \x9c", "PRODUKT", "KOMERCNI", "1", "10"});
    const std::string bytes = render(invoiceWith(h, {"divne.txt,1"}));
    const IsdocXml xml(bytes);
    ASSERT_TRUE(xml.ok()) << bytes;
    EXPECT_NE(bytes.find("Novak &amp; syn &lt;s.r.o.&gt;"), std::string::npos);
    EXPECT_NE(bytes.find("A&amp;B &lt;"), std::string::npos);
    EXPECT_EQ(xml.text("//i:AccountingSupplierParty//i:PartyName/i:Name"), "Novak & syn <s.r.o.>");
    EXPECT_EQ(xml.text("//i:AccountingSupplierParty//i:StreetName"), "Na \"Hrazi\" 5");
    EXPECT_EQ(xml.text("//i:AccountingSupplierParty//i:CityName"), "Ceçov");
    EXPECT_EQ(xml.text("//i:AccountingCustomerParty//i:PartyName/i:Name"), "A&B <\"Uvozovky\"> 'apostrof'");
    EXPECT_EQ(xml.text("//i:AccountingCustomerParty//i:StreetName"), "Zélezná");
    EXPECT_EQ(xml.text("//i:AccountingCustomerParty//i:CityName"), "☺⌂ß");
    EXPECT_EQ(xml.text("//i:AccountingCustomerParty//i:ElectronicMail"), "a&b@example.cz");
    EXPECT_EQ(xml.text("/i:Invoice/i:ID"), "F<1>&2");
    EXPECT_EQ(xml.text("//i:InvoiceLine[1]/i:Item/i:Description"), "Kurz <C++> & \"STL\" £");
    if (const IsdocSchema* schema = IsdocSchema::get()) {
        EXPECT_EQ(schema->errors(xml.doc()), "");
    }
}

TEST(IsdocRules, DueDates) {
    struct Case {
        const char* text;
        std::optional<CalendarDate> date;
    };
    const Case cases[] = {
        {"15.8.2026", CalendarDate{15, 8, 2026}},
        {"1.1.2027", CalendarDate{1, 1, 2027}},
        {"01.09.2026", CalendarDate{1, 9, 2026}},
        {"29.2.2024", CalendarDate{29, 2, 2024}},
        {"29.2.2026", std::nullopt},
        {"31.4.2026", std::nullopt},
        {"0.5.2026", std::nullopt},
        {"5.13.2026", std::nullopt},
        {"15.8.", std::nullopt},
        {"15.8.26", std::nullopt},
        {"15.8.20260", std::nullopt},
        {"115.8.2026", std::nullopt},
        {" 15.8.2026", std::nullopt},
        {"15.8.2026 ", std::nullopt},
        {"15-8-2026", std::nullopt},
        {"", std::nullopt},
        {"do 14 dnu", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dueDateOf(c.text), c.date) << "'" << c.text << "'";
}

TEST(IsdocRules, FirmAddressSplitsAtItsLastComma) {
    struct Case {
        const char* address;
        const char* street;
        const char* city;
    };
    const Case cases[] = {
        {"Husova 12, Jihlava", "Husova 12", "Jihlava"},
        {"Husova 12,Jihlava", "Husova 12", "Jihlava"},
        {"Dum 3, Husova 12, Jihlava", "Dum 3, Husova 12", "Jihlava"},
        {"Husova 12 Jihlava", "Husova 12 Jihlava", ""},
        {"Husova 12,", "Husova 12", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        const StreetAndCity split = splitFirmAddress(c.address);
        EXPECT_EQ(split.street, c.street) << c.address;
        EXPECT_EQ(split.city, c.city) << c.address;
    }
}

TEST(IsdocRules, BicOfCzechBankCodes) {
    EXPECT_EQ(bicOfBankCode("0100"), "KOMBCZPP");
    EXPECT_EQ(bicOfBankCode("0300"), "CEKOCZPP");
    EXPECT_EQ(bicOfBankCode("0800"), "GIBACZPX");
    EXPECT_EQ(bicOfBankCode("2010"), "FIOBCZPP");
    EXPECT_EQ(bicOfBankCode("8265"), "ICBKCZPP");
    EXPECT_EQ(bicOfBankCode("7950"), std::nullopt);  // a building society has none
    EXPECT_EQ(bicOfBankCode("0000"), std::nullopt);
    EXPECT_EQ(bicOfBankCode("080"), std::nullopt);
    EXPECT_EQ(bicOfBankCode(""), std::nullopt);
}

}  // namespace

}  // namespace fakturace
