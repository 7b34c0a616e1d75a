#pragma once
// Paths of the data: names matched without regard to letter case (and, for a
// path the operator typed, to diacritics), DOS wildcards, the start
// directory and the data directories' files, links followed.

#include <string>
#include <string_view>

namespace fakturace {

// Joins a directory and a name with the platform separator.
std::string joinPath(std::string_view dir, std::string_view name);

// Maps a relative or absolute path onto the disk, matching each component
// without regard to letter case. Components that exist in another case take
// the name found on disk; the rest are kept as given, so the result is also
// the path to create.
std::string resolvePath(std::string_view path);

// The same for a path the operator typed: each name also matches an entry
// that differs only in its diacritics, as typed letters reach the program
// without them (the typed "Zalohy" finds "Zálohy"). The closest name wins:
// the exact one, then one in another letter case, then one with other
// diacritics, then one with other diacritics and letter case.
std::string resolveTypedPath(std::string_view path);

// A name typed by the operator that may be used as a file name inside a data
// directory: not empty, no path separator, not "." or "..".
bool isPlainFileName(std::string_view name);

// The path a chain of symbolic links ends at (the path itself when it is
// no link); a relative link is taken from the directory of the link. Used
// to replace the file a link points to while the link itself stays.
std::string followLinks(const std::string& path);

// Two names equal without regard to ASCII letter case.
bool sameNameIgnoringCase(std::string_view a, std::string_view b);

// DOS wildcard match ("*.*", "*.TXT", "*.002", "?" for one character),
// without regard to letter case. The name and the extension after the last
// dot are matched separately, so "*.*" matches names without a dot too.
bool matchesPattern(std::string_view name, std::string_view pattern);

bool changeDirectory(const std::string& path, int* error = nullptr);
std::string currentDirectory();

// The directory the program was started in, recorded once at start; all data
// paths are relative to it.
void setStartDirectory(std::string path);
const std::string& startDirectory();

// Path of a file inside one of the data directories (NABIDKA, FAKTURY),
// relative to the current directory and resolved without regard to letter
// case, so data written by older copies in upper case are found.
std::string dataPath(std::string_view directory, std::string_view name);

}  // namespace fakturace
