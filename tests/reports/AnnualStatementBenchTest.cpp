// How long the year's sums take for a big year: 10,000 invoices of 10 lines.
// A benchmark, not a check: disabled by default, it prints its timings. Run
// it with --gtest_also_run_disabled_tests --gtest_filter='*AnnualStatementBench*'.

#include <chrono>
#include <iostream>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "reports/AnnualStatement.h"
#include "settings/FirmSettings.h"
#include "support/ScriptedPlatform.h"
#include "support/Helpers.h"

namespace fakturace {

namespace {

// Times the year's sums three ways over one generated set of files: with the catalogue cached,
// invoice by invoice without the cache, and as the whole statement up to its wait for a key. The
// fixture changes the shared firm settings and puts them back afterwards. All files are written
// before the clock starts, so creating them is not measured. The first two totals must agree, so
// that the timings compare equal work.
class AnnualStatementBench : public ScriptedTest {
protected:
    // Copied in the initializer list, before the body changes the shared settings; a later copy
    // would make the destructor restore the bench's own rates.
    AnnualStatementBench() : saved_(firmSettings()) {
        firmSettings().MATERIALCD = 5;
        firmSettings().CDDVD = 8;
        firmSettings().K10KUSU = 5;
        makeDirectory("NABIDKA");
        makeDirectory("FAKTURY");
    }
    ~AnnualStatementBench() override { firmSettings() = saved_; }

private:
    FirmSettings saved_;
};

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

TEST_F(AnnualStatementBench, DISABLED_TenThousandInvoicesOfTenLines) {
    constexpr int kItems = 40, kInvoices = 10000, kLines = 10;
    for (int i = 0; i < kItems; ++i) {
        std::string file = "NABIDKA/item" + std::to_string(i) + ".txt";
        if (i % 2 == 0)
            writeFileBytes(file, joinLines({"Hra", "PRODUKT", "KOMERCNI", "1", std::to_string(100 + i)}));
        else
            writeFileBytes(file, joinLines({"Kopirovani", "SLUZBA", "FIREMNI MATERIAL", "CD/DVD DISK",
                                            "CENA ZA JEDNOTKU", "min", "10", std::to_string(50 + i)}));
    }
    std::vector<std::string> entries;
    for (int n = 0; n < kInvoices; ++n) {
        // Fifteen header lines: the customer, ten empty ones and four filled ones. Items start at
        // the sixteenth, so this count must stay.
        std::vector<std::string> lines = {"Odberatel",
                                          "",
                                          "",
                                          "",
                                          "",
                                          "",
                                          "",
                                          "",
                                          "",
                                          "",
                                          "",
                                          "POSTOVNI ZASILKA",
                                          "PLACENO PREVODEM NA UCET",
                                          "NORMALNI OSOBA",
                                          "10:00 1.1"};
        for (int l = 0; l < kLines; ++l) {
            // kItems is even, so the remainder keeps the parity of n + l and each invoice gets
            // five products and five services. For n = 1, l = 2 it is 13, giving the service line
            // "item13.txt,0,7,".
            int item = (n * 7 + l * 3) % kItems;
            std::string file = "item" + std::to_string(item) + ".txt";
            lines.push_back(item % 2 == 0 ? file + "," + std::to_string(1 + l)
                                          : file + ",0," + std::to_string(5 + l) + ",");
        }
        std::string entry = std::to_string(n) + ".002";
        writeFileBytes("FAKTURY/" + entry, joinLines(lines));
        entries.push_back(entry);
    }

    auto start = std::chrono::steady_clock::now();
    AnnualSums cached = sumAnnualStatement(firmSettings(), entries);
    const double cachedMs = millisecondsSince(start);

    // The same year with every catalogue file read for every line.
    start = std::chrono::steady_clock::now();
    InvoiceTotals uncached;
    InvoiceHeader last;
    for (const std::string& entry : entries) {
        if (auto inv = readInvoice(entry)) {
            last = inv->header;
            TextLines lines = inv->items();
            sumInvoiceLines(firmSettings(), uncached, lines, last.delivery);
        }
    }
    // Runs once, after the loop: the discount depends on the whole year's sum, the surcharges on
    // the last header.
    applyDiscounts(firmSettings(), uncached, last.discountClass, last.payment, last.delivery);
    const double uncachedMs = millisecondsSince(start);

    // The whole statement up to its window: summing, then the screen.
    keys().type("a");
    start = std::chrono::steady_clock::now();
    // The one key is discarded after the summing, so the statement's own wait finds the script
    // empty and throws, which ends the timed stretch.
    EXPECT_THROW(runAnnualStatement(firmSettings(), "002", entries), ScriptExhausted);
    const double statementMs = millisecondsSince(start);

    EXPECT_EQ(cached.totals, uncached);
    // Equal totals alone would also pass if both ways had skipped the same invoices.
    EXPECT_EQ(cached.totals.serviceLines + cached.totals.productLines, 100000u);
    std::cout << "10,000 invoices x 10 lines: summed in " << cachedMs << " ms with the catalogue cache, "
              << uncachedMs << " ms reading the catalogue for every line; statement on the screen after "
              << statementMs << " ms\n";
}

}  // namespace

}  // namespace fakturace
