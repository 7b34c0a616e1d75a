#pragma once
// The line editor of an invoice view: it lists the item lines with their
// prices and then adds one line picked from the catalogue or deletes one by
// its number. A deletion goes through the scratch file "delete.tmp" (see
// ScratchRewrite.h), so a crash or a full disk never leaves half an invoice.

#include <string>

#include "settings/FirmSettings.h"

namespace fakturace {

// The line editor on an entry such as "3.002": the line list, the action box
// (Enter closes, Ins or "R" adds, Del or "S" deletes) and the one action.
void runLineEditor(const FirmSettings& settings, const std::string& entry);

}  // namespace fakturace
