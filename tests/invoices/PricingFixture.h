#pragma once
// Fixture for the pricing tests: a fresh start directory with NABIDKA and
// FAKTURY, catalogue item files written as bytes, and the firm's settings
// reset before and after every test.

#include <optional>
#include <ostream>
#include <string_view>
#include <string>
#include <vector>

#include "catalogue/CatalogueItem.h"
#include "invoices/InvoiceFile.h"
#include "invoices/Pricing.h"
#include "platform/Files.h"
#include "settings/FirmSettings.h"
#include "support/ScriptedPlatform.h"

namespace fakturace {

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PricedLine. The int cast makes the rate print as a number even if its type is character-sized.
inline void PrintTo(const PricedLine& l, std::ostream* os) {
    *os << "{#" << l.position << " " << l.itemFile << " " << (l.isService ? "service" : "product") << " '"
        << l.itemName << "' q='" << l.quantityText << "' " << (l.perUnit ? "per '" + l.unitName + "'" : "whole")
        << " gross=" << l.grossAmount << " vat=" << int(l.vatRate) << "}";
}

// Each pair reads sum/lines: one service line of 450 prints as "services 450/1".
inline void PrintTo(const InvoiceTotals& t, std::ostream* os) {
    *os << "{services " << t.serviceSum << "/" << t.serviceLines << ", products " << t.productSum << "/"
        << t.productLines << ", materialPostage " << t.materialPostage << ", discounted " << t.discountedTotal
        << "}";
}

class PricingFixture : public ScriptedTest {
protected:
    PricingFixture() {
        // A whole new object is assigned, so a setting added later is reset too without a change
        // here.
        firmSettings() = FirmSettings{};
        makeDirectory("NABIDKA");
        makeDirectory("FAKTURY");
    }
    // Runs after a failed test as well, so changed settings can't leak into the next one.
    ~PricingFixture() override { firmSettings() = FirmSettings{}; }

    // Gives the very object that the walks pass on, so an assignment through it counts from the
    // next walk.
    static FirmSettings& settings() { return firmSettings(); }

    // The last line gets its line end too: {"a", "b"} becomes "a\r\nb\r\n", and an empty list
    // gives an empty file.
    static std::string joinCrlf(const std::vector<std::string>& lines) {
        std::string s;
        for (const auto& l : lines)
            s += l + "\r\n";
        return s;
    }

    static void writeItem(const std::string& file, const std::vector<std::string>& lines) {
        writeFileBytes("NABIDKA/" + file, joinCrlf(lines));
    }

    // A service priced for the whole service.
    static void wholeService(const std::string& file, const std::string& price,
                             const std::string& materialKind = "ZADNY MATERIAL",
                             const std::string& name = "Sluzba") {
        // Six lines, with the price directly after the basis.
        writeItem(file,
                  {name, "SLUZBA", "MOZNOST ZAKAZNIKOVA MATERIALU", materialKind, "CENA ZA CELOU SLUZBU", price});
    }

    // A service priced per `unitCount` units.
    static void perUnitService(const std::string& file, const std::string& price, const std::string& unitCount,
                               const std::string& unitName = "min",
                               const std::string& materialKind = "ZADNY MATERIAL",
                               const std::string& name = "Sluzba") {
        // Unit name and unit count stand between the basis and the price, so the price moves to
        // the eighth line.
        writeItem(file, {name, "SLUZBA", "FIREMNI MATERIAL", materialKind, "CENA ZA JEDNOTKU", unitName, unitCount,
                         price});
    }

    // A service on the firm's own special material.
    static void ownMaterialService(const std::string& file, const std::string& ownPrice, const std::string& price) {
        // Own material puts its name and its price per piece before the basis, which shifts the
        // basis from the fifth line to the seventh.
        writeItem(file, {"Vazba", "SLUZBA", "FIREMNI MATERIAL", "VLASTNI MATERIAL", "Krouzkova vazba", ownPrice,
                         "CENA ZA CELOU SLUZBU", price});
    }

    // Any licence but the exact text "FREEWARE" is open to piece discounts, the default included.
    static void product(const std::string& file, const std::string& price, const std::string& licence = "KOMERCNI",
                        const std::string& name = "Hra") {
        writeItem(file, {name, "PRODUKT", licence, "1", price});
    }

    // Walks item lines given as texts with the catalogue as it is on the
    // disk now: the totals of the line walk (no header step), and in `rows`
    // the lines of the one priced invoice, which must agree with them.
    InvoiceTotals walk(const std::vector<std::string>& itemLines, const std::string& delivery = "OSOBNI PREVZETI") {
        InvoiceTotals totals;
        walkInto(totals, itemLines, delivery);
        return totals;
    }

    void walkInto(InvoiceTotals& totals, const std::vector<std::string>& itemLines, const std::string& delivery) {
        const Catalogue catalogue = readCatalogue();
        const std::vector<std::string_view> views(itemLines.begin(), itemLines.end());
        const InvoiceTotals before = totals;
        sumInvoiceLines(firmSettings(), totals, views, delivery, catalogue);
        Invoice invoice;
        invoice.header.delivery = delivery;
        invoice.itemLines = itemLines;
        const PricedInvoice priced = priceInvoice(firmSettings(), invoice, catalogue);
        rows.insert(rows.end(), priced.lines.begin(), priced.lines.end());
        // Both walks price each line alike.
        if (before == InvoiceTotals{}) {
            InvoiceTotals lineSums = priced.totals;
            lineSums.discountedTotal = 0;
            lineSums.materialPostage = static_cast<std::int32_t>(lineSums.materialPostage - priced.fees);
            EXPECT_EQ(lineSums, totals);
        }
    }

    // An invoice file of fifteen header lines and the item lines.
    static void writeInvoice(const std::string& name, const std::string& delivery, const std::string& payment,
                             const std::string& discountClass, const std::vector<std::string>& itemLines) {
        // Delivery, payment and discount class must stay the 12th, 13th and 14th entries, because
        // readInvoiceInto picks them by line number.
        std::vector<std::string> lines = {"Jan Novak", "12345678", "CZ12345678", "Dlouha",         "12",
                                          "Praha",     "11000",    "222333444",  "jan@example.cz", "31.7.",
                                          "77",        delivery,   payment,      discountClass,    "09:05 3.7."};
        lines.insert(lines.end(), itemLines.begin(), itemLines.end());
        writeFileBytes("FAKTURY/" + name, joinCrlf(lines));
    }

    // Reads an invoice file as a caller does and prices it.
    InvoiceTotals priceInvoiceFile(const std::string& name) { return pricedInvoiceFile(name).totals; }

    PricedInvoice pricedInvoiceFile(const std::string& name) {
        const std::optional<Invoice> invoice = readInvoice(name);
        EXPECT_TRUE(invoice.has_value()) << name;
        return priceInvoice(firmSettings(), invoice.value_or(Invoice{}), readCatalogue());
    }

    // In walk order; clear it before comparing the rows of a second walk in the same test.
    std::vector<PricedLine> rows;
};

}  // namespace fakturace
