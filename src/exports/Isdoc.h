#pragma once
// ISDOC 6.0.2, the Czech electronic invoice that public offices accept and
// Czech accounting programs import: one XML file per invoice, written with
// libxml2's writer from the priced invoice and its tax figures.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "exports/Export.h"
#include "invoices/TaxFigures.h"
#include "settings/FirmSettings.h"

namespace fakturace {

// fakturace --isdoc: doklad-N-YYYY.isdoc.
const ExportFormat& isdocFormat();

// The ISDOC file of one invoice, UTF-8.
Rendered isdocDocument(const FirmSettings& settings, const ExportedInvoice& invoice);

// The name the document's UUID is made of: urn:fakturace:<FIRMAICO>:<YYYY>:<N>.
std::string isdocUuidName(const FirmSettings& settings, int year, std::int32_t number);
// The name-based UUID (version 5, SHA-1) of `name` in the URL namespace, in
// upper case: the same invoice gets the same UUID on every export.
std::string isdocUuid(std::string_view name);

// A due date typed as D.M.YYYY (one or two digits, a full stop, one or two
// digits, a full stop, four digits) that is a real date; else nothing.
std::optional<CalendarDate> dueDateOf(std::string_view text);

// FIRMAADRESA as street and city: split at its last comma, blanks around
// each part dropped; all of it the street when it has no comma.
struct StreetAndCity {
    std::string street;
    std::string city;
};
StreetAndCity splitFirmAddress(std::string_view address);

// Text of the data files as XML text in UTF-8: printable ASCII as it is,
// every other byte as the code page 437 character the screen shows for it.
std::string xmlTextOf(std::string_view text);

}  // namespace fakturace
