#include "invoices/Payment.h"

#include <algorithm>
#include <array>
#include <span>

#include "core/Cp437.h"
#include "core/LetterFold.h"

namespace fakturace {

namespace {

bool allDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string padded(std::string_view digits, std::size_t width) {
    return std::string(width - std::min(width, digits.size()), '0') + std::string(digits);
}

// The Czech mod-11 check of one part padded to as many digits as it has
// weights: the weighted digit sum is a multiple of 11.
bool passesMod11(std::string_view digits, std::span<const int> weights) {
    std::string full = padded(digits, weights.size());
    int sum = 0;
    for (std::size_t i = 0; i < weights.size(); ++i)
        sum += (full[i] - '0') * weights[i];
    return sum % 11 == 0;
}

constexpr std::array<int, 6> kPrefixWeights = {10, 5, 8, 4, 2, 1};
constexpr std::array<int, 10> kNumberWeights = {6, 3, 7, 9, 10, 5, 8, 4, 2, 1};

// The remainder mod 97 of a long decimal number, digit by digit.
int mod97(std::string_view digits) {
    int r = 0;
    for (char c : digits)
        r = (r * 10 + (c - '0')) % 97;
    return r;
}

// Hellers as "1234.50".
std::string amountText(std::int64_t hellers) {
    std::string cents = std::to_string(hellers % 100);
    return std::to_string(hellers / 100) + "." + padded(cents, 2);
}

// The message's characters: ASCII as it is ("*" as "%2A", which the format
// reserves), a letter with a diacritic as its base letter, nothing for the
// rest. Each piece is one character or one "%2A", so that a cut never
// splits an escape.
std::string foldedMessage(std::string_view text, std::size_t limit) {
    std::string out;
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        std::string piece;
        if (byte == '*')
            piece = "%2A";
        else if (byte >= 0x20 && byte < 0x7F)
            piece = std::string(1, c);
        else if (byte >= 0x80) {
            if (char32_t base = foldLatinLetter(cp437ToUnicode(byte)))
                piece = std::string(1, static_cast<char>(base));
        }
        if (out.size() + piece.size() > limit)
            break;
        out += piece;
    }
    return out;
}

constexpr std::int64_t kLargestAmount = 999999999;  // 9999999.99 Kc: "AM:" holds 10 characters
constexpr std::size_t kMessageLimit = 60;

}  // namespace

std::optional<CzechAccount> czechAccount(std::string_view text) {
    std::size_t slash = text.find('/');
    if (slash == std::string_view::npos)
        return std::nullopt;
    std::string_view account = text.substr(0, slash);
    std::string_view bank = text.substr(slash + 1);
    std::string_view prefix;
    std::string_view number = account;
    if (std::size_t dash = account.find('-'); dash != std::string_view::npos) {
        prefix = account.substr(0, dash);
        number = account.substr(dash + 1);
        if (prefix.empty())
            return std::nullopt;
    }
    if (!allDigits(prefix) || prefix.size() > 6 || !allDigits(number) || number.size() < 2 || number.size() > 10 ||
        !allDigits(bank) || bank.size() != 4)
        return std::nullopt;
    if (!passesMod11(prefix, kPrefixWeights) || !passesMod11(number, kNumberWeights))
        return std::nullopt;
    return CzechAccount{std::string(prefix), std::string(number), std::string(bank)};
}

std::string czechIban(const CzechAccount& account) {
    std::string bban = account.bankCode + padded(account.prefix, 6) + padded(account.number, 10);
    // The check digits of the BBAN followed by the country (C = 12, Z = 35) and "00".
    int check = 98 - mod97(bban + "123500");
    return "CZ" + padded(std::to_string(check), 2) + bban;
}

std::optional<std::string> czechIban(std::string_view accountText) {
    if (auto account = czechAccount(accountText))
        return czechIban(*account);
    return std::nullopt;
}

bool isBankTransfer(std::string_view payment) {
    return payment == "PLACENO PREVODEM NA UCET" || payment == "PREVODEM NA UCET PREDEM";
}

std::string documentNumber(std::string_view receiptRef, std::int32_t number, int year) {
    if (!receiptRef.empty())
        return std::string(receiptRef);
    return std::to_string(number) + "/" + std::to_string(year);
}

std::optional<std::string> variableSymbol(std::string_view receiptRef, int year, std::int32_t number) {
    if (!receiptRef.empty() && receiptRef.size() <= 10 && allDigits(receiptRef))
        return std::string(receiptRef);
    std::string symbol = padded(std::to_string(year), 4) + padded(std::to_string(number), 4);
    if (number < 0 || symbol.size() > 10)
        return std::nullopt;
    return symbol;
}

std::optional<std::string> qrPlatbaText(std::string_view iban, std::int64_t amountHellers,
                                        const std::optional<std::string>& variableSymbol,
                                        std::string_view documentNumber) {
    if (amountHellers <= 0 || amountHellers > kLargestAmount)
        return std::nullopt;
    std::string text = "SPD*1.0*ACC:" + std::string(iban) + "*AM:" + amountText(amountHellers) + "*CC:CZK";
    if (variableSymbol)
        text += "*X-VS:" + *variableSymbol;
    text += "*MSG:" + foldedMessage("FAKTURA " + std::string(documentNumber), kMessageLimit);
    return text;
}

}  // namespace fakturace
