// programDataName: which paths are the program's own data, found as the
// program finds them (letter case, links, "." and ".."), existing or not.

#include "platform/ProgramData.h"

#include <filesystem>

#include "platform/Files.h"
#include "support/ScriptedPlatform.h"

namespace fakturace {

namespace {

namespace fs = std::filesystem;

class ProgramDataTest : public ScriptedTest {
protected:
    ProgramDataTest() {
        makeDirectory("NABIDKA");
        makeDirectory("Faktury");
        makeDirectory("sub");
        writeFileBytes("kvducty.ini", "DPH1=21");
        writeFileBytes("Faktury/0.027", "x");
        writeFileBytes("NABIDKA/hra.txt", "x");
        // Elsewhere: a directory beside the start directory.
        fs::create_directories(elsewhere());
    }
    ~ProgramDataTest() override { fs::remove_all(elsewhere()); }
    std::string elsewhere() const { return dir.path() + "-elsewhere"; }
};

struct DataCase {
    const char* path;
    const char* name;  // "" when the path is none of the program's data
};

TEST_F(ProgramDataTest, NamesEachOfTheProgramsData) {
    const std::string start = dir.path();
    const DataCase cases[] = {
        {"kvducty.ini", "kvducty.ini"},
        {"KVDUCTY.INI", "kvducty.ini"},
        {"./kvducty.ini", "kvducty.ini"},
        {"sub/../kvducty.ini", "kvducty.ini"},
        {"sub/./../KvDucty.Ini", "kvducty.ini"},
        {"cenik.txt", "cenik.txt"},  // not there yet
        {"CENIK.TXT", "cenik.txt"},
        {"LPT1", "LPT1"},  // no LPT1 yet: printouts would go into that file
        {"lpt1", "LPT1"},
        {"FAKTURY/0.027", "FAKTURY"},
        {"faktury/0.027", "FAKTURY"},
        {"Faktury/99.027", "FAKTURY"},  // a new file inside
        {"FAKTURY", "FAKTURY"},
        {"FAKTURY/", "FAKTURY"},
        {"NABIDKA/hra.txt", "NABIDKA"},
        {"nabidka/new/deeper.csv", "NABIDKA"},
        {"journal.csv", ""},
        {"kvducty.ini.csv", ""},
        {"sub/kvducty.ini", ""},
        {"FAKTURYX/0.027", ""},
        {"NABIDKA/../journal.csv", ""},
        {"sub", ""},
        {".", ""},
    };
    for (const DataCase& c : cases)
        EXPECT_EQ(programDataName(c.path), c.name) << c.path;
    // Absolute paths, and the start directory reached from elsewhere.
    EXPECT_EQ(programDataName(start + "/kvducty.ini"), "kvducty.ini");
    EXPECT_EQ(programDataName(start + "/FAKTURY/1.027"), "FAKTURY");
    EXPECT_EQ(programDataName(elsewhere() + "/../" + fs::path(start).filename().string() + "/CENIK.txt"),
              "cenik.txt");
    EXPECT_EQ(programDataName(elsewhere() + "/kvducty.ini"), "");
}

TEST_F(ProgramDataTest, LinksAreFollowed) {
    fs::create_symlink("kvducty.ini", "settings-link");
    fs::create_symlink(dir.path(), elsewhere() + "/start-link");
    fs::create_symlink(dir.path() + "/Faktury", elsewhere() + "/invoices-link");
    EXPECT_EQ(programDataName("settings-link"), "kvducty.ini");
    EXPECT_EQ(programDataName(elsewhere() + "/start-link/kvducty.ini"), "kvducty.ini");
    EXPECT_EQ(programDataName(elsewhere() + "/start-link/nabidka/x.txt"), "NABIDKA");
    EXPECT_EQ(programDataName(elsewhere() + "/invoices-link/0.027"), "FAKTURY");
    EXPECT_EQ(programDataName(elsewhere() + "/invoices-link/../kvducty.ini"), "kvducty.ini");

    // The data themselves may be links to elsewhere: the target is data too.
    writeFileBytes(elsewhere() + "/real.ini", "DPH1=21");
    fs::remove("kvducty.ini");
    fs::create_symlink(elsewhere() + "/real.ini", "kvducty.ini");
    EXPECT_EQ(programDataName(elsewhere() + "/real.ini"), "kvducty.ini");
    fs::create_directories(elsewhere() + "/catalogue");
    fs::remove_all("NABIDKA");
    fs::create_directory_symlink(elsewhere() + "/catalogue", "nabidka");
    EXPECT_EQ(programDataName(elsewhere() + "/catalogue/new.txt"), "NABIDKA");
    EXPECT_EQ(programDataName(elsewhere() + "/catalogue"), "NABIDKA");
    EXPECT_EQ(programDataName(elsewhere() + "/cat"), "");
}

TEST_F(ProgramDataTest, PrinterPortIsDataOnlyAsAFile) {
    writeFileBytes("Lpt1", "\x1b@");
    EXPECT_EQ(programDataName("LPT1"), "LPT1");
    fs::remove("Lpt1");
    makeDirectory("LPT1");
    // A directory of PDFs is no file of the program (writing into it is the
    // caller's own question).
    EXPECT_EQ(programDataName("LPT1"), "");
    EXPECT_EQ(programDataName("LPT1/journal.csv"), "");
    fs::remove("LPT1");
    fs::create_symlink("/dev/null", "LPT1");
    EXPECT_EQ(programDataName("LPT1"), "");
}

}  // namespace

}  // namespace fakturace
