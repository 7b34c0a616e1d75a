#include "platform/SystemPrinter.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/DirectoryListing.h"
#include "platform/Paths.h"
#include "platform/Files.h"
#include "support/FileFaults.h"
#include "support/ScriptedPlatform.h"

namespace fakturace {

namespace {

using Kind = PrinterTarget::Kind;

// Bytes that show their order: a long run of changing values, CR LF and NUL included.
std::string printoutOf(std::size_t size) {
    std::string s;
    for (std::size_t i = 0; i < size; ++i)
        s.push_back(static_cast<char>((i * 7 + i / 251) % 256));
    return s;
}

// Reads a FIFO on its own thread until the writer closes it. The FIFO is
// opened for reading at once, so a writer that comes later finds a reader.
class FifoReader {
public:
    explicit FifoReader(const std::string& path, std::size_t closeAfter = std::string::npos) {
        fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd_ < 0)
            throw std::runtime_error("cannot open the FIFO for reading");
        thread_ = std::thread([this, closeAfter] { readUntilEnd(closeAfter); });
    }
    ~FifoReader() {
        if (thread_.joinable())
            thread_.join();
        if (fd_ >= 0)
            ::close(fd_);
    }
    std::string finish() {
        thread_.join();
        return data_;
    }

private:
    void readUntilEnd(std::size_t closeAfter) {
        auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        char buffer[8192];
        while (std::chrono::steady_clock::now() < giveUp && data_.size() < closeAfter) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0)
                continue;
            ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n > 0)
                data_.append(buffer, static_cast<std::size_t>(n));
            else if (n == 0)
                break;  // poll reports the end only once a writer has come and gone
        }
        ::close(fd_);
        fd_ = -1;
    }

    int fd_ = -1;
    std::string data_;
    std::thread thread_;
};

class SystemPrinterTest : public ScriptedTest {
protected:
    SystemPrinterTest() {
        tools = dir.path() + "/tools";
        makeDirectory(tools);
        options.directory = dir.path();
        options.toolDirectories = {tools};
        options.deviceStallMs = 300;
        options.spoolerTimeoutMs = 3000;
        options.converter = FAKTURACE_PDF_CONVERTER;
    }

    std::string at(std::string_view name) const { return joinPath(dir.path(), name); }

    void makeFifo(const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << std::strerror(errno); }
    void link(const std::string& target, std::string_view name) {
        ASSERT_EQ(::symlink(target.c_str(), at(name).c_str()), 0) << std::strerror(errno);
    }
    void tool(std::string_view name, const std::string& body) {
        std::string path = joinPath(tools, name);
        writeFileBytes(path, "#!/bin/sh\n" + body + "\n");
        ::chmod(path.c_str(), 0755);
    }
    // An lpstat that names a default destination, and an lp that records
    // each run's arguments and standard input in jobN.args / jobN.bytes.
    void installSpooler() {
        tool("lpstat", "[ \"$1\" = -d ] || exit 2\necho 'system default destination: Epson_LX300'");
        tool("lp", "n=$(ls " + tools +
                       " | grep -c '\\.bytes$')\nn=$((n+1))\n"
                       "printf '%s\\n' \"$@\" > " +
                       tools + "/job$n.args\ncat > " + tools + "/job$n.bytes");
    }
    std::string job(int n, std::string_view what) {
        return readFileBytes(tools + "/job" + std::to_string(n) + "." + std::string(what));
    }
    bool jobExists(int n) { return pathExists(tools + "/job" + std::to_string(n) + ".bytes"); }

    void printOnce(SystemPrinter& port, std::string_view bytes) {
        port.beginJob();
        port.send(bytes.substr(0, bytes.size() / 2));
        port.send(bytes.substr(bytes.size() / 2));
        port.endJob();
    }

    std::string tools;
    SystemPrinterOptions options;
};

// --- the file LPT1 ---

TEST_F(SystemPrinterTest, WithoutPrinterPrintoutsAreAppendedToTheFileLpt1) {
    EXPECT_EQ(choosePrinterTarget(options).kind, Kind::File);
    SystemPrinter port(options);
    printOnce(port, "first\r\n");
    EXPECT_EQ(readFileBytes(at("LPT1")), "first\r\n");
    printOnce(port, "second\r\n\x0c");
    EXPECT_EQ(readFileBytes(at("LPT1")), "first\r\nsecond\r\n\x0c");
}

TEST_F(SystemPrinterTest, AnExistingFileInAnotherLetterCaseIsAppendedTo) {
    writeFileBytes(at("lpt1"), "old|");
    SystemPrinter port(options);
    printOnce(port, "new");
    EXPECT_EQ(readFileBytes(at("lpt1")), "old|new");
    EXPECT_FALSE(pathExists(at("LPT1")));
}

TEST_F(SystemPrinterTest, ByDefaultLpt1IsLookedForInTheStartDirectory) {
    options.directory.clear();
    PrinterTarget t = choosePrinterTarget(options);
    EXPECT_EQ(t.kind, Kind::File);
    EXPECT_EQ(t.path, joinPath(startDirectory(), "LPT1"));
}

TEST_F(SystemPrinterTest, AnEmptyJobHandsNothingOver) {
    installSpooler();
    SystemPrinter port(options);
    port.beginJob();
    port.endJob();
    EXPECT_FALSE(jobExists(1));
    EXPECT_FALSE(pathExists(at("LPT1")));
}

TEST_F(SystemPrinterTest, AJobLeftOpenIsHandedOverByTheNextBeginAndAtTheEnd) {
    {
        SystemPrinter port(options);
        port.beginJob();
        port.send("stopped|");
        port.beginJob();
        EXPECT_EQ(readFileBytes(at("LPT1")), "stopped|");
        port.send("open at the end");
    }
    EXPECT_EQ(readFileBytes(at("LPT1")), "stopped|open at the end");
}

TEST_F(SystemPrinterTest, ABrokenLinkIsAMissingPrinterNothingIsWrittenThroughIt) {
    link(dir.path() + "/gone/lp0", "LPT1");
    PrinterTarget t = choosePrinterTarget(options);
    EXPECT_EQ(t.kind, Kind::None);
    SystemPrinter port(options);
    printOnce(port, "lost");
    EXPECT_FALSE(pathExists(dir.path() + "/gone"));
}

// --- devices and FIFOs ---

TEST_F(SystemPrinterTest, AFifoWithAReaderGetsTheWholePrintoutInOrder) {
    makeFifo(at("Lpt1"));
    installSpooler();  // a device is chosen before the spooler
    EXPECT_EQ(choosePrinterTarget(options).kind, Kind::Device);
    std::string bytes = printoutOf(300000);  // several times a pipe's capacity
    FifoReader reader(at("Lpt1"));
    SystemPrinter port(options);
    printOnce(port, bytes);
    EXPECT_EQ(reader.finish(), bytes);
    EXPECT_FALSE(jobExists(1));
    EXPECT_FALSE(pathExists(at("LPT1")));
}

TEST_F(SystemPrinterTest, ALinkToAFifoLeadsThere) {
    makeDirectory(at("dev"));
    makeFifo(at("dev/printer"));
    writeFileBytes(at("LPT1"), "");  // a plain file in the exact name does not win over a device
    link(at("dev/printer"), "lpt1");
    PrinterTarget t = choosePrinterTarget(options);
    EXPECT_EQ(t.kind, Kind::Device);
    EXPECT_EQ(t.path, at("lpt1"));
    FifoReader reader(at("dev/printer"));
    SystemPrinter port(options);
    printOnce(port, "\x1bGFAKTURA\r\n\x1bH");
    EXPECT_EQ(reader.finish(), "\x1bGFAKTURA\r\n\x1bH");
    EXPECT_EQ(readFileBytes(at("LPT1")), "");
}

TEST_F(SystemPrinterTest, ALinkToACharacterDeviceLeadsThere) {
    link("/dev/null", "LPT1");
    PrinterTarget t = choosePrinterTarget(options);
    EXPECT_EQ(t.kind, Kind::Device);
    EXPECT_TRUE(deliverPrintout(t, "to the device", options));
}

TEST_F(SystemPrinterTest, AFifoWithoutReaderFailsAtOnceAndSilently) {
    makeFifo(at("LPT1"));
    PrinterTarget t = choosePrinterTarget(options);
    ASSERT_EQ(t.kind, Kind::Device);
    EXPECT_FALSE(deliverPrintout(t, "nobody listens", options));
    SystemPrinter port(options);
    printOnce(port, "nobody listens");
    struct stat st {};
    ASSERT_EQ(::lstat(at("LPT1").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(SystemPrinterTest, ADeviceThatRefusesIsGivenUp) {
    link("/dev/full", "LPT1");
    EXPECT_FALSE(deliverPrintout(choosePrinterTarget(options), "no room", options));
}

TEST_F(SystemPrinterTest, AReaderThatStopsTakingBytesIsGivenUpAfterTheStallLimit) {
    makeFifo(at("LPT1"));
    int reader = ::open(at("LPT1").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);  // never reads
    ASSERT_GE(reader, 0);
    EXPECT_FALSE(deliverPrintout(choosePrinterTarget(options), printoutOf(1 << 20), options));
    ::close(reader);
}

TEST_F(SystemPrinterTest, AReaderThatGoesAwayMidwayDoesNotEndTheProgram) {
    makeFifo(at("LPT1"));
    FifoReader reader(at("LPT1"), 1);  // closes after its first read
    EXPECT_FALSE(deliverPrintout(choosePrinterTarget(options), printoutOf(1 << 20), options));
    EXPECT_FALSE(reader.finish().empty());
    sigset_t pending;
    sigemptyset(&pending);
    ::sigpending(&pending);
    EXPECT_EQ(sigismember(&pending, SIGPIPE), 0);
}

// --- the spooler ---

TEST_F(SystemPrinterTest, WithADefaultDestinationEachPrintoutIsOneRawLpJob) {
    installSpooler();
    PrinterTarget t = choosePrinterTarget(options);
    EXPECT_EQ(t.kind, Kind::Spooler);
    EXPECT_EQ(t.path, joinPath(tools, "lp"));
    std::string big = printoutOf(200000);
    SystemPrinter port(options);
    printOnce(port, big);
    printOnce(port, "second\r\n");
    EXPECT_EQ(job(1, "args"), "-s\n-o\nraw\n");
    EXPECT_EQ(job(1, "bytes"), big);
    EXPECT_EQ(job(2, "args"), "-s\n-o\nraw\n");
    EXPECT_EQ(job(2, "bytes"), "second\r\n");
    EXPECT_FALSE(jobExists(3));
    EXPECT_FALSE(pathExists(at("LPT1")));
}

TEST_F(SystemPrinterTest, TheSpoolerIsAskedInTheCLocale) {
    tool("lpstat", "[ \"$LC_ALL\" = C ] && echo 'system default destination: x'");
    tool("lp", "cat > /dev/null");
    EXPECT_EQ(choosePrinterTarget(options).kind, Kind::Spooler);
}

struct SpoolerCase {
    const char* name;
    const char* lpstat;  // script body; nullptr: not installed
    const char* lp;
    Kind expected;
    int timeoutMs = 3000;
};

class SpoolerChoice : public SystemPrinterTest, public ::testing::WithParamInterface<SpoolerCase> {};

TEST_P(SpoolerChoice, TheSpoolerIsUsedOnlyWithADefaultDestination) {
    const SpoolerCase& c = GetParam();
    if (c.lpstat)
        tool("lpstat", c.lpstat);
    if (c.lp)
        tool("lp", c.lp);
    options.spoolerTimeoutMs = c.timeoutMs;
    EXPECT_EQ(choosePrinterTarget(options).kind, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpoolerChoice,
    ::testing::Values(
        SpoolerCase{"Default", "echo 'system default destination: HP'", "cat", Kind::Spooler},
        SpoolerCase{"NoDefault", "echo 'no system default destination'", "cat", Kind::File},
        SpoolerCase{"EmptyName", "echo 'system default destination: '", "cat", Kind::File},
        SpoolerCase{"SchedulerDown", "echo 'lpstat: Scheduler is not running' >&2; exit 1", "cat", Kind::File},
        SpoolerCase{"FailsDespiteAnswer", "echo 'system default destination: HP'; exit 1", "cat", Kind::File},
        SpoolerCase{"NoLpstat", nullptr, "cat", Kind::File},
        SpoolerCase{"NoLp", "echo 'system default destination: HP'", nullptr, Kind::File},
        SpoolerCase{"LpstatHangs", "exec sleep 30", "cat", Kind::File, 300}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SystemPrinterTest, AnLpThatIsNotExecutableIsNotInstalled) {
    installSpooler();
    ::chmod(joinPath(tools, "lp").c_str(), 0644);
    EXPECT_EQ(choosePrinterTarget(options).kind, Kind::File);
}

TEST_F(SystemPrinterTest, ToolsAreSearchedInTheGivenOrder) {
    std::string other = dir.path() + "/other";
    makeDirectory(other);
    installSpooler();
    writeFileBytes(other + "/lp", "#!/bin/sh\ncat\n");
    ::chmod((other + "/lp").c_str(), 0755);
    options.toolDirectories = {other, tools};
    PrinterTarget t = choosePrinterTarget(options);
    EXPECT_EQ(t.kind, Kind::Spooler);
    EXPECT_EQ(t.path, other + "/lp");
}

TEST_F(SystemPrinterTest, ASpoolerThatDoesNotFinishIsKilled) {
    installSpooler();
    tool("lp", "echo $$ > " + tools + "/lp.pid\nexec sleep 30");
    options.spoolerTimeoutMs = 300;
    EXPECT_FALSE(deliverPrintout(choosePrinterTarget(options), "stuck", options));
    pid_t pid = std::stoi(readFileBytes(tools + "/lp.pid"));
    EXPECT_EQ(::kill(pid, 0), -1);  // killed and reaped
    EXPECT_EQ(errno, ESRCH);
}

TEST_F(SystemPrinterTest, ARefusedJobIsIgnoredAndNotWrittenElsewhere) {
    installSpooler();
    tool("lp", "cat > /dev/null; exit 1");
    PrinterTarget t = choosePrinterTarget(options);
    EXPECT_FALSE(deliverPrintout(t, "refused", options));
    SystemPrinter port(options);
    printOnce(port, "refused");
    EXPECT_FALSE(pathExists(at("LPT1")));
}

TEST_F(SystemPrinterTest, AnLpThatReadsNothingDoesNotEndTheProgram) {
    installSpooler();
    tool("lp", "exit 0");
    EXPECT_FALSE(deliverPrintout(choosePrinterTarget(options), printoutOf(1 << 20), options));
}

}  // namespace

namespace {

// --- PDFs in an LPT1 directory ---

class PdfDirectoryTest : public SystemPrinterTest {
protected:
    void printNamed(SystemPrinter& port, std::string_view name, std::string_view bytes) {
        port.beginJob();
        port.nameJob(name);
        port.send(bytes);
        port.endJob();
    }
    std::vector<std::string> entriesOf(const std::string& path) {
        std::vector<std::string> names;
        for (const DirEntry& e : listFiles(path, "*.*"))
            names.push_back(e.name);
        return names;
    }
    std::vector<std::string> hiddenEntriesOf(const std::string& path) {
        std::vector<std::string> names;
        if (DIR* d = ::opendir(path.c_str())) {
            while (dirent* e = ::readdir(d))
                if (e->d_name[0] == '.' && std::string_view(e->d_name) != "." &&
                    std::string_view(e->d_name) != "..")
                    names.emplace_back(e->d_name);
            ::closedir(d);
        }
        return names;
    }
};

TEST_F(PdfDirectoryTest, EachPrintoutBecomesOnePdfNamedAfterItsDocument) {
    makeDirectory(at("lpt1"));
    installSpooler();  // a directory is chosen before the spooler
    PrinterTarget t = choosePrinterTarget(options);
    EXPECT_EQ(t.kind, Kind::Directory);
    EXPECT_EQ(t.path, at("lpt1"));
    SystemPrinter port(options);
    printNamed(port, "faktura-17-2026",
               "\x0e"
               "FAKTURA\r\n\x14"
               "radek\r\n");
    printNamed(port, "cenik-2026-12-23", "CENIK\r\n");
    printNamed(port, "faktura-17-2026", "znovu\r\n");
    port.beginJob();  // without a name
    port.send("bez jmena\r\n");
    port.endJob();
    EXPECT_EQ(entriesOf(at("lpt1")), (std::vector<std::string>{"cenik-2026-12-23.pdf", "faktura-17-2026-2.pdf",
                                                               "faktura-17-2026.pdf", "tisk.pdf"}));
    EXPECT_TRUE(hiddenEntriesOf(at("lpt1")).empty());
    EXPECT_TRUE(readFileBytes(at("lpt1/faktura-17-2026.pdf")).starts_with("%PDF-"));
    // The document's name is the title, "tisk" without one.
    EXPECT_NE(readFileBytes(at("lpt1/faktura-17-2026.pdf")).find("/Title (faktura-17-2026)"), std::string::npos);
    EXPECT_NE(readFileBytes(at("lpt1/tisk.pdf")).find("/Title (tisk)"), std::string::npos);
    EXPECT_FALSE(jobExists(1));
    EXPECT_FALSE(pathExists(at("LPT1")));
}

TEST_F(PdfDirectoryTest, ANameTakenInAnyCaseOrByADirectoryIsNeverReplaced) {
    makeDirectory(at("LPT1"));
    writeFileBytes(at("LPT1/vypis-2026.pdf"), "mine");
    writeFileBytes(at("LPT1/VYPIS-2026-2.PDF"), "mine too");
    makeDirectory(at("LPT1/vypis-2026-3.pdf"));
    SystemPrinter port(options);
    printNamed(port, "vypis-2026", "VYPIS\r\n");
    EXPECT_EQ(readFileBytes(at("LPT1/vypis-2026.pdf")), "mine");
    EXPECT_EQ(readFileBytes(at("LPT1/VYPIS-2026-2.PDF")), "mine too");
    EXPECT_TRUE(readFileBytes(at("LPT1/vypis-2026-4.pdf")).starts_with("%PDF-"));
}

TEST_F(PdfDirectoryTest, ALinkToADirectoryLeadsThere) {
    makeDirectory(at("pdfs"));
    link(at("pdfs"), "LPT1");
    SystemPrinter port(options);
    printNamed(port, "faktura-1-2026", "x\r\n");
    EXPECT_EQ(entriesOf(at("pdfs")), (std::vector<std::string>{"faktura-1-2026.pdf"}));
}

TEST_F(PdfDirectoryTest, AFailedWriteLeavesNothingAndGoesNowhereElse) {
    makeDirectory(at("LPT1"));
    installSpooler();
    failWritesLikeAFullDisk();
    PrinterTarget t = choosePrinterTarget(options);
    EXPECT_FALSE(deliverPrintout(t, "lost\r\n", options, "faktura-2-2026"));
    SystemPrinter port(options);
    printNamed(port, "faktura-2-2026", "lost\r\n");
    setFileFaultHook({});
    EXPECT_TRUE(entriesOf(at("LPT1")).empty());
    EXPECT_TRUE(hiddenEntriesOf(at("LPT1")).empty());
    EXPECT_FALSE(jobExists(1));
}

TEST_F(PdfDirectoryTest, ByDefaultTheConverterBesideTheProgramIsRun) {
    const std::string built = FAKTURACE_PDF_CONVERTER;
    std::string self(4096, '\0');
    self.resize(
        static_cast<std::size_t>(std::max<ssize_t>(0, ::readlink("/proc/self/exe", self.data(), self.size()))));
    if (self.substr(0, self.rfind('/')) != built.substr(0, built.rfind('/')))
        GTEST_SKIP() << "the converter is not built beside " << self;
    makeDirectory(at("LPT1"));
    options.converter.clear();
    EXPECT_TRUE(deliverPrintout(choosePrinterTarget(options), "x\r\n", options, "faktura-1-2026"));
    EXPECT_TRUE(readFileBytes(at("LPT1/faktura-1-2026.pdf")).starts_with("%PDF-"));
}

// A converter that cannot be run, fails, answers with something else than a
// PDF or does not finish loses the printout: no file in the LPT1 directory,
// no job for a queue with a driver, nothing elsewhere.
struct ConverterCase {
    const char* name;
    const char* script;  // the converter's body; nullptr: no converter at that path
    int timeoutMs = 3000;
};

class FailingConverter : public PdfDirectoryTest, public ::testing::WithParamInterface<ConverterCase> {};

TEST_P(FailingConverter, LeavesNoFileAndReportsFailure) {
    const ConverterCase& c = GetParam();
    options.converter = joinPath(tools, "converter");
    if (c.script)
        tool("converter", c.script);
    options.converterTimeoutMs = c.timeoutMs;
    makeDirectory(at("LPT1"));
    installSpooler();
    const PrinterTarget directory = choosePrinterTarget(options);
    ASSERT_EQ(directory.kind, Kind::Directory);
    EXPECT_FALSE(deliverPrintout(directory, "FAKTURA\r\n", options, "faktura-3-2026"));
    SystemPrinter port(options);
    printNamed(port, "faktura-3-2026", "FAKTURA\r\n");
    EXPECT_TRUE(entriesOf(at("LPT1")).empty());
    EXPECT_TRUE(hiddenEntriesOf(at("LPT1")).empty());
    const PrinterTarget driverQueue{Kind::Spooler, joinPath(tools, "lp"), true};
    EXPECT_FALSE(deliverPrintout(driverQueue, "FAKTURA\r\n", options, "faktura-3-2026"));
    EXPECT_FALSE(jobExists(1));
}

INSTANTIATE_TEST_SUITE_P(Cases, FailingConverter,
                         ::testing::Values(ConverterCase{"Missing", nullptr},
                                           ConverterCase{"ExitsNonZero",
                                                         "cat > /dev/null\nprintf '%%PDF-1.5\\n'\nexit 1"},
                                           ConverterCase{"PrintsGarbage", "cat > /dev/null\necho 'no PDF here'"},
                                           ConverterCase{"PrintsNothing", "cat > /dev/null"},
                                           ConverterCase{"DoesNotFinish", "exec sleep 30", 200}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FileNameCase {
    const char* name;
    int attempt;
    const char* file;
};

class PdfFileName : public ::testing::TestWithParam<FileNameCase> {};

TEST_P(PdfFileName, NamesArePlainFileNames) {
    EXPECT_EQ(pdfFileName(GetParam().name, GetParam().attempt), GetParam().file);
}

INSTANTIATE_TEST_SUITE_P(Cases, PdfFileName,
                         ::testing::Values(FileNameCase{"faktura-17-2026", 1, "faktura-17-2026.pdf"},
                                           FileNameCase{"faktura-17-2026", 2, "faktura-17-2026-2.pdf"},
                                           FileNameCase{"cenik-2026-12-23", 12, "cenik-2026-12-23-12.pdf"},
                                           FileNameCase{"", 1, "tisk.pdf"}, FileNameCase{"", 3, "tisk-3.pdf"},
                                           FileNameCase{"../a/b c", 1, "___a_b_c.pdf"}));

// --- raw queues and queues with a driver ---

struct QueueCase {
    const char* name;
    const char* lpoptions;   // script body answering "lpoptions -p HP"; nullptr: not installed
    const char* lpstatLong;  // what "lpstat -l -p HP" prints
    bool pdf;
};

class QueueKind : public SystemPrinterTest, public ::testing::WithParamInterface<QueueCase> {};

TEST_P(QueueKind, ARawQueueGetsTheBytesAQueueWithADriverThePdf) {
    const QueueCase& c = GetParam();
    tool("lpstat", std::string("case \"$*\" in\n"
                               "'-d') echo 'system default destination: HP' ;;\n"
                               "'-l -p HP') cat <<'END'\n") +
                       c.lpstatLong + "\nEND\n;;\n*) exit 2 ;;\nesac");
    if (c.lpoptions)
        tool("lpoptions", std::string("[ \"$*\" = '-p HP' ] || exit 2\n") + c.lpoptions);
    tool("lp", "printf '%s\\n' \"$@\" > " + tools + "/job1.args\ncat > " + tools + "/job1.bytes");
    PrinterTarget t = choosePrinterTarget(options);
    ASSERT_EQ(t.kind, Kind::Spooler);
    EXPECT_EQ(t.pdf, c.pdf);
    const std::string bytes = "\x1bGFAKTURA\x1bH\r\n";
    EXPECT_TRUE(deliverPrintout(t, bytes, options, "faktura-17-2026"));
    if (c.pdf) {
        EXPECT_EQ(job(1, "args"), "-s\n-t\nfaktura-17-2026\n");
        EXPECT_TRUE(job(1, "bytes").starts_with("%PDF-"));
    } else {
        EXPECT_EQ(job(1, "args"), "-s\n-o\nraw\n");
        EXPECT_EQ(job(1, "bytes"), bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QueueKind,
    ::testing::Values(
        QueueCase{"LocalRawPrinter",
                  "echo \"copies=1 device-uri=usb://Epson/LX-300 printer-make-and-model='Local Raw Printer' "
                  "printer-state=3\"",
                  "printer HP is idle.", false},
        QueueCase{"Driver",
                  "echo \"device-uri=ipp://hp.local printer-make-and-model='HP LaserJet 1020, hpcups 3.22.10' "
                  "printer-type=8564756\"",
                  "printer HP is idle.", true},
        QueueCase{"EscapedRaw", "printf '%s\\n' 'printer-make-and-model=Local\\ Raw\\ Printer printer-state=3'",
                  "\tInterface: /etc/cups/ppd/HP.ppd", false},
        QueueCase{"EscapedDriver", "printf '%s\\n' 'printer-make-and-model=Generic\\ PDF printer-state=3'", "",
                  true},
        QueueCase{"DoubleQuoted", "echo 'printer-make-and-model=\"Local Raw Printer\"'", "", false},
        QueueCase{"OnlyASimilarOption", "echo \"xprinter-make-and-model='HP'\"", "printer HP is idle.", false},
        QueueCase{"NoLpoptionsButAPpd", nullptr, "printer HP is idle.\n\tInterface: /etc/cups/ppd/HP.ppd", true},
        QueueCase{"NoLpoptionsNoPpd", nullptr, "printer HP is idle.\n\tDescription: Epson", false},
        QueueCase{"LpoptionsFailsButAPpd", "exit 1", "\tInterface: /etc/cups/ppd/HP.ppd", true},
        QueueCase{"AnInterfaceScriptIsNoPpd", "exit 1", "\tInterface: /usr/lib/cups/interfaces/x", false},
        QueueCase{"NothingKnown", "exit 1", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace fakturace
