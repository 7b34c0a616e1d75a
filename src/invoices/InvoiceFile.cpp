#include "invoices/InvoiceFile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <limits>

#include "platform/Platform.h"
#include "platform/DirectoryListing.h"
#include "platform/FileClaim.h"
#include "platform/Files.h"
#include "platform/Paths.h"

namespace fakturace {

std::string invoiceEntryPath(const std::string& entry) { return dataPath(kInvoiceDirectory, entry); }

std::string invoiceFileName(std::int32_t number, const std::string& suffix) {
    return invoiceEntryPath(invoiceEntry(number, suffix));
}

bool invoiceExists(std::int32_t number, const std::string& suffix) {
    return canOpenForReading(invoiceFileName(number, suffix));
}

DirectoryListing listInvoiceDirectory() { return DirectoryListing::read(resolvePath(kInvoiceDirectory)); }

namespace {

// The invoice number an entry name stands for in the period: decimal digits
// without sign or leading zero, a full stop and the suffix (its letter case
// aside). Nothing for any other name.
std::optional<std::int32_t> numberOfEntry(std::string_view name, std::string_view suffix) {
    // The first full stop must leave exactly the suffix behind it, so with suffix "002" the name
    // "3.1.002" fails: five characters follow the stop instead of three.
    const std::size_t dot = name.find('.');
    if (dot == 0 || dot == std::string_view::npos || name.size() - dot - 1 != suffix.size())
        return std::nullopt;
    for (std::size_t i = 0; i < suffix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(name[dot + 1 + i])) !=
            std::tolower(static_cast<unsigned char>(suffix[i])))
            return std::nullopt;
    // A lone "0" is a valid number, but "03" is refused, because invoiceEntry never writes it and
    // it would otherwise mark number 3 as taken.
    if (dot > 1 && name[0] == '0')
        return std::nullopt;
    std::int64_t n = 0;
    for (std::size_t i = 0; i < dot; ++i) {
        if (name[i] < '0' || name[i] > '9')
            return std::nullopt;
        n = n * 10 + (name[i] - '0');
        // Checked after each digit, so n is at most the 32-bit maximum before the next
        // multiplication by ten and the 64-bit value cannot overflow, however long the name is.
        if (n > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
    }
    return static_cast<std::int32_t>(n);
}

}  // namespace

std::int32_t firstFreeInvoiceNumber(const DirectoryListing& invoices, const std::string& suffix) {
    // The first free number is at most the count of entries, so only the
    // numbers below it need marking.
    std::vector<bool> present(invoices.size() + 1, false);
    for (const DirectoryListing::Entry& e : invoices.entries()) {
        // A directory or other non-regular entry does not count as an invoice, even when its name
        // fits.
        if (!e.regular)
            continue;
        // Numbers beyond the vector are dropped, since they cannot affect the answer. Two names
        // for the same number, differing only in letter case, mark one slot.
        if (auto n = numberOfEntry(e.name, suffix); n && static_cast<std::size_t>(*n) < present.size())
            present[static_cast<std::size_t>(*n)] = true;
    }
    // With 0.002, 1.002 and 3.002 listed there are four slots, marked yes, yes, no, yes, and the
    // walk stops at 2. There is one slot more than there are entries, so an unmarked one is always
    // met before the end of the vector.
    std::int32_t n = 0;
    // The walk stops at the largest number rather than wrapping round.
    while (n < std::numeric_limits<std::int32_t>::max() && present[static_cast<std::size_t>(n)])
        ++n;
    return n;
}

std::int32_t firstFreeInvoiceNumber(const std::string& suffix) {
    return firstFreeInvoiceNumber(listInvoiceDirectory(), suffix);
}

std::vector<std::string> periodEntries(const std::string& suffix) {
    std::vector<std::string> entries;
    // Invoices numbered after a gap are left out: the list ends where the numbering first breaks,
    // and it is empty when invoice 0 is absent.
    std::int32_t end = firstFreeInvoiceNumber(suffix);
    entries.reserve(static_cast<std::size_t>(end));
    for (std::int32_t n = 0; n < end; ++n)
        entries.push_back(invoiceEntry(n, suffix));
    return entries;
}

std::optional<Invoice> readInvoiceFile(const std::string& path) {
    auto content = readFile(path);
    if (!content)
        return std::nullopt;
    return invoiceFromText(*content);
}

bool readListedInvoiceText(const DirectoryListing& invoices, const std::string& entry, std::string& content) {
    const DirectoryListing::Entry* found = invoices.findFile(entry);
    if (!found) {
        // Emptied so that a caller reusing one buffer for many invoices does not find the previous
        // invoice's text after a miss.
        content.clear();
        return false;
    }
    return invoices.readFile(*found, content);
}

std::optional<Invoice> readListedInvoice(const DirectoryListing& invoices, const std::string& entry) {
    std::string content;
    if (!readListedInvoiceText(invoices, entry, content))
        return std::nullopt;
    return invoiceFromText(content);
}

std::optional<Invoice> readInvoice(const std::string& entry) { return readInvoiceFile(invoiceEntryPath(entry)); }

// ---- New invoice file ----

NewInvoiceWriter::NewInvoiceWriter(FileClaim claim, std::int32_t number, std::string suffix)
    : claim_(std::move(claim)), number_(number), suffix_(std::move(suffix)), entry_(invoiceEntry(number_, suffix_)),
      path_(claim_->path()) {}

std::optional<NewInvoiceWriter> NewInvoiceWriter::create(std::int32_t number, const std::string& suffix,
                                                         int* error) {
    // The claim takes the number; an existing file of that name (in any
    // letter case, as resolved) is never replaced.
    auto claim = FileClaim::take(invoiceFileName(number, suffix), error);
    if (!claim)
        return std::nullopt;
    return NewInvoiceWriter(std::move(*claim), number, suffix);
}

std::optional<NewInvoiceWriter> NewInvoiceWriter::createFirstFree(const std::string& suffix, int* error) {
    // Only a starting guess: another program may take the number between this listing and the
    // claim, so the loop relies on the result of create and not on the listing.
    std::int32_t n = firstFreeInvoiceNumber(suffix);
    for (int attempt = 0; attempt < 64; ++attempt) {
        int e = 0;
        if (auto writer = create(n, suffix, &e))
            return writer;
        if (e == EWOULDBLOCK && n < std::numeric_limits<std::int32_t>::max()) {
            // Held by another writer that has not finished: the next one.
            ++n;
            continue;
        }
        // Taken in between by a finished invoice: walk again, past the
        // numbers other writers hold. A walk that ends on the same number
        // means something unreadable holds the name.
        std::int32_t free = e == EEXIST ? firstFreeInvoiceNumber(suffix) : n;
        // For errors other than EEXIST, free was set to n above, so they end here at once and the
        // caller receives the errno.
        if (free == n || n == std::numeric_limits<std::int32_t>::max()) {
            if (error)
                *error = e;
            return std::nullopt;
        }
        // The new walk can return a number below n, because a number claimed by another writer has
        // no file yet. If 5 is held and 6 turns out to exist, the walk may give 5 again; the
        // maximum of 5 and 7 moves on to 7, so the search only goes upward.
        n = std::max(free, n + 1);
    }
    if (error)
        *error = EWOULDBLOCK;
    return std::nullopt;
}

bool NewInvoiceWriter::writeLine(std::string_view line) {
    if (!claim_)
        return false;
    text_.append(line);
    text_.append("\r\n");
    return true;
}

bool NewInvoiceWriter::finish() {
    // Each round uses up one claim. An ended or discarded writer has none, so the loop is skipped
    // and the result is false.
    for (int attempt = 0; claim_ && attempt < 16; ++attempt) {
        WriteOutcome out = claim_->commit(text_);
        // Released whatever the outcome, so after finish writeLine refuses further lines. text_ is
        // kept, which lets the next round commit the same content under another number.
        claim_.reset();
        if (out.ok())
            return true;
        if (out.error != EEXIST)
            return false;
        // A file of that name appeared meanwhile: the next free number.
        auto next = createFirstFree(suffix_);
        if (!next)
            return false;
        // Number, entry and path move together with the claim. A caller that needs the invoice's
        // name must read them after finish, as the values from before it may be outdated.
        claim_ = std::move(next->claim_);
        number_ = next->number_;
        entry_ = next->entry_;
        path_ = next->path_;
    }
    claim_.reset();
    return false;
}

void NewInvoiceWriter::discard() {
    claim_.reset();
    text_.clear();
}

bool writeNewInvoice(std::int32_t number, const std::string& suffix, const InvoiceHeader& header) {
    auto writer = NewInvoiceWriter::create(number, suffix);
    if (!writer)
        return false;
    // An early return destroys the writer, which gives up the claim and leaves no file.
    for (const std::string& line : headerLines(header))
        if (!writer->writeLine(line))
            return false;
    return writer->finish();
}

// ---- Changing an existing invoice ----

WriteOutcome appendInvoiceLineText(const std::string& entry, std::string_view lineText) {
    std::string path = invoiceEntryPath(entry);
    // Tested up front so that a missing invoice is reported as ENOENT.
    if (!isRegularFile(path))
        return {WriteResult::CannotCreate, ENOENT};
    // A last line without its line end would swallow the new line.
    return appendToFile(path, std::string(lineText) + "\r\n",
                        {.createMissing = false, .startOnNewLine = true, .text = true});
}

WriteOutcome appendInvoiceLine(const std::string& entry, const InvoiceLine& line) {
    return appendInvoiceLineText(entry, invoiceLineText(line));
}

// The caller must pass the complete invoice: item lines absent from `invoice` are gone from the
// file afterwards.
WriteOutcome rewriteInvoice(const std::string& entry, const Invoice& invoice) {
    return replaceFile(invoiceEntryPath(entry), invoiceText(invoice));
}

}  // namespace fakturace
