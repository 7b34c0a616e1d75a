#pragma once
// The header edit of an invoice view: the fifteen header values asked anew
// with the new-invoice questions, put with a fresh stamp in place of the old
// header through the scratch file "editfakt.tmp"; the item lines stay.

#include <string>

namespace fakturace {

// The header edit of an entry such as "3.002". An invoice that cannot be
// read is not asked about; a failure shows the file error.
void editInvoiceHeader(const std::string& entry);

}  // namespace fakturace
