#include "exports/Formats.h"

#include "exports/Isdoc.h"
#include "exports/TaxDocumentFormat.h"

namespace fakturace {

std::vector<const ExportFormat*> exportFormats() { return {&isdocFormat(), &taxDocumentFormat()}; }

const ExportFormat* findExportFormat(std::string_view option) {
    for (const ExportFormat* format : exportFormats())
        if (format->option == option)
            return format;
    return nullptr;
}

}  // namespace fakturace
