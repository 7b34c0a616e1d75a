#pragma once
// The safe file operations: reading, replacing a file's content whole,
// appending all or nothing, making a new file whole, and the fault hook.
// Every system call that reads or changes a file goes through the file layer
// (this file and its neighbours Paths, DirectoryListing, ReplaceBatch,
// FileClaim, Temporaries, DirectoryLock), past the one fault hook that tests
// use to fail a call or to stop the program in the middle of its writes.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/TextLines.h"

namespace fakturace {

bool isRegularFile(const std::string& path);
bool isDirectory(const std::string& path);
// True when the path names a regular file that can be opened for reading.
bool canOpenForReading(const std::string& path);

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

// A new directory's entry is flushed in its parent, as a published file's is.
bool makeDirectory(const std::string& path, int* error = nullptr);
// Free bytes on the file system holding the path, or nothing when unknown.
std::optional<std::uint64_t> freeSpace(const std::string& path);

}  // namespace fakturace
