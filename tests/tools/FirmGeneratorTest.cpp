#include "tools/genfirm/FirmGenerator.h"

#include <cstdio>
#include <set>
#include <string>
#include <tuple>

#include "catalogue/CatalogueItem.h"
#include "invoices/InvoiceFile.h"
#include "settings/SettingsFile.h"
#include "support/ScriptedPlatform.h"

namespace fakturace {

namespace {

FirmSize smallFirm() {
    FirmSize s;
    s.items = kItemShapes + 25;  // every shape, a second round, and a .dat item
    s.years = {2024, 2025};
    s.invoicesPerYear = 12;
    s.averageLines = 4;
    s.longHeaders = true;
    return s;
}

bool isAscii(const std::string& s) {
    for (unsigned char c : s)
        if (c < 0x20 || c > 0x7E)
            return false;
    return true;
}

class FirmGeneratorTest : public ScriptedTest {};

TEST_F(FirmGeneratorTest, WrittenFirmReadsBackWhole) {
    GeneratedFirm firm = generateFirm(smallFirm(), 7);
    std::string error;
    ASSERT_TRUE(writeFirm(firm, dir.path(), error)) << error;

    firmSettings() = FirmSettings{};
    loadSettings();
    EXPECT_EQ(firmSettings(), firm.settings);

    for (const auto& [name, item] : firm.items) {
        auto read = readCatalogueItem(name);
        ASSERT_TRUE(read.has_value()) << name;
        EXPECT_EQ(*read, item) << name;
    }
    for (const auto& [entry, invoice] : firm.invoices) {
        auto read = readInvoice(entry);
        ASSERT_TRUE(read.has_value()) << entry;
        EXPECT_EQ(*read, invoice) << entry;
    }
    EXPECT_EQ(periodEntries("024").size(), 12u);
    EXPECT_EQ(periodEntries("025").size(), 12u);
    EXPECT_EQ(firstFreeInvoiceNumber("025"), 12);
}

TEST_F(FirmGeneratorTest, CatalogueHasEveryShapeAndInvoicesUseOnlyItsItems) {
    GeneratedFirm firm = generateFirm(smallFirm(), 3);
    ASSERT_EQ(firm.items.size(), static_cast<std::size_t>(kItemShapes + 25));
    std::set<std::tuple<std::string, std::string, std::string, std::string, std::string>> shapes;
    std::set<std::string> names;
    bool otherExtension = false;
    for (const auto& [name, item] : firm.items) {
        shapes.emplace(item.itemKind, item.licence, item.materialPolicy, item.materialKind, item.priceBasis);
        EXPECT_TRUE(names.insert(name).second) << "twice: " << name;
        otherExtension = otherExtension || name.ends_with(".dat");
        EXPECT_TRUE(isAscii(item.itemName)) << item.itemName;
        EXPECT_LE(item.itemName.size(), 126u);
        EXPECT_FALSE(item.price.empty());
        EXPECT_EQ(item.hasOwnMaterial(), !item.ownMaterialName.empty());
        EXPECT_EQ(item.isPerUnit(), !item.unitCount.empty());
    }
    EXPECT_EQ(shapes.size(), static_cast<std::size_t>(kItemShapes));
    EXPECT_TRUE(otherExtension);

    std::size_t longValues = 0;
    for (const auto& [entry, invoice] : firm.invoices) {
        for (const std::string& value : headerLines(invoice.header)) {
            EXPECT_TRUE(isAscii(value)) << entry << ": " << value;
            longValues += value.size() >= 60 ? 1 : 0;
        }
        for (const std::string& line : invoice.itemLines) {
            std::string file = line.substr(0, line.find(','));
            EXPECT_TRUE(names.count(file)) << entry << ": " << line;
        }
    }
    EXPECT_GE(longValues, firm.invoices.size() * 4);
}

TEST_F(FirmGeneratorTest, SameSeedSameFirmAnotherSeedAnother) {
    GeneratedFirm a = generateFirm(smallFirm(), 11), b = generateFirm(smallFirm(), 11),
                  c = generateFirm(smallFirm(), 12);
    EXPECT_EQ(a.settings, b.settings);
    EXPECT_EQ(a.items, b.items);
    EXPECT_EQ(a.invoices, b.invoices);
    EXPECT_NE(a.invoices, c.invoices);
}

TEST_F(FirmGeneratorTest, SizesOfTheDemoAndTheLargeFirm) {
    FirmSize demo = demoFirm(2026);
    EXPECT_EQ(demo.years, (std::vector<int>{2025, 2026}));
    EXPECT_GE(demo.items, kItemShapes);
    EXPECT_GT(demo.invoicesPerYear, 0);
    FirmSize large = largeFirm(2026);
    EXPECT_EQ(large.items, 2000);
    EXPECT_EQ(large.years, (std::vector<int>{2026}));
    EXPECT_EQ(large.invoicesPerYear, 50000);
    EXPECT_EQ(large.averageLines, 10);
    EXPECT_TRUE(large.longHeaders);

    // The line count averages what was asked for.
    FirmSize many = smallFirm();
    many.years = {2026};
    many.invoicesPerYear = 2000;
    many.averageLines = 10;
    GeneratedFirm firm = generateFirm(many, 5);
    std::size_t lines = 0;
    for (const auto& entry : firm.invoices)
        lines += entry.second.itemLines.size();
    double mean = static_cast<double>(lines) / static_cast<double>(firm.invoices.size());
    EXPECT_GT(mean, 9.5);
    EXPECT_LT(mean, 10.5);
    EXPECT_EQ(firm.invoices.back().first, "1999.026");
}

// The issue day of a stamp "HH:MM D.M" of a year, and its minute of the day.
std::tuple<Day, int> issued(const std::string& stamp, int year) {
    int hour = 0, minute = 0, day = 0, month = 0;
    EXPECT_EQ(std::sscanf(stamp.c_str(), "%d:%d %d.%d", &hour, &minute, &day, &month), 4) << stamp;
    return {Day{year, month, day}, hour * 60 + minute};
}

struct DemoYearCase {
    const char* name;
    Day today;
};

TEST_F(FirmGeneratorTest, DemoInvoicesLookLikeAYearOfWork) {
    const DemoYearCase cases[] = {
        {"summer", {2026, 7, 15}},
        {"second of January", {2026, 1, 2}},
        {"New Year's Eve", {2026, 12, 31}},
        {"a leap year's end of February", {2024, 2, 29}},
    };
    for (const DemoYearCase& c : cases) {
        FirmSize size = demoFirm(c.today.year);
        size.today = c.today;
        GeneratedFirm firm = generateFirm(size, 1);
        std::set<std::string> receipts;
        std::tuple<Day, int> last{};
        int lastYear = 0;
        for (const auto& [entry, invoice] : firm.invoices) {
            const InvoiceHeader& h = invoice.header;
            const int year = 2000 + std::stoi(entry.substr(entry.find('.') + 2));
            const auto moment = issued(h.stamp, year);
            const Day issue = std::get<0>(moment);
            // Rising with the number within a year, never after today.
            if (year == lastYear) {
                EXPECT_LT(last, moment) << c.name << ": " << entry << " issued " << h.stamp;
            }
            EXPECT_LE(issue, c.today) << c.name << ": " << entry << " issued " << h.stamp;
            EXPECT_EQ(issue.year, year) << c.name << ": " << entry;
            last = moment;
            lastYear = year;
            // Its own receipt number, and due two weeks after its issue.
            EXPECT_FALSE(h.receiptRef.empty()) << c.name << ": " << entry;
            EXPECT_TRUE(receipts.insert(h.receiptRef).second) << c.name << ": " << h.receiptRef << " twice";
            const Day due = dayAfter(issue, 14);
            EXPECT_EQ(h.dueDate,
                      std::to_string(due.day) + "." + std::to_string(due.month) + "." + std::to_string(due.year))
                << c.name << ": " << entry << " issued " << h.stamp;
        }
        EXPECT_EQ(receipts.size(), firm.invoices.size()) << c.name;
    }
}

TEST_F(FirmGeneratorTest, DaysFollowTheCalendar) {
    const std::tuple<Day, int, Day> cases[] = {
        {{2026, 1, 20}, 14, {2026, 2, 3}}, {{2026, 12, 25}, 14, {2027, 1, 8}}, {{2024, 2, 20}, 14, {2024, 3, 5}},
        {{2025, 2, 20}, 14, {2025, 3, 6}}, {{2026, 1, 1}, 0, {2026, 1, 1}},    {{2024, 1, 1}, 365, {2024, 12, 31}},
        {{2000, 2, 28}, 1, {2000, 2, 29}}, {{1900, 2, 28}, 1, {1900, 3, 1}},
    };
    for (const auto& [from, days, to] : cases)
        EXPECT_EQ(dayAfter(from, days), to) << from.day << "." << from.month << "." << from.year << " + " << days;
}

TEST_F(FirmGeneratorTest, ADirectoryThatHoldsAFirmIsLeftAlone) {
    writeFileBytes(dir.path() + "/kvducty.ini", "DPH1=5");
    std::string error;
    EXPECT_FALSE(writeFirm(generateFirm(smallFirm(), 1), dir.path(), error));
    EXPECT_NE(error.find("kvducty.ini"), std::string::npos) << error;
    EXPECT_EQ(readFileBytes(dir.path() + "/kvducty.ini"), "DPH1=5");
    EXPECT_FALSE(pathExists(dir.path() + "/NABIDKA"));
    EXPECT_FALSE(pathExists(dir.path() + "/FAKTURY"));
}

}  // namespace

}  // namespace fakturace
