#pragma once
// Shared fixture of the catalogue dialog tests: a start directory with
// NABIDKA, item files written and read as bytes.

#include <string>
#include <vector>

#include "platform/DirectoryListing.h"
#include "platform/Files.h"
#include "screen/Colors.h"
#include "support/ScriptedPlatform.h"

namespace fakturace {

class CatalogueDialogTest : public ScriptedTest {
protected:
    CatalogueDialogTest() { makeDirectory("NABIDKA"); }
    void put(const std::string& name, std::string_view bytes) { writeFileBytes("NABIDKA/" + name, bytes); }
    std::string item(const std::string& name) { return readFileBytes("NABIDKA/" + name); }
    std::vector<std::string> itemFiles() {
        std::vector<std::string> names;
        for (const DirEntry& e : listFiles("NABIDKA", "*.*"))
            names.push_back(e.name);
        return names;
    }
    // Runs a dialog until the script runs dry (a closed terminal).
    template <typename F> void runUntilKeysRunOut(F dialog) { EXPECT_THROW(dialog(), ScriptExhausted); }
    bool workAreaIsClear() {
        for (int y = 2; y <= 23; ++y)
            for (int x = 1; x <= 80; ++x)
                if (charAt(screen(), x, y) != glyph::MediumShade)
                    return false;
        return true;
    }
    bool wholeScreenWindow() {
        return screen().windowLeft() == 1 && screen().windowTop() == 1 && screen().windowRight() == 80 &&
               screen().windowBottom() == 25;
    }
};

}  // namespace fakturace
