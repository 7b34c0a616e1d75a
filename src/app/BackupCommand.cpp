#include "app/BackupCommand.h"

#include <cerrno>

#include "app/JournalCommand.h"
#include "backup/Backup.h"
#include "invoices/Period.h"
#include "platform/DirectoryLock.h"
#include "platform/Paths.h"
#include "platform/RuntimeError.h"

namespace fakturace {

namespace {

// The messages of the windows, one line each.
class MessageLines : public BackupView {
public:
    explicit MessageLines(std::ostream& err) : err_(err) {}
    void progressStarted(const char* /*title*/) override {}
    void progressed(long long /*percent*/) override {}
    void failed(int /*left*/, int /*right*/, const char* text) override { err_ << "fakturace: " << text << "\n"; }
    // The text of the file-error window, and what it means here.
    void fileFailed() override { err_ << "fakturace: Se souborem nelze pracovat!!! (not every file was copied)\n"; }

private:
    std::ostream& err_;
};

// The start directory's lock for as long as the command runs.
class DirectoryLock {
public:
    DirectoryLock() = default;
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;
    ~DirectoryLock() {
        if (held_)
            unlockDirectory();
    }
    // False only when another process holds it; a directory that cannot be
    // locked at all is worked on without, as the program does.
    bool take() {
        int error = 0;
        held_ = lockDirectory(".", &error);
        return held_ || error != EWOULDBLOCK;
    }

private:
    bool held_ = false;
};

const char* optionName(BackupCommandKind kind) {
    return kind == BackupCommandKind::Backup ? "--backup" : "--restore";
}

int usageError(BackupCommandKind kind, std::ostream& err, const std::string& message) {
    err << "fakturace: " << message << " (usage: fakturace " << optionName(kind) << " YEAR DIR)\n";
    return kBackupUsageError;
}

}  // namespace

int runBackupCommand(BackupCommandKind kind, const std::vector<std::string>& operands, std::ostream& err) {
    const std::string option = optionName(kind);
    if (operands.size() != 2)
        return usageError(kind, err, option + " takes a year and a directory");
    const std::optional<int> year = parseJournalYear(operands[0]);
    if (!year)
        return usageError(kind, err,
                          "the year must be a number from " + std::to_string(kFirstPeriod) + " to " +
                              std::to_string(kLastPeriod));
    if (operands[1].empty())
        return usageError(kind, err, "the directory is empty");

    setStartDirectory(currentDirectory());
    DirectoryLock lock;
    if (!lock.take()) {
        err << "fakturace: this directory is in use by another copy of fakturace\n";
        return kBackupFailed;
    }
    MessageLines view(err);
    const std::string suffix = periodSuffix(*year);
    try {
        const bool done = kind == BackupCommandKind::Backup ? backupToDirectory(operands[1], suffix, view)
                                                            : restoreFromDirectory(operands[1], suffix, view);
        return done ? kBackupDone : kBackupFailed;
    } catch (const RuntimeErrorStop& stop) {
        err << "fakturace: " << stop.report() << "\n";
        return kBackupFailed;
    }
}

}  // namespace fakturace
