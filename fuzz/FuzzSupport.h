#pragma once
// Shared by the fuzz targets: a private start directory on a fast file
// system, plain file helpers that stay outside the code under test, and a
// check that stops the run with a message when a property fails.

#include <string>
#include <string_view>
#include <vector>

namespace fakturace {

// Makes a fresh start directory with NABIDKA and FAKTURY, changes into it
// and records it as the program's start directory. Called once per process.
void enterScratchStartDirectory();

// Writes bytes to a file, replacing it; a failure stops the run.
void writeBytes(const std::string& path, std::string_view bytes);
// The whole file; a failure stops the run.
std::string readBytes(const std::string& path);
// Removes every entry of a directory (not the directory itself).
void emptyDirectory(const std::string& dir);

// Splits the input at every byte `separator`.
std::vector<std::string_view> splitSections(std::string_view data, char separator);

[[noreturn]] void propertyFailed(const char* expression, const char* file, int line);

#define FUZZ_CHECK(expr) ((expr) ? (void)0 : propertyFailed(#expr, __FILE__, __LINE__))

}  // namespace fakturace
