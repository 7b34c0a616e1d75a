#pragma once
#include <optional>
#include <string>

namespace fakturace {

// Makes sure a data directory exists in the current directory: enters it, or
// creates it. A directory in another letter case is used, not doubled. A
// directory that can be neither entered nor created is the run-time error stop.
void ensureDataDirectory(const std::string& name);

// Removes what killed runs left behind: the program's temporary and claim
// files in the start directory, NABIDKA and FAKTURY, and the scratch files
// of the line editor in the start directory.
void removeStartLeftovers();

// "Ukoncit?" - true for A, false for N.
bool confirmQuit();

// The whole run from start-up to the confirmed end; returns the exit code.
// Throws RuntimeErrorStop for the run-time error stop.
int runApplication();

// A line for standard error after a normal end, when the run has something to
// tell that the screen could not (the settings file was unreadable).
std::optional<std::string> exitNotice();

}  // namespace fakturace
