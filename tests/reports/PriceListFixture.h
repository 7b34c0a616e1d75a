#pragma once
// A small catalogue and a full set of settings, with the price list they give
// written out line by line as the cenik.txt file and as the printed bytes.

#include <string>
#include <vector>

#include "escp/ControlCodes.h"
#include "settings/FirmSettings.h"

namespace fakturace {

namespace pricelist_fixture {

inline std::string sp(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
inline const std::string CRLF{escp::CR, escp::LF};
inline const std::string LF{escp::LF};
inline const std::string DoubleStrikeOn = escp::command(escp::DoubleStrikeOn);
inline const std::string DoubleStrikeOff = escp::command(escp::DoubleStrikeOff);
inline const std::string CondensedOn{escp::SI};
inline const std::string CondensedOff{escp::DC2};
inline const std::string Stars(80, '*');
inline const std::string Dashes(80, '-');

// Settings with every field set (FIRMADIC and FIRMAMOBIL left empty).
FirmSettings fixtureSettings();

// NABIDKA with three products, two services, a lower-case "produkt", a file
// A.DAT holding a product, and a directory whose name ends in .TXT.
void writeFixtureCatalogue();

// The lines of the fixture's document, each without its line end.
std::vector<std::string> fileLines();
// The whole cenik.txt of the fixture (CR LF after every line).
std::string expectedFile();
// The whole printout of the fixture.
std::string expectedPrint();

// The fee table with all settings 0, and the firm lines with empty texts.
std::vector<std::string> zeroFeeLines();
std::vector<std::string> emptyFirmLines();
// The whole document (lines without their ends) of an empty catalogue with
// all settings 0 on 5.3.2002.
std::vector<std::string> emptyCatalogueZeroSettingsLines();

}  // namespace pricelist_fixture

}  // namespace fakturace
