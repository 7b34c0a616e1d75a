#pragma once
// Every operation of the program that writes data files, each run from its
// real entry with scripted keys on a small data set, and the tools to judge
// what a run left behind: a snapshot of every file under the start directory
// and the check that each data file is either as it was or as a complete run
// makes it.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/Startup.h"
#include "backup/Backup.h"
#include "catalogue/EditItem.h"
#include "catalogue/NewItem.h"
#include "invoices/Browser.h"
#include "invoices/InvoiceFile.h"
#include "invoices/HeaderEdit.h"
#include "invoices/LineEditor.h"
#include "invoices/ScratchRewrite.h"
#include "invoices/NewInvoice.h"
#include "platform/Paths.h"
#include "platform/Temporaries.h"
#include "reports/PriceList.h"
#include "settings/FirmSettings.h"
#include "settings/SettingsFile.h"
#include "support/ScriptedPlatform.h"

namespace fakturace {

namespace safety {

// Relative path under the start directory -> bytes, for every regular file.
using Snapshot = std::map<std::string, std::string>;

inline Snapshot snapshot(const std::string& root = ".") {
    Snapshot files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
        if (e.is_regular_file())
            files[std::filesystem::relative(e.path(), root).string()] = readFileBytes(e.path().string());
    }
    return files;
}

inline bool isLeftover(const std::string& relative) {
    std::string name = std::filesystem::path(relative).filename().string();
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name.rfind(kTemporaryPrefix, 0) == 0 || name == kDeleteScratch || name == kHeaderScratch;
}

// The program's temporary, claim and scratch files among the files.
inline std::vector<std::string> leftovers(const Snapshot& files) {
    std::vector<std::string> found;
    for (const auto& [path, bytes] : files)
        if (isLeftover(path))
            found.push_back(path);
    return found;
}

// Data files whose content is neither the old nor the new whole one (a file
// absent before or after counts as that state). Empty when nothing is torn.
inline std::vector<std::string> tornFiles(const Snapshot& before, const Snapshot& after, const Snapshot& now) {
    std::vector<std::string> paths;
    for (const Snapshot* s : {&before, &after, &now})
        for (const auto& [path, bytes] : *s)
            if (!isLeftover(path))
                paths.push_back(path);
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    auto state = [](const Snapshot& s, const std::string& p) -> std::optional<std::string> {
        auto it = s.find(p);
        if (it == s.end())
            return std::nullopt;
        return it->second;
    };
    std::vector<std::string> torn;
    for (const std::string& p : paths) {
        auto current = state(now, p);
        if (current != state(before, p) && current != state(after, p))
            torn.push_back(p);
    }
    return torn;
}

// How many extra catalogue items and invoices the data set holds: more gives
// more kill points. FAKTURACE_SAFETY_SCALE raises it on demand.
inline int dataScale() {
    const char* s = std::getenv("FAKTURACE_SAFETY_SCALE");
    int n = s ? std::atoi(s) : 1;
    return std::clamp(n, 1, 1000);
}

inline std::string invoiceText(const std::string& name, const std::vector<std::string>& items) {
    std::string text = crlf({name, "12345678", "", "Dlouha", "12", "Brno", "60200", "", "", "", "",
                             "OSOBNI PREVZETI", "PLACENO SLOZENKOU NEBO OSOBNE", "NORMALNI OSOBA", "09:05 3.7"});
    for (const std::string& item : items)
        text += item + "\r\n";
    return text;
}

inline constexpr const char* kBackupDirectory = "zaloha";

// The data set, written into the current directory, which is the start
// directory: settings, a catalogue, two invoices of 2002, a price list, and
// an older backup in "zaloha" to be replaced or restored from.
inline void writeDataSet() {
    std::string settings;
    for (const char* line : {"DPH1=21", "DPH2=10", "VYBERUCET=15"})
        settings += std::string(line) + "\r\n";
    settings += "MATERIALGRAMO=5";
    writeFileBytes("kvducty.ini", settings);
    std::filesystem::create_directories("NABIDKA");
    std::filesystem::create_directories("FAKTURY");
    writeFileBytes("NABIDKA/hra.txt", crlf({"Hra", "PRODUKT", "FREEWARE", "1", "100"}));
    for (int i = 1; i <= dataScale(); ++i)
        writeFileBytes("NABIDKA/p" + std::to_string(i) + ".txt",
                       crlf({"Program " + std::to_string(i), "PRODUKT", "KOMERCNI", "1", std::to_string(10 * i)}));
    writeFileBytes("FAKTURY/0.002", invoiceText("Novak", {"hra.txt,1", "p1.txt,2"}));
    writeFileBytes("FAKTURY/1.002", invoiceText("Svoboda", {"hra.txt,3"}));
    for (int i = 2; i <= dataScale(); ++i)
        writeFileBytes("FAKTURY/" + std::to_string(i) + ".002", invoiceText("Zakaznik", {"hra.txt,1"}));
    writeFileBytes("cenik.txt", "old price list\r\n");
    std::filesystem::create_directories(std::string(kBackupDirectory) + "/ZAL002/NABIDKA");
    std::filesystem::create_directories(std::string(kBackupDirectory) + "/ZAL002/FAKTURY");
    writeFileBytes(std::string(kBackupDirectory) + "/ZAL002/NABIDKA/hra.txt",
                   crlf({"Hra ze zalohy", "PRODUKT", "FREEWARE", "1", "90"}));
    writeFileBytes(std::string(kBackupDirectory) + "/ZAL002/FAKTURY/0.002", invoiceText("Zaloha", {"hra.txt,9"}));
    writeFileBytes(std::string(kBackupDirectory) + "/ZAL002/FAKTURY/1.002", invoiceText("Zaloha 1", {}));
}

inline std::string typedBackupPath() { return joinPath(startDirectory(), kBackupDirectory) + "\\"; }

struct WritingOperation {
    const char* name;
    // Queues the keys and runs the operation from its entry.
    void (*run)(ScriptedKeyboard& keys);
    // A failure the program passes over without a word, keeping the old
    // data (the settings at the end, a deletion whose scratch file cannot be
    // made).
    bool mayFailSilently = false;
};

inline void PrintTo(const WritingOperation& op, std::ostream* os) { *os << op.name; }

// The browser after a new invoice is only left: none of its operations runs.
inline BrowserOperations browserLeftAtOnce() {
    return BrowserOperations([](const std::string& entry) { ADD_FAILURE() << "opened " << entry; },
                             [](const std::string& suffix, const std::vector<std::string>&) {
                                 ADD_FAILURE() << "statement of " << suffix;
                             },
                             [](const std::string& suffix) { ADD_FAILURE() << "backup of " << suffix; },
                             [](const std::string& suffix) { ADD_FAILURE() << "restore of " << suffix; });
}

inline void headerAnswers(ScriptedKeyboard& keys) {
    keys.line("Novy zakaznik");
    for (int i = 2; i <= 11; ++i)
        keys.line("odpoved " + std::to_string(i));
    keys.type("012");
}

inline const std::vector<WritingOperation>& writingOperations() {
    static const std::vector<WritingOperation> operations = {
        {"SettingsSave",
         [](ScriptedKeyboard&) {
             loadSettings();
             firmSettings().DPH1 = 19;
             firmSettings().FIRMANAZEV = "Nova firma";
             saveSettings();
         },
         true},
        {"NewItem",
         [](ScriptedKeyboard& keys) {
             keys.line("novy");
             keys.line("Novy program");
             keys.type("0");  // product
             keys.type("0");  // freeware
             keys.line("2");
             keys.line("499");
             addCatalogueItem();
         }},
        {"ItemEdit",
         [](ScriptedKeyboard& keys) {
             keys.line("hra");
             keys.line("Hra 2");
             keys.type("1");
             keys.line("3");
             keys.line("250");
             editCatalogueItem();
         }},
        {"NewInvoice",
         [](ScriptedKeyboard& keys) {
             keys.enter();  // the period
             headerAnswers(keys);
             keys.esc();  // leaves the browser
             newInvoice(browserLeftAtOnce());
         }},
        {"AddLine",
         [](ScriptedKeyboard& keys) {
             keys.type("..");  // the line list's wait
             keys.type("R");
             keys.line("1");
             keys.line("3");
             runLineEditor(firmSettings(), "0.002");
         }},
        {"DeleteLine",
         [](ScriptedKeyboard& keys) {
             keys.type("..");
             keys.type("S");
             keys.line("1");
             runLineEditor(firmSettings(), "0.002");
         },
         true},
        {"HeaderEdit",
         [](ScriptedKeyboard& keys) {
             headerAnswers(keys);
             editInvoiceHeader("0.002");
         }},
        {"PriceListFile", [](ScriptedKeyboard&) { writePriceListFile(firmSettings()); }},
        {"Backup", [](ScriptedKeyboard&) { backupPeriod(typedBackupPath(), "002"); }},
        {"Restore", [](ScriptedKeyboard&) { restorePeriod(typedBackupPath(), "002"); }},
    };
    return operations;
}

}  // namespace safety

}  // namespace fakturace
