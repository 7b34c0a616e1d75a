#pragma once
#include <string>

// Makes sure a data directory exists in the current directory: enters it, or
// creates it. A directory in another letter case is used, not doubled. A
// directory that can be neither entered nor created is the run-time error stop.
void ensureDataDirectory(const std::string& name);

// "Ukoncit?" - true for A, false for N.
bool confirmQuit();

// The whole run from start-up to the confirmed end; returns the exit code.
// Throws RuntimeErrorStop for the run-time error stop.
int runApplication();
