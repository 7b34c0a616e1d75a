#pragma once
// fakturace --backup YEAR DIR and fakturace --restore YEAR DIR: the backup
// and restore of F10 and F9 for scripts and nightly jobs, without the
// terminal. The same copies, rules and messages, each message one line on
// standard error instead of a window. Both take the start directory's lock,
// so they never run beside the program or each other in one directory.

#include <ostream>
#include <string>
#include <vector>

namespace fakturace {

enum class BackupCommandKind { Backup, Restore };

// Exit statuses: 0 done, 1 failed (a message said why), 2 a usage error.
inline constexpr int kBackupDone = 0;
inline constexpr int kBackupFailed = 1;
inline constexpr int kBackupUsageError = 2;

// Runs the command with the operands that follow its option (YEAR, DIR) in
// the current directory, which is the start directory. Returns the status.
int runBackupCommand(BackupCommandKind kind, const std::vector<std::string>& operands, std::ostream& err);

}  // namespace fakturace
