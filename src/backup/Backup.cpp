#include "backup/Backup.h"

#include "backup/TypedPath.h"
#include "core/Terms.h"
#include "platform/DirectoryListing.h"
#include "platform/Paths.h"
#include "platform/ReplaceBatch.h"
#include "platform/Temporaries.h"
#include "platform/Files.h"
#include "platform/Platform.h"
#include "platform/RuntimeError.h"
#include "screen/Kit.h"
#include "settings/SettingsFile.h"

namespace fakturace {

namespace {

FreeSpaceProbe freeSpaceProbe;

// The directory the data paths are relative to.
std::string baseDirectory() { return startDirectory().empty() ? currentDirectory() : startDirectory(); }

// Makes the start directory current again on every way out. restore() is the
// ordinary way and stops the program when the directory is gone; the
// destructor covers an exception passing through and can only try.
class StartDirectoryGuard {
public:
    explicit StartDirectoryGuard(const char* where) : start_(baseDirectory()), where_(where) {}
    ~StartDirectoryGuard() { changeDirectory(start_); }
    StartDirectoryGuard(const StartDirectoryGuard&) = delete;
    StartDirectoryGuard& operator=(const StartDirectoryGuard&) = delete;

    void restore() {
        int error = 0;
        if (!changeDirectory(start_, &error))
            runtimeErrorStop(error, where_);
    }
    const std::string& start() const { return start_; }

private:
    std::string start_;
    const char* where_;
};

// A "Chyba!" window three rows high with one line of red text one column in
// from its left frame, then the error tone.
void errorWindow(int left, int right, const char* text) {
    drawTitledWindow({.left = left, .top = 10, .right = right, .bottom = 12}, "Chyba!");
    console().setTextColor(color::Red);
    writeAt(left + 1, 11, text);
    errorTone();
}

std::string subdirectory(const std::string& base, const std::string& name) {
    return resolvePath(joinPath(base, name));
}

// A directory of this system, absolute. Its names find the directories on
// the disk also when those are named with diacritics that the keyboard did
// not give (Zalohy finds Zálohy).
std::string hostDirectory(std::string path, const std::string& start) {
    if (path.empty() || path.front() != '/')
        path = joinPath(start, path);
    return resolveTypedPath(path);
}

// The typed path as a directory of this system.
std::string targetDirectory(const std::string& typed, const std::string& start) {
    return hostDirectory(typedPathToHost(typed), start);
}

std::optional<std::uint64_t> freeSpaceOf(const std::string& path) {
    return freeSpaceProbe ? freeSpaceProbe(path) : freeSpace(path);
}

// F10 and F9: the progress window and the error windows.
class ScreenView : public BackupView {
public:
    void progressStarted(const char* title) override {
        drawTitledWindow({.left = 25, .top = 10, .right = 55, .bottom = 12}, title);
    }
    void progressed(long long percent) override {
        setColors(color::Black, color::LightGrey);
        writeAt(38, 11, std::to_string(percent) + "%");
        presentIfDue();
    }
    void failed(int left, int right, const char* text) override { errorWindow(left, right, text); }
    void fileFailed() override { showFileError(); }
};

// One run of copying with its progress figure.
class CopyRun {
public:
    CopyRun(std::uint64_t total, const char* title, BackupView& view) : total_(total), view_(view) {
        view_.progressStarted(title);
        showFigure();
    }

    // The target directory is listed once: that listing finds the name each
    // copy replaces (in whatever letter case it stands there). Temporaries
    // that an earlier run cut short by a kill or a power cut left there are
    // removed first, so they never pile up on the medium.
    void copyDirectory(const std::string& from, const std::string& to, const std::string& pattern) {
        if (!isDirectory(to)) {
            if (!listFiles(from, pattern).empty())
                fileSkipped_ = true;
            return;
        }
        removeLeftovers(to);
        const DirectoryListing target = DirectoryListing::read(to);
        for (const DirEntry& entry : listFiles(from, pattern))
            copyFile(joinPath(from, entry.name), to, target, entry.name);
    }

    // kvducty.ini of one directory copied into another, replacing the one
    // there in whatever letter case. It is not counted in the figure, which
    // measures the catalogue and the invoices as the estimate does.
    void copySettings(const std::string& fromDir, const std::string& toDir) {
        const std::string source = resolvePath(joinPath(fromDir, kSettingsFileName));
        if (!isRegularFile(source))
            return;
        const std::string target = resolvePath(joinPath(toDir, kSettingsFileName));
        if (isDirectory(target) || !fakturace::copyFile(source, target, {}, &batch_).ok())
            fileSkipped_ = true;
    }

    // Puts every copy written so far in place, all made durable together.
    void finish() {
        if (!batch_.commit().empty())
            fileSkipped_ = true;
    }

    // Files of a directory that could not be made on the target.
    void skipDirectory() { directoryFailed_ = true; }

    // A run that could not copy everything says so at its end: a failed
    // backup directory as the device error, single files as the file error.
    // True when nothing was left out.
    bool reportShortfall() {
        if (directoryFailed_)
            view_.failed(26, 54, "Na zarizeni nelze zalohovat");
        else if (fileSkipped_)
            view_.fileFailed();
        return !directoryFailed_ && !fileSkipped_;
    }

private:
    // The figure is the bytes copied so far against the estimate, rounded
    // half to even and never clamped: the estimate counts only the .TXT
    // catalogue files, so it may end above 100 or, after a skipped file,
    // below. The field is not cleared, as the figure only grows.
    void showFigure() {
        double percent = roundHalfEven(static_cast<double>(counter_) * 100.0 / static_cast<double>(total_));
        view_.progressed(static_cast<long long>(percent));
    }

    // Reads the source in large blocks, advancing the figure after each one,
    // and writes the copy as a temporary file beside its target; finish()
    // puts all of them in place, so a medium that fails mid-copy never
    // leaves half a file where a whole one was. A file that cannot be read
    // or written is skipped and the run goes on.
    void copyFile(const std::string& source, const std::string& toDir, const DirectoryListing& targetListing,
                  const std::string& name) {
        const DirectoryListing::Entry* existing = targetListing.find(name);
        if (existing && !existing->regular && isDirectory(joinPath(toDir, existing->name))) {
            fileSkipped_ = true;
            return;
        }
        const std::string target = joinPath(toDir, existing ? existing->name : name);
        WriteOutcome out = fakturace::copyFile(
            source, target,
            [this](std::uint64_t bytes) {
                counter_ += bytes;
                showFigure();
            },
            &batch_);
        // An empty source gives an empty copy.
        if (!out.ok())
            fileSkipped_ = true;
    }

    std::uint64_t total_;
    BackupView& view_;
    std::uint64_t counter_ = 0;
    bool fileSkipped_ = false;
    bool directoryFailed_ = false;
    ReplaceBatch batch_;
};

// An inner directory of the backup: entered when it exists, else created.
std::optional<std::string> ensureDirectory(const std::string& path) {
    if (changeDirectory(path) || makeDirectory(path))
        return path;
    return std::nullopt;
}

// Shows the path typed so far; a path longer than the field shows its end.
void showPathField(const std::string& text) {
    setWindow(26, 11, 54, 11);
    setColors(color::White, color::Black);
    console().clearWindow();
    const std::size_t width = static_cast<std::size_t>(console().windowWidth());
    console().writeClipped(text.size() > width ? std::string_view(text).substr(text.size() - width) : text);
}

}  // namespace

void setFreeSpaceProbeForTesting(FreeSpaceProbe probe) { freeSpaceProbe = std::move(probe); }

std::uint64_t estimateBackupSize(const std::string& base, const std::string& suffix) {
    std::uint64_t total = 0;
    for (const DirEntry& e : listFiles(subdirectory(base, kCatalogueDirectory), "*.TXT"))
        total += e.size;
    for (const DirEntry& e : listFiles(subdirectory(base, kInvoiceDirectory), "*." + suffix))
        total += e.size;
    return total;
}

std::string askBackupPath() {
    drawTitledWindow({.left = 25, .top = 10, .right = 55, .bottom = 12}, "Zadejte cestu:");
    std::string text = "A:\\";
    for (;;) {
        showPathField(text);
        // Function and arrow keys type nothing (readWholeKey gives them as 0).
        unsigned char k = readWholeKey();
        if (k == key::Enter)
            break;
        if (k == key::Backspace) {
            if (!text.empty())
                text.pop_back();
            continue;
        }
        // Control characters have no place in a path.
        if (k < 32 || k == 127)
            continue;
        text.push_back(static_cast<char>(k));
    }
    if (text.empty() || text.back() != '\\')
        text.push_back('\\');
    resetWindow();
    clearWorkArea();
    return text;
}

namespace {

bool backupInto(const std::string& target, const std::string& suffix, BackupView& view) {
    StartDirectoryGuard guard("backupPeriod");
    const std::string& start = guard.start();

    const std::uint64_t total = estimateBackupSize(start, suffix);
    if (total == 0) {
        view.failed(30, 50, "Neni co zalohovat!!");
        guard.restore();
        return false;
    }
    if (!changeDirectory(target)) {
        view.failed(29, 51, "Nelze otevrit adresar");
        guard.restore();
        return false;
    }
    // Room unknown counts as no room.
    auto room = freeSpaceOf(target);
    if (!room || *room < total) {
        view.failed(27, 53, "Na disku neni dost mista!");
        guard.restore();
        return false;
    }
    const std::string backupDir = subdirectory(target, "ZAL" + suffix);
    if (!makeDirectory(backupDir) && !changeDirectory(backupDir)) {
        view.failed(26, 54, "Na zarizeni nelze zalohovat");
        guard.restore();
        return false;
    }

    CopyRun run(total, "Probiha zalohovani", view);
    if (auto dir = ensureDirectory(subdirectory(backupDir, kCatalogueDirectory)))
        run.copyDirectory(subdirectory(start, kCatalogueDirectory), *dir, "*.*");
    else
        run.skipDirectory();
    if (auto dir = ensureDirectory(subdirectory(backupDir, kInvoiceDirectory)))
        run.copyDirectory(subdirectory(start, kInvoiceDirectory), *dir, "*." + suffix);
    else
        run.skipDirectory();
    // The settings go with the year, so that a restore onto a new machine
    // prices it as it was priced.
    run.copySettings(start, backupDir);
    run.finish();
    guard.restore();
    return run.reportShortfall();
}

struct RestoreOutcome {
    bool complete = false;
    bool settingsRestored = false;
};

RestoreOutcome restoreFrom(const std::string& source, const std::string& suffix, BackupView& view) {
    StartDirectoryGuard guard("restorePeriod");
    const std::string& start = guard.start();

    const std::string backupDir = subdirectory(source, "ZAL" + suffix);
    const std::string catalogue = subdirectory(backupDir, kCatalogueDirectory);
    const std::string invoices = subdirectory(backupDir, kInvoiceDirectory);
    // Both are tried, as a backup needs both.
    const bool catalogueThere = changeDirectory(catalogue);
    const bool invoicesThere = changeDirectory(invoices);
    bool usable = catalogueThere && invoicesThere;
    std::uint64_t total = 0;
    if (!usable) {
        view.failed(28, 52, "Na zarizeni neni zaloha");
    } else {
        total = estimateBackupSize(backupDir, suffix);
        if (total == 0) {
            view.failed(29, 51, "Nejsou data k obnove!");
            usable = false;
        }
    }
    guard.restore();
    if (!usable)
        return {};
    // Into a directory where the program never ran (a new machine), the data
    // directories are made as the program's start would make them.
    for (const char* name : {kCatalogueDirectory, kInvoiceDirectory})
        if (const std::string data = subdirectory(start, name); !isDirectory(data))
            makeDirectory(data);

    // The backup's settings only where there are none: settings the firm
    // has here are never replaced by older ones.
    const std::string settings = resolvePath(joinPath(start, kSettingsFileName));
    const bool settingsMissing = !entryExists(settings);
    CopyRun run(total, "Probiha obnovovani", view);
    run.copyDirectory(catalogue, subdirectory(start, kCatalogueDirectory), "*.*");
    run.copyDirectory(invoices, subdirectory(start, kInvoiceDirectory), "*." + suffix);
    if (settingsMissing)
        run.copySettings(backupDir, start);
    run.finish();
    RestoreOutcome outcome;
    outcome.settingsRestored = settingsMissing && isRegularFile(resolvePath(joinPath(start, kSettingsFileName)));
    outcome.complete = run.reportShortfall();
    return outcome;
}

}  // namespace

void backupPeriod(const std::string& path, const std::string& suffix) {
    resetWindow();
    ScreenView view;
    backupInto(targetDirectory(path, baseDirectory()), suffix, view);
}

void restorePeriod(const std::string& path, const std::string& suffix) {
    resetWindow();
    ScreenView view;
    // Settings brought back are the settings in force from now on (there
    // were none: the program ran with every value 0).
    if (restoreFrom(targetDirectory(path, baseDirectory()), suffix, view).settingsRestored)
        loadSettings();
}

bool backupToDirectory(const std::string& directory, const std::string& suffix, BackupView& view) {
    return backupInto(hostDirectory(directory, baseDirectory()), suffix, view);
}

bool restoreFromDirectory(const std::string& directory, const std::string& suffix, BackupView& view) {
    return restoreFrom(hostDirectory(directory, baseDirectory()), suffix, view).complete;
}

void backupFromBrowser(const std::string& suffix) {
    std::string path = askBackupPath();
    backupPeriod(path, suffix);
}

void restoreFromBrowser(const std::string& suffix) {
    std::string path = askBackupPath();
    restorePeriod(path, suffix);
}

}  // namespace fakturace
