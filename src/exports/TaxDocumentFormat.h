#pragma once
// The modern tax document as an export: fakturace --pdf writes
// doklad-N-YYYY.pdf (taxdocument/TaxDocument.h draws it).

#include "exports/Export.h"

namespace fakturace {

const ExportFormat& taxDocumentFormat();

}  // namespace fakturace
