#include "reports/PriceList.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/DirectoryListing.h"
#include "platform/Paths.h"
#include "platform/Files.h"
#include "platform/Platform.h"
#include "printer/Printer.h"
#include "screen/Kit.h"

namespace fakturace {

std::vector<CatalogueEntry> walkCatalogue() {
    std::vector<CatalogueEntry> entries;
    for (const DirEntry& f : listFiles(resolvePath(kCatalogueDirectory), "*.TXT"))
        entries.push_back(readCatalogueItem(f.name));
    return entries;
}

void writePriceListFile(const FirmSettings& settings) {
    PriceListDocument doc = buildPriceList(PriceListTarget::File, settings, walkCatalogue(), systemClock().now());
    // The file is replaced as a whole, so a failure at any point leaves the
    // old cenik.txt as it was: report it like a file that cannot be created.
    if (!replaceFile(resolvePath(joinPath(startDirectory(), kPriceListFileName)), documentText(doc)).ok())
        showFileError();
}

void printPriceList(const FirmSettings& settings) {
    PriceListDocument doc =
        buildPriceList(PriceListTarget::Printer, settings, walkCatalogue(), systemClock().now());
    playDocument(doc);
    endPrintout();
}

namespace {

// Window of the list: inside the frame, columns 4..77 and rows 4..20.
constexpr int kListLeft = 4, kListTop = 4, kListRight = 77, kListBottom = 20;
constexpr int kLinesPerPage = 15;
constexpr int kLinePauseMs = 11;

// Reads one key; the second code of an extended key goes with it.
void waitForKey() { readWholeKey(); }

// Counts a written line; a full page waits for a key (and drops a second
// waiting code, that of an extended key).
void pageStep(int& lineCounter) {
    if (++lineCounter < kLinesPerPage)
        return;
    lineCounter = 0;
    keyboard().readKey();
    if (keyboard().keyPressed())
        keyboard().readKey();
}

// Writes at a column of the row the cursor is on.
void writeAtColumn(int x, std::string_view text) {
    console().gotoXY(x, console().cursorY());
    console().write(text);
}

void listProducts(const std::vector<CatalogueEntry>& catalogue, int& lineCounter) {
    console().setTextColor(color::White);
    for (const CatalogueEntry& e : catalogue) {
        if (!e || !e->isProduct())
            continue;
        writeAtColumn(1, e->itemName);
        writeAtColumn(27, e->licence);
        writeAtColumn(38, e->cdCount);
        writeAtColumn(60, e->price + ",- Kc");
        console().newLine();
        systemClock().pause(kLinePauseMs);
        pageStep(lineCounter);
    }
}

void listServices(const std::vector<CatalogueEntry>& catalogue, int& lineCounter) {
    Console& c = console();
    for (const CatalogueEntry& e : catalogue) {
        if (!e || !e->isService())
            continue;
        const CatalogueItem& s = *e;
        c.setTextColor(color::White);
        writeAtColumn(1, s.itemName);
        c.newLine();
        pageStep(lineCounter);

        writeAtColumn(1, " " + s.materialPolicy);
        c.setTextColor(color::DarkGrey);
        writeAtColumn(33, s.hasOwnMaterial() ? s.ownMaterialName + " (" + s.ownMaterialPrice + ",- Kc)"
                                             : s.materialKind);
        c.newLine();
        pageStep(lineCounter);

        c.setTextColor(color::White);
        writeAtColumn(1, "   " + s.priceBasis + ":");
        writeAtColumn(50, s.isPerUnit() ? s.price + ",- Kc / " + s.unitCount + s.unitName : s.price + ",- Kc");
        c.newLine();
        systemClock().pause(kLinePauseMs);
        pageStep(lineCounter);
    }
}

}  // namespace

void showPriceList(const FirmSettings& settings) {
    Console& c = console();
    clearWorkArea();
    drawTitledWindow(
        {.left = kListLeft - 1, .top = kListTop - 1, .right = kListRight + 1, .bottom = kListBottom + 1},
        "Aktualni cenik");
    clearBox({.left = kListLeft, .top = kListTop, .right = kListRight, .bottom = kListBottom}, color::Black,
             color::LightGrey);
    int lineCounter = 0;

    c.setTextColor(color::Black);
    writeAt(36 - static_cast<int>(kPriceListHeading.size()) / 2, 1, kPriceListHeading);
    c.newLine();
    pageStep(lineCounter);

    c.setTextColor(color::Blue);
    c.write("   Nabidka produktu:");
    c.newLine();
    pageStep(lineCounter);
    c.setTextColor(color::Brown);
    writeAtColumn(1, "Nazev");
    writeAtColumn(27, "Typ");
    writeAtColumn(38, "Pocet CD");
    writeAtColumn(60, "Cena");
    c.newLine();
    pageStep(lineCounter);
    // Two walks of the catalogue: the services are read only when their
    // section begins, after the pages of products.
    listProducts(walkCatalogue(), lineCounter);

    c.newLine();  // between the sections, not counted
    c.setTextColor(color::Blue);
    c.write("   Nabidka sluzeb:");
    c.newLine();
    pageStep(lineCounter);
    c.setTextColor(color::Brown);
    writeAtColumn(1, "Nazev a informace ...");
    c.newLine();
    pageStep(lineCounter);
    listServices(walkCatalogue(), lineCounter);

    c.setTextColor(color::Black);
    c.write("  K O N E C   D O K U M E N T U . . .");
    resetWindow();
    waitForKey();

    priceListActions(settings);
    clearWorkArea();
}

void priceListActions(const FirmSettings& settings) {
    // A whole extended key is not a choice.
    const unsigned char k =
        askChoice({.border = {.left = 28, .top = 10, .right = 52, .bottom = 16},
                   .borderColour = color::Brown,
                   .frame = {.left = 30, .top = 11, .right = 50, .bottom = 15},
                   .textColumn = 32},
                  "Cinnost?", {"0 - zavrit", "1 - ulozit (TXT)", "2 - tisknout"}, {'0', '1', '2'});
    if (k == '1') {
        writePriceListFile(settings);
    } else if (k == '2') {
        preparePrinter();
        const DateTime today = systemClock().now();
        char name[32];
        std::snprintf(name, sizeof name, "cenik-%04d-%02d-%02d", today.year, today.month, today.day);
        namePrintout(name);
        printPriceList(settings);
    }
}

}  // namespace fakturace
