#pragma once
// Writing a finished item: the dialogs hold every answer and write the whole
// file at once, so an interrupted dialog never leaves half an item.

#include <string>

#include "catalogue/CatalogueItem.h"

namespace fakturace {

// Replaces the file at the path with the item. A file that cannot be created
// is reported with showFileError; a failure while writing is the run-time
// error stop. The old file is left as it was unless the new one is whole.
void writeCatalogueItem(const std::string& path, const CatalogueItem& item);

}  // namespace fakturace
