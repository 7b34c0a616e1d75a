#pragma once
// Rewriting an invoice through a scratch file in the start directory, as the
// line editor's deletion ("delete.tmp") and the header edit ("editfakt.tmp")
// do: the scratch file lives only while its operation runs, and the invoice
// file is replaced safely, so a crash or a full disk never leaves half an
// invoice. Start-up removes scratch files a killed run left behind.

#include <string>

#include "invoices/Invoice.h"

namespace fakturace {

// The scratch files of a deletion and of a header edit.
inline constexpr const char* kDeleteScratch = "delete.tmp";
inline constexpr const char* kHeaderScratch = "editfakt.tmp";

// The path of a scratch file in the start directory.
std::string scratchPath(const char* name);

// Writes the new content to the scratch file, then replaces the invoice
// safely with what the scratch file holds, then erases the scratch file. The
// invoice changes only when the whole new content reached it; true then.
bool rewriteThroughScratch(const std::string& entry, const std::string& scratch, const Invoice& invoice);

}  // namespace fakturace
