#include "invoices/LineEditor.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueItem.h"
#include "invoices/InvoiceFile.h"
#include "invoices/InvoiceQuestions.h"
#include "invoices/ScratchRewrite.h"
#include "invoices/Pricing.h"
#include "platform/DirectoryListing.h"
#include "platform/Paths.h"
#include "platform/Files.h"
#include "platform/Platform.h"
#include "screen/Kit.h"

namespace fakturace {

namespace {

constexpr const char* kLineListTitle = "Aktualne zarazene sluzby a produkty:";
constexpr const char* kCatalogueListTitle = "Dostupne sluzby a nabidky:";

// ---- keys ----

// A key typed ahead is thrown away, then a fresh one is awaited, so a page
// is never skipped by a key pressed too early.
void waitForFreshKey() {
    discardWaitingKey();
    readWholeKey();
}

// ---- number fields ----

// Reads a whole number in the current one-row window, again and again until
// one is given. `clearAfterRead` clears the field after every read (also the
// successful one); otherwise it is cleared before every read.
std::int32_t readNumberInField(bool clearAfterRead) {
    for (;;) {
        if (!clearAfterRead)
            console().clearWindow();
        std::optional<std::int32_t> n = readWholeNumber();
        if (clearAfterRead)
            console().clearWindow();
        if (n)
            return *n;
    }
}

// A titled question box 30,12 to 50,14 with its number field 32..48 of row 13.
std::int32_t askNumberBox(const char* title) {
    drawTitledWindow({.left = 30, .top = 12, .right = 50, .bottom = 14}, title);
    clearBox({.left = 32, .top = 13, .right = 48, .bottom = 13}, color::White, color::Black);
    std::int32_t n = readNumberInField(true);
    resetWindow();
    return n;
}

// ---- the two lists ----

// The frame shared by the line list and the catalogue list; the cursor ends
// at the start of row 5.
void drawListHeading(const char* title) {
    drawTitledWindow({.left = 3, .top = 3, .right = 78, .bottom = 22}, title);
    clearBox({.left = 4, .top = 4, .right = 77, .bottom = 4}, color::White, color::Blue);
    resetWindow();
    writeAt(5, 4, "Radek");
    writeAt(14, 4, "Nazev");
    writeAt(66, 4, "Cena");
    console().gotoXY(1, 5);
}

// Writes a text from column x of the cursor's row, never past the screen's edge.
void writeInRow(int x, std::string_view text) {
    console().gotoXY(x, console().cursorY());
    console().writeClipped(text);
}

void nextRow() { console().gotoXY(1, console().cursorY() + 1); }

// One priced line of the line list. The number shown is the line's place
// among all item lines, the number a deletion counts, so it stays right when
// a line before it could not be priced and is not listed.
void listRow(const PricedLine& line, int& pageCounter) {
    setColors(line.isService ? color::Brown : color::Black, color::LightGrey);
    ++pageCounter;
    writeInRow(6, numberText(line.position));
    writeInRow(13, (line.itemName + " (" + line.quantityText + "x)").substr(0, 50));
    writeInRow(66, numberText(line.grossAmount) + ",- Kc");
    nextRow();
    if (pageCounter == 17) {
        waitForFreshKey();
        pageCounter = 1;
        drawListHeading(kLineListTitle);
    }
}

void showLineList(const FirmSettings& settings, const std::string& entry) {
    drawListHeading(kLineListTitle);
    // An invoice that cannot be read lists nothing, like one without lines.
    if (auto invoice = readInvoice(entry)) {
        int pageCounter = 1;
        for (const PricedLine& line : priceInvoice(settings, *invoice, readCatalogue()).lines)
            listRow(line, pageCounter);
    }
    waitForFreshKey();
}

std::vector<DirEntry> catalogueFiles() { return listFiles(resolvePath(kCatalogueDirectory), "*.*"); }

// The numbered catalogue, 16 items on the first page and 17 on each later one.
// Every file keeps its number, also one that cannot be read (shown by its
// number alone) or whose kind is unknown (shown without a price, as it
// cannot be added).
void showCatalogueList() {
    drawListHeading(kCatalogueListTitle);
    int counter = 1;
    std::int64_t page = 0;
    for (const DirEntry& file : catalogueFiles()) {
        std::optional<CatalogueItem> item = readCatalogueItem(file.name);
        setColors(color::White, color::LightGrey);
        writeInRow(5, numberText(page * 17 + counter));
        if (item) {
            console().setTextColor(item->isService() ? color::White : color::Yellow);
            writeInRow(14, item->itemName.substr(0, 44));
            if (item->isService() || item->isProduct()) {
                console().setTextColor(color::White);
                writeInRow(66, item->price + ",- Kc");
            }
        }
        nextRow();
        ++counter;
        presentIfDue();
        if (counter == 17) {
            waitForFreshKey();
            ++page;
            clearBox({.left = 4, .top = 5, .right = 77, .bottom = 21}, color::White, color::LightGrey);
            resetWindow();
            console().gotoXY(4, 5);
            counter = 0;
        }
    }
}

// ---- the action box ----

// Key codes are taken one by one: Ins and Del arrive as 0 and then 82 or 83,
// and the 0 is ignored like any other code, so "R" and "S" act the same.
unsigned char askLineAction() {
    return askChoice({.border = {.left = 29, .top = 9, .right = 52, .bottom = 15},
                      .borderColour = color::Green,
                      .frame = {.left = 30, .top = 10, .right = 51, .bottom = 14},
                      .textColumn = 31},
                     "Co udelat?", {"ENTER - zavrit", "INC - pridat polozku", "DEL - smazat radek"},
                     {key::Enter, key::Ins, key::Del}, ChoiceKeys::Codes);
}

// ---- the two actions ----

void deleteLine(const std::string& entry) {
    drawTitledWindow({.left = 30, .top = 11, .right = 51, .bottom = 13}, "Cislo radku:");
    setWindow(31, 12, 50, 12);
    setColors(color::White, color::Black);
    std::int32_t number = readNumberInField(false);
    resetWindow();

    // Nothing to delete from an invoice that cannot be read; it stays as it is.
    std::optional<Invoice> invoice = readInvoice(entry);
    if (!invoice)
        return;
    Invoice kept = *invoice;
    kept.itemLines.clear();
    for (std::size_t i = 0; i < invoice->itemLines.size(); ++i)
        if (static_cast<std::int64_t>(i) + 1 != number)
            kept.itemLines.push_back(invoice->itemLines[i]);
    // A number that matches no line leaves the file exactly as it was.
    if (kept.itemLines.size() == invoice->itemLines.size())
        return;
    rewriteThroughScratch(entry, scratchPath(kDeleteScratch), kept);
}

// "0" when the firm's material is used (and charged), "1" when the customer
// brings it. Only an item that offers the customer's material asks.
char askMaterialFlag(const CatalogueItem& item) {
    if (item.materialPolicy != kMaterialCustomerAllowed || item.materialKind == kMaterialNone)
        return '0';
    drawTitledWindow({.left = 30, .top = 12, .right = 50, .bottom = 14}, "Firemni material?");
    console().setTextColor(color::Black);
    writeAt(36, 13, "ANO / NE");
    for (;;) {
        unsigned char k = readWholeKey();
        if (k >= 'a' && k <= 'z')
            k = static_cast<unsigned char>(k - 'a' + 'A');
        if (k == 'A')
            return '0';
        if (k == 'N')
            return '1';
    }
}

// Repetitions of a service priced whole, else its quantity in its unit.
std::int32_t askServiceQuantity(const CatalogueItem& item) {
    if (item.priceBasis == kPriceWholeService)
        return askNumberBox("Opakovani:");
    drawTitledWindow({.left = 30, .top = 12, .right = 50, .bottom = 14}, "Mnozstvi:");
    clearBox({.left = 32, .top = 13, .right = 44, .bottom = 13}, color::White, color::Black);
    resetWindow();
    if (!item.unitName.empty() && item.unitName.size() <= 3) {
        setColors(color::White, color::LightGrey);
        writeAt(46, 13, item.unitName);
    }
    setWindow(32, 13, 45, 13);
    setColors(color::White, color::Black);
    std::int32_t n = readNumberInField(true);
    resetWindow();
    return n;
}

void addLine(const std::string& entry) {
    showCatalogueList();
    drawBorderedTitledWindow({.left = 28, .top = 11, .right = 52, .bottom = 15}, color::Green,
                             {.left = 30, .top = 12, .right = 50, .bottom = 14}, "Pridat radek:");
    clearBox({.left = 32, .top = 13, .right = 48, .bottom = 13}, color::White, color::Black);
    std::int32_t number = readNumberInField(true);
    resetWindow();
    if (number == 0)
        return;

    // The line goes to the end of the existing invoice; a missing one is not
    // made anew, and nothing is asked for it.
    if (!canOpenForReading(invoiceEntryPath(entry))) {
        showFileError();
        return;
    }
    std::vector<DirEntry> files = catalogueFiles();
    if (number < 1 || static_cast<std::size_t>(number) > files.size())
        return;
    const std::string& itemFile = files[static_cast<std::size_t>(number) - 1].name;

    std::optional<CatalogueItem> item = readCatalogueItem(itemFile);
    clearBox({.left = 28, .top = 11, .right = 52, .bottom = 15}, color::White, color::Brown);
    resetWindow();
    if (!item) {
        showFileError();
        return;
    }
    // An item of an unknown kind cannot be priced: nothing is added for it.
    InvoiceLine line;
    if (item->isProduct()) {
        line = productLine(itemFile, askNumberBox("Pocet kopii:"));
    } else if (item->isService()) {
        char flag = askMaterialFlag(*item);
        line = serviceLine(itemFile, flag, askServiceQuantity(*item));
    } else {
        return;
    }
    if (!appendInvoiceLine(entry, line).ok())
        showFileError();
}

}  // namespace

void runLineEditor(const FirmSettings& settings, const std::string& entry) {
    showLineList(settings, entry);
    unsigned char action = askLineAction();
    if (action == key::Del)
        deleteLine(entry);
    else if (action == key::Ins)
        addLine(entry);
    resetWindow();
}

}  // namespace fakturace
