// The tax document PDF read back with poppler: every label and value of a
// fixture invoice for each payment, the recapitulation against the tax
// step, page breaks with the heading and page numbers, a wrapped name, and
// the QR Platba code decoded from the rendered page.

#include "taxdocument/TaxDocument.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "catalogue/Catalogue.h"
#include "invoices/Invoice.h"
#include "support/Helpers.h"

namespace fakturace {

namespace {

// Runs of blanks as one blank, so that a row of the layout reads as a text.
std::string squeezed(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == ' ' || c == '\t') {
            if (!out.empty() && out.back() != ' ' && out.back() != '\n')
                out.push_back(' ');
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// A directory of this test process's own: the suite runs in parallel, and
// other work trees may run it at the same time.
// It goes with the process.
struct ScratchDirectory {
    std::string path;
    ScratchDirectory() {
        std::string pattern = ::testing::TempDir() + "taxdocument-XXXXXX";
        if (::mkdtemp(pattern.data()))
            path = pattern + "/";
    }
    ~ScratchDirectory() {
        std::error_code ignored;
        if (!path.empty())
            std::filesystem::remove_all(path, ignored);
    }
};

const std::string& scratchDirectory() {
    static const ScratchDirectory dir;
    return dir.path;
}

std::size_t occurrences(const std::string& text, const std::string& what) {
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++count;
    return count;
}

FirmSettings firm() {
    FirmSettings s;
    s.DPH1 = 21;
    s.DPH2 = 12;
    s.FIRMANAZEV = "Softservis Novak";
    s.FIRMAODNOZ = "Kopirovaci studio";
    s.FIRMAICO = "12345678";
    s.FIRMADIC = "CZ12345678";
    s.FIRMAADRESA = "Husova 12, Jihlava";
    s.FIRMAPSC = "586 01";
    s.FIRMATEL = "567 123 456";
    s.FIRMAMOBIL = "602 123 456";
    s.FIRMASEKRETARKA = "567 123 457";
    s.FIRMAUCET = "19-2000145399/0800";
    s.FIRMABANKA = "Ceska sporitelna";
    return s;
}

CatalogueItem service(std::string name, std::string price) {
    CatalogueItem i;
    i.itemName = std::move(name);
    i.itemKind = "SLUZBA";
    i.materialPolicy = "FIREMNI MATERIAL";
    i.materialKind = "ZADNY MATERIAL";
    i.priceBasis = "CENA ZA CELOU SLUZBU";
    i.price = std::move(price);
    return i;
}

CatalogueItem product(std::string name, std::string price) {
    CatalogueItem i;
    i.itemName = std::move(name);
    i.itemKind = "PRODUKT";
    i.licence = "KOMERCNI";
    i.cdCount = "1";
    i.price = std::move(price);
    return i;
}

Catalogue catalogue() {
    Catalogue c;
    c.add("inst.txt", service("Instalace programu", "1900"));
    c.add("hra.txt", product("Hra Tetris", "700"));
    c.add("cd.txt", product("Kopirovani archivu zakaznika na zalozni CD vcetne overeni dat a popisu obalu", "100"));
    return c;
}

Invoice invoice(const std::string& payment, std::vector<std::string> lines = {"inst.txt,0,1,", "hra.txt,2"}) {
    Invoice i;
    InvoiceHeader& h = i.header;
    h.customerName = "Caf\x82 M\x81ller";  // code page 437: e acute, u umlaut
    h.customerIco = "87654321";
    h.customerDic = "CZ87654321";
    h.street = "Masarykova";
    h.houseNumber = "5";
    h.city = "Brno";
    h.postCode = "602 00";
    h.phone = "777 000 111";
    h.email = "jan@example.cz";
    h.dueDate = "17.1.2027";
    h.delivery = "OSOBNI PREVZETI";
    h.payment = payment;
    h.discountClass = "NORMALNI OSOBA";
    h.stamp = "09:05 3.1";
    i.itemLines = std::move(lines);
    return i;
}

// One rendered invoice, its file and its text.
struct Rendered {
    PricedInvoice priced;
    TaxFigures figures;
    std::string path;
    std::string text;  // pdftotext -layout, blanks squeezed; pages end with a form feed
};

Rendered render(const FirmSettings& settings, const Invoice& inv, const std::string& name,
                std::int32_t number = 19) {
    Rendered r;
    r.priced = priceInvoice(settings, inv, catalogue());
    std::optional<TaxFigures> figures = taxFigures(settings, r.priced, 2027);
    EXPECT_TRUE(figures.has_value());
    if (!figures)
        return r;
    r.figures = *figures;
    std::optional<std::string> pdf = taxDocumentPdf(settings, r.priced, r.figures, number, 2027);
    EXPECT_TRUE(pdf.has_value());
    r.path = scratchDirectory() + name + ".pdf";
    std::ofstream(r.path, std::ios::binary) << pdf.value_or("");
    r.text = squeezed(commandOutput("pdftotext -layout '" + r.path + "' -"));
    return r;
}

// The QR code on the first page as zbarimg reads it from a 200 dpi picture.
std::string decodedQr(const std::string& pdf) {
    const std::string png = pdf + ".png";
    commandOutput("pdftoppm -png -r 200 -f 1 -l 1 -singlefile '" + pdf + "' '" + pdf + "'");
    std::string out = commandOutput("zbarimg --raw -q '" + png + "' 2>/dev/null");
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

// --- every label and value, for each payment ---------------------------------

class EveryPayment : public ::testing::TestWithParam<const char*> {};

TEST_P(EveryPayment, ShowsEveryLabelAndValue) {
    const std::string payment = GetParam();
    std::string name = "payment-" + payment;
    std::replace(name.begin(), name.end(), '/', '-');
    std::replace(name.begin(), name.end(), ' ', '-');
    Rendered r = render(firm(), invoice(payment), name);
    for (const char* expected :
         {"Faktura – daňový doklad č. 19/2027",
          // the supplier
          "Dodavatel", "Softservis Novak", "Kopirovaci studio", "Husova 12, Jihlava", "586 01", "IČO: 12345678",
          "DIČ: CZ12345678", "567 123 456", "602 123 456", "567 123 457",
          // the customer, code page 437 as the screen shows it
          "Odběratel", "Café Müller", "Masarykova 5", "602 00 Brno", "IČO: 87654321", "DIČ: CZ87654321",
          "777 000 111", "jan@example.cz",
          // dates and terms
          "Datum vystavení", "Datum uskutečnění zdanitelného plnění", "Datum splatnosti",
          "03.01.2027 03.01.2027 17.1.2027", "Forma úhrady", "Způsob dodání", "OSOBNI PREVZETI",
          // the bank
          "Bankovní spojení Ceska sporitelna", "Číslo účtu 19-2000145399/0800", "IBAN CZ6508000000192000145399",
          "Variabilní symbol 20270019",
          // the lines: quantity and unit, unit price, rate, base, VAT, total
          "Název", "Množství", "Cena za MJ", "bez DPH", "Sazba", "Základ", "DPH", "Celkem",
          "Instalace programu 1 x 1570,25 21 % 1570,25 329,75 1900,00",
          "Hra Tetris 2 ks 625,00 12 % 1250,00 150,00 1400,00",
          // the recapitulation: the invoice of 1,900 Kc of services at 21 %
          // and 1,400 Kc of products at 12 %
          "Rekapitulace DPH", "Sazba Základ DPH Celkem", "21 % 1570,25 Kč 329,75 Kč 1900,00 Kč",
          "12 % 1250,00 Kč 150,00 Kč 1400,00 Kč", "Celkem 2820,25 Kč 479,75 Kč 3300,00 Kč",
          "Celkem k úhradě 3300,00 Kč", "Strana 1/1"})
        EXPECT_NE(r.text.find(expected), std::string::npos) << "missing: " << expected << "\n" << r.text;
    EXPECT_NE(r.text.find(payment), std::string::npos) << payment;
    EXPECT_EQ(occurrences(r.text, "\f"), 1u) << "one page";

    const bool transfer = payment == "PLACENO PREVODEM NA UCET" || payment == "PREVODEM NA UCET PREDEM";
    EXPECT_EQ(r.text.find("QR Platba") != std::string::npos, transfer);
    EXPECT_EQ(decodedQr(r.path),
              transfer ? "SPD*1.0*ACC:CZ6508000000192000145399*AM:3300.00*CC:CZK*X-VS:20270019*MSG:FAKTURA 19/2027"
                       : "");
}

INSTANTIATE_TEST_SUITE_P(Payments, EveryPayment,
                         ::testing::Values("PLACENO PREVODEM NA UCET", "PREVODEM NA UCET PREDEM",
                                           "SLOZENKA/OSOBNI PLATBA PREDEM", "PLACENO SLOZENKOU NEBO OSOBNE"));

// --- the recapitulation is the tax step's -------------------------------------

TEST(TaxDocument, RecapitulationAndLinesAreTheTaxStepsFigures) {
    // Discounts that compound, the product material, postage and both fees.
    FirmSettings s = firm();
    s.VYBERUCET = 15;
    s.DOBIRKA = 35;
    s.CDDVD = 55;
    s.MATERIALCD = 18;
    s.K1TISIC = 2;
    s.PLATBAPREDEM = 3;
    s.SKOLA = 7;
    Invoice inv = invoice("PREVODEM NA UCET PREDEM", {"inst.txt,0,3,", "hra.txt,5", "cd.txt,1"});
    inv.header.delivery = "POSTOVNI ZASILKA";
    inv.header.discountClass = "STUDENTI A UCITELE VYSSICH SKOL";
    Rendered r = render(s, inv, "recap");
    ASSERT_GE(r.figures.recap.size(), 2u);
    auto kc = [](std::int64_t h) { return hellerText(h, ',') + " Kč"; };
    for (const VatRow& row : r.figures.recap) {
        const std::string line =
            std::to_string(row.rate) + " % " + kc(row.base) + " " + kc(row.vat) + " " + kc(row.gross);
        EXPECT_NE(r.text.find(line), std::string::npos) << line << "\n" << r.text;
    }
    const std::string total = "Celkem " + kc(r.figures.base) + " " + kc(r.figures.vat) + " " + kc(r.figures.gross);
    EXPECT_NE(r.text.find(total), std::string::npos) << total;
    EXPECT_NE(r.text.find("Celkem k úhradě " + kc(r.figures.gross)), std::string::npos);
    EXPECT_EQ(r.figures.gross, std::int64_t{amountDue(r.priced.totals)} * 100);
    // Every document line: the discount and the materials lines too.
    for (const DocumentLine& l : r.figures.lines) {
        const std::string amounts = std::to_string(l.rate) + " % " + hellerText(l.base, ',') + " " +
                                    hellerText(l.vat, ',') + " " + hellerText(l.gross, ',');
        EXPECT_NE(r.text.find(amounts), std::string::npos) << l.name << ": " << amounts;
    }
    EXPECT_NE(r.text.find("Sleva"), std::string::npos);
    EXPECT_NE(r.text.find("Material a postovne"), std::string::npos);
    EXPECT_EQ(decodedQr(r.path), "SPD*1.0*ACC:CZ6508000000192000145399*AM:" + hellerText(r.figures.gross, '.') +
                                     "*CC:CZK*X-VS:20270019*MSG:FAKTURA 19/2027");
}

// --- long invoices and long names -----------------------------------------------

TEST(TaxDocument, LongInvoiceRunsOverPagesWithHeadingAndPageNumbers) {
    std::vector<std::string> lines;
    for (int i = 0; i < 200; ++i)
        lines.push_back(i % 2 == 0 ? "inst.txt,0,1," : "hra.txt,1");
    Rendered r = render(firm(), invoice("PLACENO PREVODEM NA UCET", lines), "long");
    std::vector<std::string> pages;
    for (std::size_t from = 0, ff; (ff = r.text.find('\f', from)) != std::string::npos; from = ff + 1)
        pages.push_back(r.text.substr(from, ff - from));
    ASSERT_GE(pages.size(), 3u);
    for (std::size_t k = 0; k < pages.size(); ++k) {
        const std::string& page = pages[k];
        EXPECT_NE(page.find("Název Množství"), std::string::npos) << "heading on page " << k + 1;
        EXPECT_NE(page.find("Strana " + std::to_string(k + 1) + "/" + std::to_string(pages.size())),
                  std::string::npos)
            << "number of page " << k + 1;
        EXPECT_NE(page.find("Faktura – daňový doklad č. 19/2027"), std::string::npos) << "title on page " << k + 1;
    }
    EXPECT_EQ(occurrences(r.text, "Instalace programu 1 x"), 100u);
    EXPECT_EQ(occurrences(r.text, "Hra Tetris 1 ks"), 100u);
    // The parties and the terms lead the first page; the totals end the last.
    EXPECT_NE(pages.front().find("Odběratel"), std::string::npos);
    EXPECT_EQ(pages.back().find("Odběratel"), std::string::npos);
    EXPECT_EQ(occurrences(r.text, "Rekapitulace DPH"), 1u);
    EXPECT_NE(pages.back().find("Celkem k úhradě"), std::string::npos);
}

struct Word {
    double xMin, yMin, xMax;
    std::string text;
};

std::vector<Word> words(const std::string& pdf) {
    std::vector<Word> out;
    const std::string html = commandOutput("pdftotext -bbox '" + pdf + "' -");
    // <word xMin="..." yMin="..." xMax="..." yMax="...">text</word>
    auto attribute = [&html](std::size_t from, std::size_t to, const std::string& name) {
        const std::size_t at = html.find(name + "=\"", from);
        return at < to ? std::stod(html.substr(at + name.size() + 2)) : -1.0;
    };
    for (std::size_t at = html.find("<word "); at != std::string::npos; at = html.find("<word ", at + 1)) {
        const std::size_t open = html.find('>', at);
        const std::size_t close = html.find("</word>", open);
        if (open == std::string::npos || close == std::string::npos)
            break;
        out.push_back(Word{attribute(at, open, "xMin"), attribute(at, open, "yMin"), attribute(at, open, "xMax"),
                           html.substr(open + 1, close - open - 1)});
    }
    return out;
}

TEST(TaxDocument, LongNameWrapsInsideItsCell) {
    Rendered r = render(firm(), invoice("PLACENO SLOZENKOU NEBO OSOBNE", {"cd.txt,3"}), "wrap");
    const std::vector<Word> all = words(r.path);
    double quantityColumn = 0;
    for (const Word& w : all)
        if (w.text == "Množství")
            quantityColumn = w.xMin;
    ASSERT_GT(quantityColumn, 0);
    const std::set<std::string> name = {"Kopirovani", "archivu", "zakaznika", "zalozni", "overeni", "obalu"};
    std::set<double> rows;
    std::size_t found = 0;
    for (const Word& w : all)
        if (name.count(w.text)) {
            ++found;
            rows.insert(w.yMin);
            EXPECT_LT(w.xMax, quantityColumn) << w.text << " runs into the next column";
        }
    EXPECT_EQ(found, name.size());
    EXPECT_GE(rows.size(), 2u) << "the name is not wrapped";
}

// --- payment details by the account and the receipt reference -------------------

TEST(TaxDocument, InvalidAccountGivesNeitherIbanNorQr) {
    FirmSettings s = firm();
    s.FIRMAUCET = "123456789/0800";
    Rendered r = render(s, invoice("PLACENO PREVODEM NA UCET"), "invalid");
    EXPECT_NE(r.text.find("Číslo účtu 123456789/0800"), std::string::npos);
    EXPECT_EQ(r.text.find("IBAN"), std::string::npos);
    EXPECT_EQ(r.text.find("QR Platba"), std::string::npos);
    EXPECT_EQ(decodedQr(r.path), "");
    EXPECT_FALSE(taxDocumentQrText(s, r.priced, r.figures, 19, 2027).has_value());
}

TEST(TaxDocument, ReceiptRefNamesTheDocumentAndEscapesInTheCode) {
    Invoice inv = invoice("PREVODEM NA UCET PREDEM");
    inv.header.receiptRef = "FV*2027/19";
    Rendered r = render(firm(), inv, "receipt");
    EXPECT_NE(r.text.find("Faktura – daňový doklad č. FV*2027/19"), std::string::npos);
    EXPECT_NE(r.text.find("Variabilní symbol 20270019"), std::string::npos);
    EXPECT_EQ(decodedQr(r.path),
              "SPD*1.0*ACC:CZ6508000000192000145399*AM:3300.00*CC:CZK*X-VS:20270019*MSG:FAKTURA FV%2A2027/19");
}

TEST(TaxDocument, FontsAreEmbeddedAndTheFileIsTheSameEachTime) {
    Rendered r = render(firm(), invoice("PLACENO PREVODEM NA UCET"), "fonts");
    const std::string fonts = commandOutput("pdffonts '" + r.path + "' 2>/dev/null");
    EXPECT_NE(fonts.find("DejaVuSans"), std::string::npos) << fonts;
    EXPECT_NE(fonts.find("DejaVuSans-Bold"), std::string::npos) << fonts;
    // Every font line says "yes" for embedded (the first of the three flags,
    // after the type and the encoding).
    std::istringstream lines(fonts);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::vector<std::string> f{std::istream_iterator<std::string>(fields),
                                   std::istream_iterator<std::string>()};
        for (std::size_t i = 0; i + 2 < f.size(); ++i) {
            if (f[i] == "TrueType") {
                EXPECT_EQ(f[i + 2], "yes") << line;
            }
        }
    }
    EXPECT_EQ(taxDocumentPdf(firm(), r.priced, r.figures, 19, 2027),
              taxDocumentPdf(firm(), r.priced, r.figures, 19, 2027));
    const std::string info = commandOutput("pdfinfo '" + r.path + "' 2>/dev/null");
    EXPECT_NE(info.find("Faktura – daňový doklad č. 19/2027"), std::string::npos) << info;
    EXPECT_NE(info.find("A4"), std::string::npos) << info;
}

// The export renders on a thread per core, all sharing the fonts.
TEST(TaxDocument, ThreadsRenderingAtOnceGiveTheSameFiles) {
    const FirmSettings s = firm();
    const PricedInvoice priced = priceInvoice(s, invoice("PLACENO PREVODEM NA UCET"), catalogue());
    const std::optional<TaxFigures> figures = taxFigures(s, priced, 2027);
    ASSERT_TRUE(figures);
    const std::optional<std::string> reference = taxDocumentPdf(s, priced, *figures, 19, 2027);
    ASSERT_TRUE(reference);
    std::vector<std::optional<std::string>> results(8 * 4);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (std::size_t k = 0; k < 4; ++k)
                results[t * 4 + k] = taxDocumentPdf(s, priced, *figures, 19, 2027);
        });
    for (std::thread& t : threads)
        t.join();
    for (const std::optional<std::string>& r : results)
        EXPECT_EQ(r, reference);
}

}  // namespace

}  // namespace fakturace
