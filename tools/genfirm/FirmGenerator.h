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

// A calendar day.
struct Day {
    int year = 0, month = 1, day = 1;
    bool operator==(const Day&) const = default;
    auto operator<=>(const Day&) const = default;
};

struct FirmSize {
    int items = 0;           // catalogue items (at least one of every shape)
    std::vector<int> years;  // the years invoiced, oldest first
    int invoicesPerYear = 0;
    int averageLines = 0;      // item lines per invoice, on average
    bool longHeaders = false;  // header values of 60 to 120 characters
    // No invoice is dated after this day: this year's invoices run from
    // 1 January up to it. A year after it is invoiced over the whole year.
    Day today{9999, 12, 31};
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

// Every year's invoices are issued in the order of their numbers, on
// working hours from 1 January to the year's end or `today`, each with its
// own receipt number (the year, "/" and the number from 0001) and due 14
// days after its issue, written D.M.YYYY.
GeneratedFirm generateFirm(const FirmSize& size, std::uint64_t seed);

// The day `days` after `from` (days >= 0).
Day dayAfter(const Day& from, int days);

// Writes the firm into dir (NABIDKA/, FAKTURY/, kvducty.ini), which must not
// hold a firm yet. False with a reason when that fails.
bool writeFirm(const GeneratedFirm& firm, const std::string& dir, std::string& error);

}  // namespace fakturace
