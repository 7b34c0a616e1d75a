/*
 * Pins down the format of kvducty.ini and what reading and saving do with damaged, missing or
 * locked-out files. Values are matched to fields by their position in the file and not by their
 * keys, so the order of kSettingFields is part of the format. Some tests feed text straight to
 * readSettings with a local record; others go through loadSettings and saveSettings, which use the
 * shared firmSettings() and a real file in the test's start directory. The expected file is spelt
 * out by hand, so that the table and the writer are checked against something independent.
 */
#include "settings/SettingsFile.h"

#include <algorithm>
#include <filesystem>

#include "app/Startup.h"
#include "platform/Files.h"
#include "settings/SettingsFields.h"
#include "support/ScriptedPlatform.h"
#include "support/FileFaults.h"

namespace fakturace {

namespace {

using namespace std::string_literals;

class SettingsFileTest : public ScriptedTest {
protected:
    SettingsFileTest() { firmSettings() = FirmSettings{}; }
    ~SettingsFileTest() override {
        // An empty hook removes a fault that a test has set, so that file operations in the next
        // test work normally.
        setFileFaultHook({});
        firmSettings() = FirmSettings{};
    }
    // Names in the start directory, dot-files (temporary files) included.
    std::vector<std::string> directoryNames() {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            names.push_back(e.path().filename().string());
        // The directory iterator gives names in no particular order, so they are sorted before a
        // comparison.
        std::sort(names.begin(), names.end());
        return names;
    }
};

// The file of a fresh start, spelt out key by key.
const std::string kAllZeroFile =
    "DPH1=0\r\nDPH2=0\r\nVYBERUCET=0\r\nPLATBAPREDEM=0\r\nPOSTDISKETA=0\r\nCDDVD=0\r\nVIDEOKAZETA=0\r\n"
    "GRAMODESKA=0\r\nOSTATNI=0\r\nDOBIRKA=0\r\nZTPSLEVA=0\r\nSKOLA=0\r\nPRIRODA=0\r\n1TISIC=0\r\n5TISIC=0\r\n"
    "9TISIC=0\r\n15TISIC=0\r\n30TISIC=0\r\n10KUSU=0\r\n30KUSU=0\r\n70KUSU=0\r\n1KMOK=0\r\n1KMDEST=0\r\n"
    "3KMOK=0\r\n3KMDEST=0\r\nDELSI=0\r\nPRODLEVA=0\r\nPRACEMISTO=0\r\nZARUKAMEDIUM=0\r\nZARUKASLUZBY=0\r\n"
    "ZARUKAHW=0\r\nFIRMANAZEV=\r\nFIRMAODNOZ=\r\nFIRMAICO=\r\nFIRMADIC=\r\nFIRMAADRESA=\r\nFIRMAPSC=\r\n"
    "FIRMATEL=\r\nFIRMAMOBIL=\r\nFIRMASEKRETARKA=\r\nFIRMAUCET=\r\nFIRMABANKA=\r\nMATERIALDISK=0\r\n"
    "MATERIALCD=0\r\nMATERIALVKAZETA=0\r\nMATERIALAKAZETA=0\r\nMATERIALGRAMO=0";

// A record with a different value in every field (a number is 200 plus its
// position, a text names its field).
FirmSettings distinctSettings() {
    FirmSettings s;
    int n = 0;
    for (const SettingField& f : kSettingFields) {
        // Texts take a position too, so the last of the 47 fields gets 247. Up to 55 fields fit
        // before the byte would wrap and values could repeat.
        ++n;
        if (f.isText())
            s.*f.text = "Text " + std::string(f.key);
        else
            s.*f.number = static_cast<std::uint8_t>(200 + n);
    }
    return s;
}

TEST_F(SettingsFileTest, NoFileThenSaveWritesTheAllZeroFileByteForByte) {
    loadSettings();
    EXPECT_EQ(firmSettings(), FirmSettings{});
    saveSettings();
    // The comparison covers the line ends as well: CR LF between the lines and none after the
    // last.
    EXPECT_EQ(readFileBytes("kvducty.ini"), kAllZeroFile);
}

TEST_F(SettingsFileTest, WholeRunWithoutAFileWritesTheAllZeroFile) {
    // These keys only end the application, so the file comes from the save at its normal end.
    keys().type("kA");
    EXPECT_EQ(runApplication(), 0);
    EXPECT_EQ(readFileBytes("kvducty.ini"), kAllZeroFile);
}

TEST_F(SettingsFileTest, TableKeysAreTheFileKeysInOrder) {
    std::string keys;
    // The key is what stands before the first "=". The blank added after it keeps the borders
    // between keys visible in the joined string.
    for (std::string_view line : splitLines(kAllZeroFile))
        keys += std::string(line.substr(0, line.find('='))) + " ";
    std::string fromTable;
    for (const SettingField& f : kSettingFields)
        fromTable += std::string(f.key) + " ";
    EXPECT_EQ(fromTable, keys);
}

TEST_F(SettingsFileTest, EveryValueReachesItsOwnField) {
    std::string file;
    for (int n = 1; n <= 47; ++n)
        file += "K=" + std::string(n >= 32 && n <= 42 ? "T" : "") + std::to_string(n) + "\r\n";
    FirmSettings s;
    readSettings(file, s);
    // Written out member by member and not built from kSettingFields, so a wrong member pointer in
    // the table is noticed. Designated initialisers must follow the order in which the struct
    // declares its members.
    const FirmSettings expected{.DPH1 = 1,
                                .DPH2 = 2,
                                .VYBERUCET = 3,
                                .PLATBAPREDEM = 4,
                                .POSTDISKETA = 5,
                                .CDDVD = 6,
                                .VIDEOKAZETA = 7,
                                .GRAMODESKA = 8,
                                .OSTATNI = 9,
                                .DOBIRKA = 10,
                                .ZTPSLEVA = 11,
                                .SKOLA = 12,
                                .PRIRODA = 13,
                                .K1TISIC = 14,
                                .K5TISIC = 15,
                                .K9TISIC = 16,
                                .K15TISIC = 17,
                                .K30TISIC = 18,
                                .K10KUSU = 19,
                                .K30KUSU = 20,
                                .K70KUSU = 21,
                                .K1KMOK = 22,
                                .K1KMDEST = 23,
                                .K3KMOK = 24,
                                .K3KMDEST = 25,
                                .DELSI = 26,
                                .PRODLEVA = 27,
                                .PRACEMISTO = 28,
                                .ZARUKAMEDIUM = 29,
                                .ZARUKASLUZBY = 30,
                                .ZARUKAHW = 31,
                                .FIRMANAZEV = "T32",
                                .FIRMAODNOZ = "T33",
                                .FIRMAICO = "T34",
                                .FIRMADIC = "T35",
                                .FIRMAADRESA = "T36",
                                .FIRMAPSC = "T37",
                                .FIRMATEL = "T38",
                                .FIRMAMOBIL = "T39",
                                .FIRMASEKRETARKA = "T40",
                                .FIRMAUCET = "T41",
                                .FIRMABANKA = "T42",
                                .MATERIALDISK = 43,
                                .MATERIALCD = 44,
                                .MATERIALVKAZETA = 45,
                                .MATERIALAKAZETA = 46,
                                .MATERIALGRAMO = 47};
    EXPECT_EQ(s, expected);
}

TEST_F(SettingsFileTest, SavedFileReadsBackToTheSameRecordAndSavesIdentically) {
    firmSettings() = distinctSettings();
    firmSettings().FIRMADIC.clear();  // an empty text in the middle
    // Only the first "=" of a line separates key and value, so a later one has to survive the
    // round trip.
    firmSettings().FIRMAUCET = "123456789/0100=x";
    FirmSettings saved = firmSettings();
    saveSettings();
    std::string first = readFileBytes("kvducty.ini");
    EXPECT_EQ(first.substr(0, 19), "DPH1=201\r\nDPH2=202\r");
    EXPECT_NE(first.find("\r\nFIRMADIC=\r\nFIRMAADRESA=Text FIRMAADRESA\r\n"), std::string::npos);
    // The 19 characters are the line end plus "MATERIALGRAMO=247", so nothing follows the last
    // value.
    EXPECT_EQ(first.substr(first.size() - 19), "\r\nMATERIALGRAMO=247");

    // Cleared first, so that the values compared below can only come from the file.
    firmSettings() = FirmSettings{};
    loadSettings();
    EXPECT_EQ(firmSettings(), saved);
    saveSettings();
    EXPECT_EQ(readFileBytes("kvducty.ini"), first);
}

TEST_F(SettingsFileTest, AFileFromElsewhereComesBackByteIdentical) {
    std::string file = kAllZeroFile;
    // Replaces the first match. The searched text must be present, because replace throws when
    // find has returned npos.
    auto put = [&](std::string_view from, std::string_view to) { file.replace(file.find(from), from.size(), to); };
    put("DPH1=0", "DPH1=22");
    put("DPH2=0", "DPH2=5");
    put("PRACEMISTO=0", "PRACEMISTO=250");
    put("FIRMANAZEV=", "FIRMANAZEV=Pocitacove sluzby Novak");
    put("FIRMAUCET=", "FIRMAUCET=12=34");
    put("MATERIALGRAMO=0", "MATERIALGRAMO=255");
    writeFileBytes("kvducty.ini", file);
    loadSettings();
    EXPECT_EQ(firmSettings().DPH1, 22);
    EXPECT_EQ(firmSettings().PRACEMISTO, 250);
    EXPECT_EQ(firmSettings().FIRMANAZEV, "Pocitacove sluzby Novak");
    EXPECT_EQ(firmSettings().FIRMAUCET, "12=34");
    EXPECT_EQ(firmSettings().MATERIALGRAMO, 255);
    // Nothing was changed after loading, so the save has to reproduce the file exactly.
    saveSettings();
    EXPECT_EQ(readFileBytes("kvducty.ini"), file);
}

// One spelling of a number and the byte it leaves in DPH1, which holds 7 beforehand.
struct NumberCase {
    const char* value;  // what stands after "DPH1="
    int expected;
};

class SettingNumber : public SettingsFileTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(SettingNumber, ValueReadsAsExpectedAndTheNextLandsOnItsField) {
    FirmSettings s;
    s.DPH1 = 7;  // shows whether an empty value leaves the field alone
    readSettings(std::string("DPH1=") + GetParam().value + "\r\nDPH2=9\r\nVYBERUCET=3", s);
    // The two values after it show that the reader took exactly one line, however odd its value
    // was.
    EXPECT_EQ(s.DPH1, GetParam().expected);
    EXPECT_EQ(s.DPH2, 9);
    EXPECT_EQ(s.VYBERUCET, 3);
}

// Blanks before a number are accepted, but one after it makes the value 0, as does anything else
// that is not a number. An empty value keeps the 7, while three blanks give 0. Numbers that fit 32
// bits are stored modulo 256: 300 gives 44 and -1 gives 255. 99999999999 does not fit and gives 0.
INSTANTIATE_TEST_SUITE_P(Values, SettingNumber,
                         ::testing::Values(NumberCase{"21", 21}, NumberCase{" 21", 21}, NumberCase{"  21", 21},
                                           NumberCase{"21 ", 0}, NumberCase{"", 7}, NumberCase{"abc", 0},
                                           NumberCase{"300", 44}, NumberCase{"256", 0}, NumberCase{"-1", 255},
                                           NumberCase{"+5", 5}, NumberCase{"2 1", 0}, NumberCase{"0x10", 0},
                                           NumberCase{"99999999999", 0}, NumberCase{"1=2", 0},
                                           NumberCase{"   ", 0}));

TEST_F(SettingsFileTest, ValuesLandByPositionNotByKey) {
    FirmSettings s;
    // The first line goes to DPH1 although its key says DPH2. Unknown and even empty keys count as
    // well, so "=8" fills the fourth field.
    readSettings("DPH2=5\r\nDPH1=6\r\nWHATEVER=7\r\n=8", s);
    EXPECT_EQ(s.DPH1, 5);
    EXPECT_EQ(s.DPH2, 6);
    EXPECT_EQ(s.VYBERUCET, 7);
    EXPECT_EQ(s.PLATBAPREDEM, 8);
}

TEST_F(SettingsFileTest, TextsKeepInnerEqualsSignsAndAreCutTo33) {
    std::string file = kAllZeroFile;
    std::string forty = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd";
    file.replace(file.find("FIRMANAZEV="), 11, "FIRMANAZEV=" + forty);
    file.replace(file.find("FIRMAUCET="), 10, "FIRMAUCET=12=34");
    file.replace(file.find("FIRMABANKA="), 11, "FIRMABANKA=  Banka  ");
    FirmSettings s;
    readSettings(file, s);
    // The cut falls after 26 letters and 7 digits, so the text ends in "6". The limit equals the
    // longest text the edit field accepts.
    EXPECT_EQ(s.FIRMANAZEV, forty.substr(0, 33));
    EXPECT_EQ(s.FIRMAUCET, "12=34");
    EXPECT_EQ(s.FIRMABANKA, "  Banka  ");  // texts are kept as they stand
    EXPECT_EQ(s.FIRMAODNOZ, "");
}

TEST_F(SettingsFileTest, EmptyTextValueLeavesTheFieldAsItWas) {
    FirmSettings s = distinctSettings();
    // Every text in this file is empty and every number is 0, so the numbers are overwritten while
    // the texts stay. Loading over a filled record therefore cannot clear a text.
    readSettings(kAllZeroFile, s);
    EXPECT_EQ(s.FIRMANAZEV, "Text FIRMANAZEV");
    EXPECT_EQ(s.FIRMABANKA, "Text FIRMABANKA");
    EXPECT_EQ(s.DPH1, 0);
}

TEST_F(SettingsFileTest, LastValueAtTheVeryEndOfTheFile) {
    FirmSettings s;
    s.MATERIALGRAMO = 9;
    // Dropping the last character leaves a key and "=" with nothing behind it. At the end of the
    // file that reads as 0 and replaces the 9, unlike an empty value before a line end, which
    // keeps the field.
    std::string file = kAllZeroFile.substr(0, kAllZeroFile.size() - 1);  // "...MATERIALGRAMO="
    file.replace(file.find("MATERIALAKAZETA=0"), 17, "MATERIALAKAZETA=4");
    readSettings(file, s);
    EXPECT_EQ(s.MATERIALAKAZETA, 4);
    EXPECT_EQ(s.MATERIALGRAMO, 0);
}

TEST_F(SettingsFileTest, LoneLineFeedsReadLikeCrLf) {
    std::string lf;
    for (std::string_view line : splitLines(kAllZeroFile))
        lf += std::string(line) + "\n";
    lf.replace(lf.find("DPH2=0"), 6, "DPH2=5");
    lf.replace(lf.find("FIRMATEL=\n"), 10, "FIRMATEL=555 123\n");
    lf.replace(lf.find("MATERIALCD=0"), 12, "MATERIALCD=30");
    FirmSettings s;
    s.FIRMANAZEV = "kept";
    readSettings(lf, s);
    EXPECT_EQ(s.DPH1, 0);
    EXPECT_EQ(s.DPH2, 5);
    EXPECT_EQ(s.FIRMANAZEV, "kept");  // "FIRMANAZEV=" then LF: empty
    EXPECT_EQ(s.FIRMATEL, "555 123");
    EXPECT_EQ(s.MATERIALCD, 30);
    // The empty value has to end at the bare LF. If the reader looked only for CR LF, it would
    // take the DPH2 line as part of the value of DPH1.
    FirmSettings t;
    t.DPH1 = 7;
    t.VYBERUCET = 9;
    readSettings("DPH1=\nDPH2=5", t);
    EXPECT_EQ(t.DPH1, 7);  // LF right after "=": empty
    EXPECT_EQ(t.DPH2, 5);
    EXPECT_EQ(t.VYBERUCET, 9);  // no value left
}

TEST_F(SettingsFileTest, ShortenedFileFillsWhatItHasAndKeepsTheRest) {
    std::string file = kAllZeroFile;
    file.replace(0, 6, "DPH1=21");
    // Everything before the eleventh key: ten complete lines, the last one with its line end.
    std::string firstTen = file.substr(0, file.find("ZTPSLEVA"));
    FirmSettings s = distinctSettings();
    FirmSettings expected = s;
    readSettings(firstTen, s);
    expected.DPH1 = 21;
    expected.DPH2 = expected.VYBERUCET = expected.PLATBAPREDEM = expected.POSTDISKETA = expected.CDDVD =
        expected.VIDEOKAZETA = expected.GRAMODESKA = expected.OSTATNI = expected.DOBIRKA = 0;
    EXPECT_EQ(s, expected);

    // Cut in the middle of a key: nothing more is found.
    FirmSettings t = distinctSettings();
    // Leaves "DPH1=21", a line end and "DP". Without an "=" the remainder holds no value, so DPH2
    // keeps its preset.
    readSettings(file.substr(0, file.find("DPH2") + 2), t);
    EXPECT_EQ(t.DPH1, 21);
    EXPECT_EQ(t.DPH2, distinctSettings().DPH2);
}

TEST_F(SettingsFileTest, DamagedFilesAreReadToTheirEnd) {
    FirmSettings s = distinctSettings();
    // The s suffix keeps the whole literal; as a plain C string it would end at the zero byte.
    // There is no "=" in it, so no field changes.
    readSettings("no equals sign here\r\n\0\xff\x1a binary\r\n"s, s);
    EXPECT_EQ(s, distinctSettings());

    FirmSettings t;
    t.DPH1 = 7;
    t.VYBERUCET = 9;
    // Unreadable bytes after "=" count as a value that is not a number, so DPH1 goes from 7 to 0.
    // The blank lines and the junk line have no "=" and use up no field, which leaves VYBERUCET as
    // the third value.
    readSettings("DPH1=\0\x01\r\nDPH2=7\r\n\r\n\r\n junk \r\nVYBERUCET=\xff"s, t);
    EXPECT_EQ(t.DPH1, 0);
    EXPECT_EQ(t.DPH2, 7);
    EXPECT_EQ(t.VYBERUCET, 0);

    FirmSettings u;
    // Two million characters without an "=" must simply end the reading and leave the record
    // unchanged.
    readSettings(std::string(2'000'000, 'x'), u);
    EXPECT_EQ(u, FirmSettings{});
}

TEST_F(SettingsFileTest, HugeLinesAreCutAndTheFollowingValuesStillLand) {
    std::string file = kAllZeroFile;
    // Only the first 33 letters are kept, but the rest of the line must be skipped as well, or the
    // next field would not get "Divize".
    file.replace(file.find("FIRMANAZEV="), 11, "FIRMANAZEV=" + std::string(1'000'000, 'N'));
    file.replace(file.find("DPH1=0"), 6, "DPH1=" + std::string(100'000, '1'));
    file.replace(file.find("FIRMAODNOZ="), 11, "FIRMAODNOZ=Divize");
    file.replace(file.find("MATERIALGRAMO=0"), 15, "MATERIALGRAMO=12");
    writeFileBytes("kvducty.ini", file);
    loadSettings();
    EXPECT_EQ(firmSettings().FIRMANAZEV, std::string(33, 'N'));
    EXPECT_EQ(firmSettings().DPH1, 0);  // not a 32-bit number
    EXPECT_EQ(firmSettings().FIRMAODNOZ, "Divize");
    EXPECT_EQ(firmSettings().MATERIALGRAMO, 12);
}

// Both readers advance the same input, whichever kind of value comes next. An empty value is used
// up although the target keeps its content: after "B=" the next read gets the 12 of "C=".
TEST_F(SettingsFileTest, TextReaderAndNumberReaderConsumeOneValueEach) {
    SettingsInput in("A=x\r\nB=\r\nC= 12\r\nD=rest");
    std::string text = "old";
    std::uint8_t number = 5;
    readSettingText(in, text);
    EXPECT_EQ(text, "x");
    readSettingNumber(in, number);
    EXPECT_EQ(number, 5);  // empty value
    readSettingNumber(in, number);
    EXPECT_EQ(number, 12);
    readSettingText(in, text);
    EXPECT_EQ(text, "rest");
    EXPECT_TRUE(in.atEnd());
    // At the end of the input both readers return and leave their targets alone, which is how a
    // short file keeps the remaining fields.
    readSettingText(in, text);
    readSettingNumber(in, number);
    EXPECT_EQ(text, "rest");
    EXPECT_EQ(number, 12);
}

TEST_F(SettingsFileTest, MissingOrUnopenableFileKeepsTheValues) {
    firmSettings() = distinctSettings();
    loadSettings();
    EXPECT_EQ(firmSettings(), distinctSettings());
    // A directory of that name exists but cannot be read as a file, which is the second way for
    // loading to find nothing.
    ASSERT_TRUE(makeDirectory("kvducty.ini"));
    loadSettings();
    EXPECT_EQ(firmSettings(), distinctSettings());
}

TEST_F(SettingsFileTest, FileInUpperCaseIsReadAndReplacedWithoutATwin) {
    writeFileBytes("KVDUCTY.INI", "DPH1=19\r\nDPH2=5");
    loadSettings();
    EXPECT_EQ(firmSettings().DPH1, 19);
    EXPECT_EQ(firmSettings().DPH2, 5);
    saveSettings();
    // One entry under the old spelling: the save found the existing file regardless of case and
    // made no second one in lower case.
    EXPECT_EQ(directoryNames(), std::vector<std::string>{"KVDUCTY.INI"});
    EXPECT_EQ(readFileBytes("KVDUCTY.INI").substr(0, 17), "DPH1=19\r\nDPH2=5\r\n");
}

TEST_F(SettingsFileTest, FailedSaveOnAFullDiskKeepsTheOldFileWhole) {
    const std::string old = "DPH1=21\r\nDPH2=10\r\nVYBERUCET=15";
    writeFileBytes("kvducty.ini", old);
    firmSettings() = distinctSettings();
    // Set only now, because the old file above still had to be written normally.
    failWritesLikeAFullDisk();
    saveSettings();  // no message, no stop
    // The old content survives complete, so a save must not empty or overwrite the file before the
    // new content has been written successfully.
    EXPECT_EQ(readFileBytes("kvducty.ini"), old);
    EXPECT_EQ(directoryNames(), std::vector<std::string>{"kvducty.ini"});  // no temporary left
    // Equal to the dump of a new Console, so the failed save has drawn nothing on the screen.
    EXPECT_EQ(screenDump(screen()), screenDump(Console{}));
}

TEST_F(SettingsFileTest, FileThatCannotBeCreatedIsSkippedSilently) {
    // The directory occupies the name, so the settings cannot be put in its place; it must still
    // be there afterwards, with no temporary file beside it and no tone played.
    ASSERT_TRUE(makeDirectory("kvducty.ini"));
    firmSettings() = distinctSettings();
    saveSettings();
    EXPECT_TRUE(isDirectory("kvducty.ini"));
    EXPECT_EQ(directoryNames(), std::vector<std::string>{"kvducty.ini"});
    EXPECT_TRUE(sys.sound.tones.empty());
}

}  // namespace

}  // namespace fakturace
