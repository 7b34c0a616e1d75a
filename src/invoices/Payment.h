#pragma once
// How a customer pays an invoice by bank transfer: the firm's Czech account
// (FIRMAUCET) checked and turned into its IBAN, the variable symbol that
// names the invoice in the payment, and the QR Platba text (the Czech banks'
// Short Payment Descriptor) that banking apps read from the document. Pure:
// texts in, texts out.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fakturace {

// A Czech account number "[prefix-]number/bank", each part as typed.
struct CzechAccount {
    std::string prefix;    // 0 to 6 digits; empty when the account has none
    std::string number;    // 2 to 10 digits
    std::string bankCode;  // 4 digits

    bool operator==(const CzechAccount&) const = default;
};

// The account a text such as "19-2000145399/0800" names: digits only, a
// prefix of at most 6 digits, a number of 2 to 10 digits and a bank code of
// 4 digits, prefix and number each passing the Czech mod-11 check (weights
// 10,5,8,4,2,1 and 6,3,7,9,10,5,8,4,2,1 from the left of the part padded
// with zeros to 6 and 10 digits). Nothing for any other text.
std::optional<CzechAccount> czechAccount(std::string_view text);

// The IBAN of an account: "CZ", the two ISO 13616 check digits, the bank
// code, the prefix padded to 6 and the number padded to 10 digits.
// 19-2000145399/0800 gives CZ6508000000192000145399.
std::string czechIban(const CzechAccount& account);
// The IBAN of FIRMAUCET, or nothing when it is not a valid Czech account.
std::optional<std::string> czechIban(std::string_view accountText);

// Whether an invoice's payment text is one of the two bank transfers,
// "PLACENO PREVODEM NA UCET" and "PREVODEM NA UCET PREDEM".
bool isBankTransfer(std::string_view payment);

// The number a modern document shows for an invoice: its receiptRef, or
// "N/YYYY" (the file's number and the year) when receiptRef is empty.
std::string documentNumber(std::string_view receiptRef, std::int32_t number, int year);

// The variable symbol of an invoice: its receiptRef when that is 1 to 10
// digits; otherwise the four-digit year followed by the number padded to 4
// digits (20270019), when that has at most 10 digits; otherwise nothing.
std::optional<std::string> variableSymbol(std::string_view receiptRef, int year, std::int32_t number);

// The QR Platba text of a payment:
// "SPD*1.0*ACC:<iban>*AM:<amount>*CC:CZK*X-VS:<symbol>*MSG:FAKTURA <document>",
// the amount with two decimals and a point, X-VS left out when there is no
// symbol. The message folds letters with diacritics (code page 437 bytes) to
// their base letters and leaves out the other characters beyond ASCII,
// writes "*" as "%2A" and is cut to 60 characters without splitting a
// "%2A". Nothing when the amount (hellers) is 0 or less or above
// 9999999.99 Kc, which the format's amount cannot hold.
std::optional<std::string> qrPlatbaText(std::string_view iban, std::int64_t amountHellers,
                                        const std::optional<std::string>& variableSymbol,
                                        std::string_view documentNumber);

}  // namespace fakturace
