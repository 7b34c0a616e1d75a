#pragma once
// Inside the file layer only: the system calls of the layer's files (Files,
// ReplaceBatch, FileClaim, Temporaries, DirectoryListing, Paths), each asked
// of the fault hook first, and the helpers they share. Nothing outside
// src/platform includes it.

#include <sys/stat.h>
#include <sys/types.h>

#include <atomic>
#include <string>
#include <string_view>

#include "platform/Files.h"

namespace fakturace {

// One temporary that exists now. A signal handler walks the list while the
// program may be changing it, so the handler's way through it (head and
// next) is atomic pointers, each change is one store, a node is whole before
// it is linked in and freed only once it is unlinked. Threads that write
// files side by side (the exports) change the list one at a time, under a
// lock the handler never takes; they hold the ending signals back meanwhile.
struct LiveTemporary {
    std::string path;  // absolute: the current directory may change meanwhile
    std::atomic<LiveTemporary*> next{nullptr};
    LiveTemporary* prev = nullptr;  // for the program only
};

namespace filecalls {

// Asks the fault hook about one system call: true lets it run; otherwise
// errno is set to the hook's answer and the call is not to be made.
bool gate(FileOp op, const std::string& path);
// True when a fault hook is installed (a path made only for it can be left
// unmade otherwise).
bool hookInstalled();

int openFile(FileOp op, const std::string& path, int flags, mode_t mode = 0);
ssize_t readSome(int fd, const std::string& path, char* buf, std::size_t size);
// Writes all of data at the file's current offset (offset < 0) or at the
// given offset, going on after short writes and interrupts.
bool writeAllTo(int fd, const std::string& path, std::string_view data, off_t offset, int& error);
// fsync; not every file system supports it (EINVAL): only real failures count.
bool flushFile(int fd, const std::string& path, int& error);
bool removeEntry(const std::string& path);
// Makes the entries of a directory durable: a name renamed or linked into it
// survives a power cut only once the directory itself is flushed. Best
// effort: the file is in place either way, and a failure here cannot undo
// that.
void syncDirectoryFd(int fd, const std::string& dir);
void syncDirectory(const std::string& dir);
// 0666 less the umask.
mode_t newFileMode();

std::string baseName(const std::string& path);
std::string directoryOf(const std::string& path);
char lowerAscii(char c);
// Something has the name (lstat: a broken link too).
bool exists(const std::string& path);
// isWriteProtected for a file already stat-ed.
bool writeProtected(const std::string& path, const struct stat& st);

// A temporary of the program made known to the signal handlers (see
// removeLiveTemporaries), and forgotten after it was renamed or removed.
LiveTemporary* rememberTemporary(const std::string& path);
void forgetTemporary(LiveTemporary* node);

// The first step of replacing a file: the content written as a temporary
// beside it (flushed to the disk when `flush` is set), whose name goes to
// `tmp`. The rules of replacement hold: the name must be usable, a directory
// or a write-protected file is not replaced, and the new file keeps the old
// one's permissions. On failure no temporary is left.
WriteOutcome writeTemporaryBeside(const std::string& path, std::string_view content, bool flush, std::string& tmp,
                                  LiveTemporary*& live);

}  // namespace filecalls

}  // namespace fakturace
