#pragma once
// A generated firm in the program's own formats: the settings, catalogue
// items of every shape and invoices with item lines, the same for the same
// seed and sizes. Used for the demo, the README pictures and benchmarks.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/CatalogueItem.h"
#include "invoices/InvoiceFile.h"
#include "settings/FirmSettings.h"

namespace fakturace {

struct FirmSize {
    int items = 0;           // catalogue items (at least one of every shape)
    std::vector<int> years;  // the years invoiced, oldest first
    int invoicesPerYear = 0;
    int averageLines = 0;      // item lines per invoice, on average
    bool longHeaders = false;  // header values of 60 to 120 characters
};

// The demo firm: a catalogue of every shape and two years of invoices
// ending with lastYear.
FirmSize demoFirm(int lastYear);
// The large firm: 2,000 items, 50,000 invoices of one year with 10 lines on
// average, long header values.
FirmSize largeFirm(int year);

struct GeneratedFirm {
    FirmSettings settings;
    std::vector<std::pair<std::string, CatalogueItem>> items;  // file name, item
    std::vector<std::pair<std::string, Invoice>> invoices;     // entry ("3.025"), invoice
};

// The number of distinct item shapes: products of both licences, and
// services of both material policies, all seven material kinds and both
// price bases.
constexpr int kItemShapes = 2 + 2 * 7 * 2;

GeneratedFirm generateFirm(const FirmSize& size, std::uint64_t seed);

// Writes the firm into dir (NABIDKA/, FAKTURY/, kvducty.ini), which must not
// hold a firm yet. False with a reason when that fails.
bool writeFirm(const GeneratedFirm& firm, const std::string& dir, std::string& error);

}  // namespace fakturace
