#pragma once
// The export formats fakturace-export knows, by their option.

#include <string_view>
#include <vector>

#include "exports/Export.h"

namespace fakturace {

// Every format, in the order --help lists them.
std::vector<const ExportFormat*> exportFormats();

// The format of an option such as "--isdoc"; nothing for another text.
const ExportFormat* findExportFormat(std::string_view option);

}  // namespace fakturace
