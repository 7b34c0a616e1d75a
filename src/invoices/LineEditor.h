#pragma once
// Editing an invoice from its view: the line editor lists the item lines with
// their prices and then adds one line picked from the catalogue or deletes one
// by its number; the header edit asks all fifteen header values anew and keeps
// the item lines. A deletion or a header edit goes through a scratch file in
// the start directory ("delete.tmp", "editfakt.tmp") that lives only while it
// runs, and replaces the invoice file safely, so a crash or a full disk never
// leaves half an invoice.

#include <string>

#include "settings/FirmSettings.h"

namespace fakturace {

// The scratch files of a deletion and of a header edit.
inline constexpr const char* kDeleteScratch = "delete.tmp";
inline constexpr const char* kHeaderScratch = "editfakt.tmp";

// The line editor on an entry such as "3.002": the line list, the action box
// (Enter closes, Ins or "R" adds, Del or "S" deletes) and the one action.
void runLineEditor(const FirmSettings& settings, const std::string& entry);

// Asks the fifteen header values anew with the new-invoice questions and
// puts them, with a fresh stamp, in place of the old header.
void editInvoiceHeader(const std::string& entry);

}  // namespace fakturace
