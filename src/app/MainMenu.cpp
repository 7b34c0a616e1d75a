#include "app/MainMenu.h"

#include <array>
#include <cstdio>
#include <string>

#include "app/Wiring.h"
#include "catalogue/EditItem.h"
#include "catalogue/NewItem.h"
#include "invoices/Browser.h"
#include "invoices/NewInvoice.h"
#include "invoices/Period.h"
#include "platform/Platform.h"
#include "reports/PriceList.h"
#include "screen/Kit.h"
#include "settings/FirmSettings.h"
#include "settings/SettingsDialogs.h"

namespace fakturace {

namespace {

void browseChosenPeriod() { browseInvoices(invoiceBrowserOperations(), periodSuffix(askPeriod())); }

void addInvoice() { newInvoice(invoiceBrowserOperations()); }

struct SubmenuEntry {
    const char* text;
    char hotKey;
    void (*run)();
};

struct Submenu {
    const char* title;      // the menu bar's text
    int textColumn;         // where it stands in the menu bar
    int barFirst, barLast;  // the columns of its bar when selected
    char hotKey;
    Rect box;
    int entryColumn;
    bool entryBar;  // the selected entry is shown with a bar over the box's inside
    std::array<SubmenuEntry, 7> entries;
    int entryCount;
};

// The one dispatch table from menu choices to their operations.
const std::array<Submenu, 3> kSubmenus{{
    {.title = "Pridat",
     .textColumn = 2,
     .barFirst = 1,
     .barLast = 8,
     .hotKey = 'p',
     .box = {.left = 1, .top = 2, .right = 9, .bottom = 5},
     .entryColumn = 2,
     .entryBar = false,
     .entries = {{{"Nabidku", 'n', addCatalogueItem}, {"Fakturu", 'f', addInvoice}}},
     .entryCount = 2},
    {.title = "Editace",
     .textColumn = 10,
     .barFirst = 9,
     .barLast = 17,
     .hotKey = 'e',
     .box = {.left = 9, .top = 2, .right = 17, .bottom = 5},
     .entryColumn = 10,
     .entryBar = false,
     .entries = {{{"Nabidky", 'n', editCatalogueItem}, {"Faktury", 'f', browseChosenPeriod}}},
     .entryCount = 2},
    {.title = "Nastaveni",
     .textColumn = 19,
     .barFirst = 18,
     .barLast = 28,
     .hotKey = 'n',
     .box = {.left = 18, .top = 2, .right = 28, .bottom = 10},
     .entryColumn = 19,
     .entryBar = true,
     .entries = {{{"DPH", 'd', editVatRates},
                  {"Slevy", 's', editDiscounts},
                  {"Postovne", 'p', editPostage},
                  {"Vyjezdy", 'v', editCallOutCharges},
                  {"Zaruka", 'z', editWarranties},
                  {"Material", 'm', editMaterialPrices},
                  {"Firma", 'f', editFirmDetails}}},
     .entryCount = 7},
}};

constexpr int kKonec = 3;  // index of "Konec" in the menu bar
constexpr const char* kKonecText = "Konec";
constexpr char kKonecHotKey = 'k';

// The menu-bar entry whose hot letter is k: a submenu, "Konec", or -1.
int menuOfHotKey(unsigned char k) {
    for (std::size_t i = 0; i < kSubmenus.size(); ++i)
        if (k == static_cast<unsigned char>(kSubmenus[i].hotKey))
            return static_cast<int>(i);
    return k == static_cast<unsigned char>(kKonecHotKey) ? kKonec : -1;
}

const char* const kDayNames[7] = {"Nedele", "Pondeli", "Utery", "Streda", "Ctvrtek", "Patek", "Sobota"};

void writeFullBlocks(int count) {
    for (int i = 0; i < count; ++i)
        console().writeChar(glyph::FullBlock);
}

void drawStatusBar() {
    setColors(color::Cyan, color::Black);
    console().gotoXY(1, 24);
    writeFullBlocks(80);
    setWindow(1, 25, 80, 25);
    console().clearWindow();
    resetWindow();
}

void drawMenuBar(int selected) {
    setColors(color::Cyan, color::Black);
    console().gotoXY(1, 1);
    writeFullBlocks(80);
    drawClock();
    for (int i = 0; i < 3; ++i) {
        const Submenu& m = kSubmenus[static_cast<std::size_t>(i)];
        drawMenuEntry(m.title, selected == i, m.textColumn, 1, m.barFirst, m.barLast, 1);
    }
    drawMenuEntry(kKonecText, selected == kKonec, 30, 1, 29, 35, 1);
}

void drawSubmenuEntries(const Submenu& m, int selected) {
    if (m.entryBar) {
        setColors(color::Black, color::Cyan);
        for (int row = m.box.top + 1; row < m.box.bottom; ++row) {
            console().gotoXY(m.box.left + 1, row);
            for (int x = m.box.left + 1; x < m.box.right; ++x)
                console().writeChar(' ');
        }
    }
    for (int i = 0; i < m.entryCount; ++i) {
        int row = m.box.top + 1 + i;
        if (m.entryBar)
            drawMenuEntry(m.entries[static_cast<std::size_t>(i)].text, i == selected, m.entryColumn, row,
                          m.box.left + 1, m.box.right - 1, row);
        else
            drawMenuEntry(m.entries[static_cast<std::size_t>(i)].text, i == selected, m.entryColumn, row);
    }
}

// The running clock of a submenu is redrawn at this pace while the operator
// rests there: 25 times a second, so its hundredths visibly run and every
// frame shows the time of the system clock.
constexpr int kClockFrameMs = 40;

// What a key in a submenu asks for.
enum class SubmenuAction { Stay, Close, Run };

// An arrow key moves the submenu's selection up or down, within its entries.
void moveSubmenuSelection(const Submenu& m, unsigned char scan, int& selected, bool& redraw) {
    if (scan == key::Up && selected > 0) {
        --selected;
        redraw = true;
    } else if (scan == key::Down && selected < m.entryCount - 1) {
        ++selected;
        redraw = true;
    }
}

// Reads one key in a submenu: arrows move the selection, Esc closes it,
// Enter runs the selected entry and an entry's hot letter selects and runs
// that entry.
SubmenuAction readSubmenuKey(const Submenu& m, int& selected, bool& redraw) {
    unsigned char k = keyboard().readKey();
    if (k == key::Extended) {
        moveSubmenuSelection(m, keyboard().readKey(), selected, redraw);
        return SubmenuAction::Stay;
    }
    if (k == key::Esc)
        return SubmenuAction::Close;
    if (k == key::Enter)
        return SubmenuAction::Run;
    SubmenuAction action = SubmenuAction::Stay;
    for (int i = 0; i < m.entryCount; ++i)
        if (k == static_cast<unsigned char>(m.entries[static_cast<std::size_t>(i)].hotKey)) {
            redraw = redraw || selected != i;
            selected = i;
            action = SubmenuAction::Run;
        }
    return action;
}

void runSubmenu(const Submenu& m) {
    drawMenuBox(m.box);
    int selected = 0;
    bool redraw = true;
    for (;;) {
        drawClock();
        const bool key = keyboard().keyPressed();
        const SubmenuAction action = key ? readSubmenuKey(m, selected, redraw) : SubmenuAction::Stay;
        if (action == SubmenuAction::Close)
            return;
        if (redraw) {
            drawSubmenuEntries(m, selected);
            redraw = false;
        }
        if (action == SubmenuAction::Run) {
            m.entries[static_cast<std::size_t>(selected)].run();
            resetWindow();
            return;
        }
        // Nothing else to do until a key arrives or the clock moves on.
        if (!key)
            keyboard().awaitKey(kClockFrameMs);
    }
}

// An arrow key moves the menu bar's selection left or right, up to "Konec".
void moveMenuBarSelection(unsigned char scan, int& selected, bool& redraw) {
    if (scan == key::Left && selected > 0) {
        --selected;
        redraw = true;
    } else if (scan == key::Right && selected < kKonec) {
        ++selected;
        redraw = true;
    }
}

// Reads one key in the menu bar: a hot letter selects its entry and enters
// it, C shows the price list, arrows move the selection and Enter enters the
// selected entry. True when an entry is to be entered.
bool readMenuBarKey(int& selected, bool& redraw) {
    unsigned char k = keyboard().readKey();
    if (const int menu = menuOfHotKey(k); menu >= 0) {
        selected = menu;
        redraw = true;
        return true;
    }
    if (k == 'C' || k == 'c') {
        showPriceList(firmSettings());
        resetWindow();
        return false;
    }
    if (k == key::Extended) {
        moveMenuBarSelection(keyboard().readKey(), selected, redraw);
        return false;
    }
    return k == key::Enter;
}

// Enters the selected menu-bar entry: a submenu runs, and the work area is
// cleared after it. True when the entry is "Konec".
bool enterMenuBarEntry(int selected) {
    drawClock();
    if (selected < kKonec) {
        runSubmenu(kSubmenus[static_cast<std::size_t>(selected)]);
        clearWorkArea();
        drawClock();
    }
    drawClock();
    return selected == kKonec;
}

}  // namespace

void drawClock() {
    DateTime t = systemClock().now();
    setColors(color::Black, color::Cyan);
    char date[64];
    std::snprintf(date, sizeof date, "%s, %d.%d.%d", kDayNames[((t.dayOfWeek % 7) + 7) % 7], t.day, t.month,
                  t.year);
    writeAt(49, 1, date);
    char time[32];
    std::snprintf(time, sizeof time, "%02d:%02d:%02d.%02d", t.hour, t.minute, t.second, t.hundredths);
    writeAt(70, 1, time);
}

void drawMenuBox(const Rect& box) {
    const auto [left, top, right, bottom] = box;
    Console& c = console();
    setColors(color::Black, color::Cyan);
    for (int y = top; y <= bottom; ++y) {
        c.gotoXY(left, y);
        for (int x = left; x <= right; ++x)
            c.writeChar(' ');
    }
    for (int x = left; x <= right; ++x) {
        c.gotoXY(x, top);
        c.writeChar(glyph::LightHorizontal);
        c.gotoXY(x, bottom);
        c.writeChar(glyph::LightHorizontal);
    }
    for (int y = top; y <= bottom; ++y) {
        c.gotoXY(left, y);
        c.writeChar(glyph::LightVertical);
        c.gotoXY(right, y);
        c.writeChar(glyph::LightVertical);
    }
    c.gotoXY(left, top);
    c.writeChar(glyph::LightDownRight);
    c.gotoXY(right, top);
    c.writeChar(glyph::LightDownLeft);
    c.gotoXY(right, bottom);
    c.writeChar(glyph::LightUpLeft);
    c.gotoXY(left, bottom);
    c.writeChar(glyph::LightUpRight);
}

void drawMenuEntry(std::string_view text, bool selected, int column, int row, int barFirst, int barLast,
                   int barRow) {
    Console& c = console();
    if (selected) {
        setColors(color::Black, color::Black);
        if (barFirst > 0) {
            c.gotoXY(barFirst, barRow);
            for (int x = barFirst; x <= barLast; ++x)
                c.writeChar(glyph::FullBlock);
        }
        c.setBackground(color::Black);
    } else {
        c.setBackground(color::Cyan);
    }
    c.gotoXY(column, row);
    for (std::size_t i = 0; i < text.size(); ++i) {
        c.setTextColor(i == 0 ? color::Red : (selected ? color::White : color::Black));
        c.writeChar(static_cast<unsigned char>(text[i]));
    }
}

void drawMainMenu() {
    drawStatusBar();
    clearWorkArea();
    setColors(color::LightGrey, color::Black);
    writeAt(70, 22, "C = Cenik");
    drawMenuBar(0);
}

void runMainMenu() {
    drawStatusBar();
    clearWorkArea();
    int selected = 0;
    bool redraw = true;
    for (;;) {
        setColors(color::LightGrey, color::Black);
        writeAt(70, 22, "C = Cenik");
        const bool key = keyboard().keyPressed();
        const bool enter = key && readMenuBarKey(selected, redraw);
        if (redraw) {
            drawMenuBar(selected);
            redraw = false;
        }
        if (enter && enterMenuBarEntry(selected))
            return;
        // Nothing in the menu bar changes until a key arrives (its clock
        // stands still there), so the wait has no limit.
        if (!key)
            keyboard().awaitKey(-1);
    }
}

}  // namespace fakturace
