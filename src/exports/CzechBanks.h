#pragma once
// The BIC (SWIFT address) of a Czech payment service provider by its
// four-digit bank code, the code after the "/" of an account number.

#include <optional>
#include <string_view>

namespace fakturace {

// Nothing for a code the table does not hold or a provider without a BIC.
std::optional<std::string_view> bicOfBankCode(std::string_view bankCode);

}  // namespace fakturace
