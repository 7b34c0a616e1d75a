#pragma once
// Paths the operator types in the DOS style ("A:\", "C:\ZALOHY\") mapped onto
// this system's file system.

#include <string>
#include <string_view>

namespace fakturace {

// Backslashes become "/"; a leading drive letter "X:" becomes /mnt/x (lower
// case), the convention of Windows-on-Linux environments, so "A:\" is
// /mnt/a/ and "C:ZAL" is /mnt/c/ZAL; a path without a drive letter is kept
// as it is (absolute, or relative to the caller's base directory); an empty
// path is the root of the file system.
std::string typedPathToHost(std::string_view typed);

}  // namespace fakturace
