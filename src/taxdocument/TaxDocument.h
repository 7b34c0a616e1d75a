#pragma once
// The firm's modern tax document of one invoice as a PDF, drawn with cairo:
// A4 portrait, DejaVu Sans embedded, real text. The title with the
// document's number, the supplier and the customer, the dates and terms,
// the bank details with the QR Platba code for a bank transfer, the lines
// with unit prices, rates, bases and VAT, the VAT recapitulation and the
// amount due; a long invoice continues on further pages with the table
// heading repeated and "Strana k/n" on every page.
//
// The texts of the data are shown as stored: a byte from 0x80 up is the
// code page 437 character the screen shows for it.

#include <cstdint>
#include <optional>
#include <string>

#include "invoices/Pricing.h"
#include "invoices/TaxFigures.h"
#include "settings/FirmSettings.h"

namespace fakturace {

// The QR Platba text the document of an invoice carries: for the two bank
// transfers, when FIRMAUCET is a valid Czech account and the amount due
// fits the format; otherwise nothing.
std::optional<std::string> taxDocumentQrText(const FirmSettings& settings, const PricedInvoice& invoice,
                                             const TaxFigures& figures, std::int32_t number, int year);

// The PDF of invoice `number` of `year`, or nothing when cairo fails.
std::optional<std::string> taxDocumentPdf(const FirmSettings& settings, const PricedInvoice& invoice,
                                          const TaxFigures& figures, std::int32_t number, int year);

}  // namespace fakturace
