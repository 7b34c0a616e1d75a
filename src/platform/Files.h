#pragma once
// File-system quirks in one place: names matched without regard to letter
// case, DOS-style listings in one deterministic order, CR LF text, and safe
// replacement of a file's content. Every system call that reads or changes a
// file goes through this layer, past one fault hook that tests use to fail a
// call or to stop the program in the middle of its writes.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/NameIndex.h"
#include "core/TextLines.h"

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

bool isRegularFile(const std::string& path);
bool isDirectory(const std::string& path);
// True when the path names a regular file that can be opened for reading.
bool canOpenForReading(const std::string& path);

// A name typed by the operator that may be used as a file name inside a data
// directory: not empty, no path separator, not "." or "..".
bool isPlainFileName(std::string_view name);

// The system calls of the file layer, as the fault hook sees them.
enum class FileOp {
    OpenForReading,
    Read,
    Create,          // a new file or temporary file is made
    OpenForWriting,  // an existing file is opened (or tested) for writing
    Write,
    Flush,
    ChangeMode,
    Rename,
    Link,
    Truncate,
    Remove,
    MakeDirectory,
    SyncDirectory,  // a directory's entries flushed after a file was published in it
};

// True for the calls that change something on disk.
bool changesDisk(FileOp op);

// Called before each of those system calls with the path it works on. It
// returns 0 to let the call run, or an errno with which the call then fails
// without running. An empty hook (the default) lets every call run.
using FileFaultHook = std::function<int(FileOp op, const std::string& path)>;
void setFileFaultHook(FileFaultHook hook);

// True when something (a file, a directory, a link, even a broken one) has
// that name.
bool entryExists(const std::string& path);

// Whole content of a regular file, or nothing when it cannot be read. When
// the file opened but reading it failed, *readError receives the errno (it
// is left 0 otherwise), so a caller can tell that from a missing file.
std::optional<std::string> readFile(const std::string& path, int* readError = nullptr);

// Writes all of data to a file descriptor, going on after short writes and
// interrupts. False with error set to the errno on failure.
bool writeAll(int fd, std::string_view data, int& error);
// Reads a file descriptor (standard input, a pipe) to its end, going on after
// interrupts. Nothing, with error set to the errno, when a read fails.
std::optional<std::string> readAll(int fd, int& error);

// The lines of a file (ending at its first 0x1A), or nothing when it cannot be read.
std::optional<TextLines> readTextLines(const std::string& path);

enum class WriteResult { Ok, CannotCreate, WriteFailed };

struct WriteOutcome {
    WriteResult result = WriteResult::Ok;
    int error = 0;  // errno of the failure
    bool ok() const { return result == WriteResult::Ok; }
};

// True when an existing file must not be changed: it cannot be opened for
// writing, or it carries no write permission at all (a read-only file, also
// for a user whom permissions do not stop).
bool isWriteProtected(const std::string& path);

// Replaces the file's content safely: writes a temporary file in the same
// directory, flushes it to disk and renames it over the old one, so a crash
// or a full disk never leaves half a file; the directory is flushed after the
// rename, so after a power cut the new file is there, not the old one
// (every rename or link that publishes a file is followed by that flush; it
// is best effort, as the file is already in place). The new file keeps the old one's
// permissions; a file made anew gets 0666 less the umask. CannotCreate when
// the temporary file cannot be made (bad name, missing directory) or the old
// file is write-protected; WriteFailed when writing or renaming fails. The
// old file is untouched unless Ok.
//
// NotFlushed leaves out the flush: readers still never see half a file, but
// a crash soon after may lose the new content. For files that can be made
// again at any time from the data (the exports), where thousands of flushes
// would cost more than the work itself.
enum class Durability { Flushed, NotFlushed };
WriteOutcome replaceFile(const std::string& path, std::string_view content,
                         Durability durability = Durability::Flushed);

// A temporary file of the program, known to removeLiveTemporaries from its
// making until it is put in place or removed.
struct LiveTemporary;

// Many files replaced as one piece of work, each still all or nothing, made
// durable together instead of with one flush per file: add() writes each new
// content into a temporary file beside its target, commit() flushes the file
// system once and then renames each temporary over its target. Temporaries
// not committed are removed when the batch ends.
class ReplaceBatch {
public:
    ReplaceBatch() = default;
    ReplaceBatch(const ReplaceBatch&) = delete;
    ReplaceBatch& operator=(const ReplaceBatch&) = delete;
    ~ReplaceBatch();

    // Writes `content` for `path` into a temporary file in path's directory.
    // On failure nothing is left behind and the target stays as it was.
    WriteOutcome add(const std::string& path, std::string_view content);
    // Makes every added file durable, then puts each in place. The targets
    // that could not be replaced (all of them when the flush fails) are
    // returned; they stay as they were.
    std::vector<std::string> commit();

private:
    struct Pending {
        std::string temporary, target;
        LiveTemporary* live = nullptr;
    };
    std::vector<Pending> pending_;
};

// The path a chain of symbolic links ends at (the path itself when it is
// no link); a relative link is taken from the directory of the link. Used
// to replace the file a link points to while the link itself stays.
std::string followLinks(const std::string& path);

// Writes a whole file the user named on the command line. A regular file,
// or a name not yet taken, is replaced safely as by replaceFile, so a
// failure leaves no half-written file. An existing character device or FIFO
// (/dev/stdout, a pipe, /dev/full) cannot be renamed over: it is written to
// directly, and a failing write is reported.
WriteOutcome writeOutputFile(const std::string& path, std::string_view content);

struct AppendOptions {
    bool createMissing = true;    // false: a missing file is CannotCreate
    bool startOnNewLine = false;  // a last line without its end gets CR LF first
    bool text = false;            // the file ends at its first 0x1A: the content goes there
};

// Appends to a file, creating it when missing unless told otherwise. With
// startOnNewLine the content never glues onto a last line that lacks its end.
// All or nothing: when any part of the write fails, the file is cut back to
// its old content before the failure is reported. The appended data are
// flushed to the disk (fdatasync) before Ok, and a file made by the append
// has its directory flushed too. A write-protected file is CannotCreate.
WriteOutcome appendToFile(const std::string& path, std::string_view content, AppendOptions options = {});

bool removeFile(const std::string& path);

// Creates a file that does not exist yet with the whole content, or nothing:
// the data are written safely under a temporary name in the same directory,
// then given the final name only if no file holds it (EEXIST otherwise, and
// the existing file is untouched).
WriteOutcome createNewFile(const std::string& path, std::string_view content);

// True when a file of that path could be made or replaced now: the name is
// usable, no directory and no write-protected file holds it, and the
// directory takes a new file (shown with a scratch file made and removed).
bool canCreateFile(const std::string& path);

class ReplaceBatch;

// Copies a regular file, reading it in blocks and calling onBlock with the
// size of each block read; the copy is put in place whole (replaceFile), or
// with a batch added to it, to be put in place at its commit; with a batch,
// a target that already holds exactly the source's bytes (and may be
// written) is left as it is. Ok, or the reason why nothing was (or will
// be) replaced.
WriteOutcome copyFile(const std::string& source, const std::string& target,
                      const std::function<void(std::uint64_t bytes)>& onBlock = {}, ReplaceBatch* batch = nullptr);

// A claim on the name of a file that is to be made later, whole. The claim is
// a locked scratch file beside it, so while it lives no other claim on the
// same name succeeds; the name itself does not exist until commit(). A claim
// left by a killed run is free again (its lock died with the run) and is
// removed at the next start.
class FileClaim {
public:
    // Claims the name. Nothing, with *error set, when something already has
    // the name (EEXIST), another live claim holds it (EWOULDBLOCK), or the
    // directory takes no new file.
    static std::optional<FileClaim> take(const std::string& path, int* error = nullptr);

    FileClaim(FileClaim&& other) noexcept;
    FileClaim& operator=(FileClaim&& other) noexcept;
    FileClaim(const FileClaim&) = delete;
    FileClaim& operator=(const FileClaim&) = delete;
    // Gives the claim up; a file committed stays.
    ~FileClaim();

    const std::string& path() const { return path_; }
    // Puts the whole content under the claimed name in one step that never
    // replaces anything that has appeared there meanwhile (CannotCreate with
    // EEXIST). The file gets 0666 less the umask. The claim ends either way.
    WriteOutcome commit(std::string_view content);

private:
    FileClaim(int fd, std::string path, std::string claimPath);
    void release();

    int fd_ = -1;
    std::string path_;
    std::string claimPath_;
    LiveTemporary* live_ = nullptr;
};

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

// Takes an exclusive lock on a directory for as long as the program runs, so
// a second copy started there can tell. False with *error set (EWOULDBLOCK
// when another process holds the lock).
bool lockDirectory(const std::string& dir, int* error = nullptr);
// Gives the lock up again (for tests).
void unlockDirectory();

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

// One reading of a directory that answers every name lookup in it without
// regard to letter case, with no system call per name: work that opens
// thousands of files of one directory lists it once instead of resolving
// each name on the disk. It holds every entry but "." and "..", and knows
// which are regular files (symbolic links followed).
class DirectoryListing {
public:
    DirectoryListing() = default;
    // Reads the directory; a missing or unreadable one lists nothing.
    static DirectoryListing read(const std::string& dir);
    // The directory stays open while the listing lives, so its files are
    // opened relative to it without walking the path again.
    ~DirectoryListing();
    DirectoryListing(DirectoryListing&& other) noexcept;
    DirectoryListing& operator=(DirectoryListing&& other) noexcept;
    DirectoryListing(const DirectoryListing&) = delete;
    DirectoryListing& operator=(const DirectoryListing&) = delete;

    const std::string& directory() const { return dir_; }
    std::size_t size() const { return entries_.size(); }

    struct Entry {
        std::string name;
        bool regular = false;
    };
    // In the order the directory gives them.
    const std::vector<Entry>& entries() const { return entries_; }

    // The entry whose name equals `name` without regard to letter case: an
    // exact match wins, otherwise the first match in byte order (the rule of
    // resolvePath). Nothing when there is none.
    const Entry* find(std::string_view name) const;
    // The same entry when it is a regular file (links followed), the only
    // kind the data are read from; else nothing.
    const Entry* findFile(std::string_view name) const {
        const Entry* entry = find(name);
        return entry && entry->regular ? entry : nullptr;
    }

    // The whole content of a regular file of the listing, into `content`
    // (replaced; its room is kept for the next file): open, read to the end,
    // close, with no stat and no walk of the path. False when it cannot be
    // opened or read.
    bool readFile(const Entry& entry, std::string& content) const;

private:
    int fd_ = -1;
    std::string dir_;
    std::vector<Entry> entries_;
    // Exact names to entries, made with the listing.
    NameIndex exact_;
    // Lower-cased name to the first entry in byte order that has it; made
    // at the first lookup that needs it.
    mutable std::unordered_map<std::string, std::size_t> byFolded_;
    mutable bool foldedIndexMade_ = false;
};

// A new directory's entry is flushed in its parent, as a published file's is.
bool makeDirectory(const std::string& path, int* error = nullptr);
bool changeDirectory(const std::string& path, int* error = nullptr);
std::string currentDirectory();

// Free bytes on the file system holding the path, or nothing when unknown.
std::optional<std::uint64_t> freeSpace(const std::string& path);

// The directory the program was started in, recorded once at start; all data
// paths are relative to it.
void setStartDirectory(std::string path);
const std::string& startDirectory();

// Path of a file inside one of the data directories (NABIDKA, FAKTURY),
// relative to the current directory and resolved without regard to letter
// case, so data written by older copies in upper case are found.
std::string dataPath(std::string_view directory, std::string_view name);

}  // namespace fakturace
