#pragma once
// The price list document (firm details, products, services and the table of
// fees) as one list of pieces. The same builder serves cenik.txt and the
// printout, so the two cannot drift apart; the target only switches on the
// few places where the printed copy differs (print modes, line feeds after
// the rules, the product columns and the stop checks).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/CatalogueItem.h"
#include "core/DateTime.h"
#include "core/Document.h"
#include "settings/FirmSettings.h"

namespace fakturace {

using PriceListDocument = Document;

enum class PriceListTarget { File, Printer };

// One file of the catalogue walk in listing order; nothing when it could not
// be opened. Files of any kind are kept: the printout checks for a stop
// before each file, whatever it holds.
using CatalogueEntry = std::optional<CatalogueItem>;

inline constexpr std::string_view kPriceListHeading = "Cenik firmy Dravonelisterbakovna:";

// Blanks that put the next column at w + 1 after a text t begun at 1.
int pad(int w, std::string_view t);
// "5.3.2002" for the 5th of March 2002.
std::string todayText(const DateTime& now);
// " mesic", " mesice" or " mesicu" for a warranty of n months.
std::string monthWord(int n);
// The price without VAT (the fixed 1.22) with two decimals: "61" -> "50.00".
// A text that is not a number counts as 0; the number is taken modulo 65536.
std::string netPriceText(std::string_view price);

// The eleven firm lines, labels included.
std::vector<std::string> firmLines(const FirmSettings& s);

struct FeeRow {
    std::string label;
    std::string item;
    std::string value;
};
// The 36 rows of the table of fees, values already in their texts.
std::vector<FeeRow> feeRows(const FirmSettings& s);

// The whole document for a target, from the settings, the catalogue walk and today's date.
PriceListDocument buildPriceList(PriceListTarget target, const FirmSettings& settings,
                                 const std::vector<CatalogueEntry>& catalogue, const DateTime& today);

// Appends ch count times (nothing for 0 or less).
void writeRepeat(std::string& out, int count, char ch);
// The bytes of the document as they go into cenik.txt: texts, runs and CR LF
// line ends; printer-only pieces give nothing.
std::string documentText(const PriceListDocument& document);

}  // namespace fakturace
