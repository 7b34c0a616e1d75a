#pragma once
// The price list: the screen list opened with the key C, its action menu, and
// the two outputs of the longer document (cenik.txt and the printout).

#include <vector>

#include "reports/PriceListDocument.h"
#include "settings/FirmSettings.h"

namespace fakturace {

// The firm's settings are the caller's: the documents take their figures and
// the firm's details from them.

// Shows the catalogue page by page, then the action menu; returns with the
// work area cleared.
void showPriceList(const FirmSettings& settings);
// "Cinnost?": 0 closes, 1 saves cenik.txt, 2 prints.
void priceListActions(const FirmSettings& settings);
// Writes the document to cenik.txt in the start directory, replacing the old
// file safely; the file-error window when it cannot be written.
void writePriceListFile(const FirmSettings& settings);
// Sends the document to the printer (the caller has shown preparePrinter) and
// ends the printout, also when the operator stops it.
void printPriceList(const FirmSettings& settings);

// The catalogue walk: the plain files of NABIDKA whose names end in .TXT in
// any letter case, in listing order, each read once.
std::vector<CatalogueEntry> walkCatalogue();

}  // namespace fakturace
