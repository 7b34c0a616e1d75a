#pragma once
// The tax figures of one priced invoice, as the VAT act counts them: the
// amount due split by rate into base and tax, to the haler, and the document
// lines the modern outputs list. Money here is whole hellers (1/100 Kc) in
// 64-bit integers, without floating point; rounding to a haler or a koruna
// is half away from zero. Pure: everything comes from the PricedInvoice.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "invoices/Pricing.h"
#include "settings/FirmSettings.h"

namespace fakturace {

struct CalendarDate {
    int day = 0;
    int month = 0;
    int year = 0;

    bool operator==(const CalendarDate&) const = default;
};

// The date of issue from a stamp as the program writes it ("HH:MM D.M")
// and the invoice's year; nothing when the stamp holds no real date.
std::optional<CalendarDate> issueDateOf(std::string_view stamp, int year);

// "DD.MM.YYYY" and "YYYY-MM-DD".
std::string czechDateText(const CalendarDate& date);
std::string isoDateText(const CalendarDate& date);

// One row of the VAT recapitulation.
struct VatRow {
    std::uint8_t rate = 0;   // percent
    std::int64_t base = 0;   // hellers without VAT
    std::int64_t vat = 0;    // hellers of VAT
    std::int64_t gross = 0;  // hellers with VAT: base + vat

    bool operator==(const VatRow&) const = default;
};

// One line of a modern document: a priced item line, a rate's share of the
// discounts, or a rate's materials, postage and fees.
struct DocumentLine {
    enum class Kind { item, discount, materialPostage };
    Kind kind = Kind::item;
    std::string name;  // the item's name; "Sleva" or "Material a postovne"
    // "ks" for products, the unit of a service priced per unit, "x" for a
    // service priced whole; empty for discount and material lines.
    std::string unit;
    bool isService = false;     // an item line of a service
    std::int64_t quantity = 1;  // the stored quantity when it reads as a whole number, else 1
    std::uint8_t rate = 0;
    std::int64_t gross = 0;             // hellers with VAT
    std::int64_t base = 0;              // gross x 100 / (100 + rate), to the haler
    std::int64_t vat = 0;               // gross - base
    std::int64_t unitPrice = 0;         // base / quantity, to the haler (0 when the quantity is 0)
    std::int64_t unitPriceWithVat = 0;  // gross / quantity, to the haler (0 when the quantity is 0)

    bool operator==(const DocumentLine&) const = default;
};

struct TaxFigures {
    CalendarDate issued;  // the date of issue, also the date of taxable supply
    // DPH1 then DPH2, each when it has lines or a non-zero gross (DPH1 alone
    // with zeros when there is nothing at all); one row when the rates are equal.
    std::vector<VatRow> recap;
    // Sums of the recapitulation; gross is the amount due exactly.
    std::int64_t base = 0;
    std::int64_t vat = 0;
    std::int64_t gross = 0;
    // The priced lines, then per rate its discount line and its materials
    // and postage line (each when not zero). The grosses of a rate's lines
    // sum to the rate's gross; their rounded bases may differ from the
    // recapitulation by hellers, and the recapitulation counts.
    std::vector<DocumentLine> lines;

    // The row of a rate, or nothing when the recapitulation lists no such rate.
    const VatRow* row(std::uint8_t rate) const;
    bool operator==(const TaxFigures&) const = default;
};

// Whether the document lines are made too: a caller that needs only the
// recapitulation (the journal of a year) leaves them out.
enum class DocumentLines { made, leftOut };

// The tax figures of an invoice of `year`; nothing when the pricing was
// saturated or the stamp holds no date.
std::optional<TaxFigures> taxFigures(const FirmSettings& settings, const PricedInvoice& invoice, int year,
                                     DocumentLines lines = DocumentLines::made);

// Hellers as a decimal number with two decimals and `point` between them,
// a minus sign before a negative amount, no thousands separator: 282025
// gives "2820,25" with a comma, -50 gives "-0.50" with a point.
std::string hellerText(std::int64_t hellers, char point);

}  // namespace fakturace
