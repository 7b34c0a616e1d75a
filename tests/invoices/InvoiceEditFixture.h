#pragma once
// An invoice file 0.002 with a long first header line, for the line editor
// and the header edit, and the files either may leave behind.

#include <filesystem>
#include <string>
#include <vector>

#include "invoices/PricingFixture.h"
#include "support/FileFaults.h"
#include "support/Helpers.h"
#include "platform/Files.h"

namespace fakturace {

class InvoiceEditFixture : public PricingFixture {
protected:
    InvoiceEditFixture() {
        setFileFaultHook({});
        header[0] = std::string(100, 'N');  // long header lines must survive every rewrite whole
        header[11] = "OSOBNI PREVZETI";
        header[12] = "PLACENO SLOZENKOU NEBO OSOBNE";
        header[13] = "NORMALNI OSOBA";
        header[14] = "09:05 3.7";
    }
    ~InvoiceEditFixture() override { setFileFaultHook({}); }

    void writeInvoiceFile(const std::vector<std::string>& items, const std::string& entry = "0.002") {
        std::vector<std::string> lines = header;
        lines.insert(lines.end(), items.begin(), items.end());
        writeFileBytes("FAKTURY/" + entry, joinCrlf(lines));
    }
    std::string invoiceBytes(const std::string& entry = "0.002") { return readFileBytes("FAKTURY/" + entry); }
    std::string expectedBytes(const std::vector<std::string>& items) {
        std::vector<std::string> lines = header;
        lines.insert(lines.end(), items.begin(), items.end());
        return joinCrlf(lines);
    }

    // Files left in a directory that the editor should not leave behind.
    static std::vector<std::string> leftovers(const std::string& directory) {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(directory)) {
            std::string name = e.path().filename().string();
            if (name != "NABIDKA" && name != "FAKTURY" && name != "0.002")
                names.push_back(name);
        }
        return names;
    }

    std::vector<std::string> header = std::vector<std::string>(15);
};

}  // namespace fakturace
