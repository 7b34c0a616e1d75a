#pragma once
// One running copy per start directory: an exclusive lock on the directory,
// held for as long as the program runs.

#include <string>

namespace fakturace {

// Takes an exclusive lock on a directory for as long as the program runs, so
// a second copy started there can tell. False with *error set (EWOULDBLOCK
// when another process holds the lock).
bool lockDirectory(const std::string& dir, int* error = nullptr);
// Gives the lock up again (for tests).
void unlockDirectory();

}  // namespace fakturace
