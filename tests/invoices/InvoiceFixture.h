#pragma once
// Fixture for the invoice file, question, new invoice and browser tests: a
// fresh start directory with FAKTURY, invoice files written as bytes, and
// a set of browser operations that fail the test when a key reaches one.

#include <string>
#include <vector>

#include "invoices/Browser.h"
#include "invoices/InvoiceFile.h"
#include "platform/DirectoryListing.h"
#include "platform/Files.h"
#include "support/ScriptedPlatform.h"
#include "support/FileFaults.h"

namespace fakturace {

class InvoiceFixture : public ScriptedTest {
protected:
    InvoiceFixture() {
        makeDirectory("FAKTURY");
        setFileFaultHook({});
    }
    ~InvoiceFixture() override { setFileFaultHook({}); }

    // For tests that open the browser but never press its operation keys.
    static BrowserOperations unexpectedOperations() {
        return BrowserOperations([](const std::string& entry) { ADD_FAILURE() << "opened " << entry; },
                                 [](const std::string& suffix, const std::vector<std::string>&) {
                                     ADD_FAILURE() << "statement of " << suffix;
                                 },
                                 [](const std::string& suffix) { ADD_FAILURE() << "backup of " << suffix; },
                                 [](const std::string& suffix) { ADD_FAILURE() << "restore of " << suffix; });
    }

    // Fifteen header lines with the given name (line 1) and stamp (line 15).
    static std::vector<std::string> header(const std::string& name = "", const std::string& stamp = "09:05 3.7") {
        std::vector<std::string> lines(15);
        lines[0] = name;
        lines[11] = "OSOBNI PREVZETI";
        lines[12] = "PLACENO SLOZENKOU NEBO OSOBNE";
        lines[13] = "NORMALNI OSOBA";
        lines[14] = stamp;
        return lines;
    }

    static std::string joinCrlf(const std::vector<std::string>& lines) {
        std::string s;
        for (const auto& l : lines)
            s += l + "\r\n";
        return s;
    }

    static void writeInvoice(const std::string& entry, const std::vector<std::string>& lines) {
        writeFileBytes("FAKTURY/" + entry, joinCrlf(lines));
    }

    // Invoices 0 .. count-1 of a suffix, each named "Odberatel <n>".
    static void writeInvoices(const std::string& suffix, int count) {
        for (int n = 0; n < count; ++n)
            writeInvoice(std::to_string(n) + "." + suffix, header("Odberatel " + std::to_string(n)));
    }

    // Names of the start directory's entries, sorted.
    std::vector<std::string> startDirectoryEntries() const {
        std::vector<std::string> names;
        for (const auto& e : listFiles(dir.path(), "*.*"))
            names.push_back(e.name);
        return names;
    }
};

}  // namespace fakturace
