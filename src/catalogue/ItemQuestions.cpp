#include "catalogue/ItemQuestions.h"

#include <algorithm>

#include "catalogue/CatalogueItem.h"
#include "platform/DirectoryListing.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "screen/Kit.h"

namespace fakturace {

namespace {

void endQuestion() {
    resetWindow();
    clearWorkArea();
}

}  // namespace

std::string promptText(const Rect& window, std::string_view title, const Rect& field) {
    drawTitledWindow(window, title);
    clearBox(field, color::White, color::Black);
    std::string answer = readLine();
    endQuestion();
    return answer;
}

bool promptChoice(const Rect& window, std::string_view title, std::initializer_list<ItemHint> hints) {
    drawTitledWindow(window, title);
    console().setTextColor(color::Black);
    for (const ItemHint& h : hints)
        writeAt(h.x, h.y, h.text);
    unsigned char k = readWholeKey();
    endQuestion();
    return k == '0';
}

int promptNumber(const Rect& window, std::string_view title, int maximum) {
    drawTitledWindow(window, title);
    double value = 0;
    for (;;) {
        clearBox({.left = 35, .top = 11, .right = 45, .bottom = 11}, color::White, color::Black);
        if (auto n = readRealNumber()) {
            value = *n;
            break;
        }
    }
    resetWindow();
    value = std::clamp(value, 1.0, static_cast<double>(maximum));
    int answer = static_cast<int>(roundHalfEven(value));
    clearWorkArea();
    return answer;
}

std::string askFileName() {
    for (;;) {
        clearWorkArea();
        drawTitledWindow({.left = 30, .top = 10, .right = 50, .bottom = 12}, "Jaky soubor?");
        clearBox({.left = 35, .top = 11, .right = 44, .bottom = 11}, color::White, color::Black);
        std::string answer = readLine();
        resetWindow();
        if (answer == "*.*") {
            showItemFiles();
            continue;
        }
        clearWorkArea();
        return answer;
    }
}

namespace {

constexpr int kListColumns[] = {1, 15, 29, 43, 57};
constexpr int kListRows = 13;
constexpr int kLastColumnRows = 12;
constexpr int kNamesPerPage = 4 * kListRows + kLastColumnRows;  // 64
constexpr int kSlotWidth = 13;                                  // a blank stays between neighbouring columns

void waitAtListEnd(std::string_view message) {
    setColors(color::Red, color::LightGrey);
    writeAt(16, 14, message);
    readWholeKey();
    console().clearWindow();
}

}  // namespace

void showItemFiles() {
    drawTitledWindow({.left = 5, .top = 5, .right = 75, .bottom = 20}, "Vypis jiz vytvorenych souboru:");
    setWindow(6, 6, 74, 19);
    auto files = listFiles(resolvePath(kCatalogueDirectory), "*.*");
    int slot = 0;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const DirEntry& f = files[i];
        int column = slot / kListRows;
        int row = slot % kListRows + 1;
        setColors(color::Black, color::LightGrey);
        console().gotoXY(kListColumns[column], row);
        // A long name is cut at its slot only when the next column of its
        // row gets a name on this page; otherwise it is written whole, up to
        // the window's edge (never wrapping or scrolling the list).
        const std::size_t namesOnPage =
            std::min(files.size() - (i - static_cast<std::size_t>(slot)), static_cast<std::size_t>(kNamesPerPage));
        const bool neighbour = static_cast<std::size_t>(slot) + kListRows < namesOnPage;
        std::string_view name(f.name);
        console().writeClipped(neighbour ? name.substr(0, kSlotWidth) : name);
        if (++slot == kNamesPerPage) {
            waitAtListEnd("Stisknete cokoliv pro pokracovani ...");
            slot = 0;
        }
    }
    waitAtListEnd("  Stisknete cokoliv pro ukonceni...  ");
    resetWindow();
    clearWorkArea();
}

unsigned char confirmOverwrite() {
    drawTitledWindow({.left = 25, .top = 10, .right = 55, .bottom = 14}, "Chyba!");
    console().setTextColor(color::Red);
    writeAt(26, 11, "Soubor jiz existuje: prepsat?");
    console().setTextColor(color::Black);
    writeAt(33, 12, "0 - ANO");
    writeAt(33, 13, "jina - NE");
    beep(220, 110);
    return readWholeKey();
}

std::string askItemName() {
    return promptText({.left = 10, .top = 10, .right = 70, .bottom = 12}, "Nazev polozky?",
                      {.left = 12, .top = 11, .right = 68, .bottom = 11});
}

bool askProductOrService() {
    return promptChoice({.left = 25, .top = 10, .right = 55, .bottom = 12}, "Produkt nebo sluzba?",
                        {{26, 11, "Produkt = 0, ostatni = sluzba"}});
}

std::string askLicence() {
    return promptChoice({.left = 24, .top = 10, .right = 57, .bottom = 12}, "Freeware nebo komercni?",
                        {{25, 11, "Freeware = 0, ostatni = komercni"}})
               ? kLicenceFreeware
               : kLicenceCommercial;
}

int askCdCount() {
    return promptNumber({.left = 30, .top = 10, .right = 50, .bottom = 12}, "Pocet disku CD ?", 255);
}

int askPrice() { return promptNumber({.left = 28, .top = 10, .right = 52, .bottom = 12}, "Cena v Kc ?", 65535); }

std::string askMaterialPolicy() {
    return promptChoice({.left = 24, .top = 10, .right = 56, .bottom = 12}, "Vzdy firemni material?",
                        {{25, 11, "Ano = 0, ostatni = i zakaznicky"}})
               ? kMaterialFirmOnly
               : kMaterialCustomerAllowed;
}

std::string askMaterialKind() {
    drawTitledWindow({.left = 20, .top = 10, .right = 60, .bottom = 18}, "Jaky se pouziva cilovy material?");
    console().setTextColor(color::Black);
    int row = 11;
    for (const char* hint : {"0 - vlastni", "1 - disketa", "2 - CD/DVD", "3 - audio kazeta", "4 - video kazeta",
                             "5 - gramo deska", "jine = zadny"})
        writeAt(25, row++, hint);
    unsigned char k = readWholeKey();
    endQuestion();
    switch (k) {
    case '0': return kMaterialOwn;
    case '1': return kMaterialDiskette;
    case '2': return kMaterialCd;
    case '3': return kMaterialAudioCassette;
    case '4': return kMaterialVideoCassette;
    case '5': return kMaterialRecord;
    default: return kMaterialNone;
    }
}

std::string askOwnMaterialName() {
    return promptText({.left = 20, .top = 10, .right = 60, .bottom = 12}, "Nazev vlastniho materialu?",
                      {.left = 22, .top = 11, .right = 58, .bottom = 11});
}

std::string askPriceBasis() {
    return promptChoice({.left = 24, .top = 10, .right = 56, .bottom = 12},
                        "Cena je za:", {{25, 11, "0: Sluzbu, ostatni: za jednotku"}})
               ? kPriceWholeService
               : kPricePerUnit;
}

std::string askUnitName() {
    return promptText({.left = 25, .top = 10, .right = 55, .bottom = 12},
                      "Nazev jednotky [kB,min]:", {.left = 30, .top = 11, .right = 50, .bottom = 11});
}

int askUnitCount() {
    return promptNumber({.left = 25, .top = 10, .right = 55, .bottom = 12}, "Pocet jednotek (10 min)?", 255);
}

}  // namespace fakturace
