/*
 * Lays out the yearly report as an ordered list of pieces, from totals that are already summed.
 * The five figure lines are turned into text first; then one DocumentWriter collects the title,
 * the firm lines and the figures, with a row of asterisks after each of the three. The order of
 * the calls is the order on paper.
 */
#include "reports/AnnualStatementDocument.h"

#include "core/Numbers.h"
#include "reports/PriceListDocument.h"

namespace fakturace {

std::string materialText(std::int32_t material) { return "-" + std::to_string(material); }

namespace {

void asterisks(DocumentWriter& w) {
    w.repeat(80, '*');
    w.lineFeed();
}

}  // namespace

Document annualStatementDocument(const FirmSettings& s, const std::string& suffix, const InvoiceTotals& t) {
    const std::string figureLines[] = {
        "Vyfakturovano sluzeb:          " + numberText(t.serviceLines),
        "Vyfakturovano produktu:        " + numberText(t.productLines),
        "Cena za material:              " + materialText(t.materialPostage) + ",- Kc",
        "Fakturovano celkem:            " + std::to_string(amountDue(t)) + ",- Kc",
        "Cisty zisk:                    " + std::to_string(t.discountedTotal) + ",- Kc",
    };

    DocumentWriter w;
    w.check();
    w.repeat(16, ' ');
    w.doubleStrikeOn();

    w.check();
    w.text("Rocni vyuctovani fakturovani firmy za rok ");
    // The suffix is the year without its first digit, which is chosen here: "998" prints as 1998
    // and "002" as 2002.
    w.text(!suffix.empty() && suffix[0] == '9' ? "1" : "2");
    w.text(suffix);
    w.line(":");

    w.check();
    w.doubleStrikeOff();
    asterisks(w);

    // The same eleven firm lines as the price list.
    for (const std::string& line : firmLines(s)) {
        w.check();
        w.line(line);
    }

    w.check();
    asterisks(w);

    for (const std::string& line : figureLines) {
        w.check();
        w.line(line);
    }

    w.check();
    asterisks(w);

    w.check();
    w.lineFeed();
    return w.take();
}

}  // namespace fakturace
