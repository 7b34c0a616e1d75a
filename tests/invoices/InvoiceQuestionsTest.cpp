#include "invoices/InvoiceQuestions.h"

#include <functional>

#include "invoices/InvoiceFixture.h"
#include "screen/Kit.h"
#include "support/Helpers.h"

namespace fakturace {

namespace {

class InvoiceQuestionsTest : public InvoiceFixture {
protected:
    // Runs a question until the script runs dry, leaving its window on screen.
    void runUntilDry(const std::function<void()>& question) { EXPECT_FALSE(fakturace::runUntilDry(question)); }
};

// ---- askPeriod ----

TEST_F(InvoiceQuestionsTest, PeriodWindowStartsOnTheCurrentYear) {
    sys.clock.set(2002, 7, 3);
    runUntilDry([] { askPeriod(); });
    EXPECT_EQ(rowText(screen(), 10, 34, 45), "\xC9 Obdobi: \xCD\xBB");
    EXPECT_EQ(rowText(screen(), 11, 36, 40), "2002 ");
    EXPECT_TRUE(boxHasColors(screen(), 36, 11, 40, 11, color::White, color::Black));
    EXPECT_EQ(charAt(screen(), 42, 11), 30);
    EXPECT_EQ(charAt(screen(), 43, 11), 31);
    EXPECT_EQ(fgAt(screen(), 42, 11), color::Black);
    EXPECT_EQ(bgAt(screen(), 42, 11), color::LightGrey);
    EXPECT_EQ(charAt(screen(), 41, 11), ' ');
    EXPECT_EQ(bgAt(screen(), 41, 11), color::LightGrey);
}

TEST_F(InvoiceQuestionsTest, ArrowsChangeTheYearAndOtherKeysAreIgnored) {
    sys.clock.set(2002, 7, 3);
    keys().extended(key::Up);
    keys().extended(key::Up);
    keys().extended(key::Down);
    keys().type("9x ");
    keys().esc();
    keys().extended(key::Left);
    keys().extended(key::F5);
    keys().enter();
    EXPECT_EQ(askPeriod(), 2003);
    EXPECT_TRUE(workAreaCleared(screen()));
    EXPECT_EQ(screen().windowWidth(), 80);
}

TEST_F(InvoiceQuestionsTest, FieldShowsEveryChange) {
    sys.clock.set(1999, 7, 3);
    keys().extended(key::Up);
    runUntilDry([] { askPeriod(); });
    EXPECT_EQ(rowText(screen(), 11, 36, 40), "2000 ");
}

struct PeriodLimitCase {
    int clockYear;
    unsigned char arrow;
    int result;
};

class PeriodLimits : public InvoiceQuestionsTest, public ::testing::WithParamInterface<PeriodLimitCase> {};

TEST_P(PeriodLimits, YearStaysWithin1900To2899) {
    sys.clock.set(GetParam().clockYear, 7, 3);
    keys().extended(GetParam().arrow);
    keys().extended(GetParam().arrow);
    keys().enter();
    EXPECT_EQ(askPeriod(), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(Ends, PeriodLimits,
                         ::testing::Values(PeriodLimitCase{2899, key::Up, 2899},
                                           PeriodLimitCase{2898, key::Up, 2899},
                                           PeriodLimitCase{1900, key::Down, 1900},
                                           PeriodLimitCase{1901, key::Down, 1900},
                                           // a clock beyond the range starts on its nearest year
                                           PeriodLimitCase{3100, key::Down, 2897}));

// ---- askText ----

TEST_F(InvoiceQuestionsTest, TextWindowShowsTheLabelAndAnInputLine) {
    keys().type("Novak");
    runUntilDry([] { askText("Jmeno odberatele:"); });
    EXPECT_EQ(rowText(screen(), 10, 29, 49), " Zjisteni informaci: ");
    EXPECT_EQ(rowText(screen(), 11, 26, 42), "Jmeno odberatele:");
    EXPECT_EQ(fgAt(screen(), 26, 11), color::Black);
    EXPECT_EQ(rowText(screen(), 12, 26, 31), "Novak ");
    EXPECT_TRUE(boxHasColors(screen(), 26, 12, 54, 12, color::White, color::Black));
    EXPECT_EQ(charAt(screen(), 25, 13), 0xC8);
    EXPECT_EQ(charAt(screen(), 55, 13), 0xBC);
}

TEST_F(InvoiceQuestionsTest, TextAnswerIsTheTypedLineAndMayBeEmpty) {
    keys().line("Jan Novak, s.r.o.");
    EXPECT_EQ(askText("Jmeno odberatele:"), "Jan Novak, s.r.o.");
    EXPECT_TRUE(workAreaCleared(screen()));
    keys().enter();
    EXPECT_EQ(askText("ICO odberatele:"), "");
    // Longer than the field: the whole line up to 126 characters is the answer.
    keys().line(std::string(130, 'a'));
    EXPECT_EQ(askText("Adresa (Ulice):"), std::string(126, 'a'));
}

// ---- the three choice windows ----

struct ChoiceCase {
    const char* name;
    std::string (*ask)();
    std::vector<unsigned char> keys;  // a leading 0 makes an extended key
    const char* answer;
};

class Choices : public InvoiceQuestionsTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(Choices, OneKeyDecides) {
    for (unsigned char k : GetParam().keys)
        keys().press(k);
    keys().type("!");  // must stay unread
    EXPECT_EQ(GetParam().ask(), GetParam().answer);
    EXPECT_EQ(keys().pending(), 1u);
    EXPECT_TRUE(workAreaCleared(screen()));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, Choices,
    ::testing::Values(ChoiceCase{"Delivery0", askDelivery, {'0'}, "OSOBNI PREVZETI"},
                      ChoiceCase{"Delivery1", askDelivery, {'1'}, "POSTOVNI ZASILKA"},
                      ChoiceCase{"DeliveryEsc", askDelivery, {27}, "POSTOVNI ZASILKA"},
                      ChoiceCase{"DeliveryArrow", askDelivery, {0, key::Down}, "POSTOVNI ZASILKA"},
                      ChoiceCase{"Payment0", askPayment, {'0'}, "SLOZENKA/OSOBNI PLATBA PREDEM"},
                      ChoiceCase{"Payment1", askPayment, {'1'}, "PLACENO PREVODEM NA UCET"},
                      ChoiceCase{"Payment2", askPayment, {'2'}, "PREVODEM NA UCET PREDEM"},
                      ChoiceCase{"PaymentX", askPayment, {'x'}, "PLACENO SLOZENKOU NEBO OSOBNE"},
                      ChoiceCase{"PaymentF1", askPayment, {0, key::F1}, "PLACENO SLOZENKOU NEBO OSOBNE"},
                      ChoiceCase{"Discount0", askDiscountClass, {'0'}, "DRZITELE ZPT/TP PRUKAZU"},
                      ChoiceCase{"Discount1", askDiscountClass, {'1'}, "STUDENTI A UCITELE VYSSICH SKOL"},
                      ChoiceCase{"Discount2", askDiscountClass, {'2'}, "PROKAZANI OCHRANARI PRIRODY"},
                      ChoiceCase{"Discount3", askDiscountClass, {'3'}, "NORMALNI OSOBA"},
                      ChoiceCase{"DiscountEnter", askDiscountClass, {13}, "NORMALNI OSOBA"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ChoiceWindowCase {
    std::string (*ask)();
    int left, top, right, bottom;
    const char* title;
    int column;
    std::vector<std::string> lines;
};

class ChoiceWindows : public InvoiceQuestionsTest, public ::testing::WithParamInterface<ChoiceWindowCase> {};

TEST_P(ChoiceWindows, BoxTitleAndTexts) {
    const ChoiceWindowCase& c = GetParam();
    runUntilDry([&] { c.ask(); });
    EXPECT_EQ(charAt(screen(), c.left, c.top), 0xC9);
    EXPECT_EQ(charAt(screen(), c.right, c.bottom), 0xBC);
    EXPECT_NE(rowText(screen(), c.top, c.left, c.right).find(std::string(" ") + c.title + " "), std::string::npos);
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
        int row = c.top + 1 + static_cast<int>(i);
        EXPECT_EQ(rowText(screen(), row, c.column, c.column + static_cast<int>(c.lines[i].size()) - 1), c.lines[i]);
        EXPECT_EQ(fgAt(screen(), c.column, row), color::Black);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layout, ChoiceWindows,
    ::testing::Values(
        ChoiceWindowCase{askDelivery, 29, 10, 51, 13, "Zpusob dodani:", 32, {"0 - osobne/ne", "jine - postovne"}},
        ChoiceWindowCase{askPayment,
                         28,
                         10,
                         52,
                         15,
                         "Zpusob platby:",
                         30,
                         {"X - slozenkou/osobne", "0 - sloz/os. predem", "1 - prevodem na ucet",
                          "2 - prevodem predem"}},
        ChoiceWindowCase{askDiscountClass,
                         25,
                         10,
                         55,
                         15,
                         "Mozne slevy:",
                         26,
                         {"X - normalni osoba", "0 - drzitel ZPT/TP prukazu", "1 - ucitele a studenti SS/VS",
                          "2 - ochranari prirody..."}}));

// ---- the whole header ----

TEST_F(InvoiceQuestionsTest, HeaderAnswersComeInFileOrderWithTheStamp) {
    sys.clock.set(2002, 7, 3, 9, 5);
    for (int i = 1; i <= 11; ++i)
        keys().line("a" + std::to_string(i));
    keys().type("112");
    const InvoiceHeader header = askInvoiceHeader();
    EXPECT_EQ(keys().pending(), 0u);
    const auto lines = headerLines(header);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.end()),
              (std::vector<std::string>{"a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9", "a10", "a11",
                                        "POSTOVNI ZASILKA", "PLACENO PREVODEM NA UCET",
                                        "PROKAZANI OCHRANARI PRIRODY", "09:05 3.7"}));
    EXPECT_EQ(header.customerName, "a1");
    EXPECT_EQ(header.receiptRef, "a11");
}

}  // namespace

}  // namespace fakturace
