// The data files under the rules that keep them: write-protected files are
// kept by every operation that would replace them, an unreadable kvducty.ini
// is never overwritten, every reader stops at the DOS end-of-file byte, and a
// start removes what killed runs left.

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "catalogue/CatalogueItem.h"
#include "platform/RuntimeError.h"
#include "safety/WritingOperations.h"
#include "settings/SettingsFields.h"
#include "support/FileFaults.h"
#include "platform/Files.h"
#include "platform/Temporaries.h"

namespace fakturace {

namespace {

using namespace safety;

class DataFilesTest : public ScriptedTest {
protected:
    DataFilesTest() {
        setFileFaultHook({});
        firmSettings() = FirmSettings{};
        sys.clock.set(2002, 7, 3, 9, 5);
    }
    ~DataFilesTest() override {
        setFileFaultHook({});
        firmSettings() = FirmSettings{};
    }
    int errorTones() const {
        int n = 0;
        for (const Tone& t : sys.sound.tones)
            n += t.hertz == 220;
        return n;
    }
    static mode_t modeOf(const std::string& path) {
        struct stat st {};
        EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
        return st.st_mode;
    }
};

// ---- write-protected files ----

struct ProtectedCase {
    const char* name;
    const char* file;  // the data file made read-only
    void (*run)(ScriptedKeyboard& keys);
    bool fileError;  // the operation says so; otherwise it keeps the file silently
};

class ProtectedFile : public DataFilesTest, public ::testing::WithParamInterface<ProtectedCase> {};

void runNamed(const char* name, ScriptedKeyboard& keys) {
    for (const WritingOperation& op : writingOperations())
        if (std::string(op.name) == name)
            op.run(keys);
}

TEST_P(ProtectedFile, IsKeptWithItsContentAndMode) {
    const ProtectedCase& c = GetParam();
    writeDataSet();
    ASSERT_EQ(::chmod(c.file, 0444), 0);
    std::string before = readFileBytes(c.file);
    try {
        c.run(keys());
    } catch (const ScriptExhausted&) {
        // Keys meant for questions that were rightly never asked.
    }
    EXPECT_EQ(readFileBytes(c.file), before);
    EXPECT_EQ(modeOf(c.file) & 07777, 0444u);
    EXPECT_EQ(errorTones() > 0, c.fileError);
    EXPECT_TRUE(leftovers(snapshot()).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Operations, ProtectedFile,
    ::testing::Values(ProtectedCase{"SettingsAtTheEnd", "kvducty.ini",
                                    [](ScriptedKeyboard& k) { runNamed("SettingsSave", k); }, false},
                      ProtectedCase{"EditedItem", "NABIDKA/hra.txt",
                                    [](ScriptedKeyboard& k) { runNamed("ItemEdit", k); }, true},
                      ProtectedCase{"OverwrittenItem", "NABIDKA/hra.txt",
                                    [](ScriptedKeyboard& k) {
                                        k.line("hra");
                                        k.type("0");  // overwrite it
                                        k.line("Jina hra");
                                        k.type("00");
                                        k.line("1");
                                        k.line("5");
                                        addCatalogueItem();
                                    },
                                    true},
                      ProtectedCase{"InvoiceOnDelete", "FAKTURY/0.002",
                                    [](ScriptedKeyboard& k) { runNamed("DeleteLine", k); }, false},
                      ProtectedCase{"InvoiceOnHeaderEdit", "FAKTURY/0.002",
                                    [](ScriptedKeyboard& k) { runNamed("HeaderEdit", k); }, true},
                      ProtectedCase{"InvoiceOnAddedLine", "FAKTURY/0.002",
                                    [](ScriptedKeyboard& k) { runNamed("AddLine", k); }, true},
                      ProtectedCase{"PriceListFile", "cenik.txt",
                                    [](ScriptedKeyboard& k) { runNamed("PriceListFile", k); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- an unreadable kvducty.ini ----

struct UnreadableCase {
    const char* name;
    void (*make)();  // puts something unreadable at kvducty.ini
};

class UnreadableSettings : public DataFilesTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableSettings, RunsOnEmptySettingsAndIsNeverReplaced) {
    GetParam().make();
    mode_t modeBefore = modeOf("kvducty.ini");
    std::optional<std::string> bytesBefore;
    if (S_ISREG(modeBefore))
        bytesBefore = readFileBytes("kvducty.ini");
    loadSettings();
    setFileFaultHook({});
    EXPECT_EQ(firmSettings(), FirmSettings{});
    EXPECT_TRUE(settingsFileUnreadable());
    ASSERT_TRUE(exitNotice().has_value());
    EXPECT_NE(exitNotice()->find("kvducty.ini"), std::string::npos);
    firmSettings().DPH1 = 19;
    saveSettings();
    EXPECT_EQ(modeOf("kvducty.ini"), modeBefore);
    if (bytesBefore) {
        EXPECT_EQ(readFileBytes("kvducty.ini"), *bytesBefore);
    }
    EXPECT_TRUE(leftovers(snapshot()).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, UnreadableSettings,
    ::testing::Values(UnreadableCase{"Directory", [] { std::filesystem::create_directory("kvducty.ini"); }},
                      UnreadableCase{"Fifo", [] { ::mkfifo("kvducty.ini", 0644); }},
                      UnreadableCase{"BrokenLink",
                                     [] { std::filesystem::create_symlink("nowhere", "kvducty.ini"); }},
                      UnreadableCase{"NoPermission",
                                     [] {
                                         writeFileBytes("kvducty.ini", "DPH1=21\r\nDPH2=10");
                                         setFileFaultHook([](FileOp op, const std::string&) {
                                             return op == FileOp::OpenForReading ? EACCES : 0;
                                         });
                                     }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataFilesTest, AMode000SettingsFileIsKeptWhetherOrNotItCouldBeRead) {
    writeFileBytes("kvducty.ini", "DPH1=21\r\nDPH2=10");
    ASSERT_EQ(::chmod("kvducty.ini", 0), 0);
    bool readable = ::access("kvducty.ini", R_OK) == 0;  // root reads it all the same
    loadSettings();
    EXPECT_EQ(firmSettings().DPH1, readable ? 21 : 0);
    EXPECT_EQ(exitNotice().has_value(), !readable);
    firmSettings().DPH1 = 19;
    saveSettings();
    EXPECT_EQ(modeOf("kvducty.ini") & 07777, 0u);
    ::chmod("kvducty.ini", 0644);
    EXPECT_EQ(readFileBytes("kvducty.ini"), "DPH1=21\r\nDPH2=10");
}

TEST_F(DataFilesTest, AMissingSettingsFileIsCreatedAtTheEndWithoutANotice) {
    loadSettings();
    EXPECT_FALSE(settingsFileUnreadable());
    EXPECT_FALSE(exitNotice().has_value());
    firmSettings().DPH1 = 19;
    saveSettings();
    EXPECT_EQ(readFileBytes("kvducty.ini").substr(0, 9), "DPH1=19\r\n");
}

// ---- a kvducty.ini that is a symbolic link ----

struct LinkCase {
    const char* name;
    void (*make)();  // links kvducty.ini to firma/nastaveni.ini
};

void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

class LinkedSettings : public DataFilesTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(LinkedSettings, StaysALinkAndItsTargetIsReplacedBesideItself) {
    std::filesystem::create_directory("firma");
    writeFileBytes("firma/nastaveni.ini", "DPH1=21\r\nDPH2=10");
    ASSERT_EQ(::chmod("firma/nastaveni.ini", 0640), 0);
    GetParam().make();
    loadSettings();
    EXPECT_EQ(firmSettings().DPH1, 21);
    firmSettings().DPH1 = 19;
    saveSettings();
    EXPECT_TRUE(S_ISLNK(modeOf("kvducty.ini")));
    EXPECT_EQ(readFileBytes("firma/nastaveni.ini").substr(0, 18), "DPH1=19\r\nDPH2=10\r\n");
    EXPECT_EQ(modeOf("firma/nastaveni.ini") & 07777, 0640u);
    EXPECT_TRUE(leftovers(snapshot()).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, LinkedSettings,
    ::testing::Values(LinkCase{"Relative",
                               [] { std::filesystem::create_symlink("firma/nastaveni.ini", "kvducty.ini"); }},
                      LinkCase{"Absolute",
                               [] {
                                   std::filesystem::create_symlink(std::filesystem::absolute("firma/nastaveni.ini"),
                                                                   "kvducty.ini");
                               }},
                      LinkCase{"Chain",
                               [] {
                                   // kvducty.ini -> firma/aktualni.ini -> nastaveni.ini (relative to firma)
                                   std::filesystem::create_symlink("nastaveni.ini", "firma/aktualni.ini");
                                   std::filesystem::create_symlink("firma/aktualni.ini", "kvducty.ini");
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataFilesTest, AReadErrorInTheOpenSettingsFileIsTheRunTimeStop) {
    writeFileBytes("kvducty.ini", "DPH1=21");
    FileFault fault(FileOp::Read, EIO);
    EXPECT_THROW(loadSettings(), RuntimeErrorStop);
    setFileFaultHook({});
    EXPECT_EQ(readFileBytes("kvducty.ini"), "DPH1=21");
}

// ---- the DOS end-of-file byte ----

TEST_F(DataFilesTest, SettingsEndAtTheEndMark) {
    FirmSettings written;
    written.DPH1 = 21;
    written.MATERIALGRAMO = 5;
    writeFileBytes("kvducty.ini", settingsFileText(written) + "\x1a");
    loadSettings();
    EXPECT_EQ(firmSettings(), written);
    saveSettings();
    EXPECT_EQ(readFileBytes("kvducty.ini"), settingsFileText(written));
}

struct ItemCase {
    const char* name;
    std::string bytes;
    const char* price;
};

class CatalogueItemEndMark : public DataFilesTest, public ::testing::WithParamInterface<ItemCase> {};

TEST_P(CatalogueItemEndMark, EndsTheItem) {
    makeDirectory("NABIDKA");
    writeFileBytes("NABIDKA/hra.txt", GetParam().bytes);
    auto item = readCatalogueItem("hra.txt");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->itemName, "Hra");
    EXPECT_EQ(item->price, GetParam().price);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CatalogueItemEndMark,
    ::testing::Values(ItemCase{"AfterTheLastLineEnd", crlf({"Hra", "PRODUKT", "FREEWARE", "1", "100"}) + "\x1a",
                               "100"},
                      ItemCase{"OnTheLastLine", "Hra\r\nPRODUKT\r\nFREEWARE\r\n1\r\n100\x1a", "100"},
                      ItemCase{"BeforeThePrice",
                               "Hra\r\nPRODUKT\r\nFREEWARE\r\n1\r\n\x1a"
                               "100\r\n",
                               ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataFilesTest, AnInvoiceEndsAtTheEndMarkAndANewLineGoesBeforeIt) {
    makeDirectory("FAKTURY");
    std::string text = safety::invoiceText("Novak", {"hra.txt,1"});
    writeFileBytes("FAKTURY/0.002", text + "\x1a");
    auto invoice = readInvoice("0.002");
    ASSERT_TRUE(invoice);
    EXPECT_EQ(invoice->itemLines, std::vector<std::string>{"hra.txt,1"});
    ASSERT_TRUE(appendInvoiceLine("0.002", productLine("hra.txt", 2)).ok());
    invoice = readInvoice("0.002");
    ASSERT_TRUE(invoice);
    EXPECT_EQ(invoice->itemLines, (std::vector<std::string>{"hra.txt,1", "hra.txt,2"}));
}

// ---- the start after a killed run ----

TEST_F(DataFilesTest, TheStartRemovesTheProgramsLeftoversOnly) {
    writeDataSet();
    // Names the program makes only in the start directory, and names it never
    // makes, stay where they are.
    writeFileBytes("NABIDKA/delete.tmp", "an item of that name");
    writeFileBytes("FAKTURY/.poznamka", "a note");
    const std::string t = kTemporaryPrefix;
    writeFileBytes(std::string(kBackupDirectory) + "/" + t + "abcdef", "outside the data directories");
    Snapshot expected = snapshot();
    for (const std::string& name :
         std::vector<std::string>{t + "a1b2c3", "NABIDKA/" + t + "probe-x", "FAKTURY/" + t + "new-2.002",
                                  "FAKTURY/" + t + "Zz9Yy8", "delete.tmp", "EditFakt.tmp"})
        writeFileBytes(name, "left by a killed run");
    removeStartLeftovers();
    EXPECT_EQ(snapshot(), expected);
    EXPECT_TRUE(pathExists("NABIDKA/delete.tmp"));
    EXPECT_FALSE(pathExists("delete.tmp"));
}

}  // namespace

}  // namespace fakturace
