#pragma once
// The program's own temporary and claim files: the ones this run has made
// and not yet put in place, removed when a signal ends the run, and the ones
// killed runs left behind, removed at the next start.

#include <string>
#include <vector>

namespace fakturace {

// Names of the program's own temporary and claim files: they begin with this.
inline constexpr const char* kTemporaryPrefix = ".fakturace-";

// Removes every temporary and claim file this run has made and not yet put
// in place or removed: what a backup cut short would otherwise leave on its
// medium. Async-signal-safe (it only walks a list and calls unlink), for the
// handlers of the signals that end the program.
void removeLiveTemporaries() noexcept;

// For runs without the terminal (the commands): SIGTERM, SIGHUP and SIGINT,
// unless ignored, remove the live temporaries and then end the program as
// they would have.
void removeLiveTemporariesOnSignals();

// Removes what killed runs may have left in a directory: the program's own
// temporary and claim files, and regular files with one of the scratch names
// (matched without regard to letter case). Returns how many were removed.
int removeLeftovers(const std::string& dir, const std::vector<std::string>& scratchNames = {});

}  // namespace fakturace
