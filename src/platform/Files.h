#pragma once
// File-system quirks in one place: names matched without regard to letter
// case, DOS-style listings in one deterministic order, CR LF text, and safe
// replacement of a file's content.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Joins a directory and a name with the platform separator.
std::string joinPath(std::string_view dir, std::string_view name);

// Maps a relative or absolute path onto the disk, matching each component
// without regard to letter case. Components that exist in another case take
// the name found on disk; the rest are kept as given, so the result is also
// the path to create.
std::string resolvePath(std::string_view path);

bool isRegularFile(const std::string& path);
bool isDirectory(const std::string& path);
// True when the path names a regular file that can be opened for reading.
bool canOpenForReading(const std::string& path);

// A name typed by the operator that may be used as a file name inside a data
// directory: not empty, no path separator, not "." or "..".
bool isPlainFileName(std::string_view name);

// Whole content of a regular file, or nothing when it cannot be read. When
// the file opened but reading it failed, *readError receives the errno (it
// is left 0 otherwise), so a caller can tell that from a missing file.
std::optional<std::string> readFile(const std::string& path, int* readError = nullptr);

// Writes all of data to a file descriptor, going on after short writes and
// interrupts. False with error set to the errno on failure.
bool writeAll(int fd, std::string_view data, int& error);

// Splits text into lines at CR LF or a lone LF. A final line without an end
// is a line too; an empty text has no lines.
std::vector<std::string> splitLines(std::string_view text);

// Lines of a file read in order; past the end every line reads empty, so a
// short file reads as empty trailing lines.
class TextLines {
public:
    TextLines() = default;
    explicit TextLines(std::vector<std::string> lines) : lines_(std::move(lines)) {}
    static std::optional<TextLines> open(const std::string& path);
    std::string next();
    bool atEnd() const { return pos_ >= lines_.size(); }
    std::size_t position() const { return pos_; }
    const std::vector<std::string>& all() const { return lines_; }

private:
    std::vector<std::string> lines_;
    std::size_t pos_ = 0;
};

enum class WriteResult { Ok, CannotCreate, WriteFailed };

struct WriteOutcome {
    WriteResult result = WriteResult::Ok;
    int error = 0;  // errno of the failure
    bool ok() const { return result == WriteResult::Ok; }
};

// Replaces the file's content safely: writes a temporary file in the same
// directory, flushes it to disk and renames it over the old one, so a crash
// or a full disk never leaves half a file. CannotCreate when the temporary
// file cannot be made (bad name, missing directory); WriteFailed when
// writing or renaming fails. The old file is untouched unless Ok.
WriteOutcome replaceFile(const std::string& path, std::string_view content);

struct AppendOptions {
    bool createMissing = true;   // false: a missing file is CannotCreate
    bool startOnNewLine = false; // a last line without its end gets CR LF first
};

// Appends to a file, creating it when missing unless told otherwise. With
// startOnNewLine the content never glues onto a last line that lacks its end.
WriteOutcome appendToFile(const std::string& path, std::string_view content, AppendOptions options = {});

bool removeFile(const std::string& path);

// Creates a file that does not exist yet with the whole content, or nothing:
// the data are written safely under a temporary name in the same directory,
// then given the final name only if no file holds it (EEXIST otherwise, and
// the existing file is untouched).
WriteOutcome createNewFile(const std::string& path, std::string_view content);

struct DirEntry {
    std::string name;
    std::uint64_t size = 0;
};

// DOS wildcard match ("*.*", "*.TXT", "*.002", "?" for one character),
// without regard to letter case. The name and the extension after the last
// dot are matched separately, so "*.*" matches names without a dot too.
bool matchesPattern(std::string_view name, std::string_view pattern);

// Ordinary files of a directory matching a DOS pattern: no directories, no
// names beginning with a dot, sorted byte-wise. A missing directory lists
// nothing.
std::vector<DirEntry> listFiles(const std::string& dir, std::string_view pattern);

bool makeDirectory(const std::string& path, int* error = nullptr);
bool changeDirectory(const std::string& path, int* error = nullptr);
std::string currentDirectory();

// Free bytes on the file system holding the path, or nothing when unknown.
std::optional<std::uint64_t> freeSpace(const std::string& path);

// Test hook: when set, replaceFile writes its temporary data through this
// path (for example /dev/full) to simulate a failing medium.
void setWriteFaultPathForTesting(std::string path);

// The directory the program was started in, recorded once at start; all data
// paths are relative to it.
void setStartDirectory(std::string path);
const std::string& startDirectory();

// Path of a file inside one of the data directories (NABIDKA, FAKTURY),
// relative to the current directory and resolved without regard to letter
// case, so data written by older copies in upper case are found.
std::string dataPath(std::string_view directory, std::string_view name);
