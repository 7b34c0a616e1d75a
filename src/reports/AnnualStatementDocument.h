#pragma once
// The printed annual statement: a one-page report of the year's figures
// headed with the firm's data, as a list of document pieces.

#include <cstdint>
#include <string>

#include "core/Document.h"
#include "invoices/Pricing.h"
#include "settings/FirmSettings.h"

namespace fakturace {

// The material figure as shown and printed: with a minus in front.
std::string materialText(std::int32_t material);

// The report for the period `suffix` (such as "002") from the year's totals
// after the discount step. A check stands before each group of pieces.
Document annualStatementDocument(const FirmSettings& settings, const std::string& suffix,
                                 const InvoiceTotals& totals);

}  // namespace fakturace
