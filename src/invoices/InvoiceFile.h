#pragma once
// One invoice is one CR LF text file in FAKTURY named number "." suffix
// (3.002 is the fourth invoice of 2002): fifteen header lines, then one line
// per invoiced catalogue item. The invoices of a period are numbered 0, 1, 2,
// ... and end at the first number without a file. Lines are read and written
// whole, however long they are.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/DateTime.h"
#include "core/Terms.h"
#include "invoices/Invoice.h"
#include "platform/DirectoryListing.h"
#include "platform/FileClaim.h"
#include "platform/Files.h"

namespace fakturace {

// The path of an entry's file, matched without regard to letter case.
std::string invoiceEntryPath(const std::string& entry);

// The path of invoice `number` of the period (FAKTURY/<number>.<suffix>),
// matched without regard to letter case, so files and a directory written in
// upper or lower case by older copies are found.
std::string invoiceFileName(std::int32_t number, const std::string& suffix);

// True when the invoice's file can be opened for reading; any failure counts
// as a missing file.
bool invoiceExists(std::int32_t number, const std::string& suffix);

// One listing of FAKTURY (the directory matched without regard to letter
// case), which answers the numbering and the reading of a whole period.
DirectoryListing listInvoiceDirectory();

// The lowest number from 0 upward whose invoice does not exist, found in
// one listing of FAKTURY rather than by a probe per number: an invoice
// exists when its name stands in the listing as a regular file.
std::int32_t firstFreeInvoiceNumber(const std::string& suffix);
std::int32_t firstFreeInvoiceNumber(const DirectoryListing& invoices, const std::string& suffix);

// The entries of a period: invoice 0, 1, 2, ... up to the first missing one.
std::vector<std::string> periodEntries(const std::string& suffix);

// Reads an invoice file. A short file reads as a header with empty trailing
// fields and no items. Nothing when the file cannot be read.
std::optional<Invoice> readInvoice(const std::string& entry);
std::optional<Invoice> readInvoiceFile(const std::string& path);
// Reads an entry found in a listing of FAKTURY (see listInvoiceDirectory),
// with no further lookup of its name; nothing when the listing does not
// hold it as a regular file or it cannot be read.
std::optional<Invoice> readListedInvoice(const DirectoryListing& invoices, const std::string& entry);
// The file content of such an entry, unparsed, into `content` (replaced).
bool readListedInvoiceText(const DirectoryListing& invoices, const std::string& entry, std::string& content);

// Writes a new invoice file whole. Taking the writer claims the number (no
// other writer can take it while this one lives) without making the file;
// the lines are held until finish(), which puts the complete file in place
// in one step that never replaces an existing invoice. A writer that fails,
// is discarded or is destroyed unfinished leaves no invoice, so an invoice
// is complete or absent, also when the run is killed in between.
class NewInvoiceWriter {
public:
    // Claims invoice `number`. Nothing when that cannot be done (missing or
    // write-protected directory, a file of that name already there, another
    // writer holding the number); `error` receives the errno.
    static std::optional<NewInvoiceWriter> create(std::int32_t number, const std::string& suffix,
                                                  int* error = nullptr);
    // Claims the first free number of the period. When another writer holds
    // that number, the next one is taken.
    static std::optional<NewInvoiceWriter> createFirstFree(const std::string& suffix, int* error = nullptr);

    NewInvoiceWriter(NewInvoiceWriter&& other) noexcept = default;
    NewInvoiceWriter& operator=(NewInvoiceWriter&& other) noexcept = default;
    NewInvoiceWriter(const NewInvoiceWriter&) = delete;
    NewInvoiceWriter& operator=(const NewInvoiceWriter&) = delete;
    // Gives the number up; an unfinished invoice leaves no file.
    ~NewInvoiceWriter() = default;

    std::int32_t number() const { return number_; }
    const std::string& entry() const { return entry_; }
    const std::string& path() const { return path_; }

    // Takes one line; it reaches the file, with its CR LF, at finish(). False
    // once the writer has ended.
    bool writeLine(std::string_view line);
    // Puts the whole file in place and flushes it to disk. When something
    // else made a file of the claimed name meanwhile, the invoice takes the
    // next free number instead. False when that fails; there is then no file.
    bool finish();
    // Gives the number up; no file is made.
    void discard();

private:
    NewInvoiceWriter(FileClaim claim, std::int32_t number, std::string suffix);

    std::optional<FileClaim> claim_;
    std::int32_t number_ = 0;
    std::string suffix_;
    std::string entry_;
    std::string path_;
    std::string text_;
};

// Creates invoice `number` with the fifteen header lines of `header`. False
// (and no file) when it cannot be created or written.
bool writeNewInvoice(std::int32_t number, const std::string& suffix, const InvoiceHeader& header);

// Appends one item line at the end of an existing invoice file. A file whose
// last line has no line end gets one first, so the new line stays a line of
// its own. A missing file is not created.
WriteOutcome appendInvoiceLine(const std::string& entry, const InvoiceLine& line);
WriteOutcome appendInvoiceLineText(const std::string& entry, std::string_view lineText);

// Replaces an invoice file's whole content safely (temporary file, flush,
// rename), for rewriting the header or dropping an item line; every line is
// written whole.
WriteOutcome rewriteInvoice(const std::string& entry, const Invoice& invoice);

}  // namespace fakturace
