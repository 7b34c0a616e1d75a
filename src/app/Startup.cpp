#include "app/Startup.h"

#include <cctype>

#include "app/MainMenu.h"
#include "core/Terms.h"
#include "invoices/ScratchRewrite.h"
#include "platform/Paths.h"
#include "platform/Temporaries.h"
#include "platform/Files.h"
#include "platform/Platform.h"
#include "platform/RuntimeError.h"
#include "screen/Kit.h"
#include "settings/SettingsFile.h"

namespace fakturace {

void ensureDataDirectory(const std::string& name) {
    std::string dir = resolvePath(name);
    int error = 0;
    if (changeDirectory(dir, &error)) {
        // Back to the start directory itself rather than "..", which would
        // lead elsewhere when the data directory is a symbolic link.
        if (!changeDirectory(startDirectory(), &error))
            runtimeErrorStop(error, "ensureDataDirectory");
        return;
    }
    if (!makeDirectory(dir, &error))
        runtimeErrorStop(error, "ensureDataDirectory");
}

void removeStartLeftovers() {
    removeLeftovers(startDirectory(), {kDeleteScratch, kHeaderScratch});
    removeLeftovers(resolvePath(joinPath(startDirectory(), kCatalogueDirectory)));
    removeLeftovers(resolvePath(joinPath(startDirectory(), kInvoiceDirectory)));
}

bool confirmQuit() {
    drawTitledWindow({.left = 30, .top = 12, .right = 49, .bottom = 14}, "Ukoncit?");
    console().setTextColor(color::Black);
    writeAt(36, 13, "Ano / Ne");
    for (;;) {
        int k = std::toupper(readWholeKey());
        if (k == 'A')
            return true;
        if (k == 'N')
            return false;
    }
}

int runApplication() {
    Console& c = console();
    c.resetWindow();
    c.clearWindow();
    c.setCursorVisible(false);
    setStartDirectory(currentDirectory());
    ensureDataDirectory(kCatalogueDirectory);
    ensureDataDirectory(kInvoiceDirectory);
    loadSettings();
    // The first frame shows at once; the search of the data directories for
    // leftovers (a listing of every invoice) follows before any key is read.
    drawMainMenu();
    presentNow();
    removeStartLeftovers();
    do
        runMainMenu();
    while (!confirmQuit());

    c.clearWindow();
    setColors(color::LightGrey, color::Black);
    c.setCursorVisible(true);
    saveSettings();
    c.clearWindow();
    presentNow();
    return 0;
}

std::optional<std::string> exitNotice() {
    if (settingsFileUnreadable())
        return std::string("kvducty.ini could not be read; it was left as it was and the settings were not saved");
    return std::nullopt;
}

}  // namespace fakturace
