#pragma once
// The program's own data in the start directory, as a command that writes
// a file the user names must not overwrite it.

#include <string>

namespace fakturace {

// The name of the program's own data that `path` is or lies in: the
// settings file kvducty.ini, the price list cenik.txt, the printer file
// LPT1 (when LPT1 is not a directory or a device), or the data directories
// NABIDKA and FAKTURY (the directory itself or anything inside it). Empty
// when the path is none of them. A relative path is taken from the start
// directory; links are followed and names matched without regard to letter
// case, as the program itself finds its data, whether the file exists yet
// or not.
std::string programDataName(const std::string& path);

}  // namespace fakturace
