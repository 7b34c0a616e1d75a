// Payment by bank transfer: the Czech account and its IBAN, the variable
// symbol, the document number and the QR Platba text.

#include "invoices/Payment.h"

#include <gtest/gtest.h>

#include <string>

namespace fakturace {

namespace {

// --- valid accounts and their IBANs ----------------------------------------

struct AccountCase {
    const char* text;
    CzechAccount account;
    const char* iban;
};

class ValidAccount : public ::testing::TestWithParam<AccountCase> {};

TEST_P(ValidAccount, ParsesAndGivesItsIban) {
    const AccountCase& c = GetParam();
    auto account = czechAccount(c.text);
    ASSERT_TRUE(account.has_value()) << c.text;
    EXPECT_EQ(*account, c.account);
    EXPECT_EQ(czechIban(*account), c.iban);
    EXPECT_EQ(czechIban(std::string_view(c.text)), std::optional<std::string>(c.iban));
}

INSTANTIATE_TEST_SUITE_P(
    Table, ValidAccount,
    ::testing::Values(
        // The example of the Czech banks' IBAN standard, with a prefix.
        AccountCase{"19-2000145399/0800", {"19", "2000145399", "0800"}, "CZ6508000000192000145399"},
        // Without a prefix (the IBAN registry's example).
        AccountCase{"1011038930/5500", {"", "1011038930", "5500"}, "CZ9455000000001011038930"},
        AccountCase{"1234567899/0800", {"", "1234567899", "0800"}, "CZ5508000000001234567899"},
        // The shortest number, the longest prefix, leading zeros kept as typed.
        AccountCase{"19/0100", {"", "19", "0100"}, "CZ7301000000000000000019"},
        AccountCase{"0000000019/0100", {"", "0000000019", "0100"}, "CZ7301000000000000000019"},
        AccountCase{"123457-19/2010", {"123457", "19", "2010"}, "CZ8020101234570000000019"}));

// --- texts that are no valid Czech account ---------------------------------

class InvalidAccount : public ::testing::TestWithParam<const char*> {};

TEST_P(InvalidAccount, HasNoAccountAndNoIban) {
    EXPECT_FALSE(czechAccount(GetParam()).has_value()) << GetParam();
    EXPECT_FALSE(czechIban(std::string_view(GetParam())).has_value()) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Table, InvalidAccount,
                         ::testing::Values("123456789/0800",           // number fails the mod-11 check
                                           "18-2000145399/0800",       // prefix fails the mod-11 check
                                           "1/0800",                   // number of one digit
                                           "12345678903/0800",         // number of 11 digits
                                           "1234567-2000145399/0800",  // prefix of 7 digits
                                           "-2000145399/0800",         // empty prefix
                                           "2000145399/080",           // bank code of 3 digits
                                           "2000145399/08000",         // bank code of 5 digits
                                           "2000145399/08a0", "2000145399", "2000145399/", "/0800", "",
                                           " 2000145399/0800", "2000145399/0800 ", "2000 145399/0800",
                                           "19-2000145399-1/0800", "2000145399/0800/1", "+2000145399/0800",
                                           "19--2000145399/0800"));

// --- bank transfers and the document number --------------------------------

TEST(Payment, OnlyTheTwoTransfersAreBankTransfers) {
    EXPECT_TRUE(isBankTransfer("PLACENO PREVODEM NA UCET"));
    EXPECT_TRUE(isBankTransfer("PREVODEM NA UCET PREDEM"));
    EXPECT_FALSE(isBankTransfer("SLOZENKA/OSOBNI PLATBA PREDEM"));
    EXPECT_FALSE(isBankTransfer("PLACENO SLOZENKOU NEBO OSOBNE"));
    EXPECT_FALSE(isBankTransfer("placeno prevodem na ucet"));
    EXPECT_FALSE(isBankTransfer(""));
}

TEST(Payment, DocumentNumberIsTheReceiptRefOrNumberAndYear) {
    EXPECT_EQ(documentNumber("", 19, 2027), "19/2027");
    EXPECT_EQ(documentNumber("", 0, 2000), "0/2000");
    EXPECT_EQ(documentNumber("FV 2027/19", 19, 2027), "FV 2027/19");
}

// --- variable symbols --------------------------------------------------------

struct SymbolCase {
    const char* receiptRef;
    int year;
    std::int32_t number;
    std::optional<std::string> symbol;
};

class VariableSymbol : public ::testing::TestWithParam<SymbolCase> {};

TEST_P(VariableSymbol, FollowsTheReceiptRefOrTheYearAndNumber) {
    const SymbolCase& c = GetParam();
    EXPECT_EQ(variableSymbol(c.receiptRef, c.year, c.number), c.symbol) << c.receiptRef << " " << c.number;
}

INSTANTIATE_TEST_SUITE_P(
    Table, VariableSymbol,
    ::testing::Values(SymbolCase{"2027001", 2027, 19, "2027001"}, SymbolCase{"7", 2027, 19, "7"},
                      SymbolCase{"0000000000", 2027, 19, "0000000000"}, SymbolCase{"", 2027, 19, "20270019"},
                      SymbolCase{"", 2000, 0, "20000000"},
                      SymbolCase{"12345678901", 2027, 19, "20270019"},  // 11 digits
                      SymbolCase{"FV-19", 2027, 19, "20270019"}, SymbolCase{"19 ", 2027, 19, "20270019"},
                      SymbolCase{"", 2027, 12345, "202712345"}, SymbolCase{"", 2027, 999999, "2027999999"},
                      SymbolCase{"", 2027, 1000000, std::nullopt},  // 11 digits
                      SymbolCase{"X", 2899, 2147483647, std::nullopt}));

// --- the QR Platba text ------------------------------------------------------

constexpr const char* kIban = "CZ6508000000192000145399";

struct QrCase {
    const char* name;
    std::int64_t hellers;
    std::optional<std::string> symbol;
    std::string document;
    std::optional<std::string> text;
};

class QrPlatba : public ::testing::TestWithParam<QrCase> {};

TEST_P(QrPlatba, IsTheExactString) {
    const QrCase& c = GetParam();
    EXPECT_EQ(qrPlatbaText(kIban, c.hellers, c.symbol, c.document), c.text);
}

const std::string kHead = std::string("SPD*1.0*ACC:") + kIban;

INSTANTIATE_TEST_SUITE_P(
    Table, QrPlatba,
    ::testing::Values(QrCase{"Plain", 282025, "20270019", "19/2027",
                             kHead + "*AM:2820.25*CC:CZK*X-VS:20270019*MSG:FAKTURA 19/2027"},
                      QrCase{"NoSymbol", 100, std::nullopt, "FV-19", kHead + "*AM:1.00*CC:CZK*MSG:FAKTURA FV-19"},
                      QrCase{"OneHeller", 1, "1", "1", kHead + "*AM:0.01*CC:CZK*X-VS:1*MSG:FAKTURA 1"},
                      QrCase{"Largest", 999999999, "1", "1", kHead + "*AM:9999999.99*CC:CZK*X-VS:1*MSG:FAKTURA 1"},
                      QrCase{"TooLarge", 1000000000, "1", "1", std::nullopt},
                      QrCase{"Zero", 0, "1", "1", std::nullopt}, QrCase{"Negative", -5000, "1", "1", std::nullopt},
                      // The format's separator is escaped.
                      QrCase{"Star", 1000, std::nullopt, "A*B", kHead + "*AM:10.00*CC:CZK*MSG:FAKTURA A%2AB"},
                      // Code page 437: e acute, u umlaut and U umlaut fold; a frame corner,
                      // sharp s and a tab are left out.
                      QrCase{"FoldedLetters", 1000, std::nullopt, "\x82\x81\x9A-\xC9\xE1\t7",
                             kHead + "*AM:10.00*CC:CZK*MSG:FAKTURA euU-7"},
                      // 8 + 52 characters fill the 60; the rest is cut.
                      QrCase{"CutAt60", 1000, std::nullopt, std::string(70, 'A'),
                             kHead + "*AM:10.00*CC:CZK*MSG:FAKTURA " + std::string(52, 'A')},
                      // An escape that would end past 60 is left out whole ...
                      QrCase{"EscapeNotSplit", 1000, std::nullopt, std::string(50, 'A') + "*BC",
                             kHead + "*AM:10.00*CC:CZK*MSG:FAKTURA " + std::string(50, 'A')},
                      // ... and one that ends at 60 is kept.
                      QrCase{"EscapeFits", 1000, std::nullopt, std::string(49, 'A') + "*BC",
                             kHead + "*AM:10.00*CC:CZK*MSG:FAKTURA " + std::string(49, 'A') + "%2A"}),
    [](const ::testing::TestParamInfo<QrCase>& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace fakturace
