#include "exports/CzechBanks.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace fakturace {

namespace {

// From the Czech National Bank's list of payment system codes (Číselník kódů
// platebního styku v České republice, ČKPS) as it stood on 4 October 2026:
// the providers that have a BIC, in the order of their codes. Building
// societies and the other providers without a BIC are left out.
constexpr std::pair<std::string_view, std::string_view> kBics[] = {
    {"0100", "KOMBCZPP"},  // Komerční banka, a.s.
    {"0300", "CEKOCZPP"},  // Československá obchodní banka, a. s.
    {"0600", "AGBACZPP"},  // MONETA Money Bank, a.s.
    {"0710", "CNBACZPP"},  // Česká národní banka
    {"0800", "GIBACZPX"},  // Česká spořitelna, a.s.
    {"2010", "FIOBCZPP"},  // Fio banka, a.s.
    {"2060", "CITFCZPP"},  // Citfin, spořitelní družstvo
    {"2070", "MPUBCZPP"},  // TRINITY BANK a.s.
    {"2220", "ARTTCZPP"},  // Artesa, spořitelní družstvo
    {"2250", "CTASCZ22"},  // Banka CREDITAS a.s.
    {"2600", "CITICZPX"},  // Citibank Europe plc, organizační složka
    {"2700", "BACXCZPP"},  // UniCredit Bank Czech Republic and Slovakia, a.s.
    {"3030", "AIRACZPP"},  // Air Bank a.s.
    {"3060", "BPKOCZPP"},  // PKO BP S.A., Czech Branch
    {"3500", "INGBCZPP"},  // ING Bank N.V.
    {"4300", "NROZCZPP"},  // Národní rozvojová banka, a.s.
    {"5500", "RZBCCZPP"},  // Raiffeisenbank a.s.
    {"5800", "JTBPCZPP"},  // J&T BANKA, a.s.
    {"6000", "PMBPCZPP"},  // PPF banka a.s.
    {"6200", "COBACZPX"},  // COMMERZBANK Aktiengesellschaft, pobočka Praha
    {"6210", "BREXCZPP"},  // mBank S.A., organizační složka
    {"6300", "GEBACZPP"},  // BNP Paribas S.A., pobočka Česká republika
    {"6363", "PTBNCZPP"},  // Partners Banka, a.s.
    {"6700", "SUBACZPP"},  // Všeobecná úverová banka a.s., pobočka Praha
    {"6800", "VBOECZ2X"},  // Sberbank CZ, a.s. v likvidaci
    {"7910", "DEUTCZPX"},  // Deutsche Bank Aktiengesellschaft Filiale Prag
    {"8030", "GENOCZ21"},  // Volksbank Raiffeisenbank Nordoberpfalz eG pobočka Cheb
    {"8040", "OBKLCZ2X"},  // Oberbank AG pobočka Česká republika
    {"8090", "CZEECZPP"},  // Česká exportní banka, a.s.
    {"8150", "MIDLCZPP"},  // HSBC Continental Europe, Czech Republic
    {"8198", "FFCSCZP1"},  // FAS finance company s.r.o.
    {"8220", "PAERCZP1"},  // Payment execution s.r.o.
    {"8250", "BKCHCZPP"},  // Bank of China (CEE) Ltd. Prague Branch
    {"8255", "COMMCZPP"},  // Bank of Communications Co., Ltd., Prague Branch
    {"8265", "ICBKCZPP"},  // Industrial and Commercial Bank of China Limited, Prague Branch
};

}  // namespace

std::optional<std::string_view> bicOfBankCode(std::string_view bankCode) {
    const auto* end = std::end(kBics);
    const auto* found =
        std::lower_bound(std::begin(kBics), end, bankCode,
                         [](const auto& entry, std::string_view code) { return entry.first < code; });
    if (found == end || found->first != bankCode)
        return std::nullopt;
    return found->second;
}

}  // namespace fakturace
