#pragma once
// Backup of one year's data (the whole catalogue, the year's invoices and the
// settings) to a directory "ZAL" + suffix under a path the operator types,
// and its restore.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace fakturace {

// Asks for the target path in a small window, starting with "A:\". The
// result always ends with a backslash; an empty entry becomes "\".
std::string askBackupPath();

// Copies NABIDKA (every file), the invoices of the period (FAKTURY\*.suffix)
// and kvducty.ini of the start directory to path + "ZAL" + suffix. Every
// outcome is shown on the screen; the start directory is current again
// afterwards.
void backupPeriod(const std::string& path, const std::string& suffix);

// Copies a backup made by backupPeriod back into the data directories,
// replacing files of the same names and leaving all others alone. Its
// kvducty.ini comes back only where the start directory has none, and the
// settings in force are then read from it.
void restorePeriod(const std::string& path, const std::string& suffix);

// Where a backup or a restore shows its progress and its outcome: windows on
// the screen (F10 and F9), or lines on standard error (the commands).
class BackupView {
public:
    BackupView() = default;
    BackupView(const BackupView&) = delete;
    BackupView& operator=(const BackupView&) = delete;
    virtual ~BackupView() = default;
    // The copy begins under its title ("Probiha zalohovani"), then the
    // figure of the bytes copied against the estimate, in percent.
    virtual void progressStarted(const char* title) = 0;
    virtual void progressed(long long percent) = 0;
    // One of the operation's "Chyba!" messages, with the columns of its
    // window (left, right), or the file error.
    virtual void failed(int left, int right, const char* text) = 0;
    virtual void fileFailed() = 0;
};

// The same backup and restore for a directory of this system (absolute, or
// relative to the start directory; its names matched as a typed path's),
// reporting to `view`. True when everything was copied.
bool backupToDirectory(const std::string& directory, const std::string& suffix, BackupView& view);
bool restoreFromDirectory(const std::string& directory, const std::string& suffix, BackupView& view);

// The browser's F10 and F9: ask the path, then back up or restore.
void backupFromBrowser(const std::string& suffix);
void restoreFromBrowser(const std::string& suffix);

// Bytes in base's NABIDKA\*.TXT and FAKTURY\*.suffix: the room a backup needs
// and the 100% mark of the progress figure.
std::uint64_t estimateBackupSize(const std::string& base, const std::string& suffix);

// Test hook: replaces the free-space query of the backup's target; an empty
// function brings back the real one.
using FreeSpaceProbe = std::function<std::optional<std::uint64_t>(const std::string& path)>;
void setFreeSpaceProbeForTesting(FreeSpaceProbe probe);

}  // namespace fakturace
