#pragma once
// Backup of one year's data (the whole catalogue and the year's invoices) to
// a directory "ZAL" + suffix under a path the operator types, and its restore.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace fakturace {

// Asks for the target path in a small window, starting with "A:\". The
// result always ends with a backslash; an empty entry becomes "\".
std::string askBackupPath();

// Copies NABIDKA (every file) and the invoices of the period (FAKTURY\*.suffix)
// of the start directory to path + "ZAL" + suffix. Every outcome is shown on
// the screen; the start directory is current again afterwards.
void backupPeriod(const std::string& path, const std::string& suffix);

// Copies a backup made by backupPeriod back into the data directories,
// replacing files of the same names and leaving all others alone.
void restorePeriod(const std::string& path, const std::string& suffix);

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
