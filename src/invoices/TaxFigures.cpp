#include "invoices/TaxFigures.h"

#include <cstdio>

#include "core/Numbers.h"

namespace fakturace {

namespace {

// n / d rounded to the nearest whole number, halves away from zero; d is not 0.
std::int64_t roundedQuotient(std::int64_t n, std::int64_t d) {
    if (d < 0) {
        n = -n;
        d = -d;
    }
    std::int64_t q = n / d;
    const std::int64_t r = n % d;
    if (2 * (r < 0 ? -r : r) >= d)
        q += n < 0 ? -1 : 1;
    return q;
}

// The base of a gross amount at a rate, to the haler.
std::int64_t baseOf(std::int64_t grossHellers, std::uint8_t rate) {
    return roundedQuotient(grossHellers * 100, 100 + rate);
}

VatRow vatRow(std::uint8_t rate, std::int64_t grossKc) {
    VatRow row;
    row.rate = rate;
    row.gross = grossKc * 100;
    row.base = baseOf(row.gross, rate);
    row.vat = row.gross - row.base;
    return row;
}

DocumentLine amountLine(DocumentLine::Kind kind, const char* name, std::uint8_t rate, std::int64_t grossKc) {
    DocumentLine line;
    line.kind = kind;
    line.name = name;
    line.rate = rate;
    line.gross = grossKc * 100;
    line.base = baseOf(line.gross, rate);
    line.vat = line.gross - line.base;
    line.unitPrice = line.base;
    line.unitPriceWithVat = line.gross;
    return line;
}

DocumentLine itemLine(const PricedLine& priced) {
    DocumentLine line;
    line.kind = DocumentLine::Kind::item;
    line.name = priced.itemName;
    line.unit = !priced.isService ? "ks" : priced.perUnit ? priced.unitName : "x";
    line.isService = priced.isService;
    line.quantity = parseWholeNumber(priced.quantityText).value_or(1);
    line.rate = priced.vatRate;
    line.gross = std::int64_t{priced.grossAmount} * 100;
    line.base = baseOf(line.gross, line.rate);
    line.vat = line.gross - line.base;
    if (line.quantity != 0) {
        line.unitPrice = roundedQuotient(line.base, line.quantity);
        line.unitPriceWithVat = roundedQuotient(line.gross, line.quantity);
    }
    return line;
}

// One rate's part of the invoice, in whole Kc: the gross of its lines, its
// share of the discounts, and its materials, postage and share of the fees.
struct RateShare {
    std::uint8_t rate = 0;
    bool hasLines = false;
    std::int64_t lines = 0;       // G: the gross of its priced lines
    std::int64_t discounted = 0;  // D_r: its part of the discounted total
    std::int64_t material = 0;    // its materials and postage, with its share of the fees
    std::int64_t gross() const { return discounted + material; }
};

}  // namespace

std::optional<CalendarDate> issueDateOf(std::string_view stamp, int year) {
    // The stamp is "HH:MM D.M" as the program writes it; anything else holds
    // no date that could be vouched for.
    int hour = 0, minute = 0, day = 0, month = 0;
    std::size_t i = 0;
    auto digits = [&](std::size_t minDigits, std::size_t maxDigits, int& value) {
        std::size_t n = 0;
        value = 0;
        while (i < stamp.size() && n < maxDigits && stamp[i] >= '0' && stamp[i] <= '9') {
            value = value * 10 + (stamp[i++] - '0');
            ++n;
        }
        return n >= minDigits;
    };
    auto literal = [&](char c) {
        if (i >= stamp.size() || stamp[i] != c)
            return false;
        ++i;
        return true;
    };
    if (!digits(2, 2, hour) || hour > 23 || !literal(':') || !digits(2, 2, minute) || minute > 59 ||
        !literal(' ') || !digits(1, 2, day) || !literal('.') || !digits(1, 2, month) || i != stamp.size())
        return std::nullopt;
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (month < 1 || month > 12 || day < 1 || day > (month == 2 && leap ? 29 : kDays[month - 1]))
        return std::nullopt;
    return CalendarDate{day, month, year};
}

std::string czechDateText(const CalendarDate& date) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", date.day, date.month, date.year);
    return text;
}

std::string isoDateText(const CalendarDate& date) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

const VatRow* TaxFigures::row(std::uint8_t rate) const {
    for (const VatRow& r : recap)
        if (r.rate == rate)
            return &r;
    return nullptr;
}

std::optional<TaxFigures> taxFigures(const FirmSettings& settings, const PricedInvoice& invoice, int year,
                                     DocumentLines lines) {
    if (invoice.clamped)
        return std::nullopt;
    const std::optional<CalendarDate> issued = issueDateOf(invoice.header.stamp, year);
    if (!issued)
        return std::nullopt;

    const InvoiceTotals& t = invoice.totals;
    const std::int64_t g1 = t.serviceSum, g2 = t.productSum;
    const std::int64_t d = t.discountedTotal;
    std::int64_t ms = 0, mp = 0;
    for (const PricedLine& line : invoice.lines)
        (line.isService ? ms : mp) += line.materialPostage;
    const std::int64_t f = std::int64_t{t.materialPostage} - ms - mp;

    // Incidental costs follow the rate of the supply they belong to: the
    // discount and the fees are shared between the rates as their gross is.
    std::int64_t d1 = 0, f1 = f;
    if (g1 + g2 != 0) {
        d1 = roundedQuotient(d * g1, g1 + g2);
        f1 = roundedQuotient(f * g1, g1 + g2);
    }
    std::vector<RateShare> shares;
    if (settings.DPH1 == settings.DPH2) {
        shares.push_back({settings.DPH1, t.serviceLines + t.productLines > 0, g1 + g2, d, ms + mp + f});
    } else {
        shares.push_back({settings.DPH1, t.serviceLines > 0, g1, d1, ms + f1});
        shares.push_back({settings.DPH2, t.productLines > 0, g2, d - d1, mp + f - f1});
    }

    TaxFigures figures;
    figures.issued = *issued;
    for (const RateShare& share : shares)
        if (share.hasLines || share.gross() != 0)
            figures.recap.push_back(vatRow(share.rate, share.gross()));
    if (figures.recap.empty())
        figures.recap.push_back(vatRow(settings.DPH1, 0));
    for (const VatRow& row : figures.recap) {
        figures.base += row.base;
        figures.vat += row.vat;
        figures.gross += row.gross;
    }

    if (lines == DocumentLines::leftOut)
        return figures;
    for (const PricedLine& line : invoice.lines)
        figures.lines.push_back(itemLine(line));
    for (const RateShare& share : shares)
        if (share.lines - share.discounted != 0)
            figures.lines.push_back(
                amountLine(DocumentLine::Kind::discount, "Sleva", share.rate, -(share.lines - share.discounted)));
    for (const RateShare& share : shares)
        if (share.material != 0)
            figures.lines.push_back(
                amountLine(DocumentLine::Kind::materialPostage, "Material a postovne", share.rate, share.material));
    return figures;
}

std::string hellerText(std::int64_t hellers, char point) {
    const bool negative = hellers < 0;
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(hellers) : hellers;
    char text[40];
    std::snprintf(text, sizeof text, "%s%llu%c%02llu", negative ? "-" : "",
                  static_cast<unsigned long long>(magnitude / 100), point,
                  static_cast<unsigned long long>(magnitude % 100));
    return text;
}

}  // namespace fakturace
