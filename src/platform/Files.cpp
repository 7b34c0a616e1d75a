#include "platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

#include "platform/FileCalls.h"
#include "platform/FileClaim.h"
#include "platform/Paths.h"
#include "platform/Temporaries.h"

namespace fakturace {

using namespace filecalls;

bool entryExists(const std::string& path) { return exists(path); }

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool canOpenForReading(const std::string& path) {
    if (!isRegularFile(path))
        return false;
    int fd = openFile(FileOp::OpenForReading, path, O_RDONLY);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

bool writeAll(int fd, std::string_view data, int& error) { return writeAllTo(fd, {}, data, -1, error); }

namespace {

// Reads fd to its end into content; false with error set when a read fails.
bool readToEnd(int fd, const std::string& path, std::string& content, int& error) {
    char buf[65536];
    for (;;) {
        ssize_t n = readSome(fd, path, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            return false;
        }
        if (n == 0)
            return true;
        content.append(buf, static_cast<std::size_t>(n));
    }
}

}  // namespace

std::optional<std::string> readAll(int fd, int& error) {
    std::string content;
    if (!readToEnd(fd, {}, content, error))
        return std::nullopt;
    return content;
}

std::optional<std::string> readFile(const std::string& path, int* readError) {
    if (readError)
        *readError = 0;
    if (!isRegularFile(path))
        return std::nullopt;
    int fd = openFile(FileOp::OpenForReading, path, O_RDONLY);
    if (fd < 0)
        return std::nullopt;
    std::string content;
    int error = 0;
    const bool read = readToEnd(fd, path, content, error);
    ::close(fd);
    if (!read) {
        if (readError)
            *readError = error;
        return std::nullopt;
    }
    return content;
}

std::optional<TextLines> readTextLines(const std::string& path) {
    auto content = readFile(path);
    if (!content)
        return std::nullopt;
    return TextLines(splitLines(textBeforeEndMark(*content)));
}

bool isWriteProtected(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && writeProtected(path, st);
}

WriteOutcome replaceFile(const std::string& path, std::string_view content, Durability durability) {
    std::string tmp;
    LiveTemporary* live = nullptr;
    if (WriteOutcome written = writeTemporaryBeside(path, content, durability == Durability::Flushed, tmp, live);
        !written.ok())
        return written;
    if (!gate(FileOp::Rename, path) || ::rename(tmp.c_str(), path.c_str()) != 0) {
        int e = errno;
        removeEntry(tmp);
        forgetTemporary(live);
        return {e == ENOENT || e == ENOTDIR || e == ENAMETOOLONG || e == EISDIR ? WriteResult::CannotCreate
                                                                                : WriteResult::WriteFailed,
                e};
    }
    forgetTemporary(live);
    if (durability == Durability::Flushed)
        syncDirectory(directoryOf(path));
    return {};
}

WriteOutcome writeOutputFile(const std::string& path, std::string_view content) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !(S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode)))
        return replaceFile(path, content);
    int fd = openFile(FileOp::OpenForWriting, path, O_WRONLY);
    if (fd < 0)
        return {WriteResult::CannotCreate, errno};
    int error = 0;
    bool ok = writeAllTo(fd, path, content, -1, error);
    if (::close(fd) != 0 && ok) {
        error = errno;
        ok = false;
    }
    if (!ok)
        return {WriteResult::WriteFailed, error ? error : EIO};
    return {};
}

namespace {

// Where an append puts its content: the end, or in a text file its first
// 0x1A; `cutOff` is what stood from there on, put back if the append fails,
// and `last` the byte before that point (0 when there is none).
struct AppendPoint {
    off_t at = 0;
    std::string cutOff;
    char last = 0;
};

AppendPoint findAppendPoint(int fd, off_t size, const AppendOptions& options) {
    AppendPoint point{size, {}, 0};
    if (size <= 0)
        return point;
    if (!options.text) {
        if (options.startOnNewLine && ::pread(fd, &point.last, 1, size - 1) != 1)
            point.last = '\n';
        return point;
    }
    std::string old(static_cast<std::size_t>(size), '\0');
    ssize_t n = ::pread(fd, old.data(), old.size(), 0);
    if (n <= 0)
        return point;
    old.resize(static_cast<std::size_t>(n));
    std::size_t mark = old.find(kEndOfFileMark);
    if (mark != std::string::npos) {
        point.at = static_cast<off_t>(mark);
        point.cutOff = old.substr(mark);
    }
    if (point.at > 0)
        point.last = old[static_cast<std::size_t>(point.at) - 1];
    return point;
}

// Gives a file whose append failed its old length and bytes back. The way
// back is not a new write: the fault hook does not see it.
void undoAppend(int fd, const AppendPoint& point) {
    if (::ftruncate(fd, point.at) != 0)
        return;
    std::string_view back = point.cutOff;
    off_t offset = point.at;
    while (!back.empty()) {
        ssize_t n = ::pwrite(fd, back.data(), back.size(), offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        back.remove_prefix(static_cast<std::size_t>(n));
        offset += n;
    }
}

}  // namespace

WriteOutcome appendToFile(const std::string& path, std::string_view content, AppendOptions options) {
    bool existed = isRegularFile(path);
    if (existed && isWriteProtected(path))
        return {WriteResult::CannotCreate, EACCES};
    int flags = O_RDWR;
    if (options.createMissing)
        flags |= O_CREAT;
    int fd = openFile(existed || !options.createMissing ? FileOp::OpenForWriting : FileOp::Create, path, flags,
                      newFileMode());
    if (fd < 0)
        return {WriteResult::CannotCreate, errno};
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        int e = errno;
        ::close(fd);
        return {WriteResult::WriteFailed, e};
    }
    const off_t oldSize = st.st_size;
    AppendPoint point = findAppendPoint(fd, oldSize, options);
    std::string data;
    if (options.startOnNewLine && point.at > 0 && point.last != '\n')
        data = "\r\n";
    data.append(content);
    int error = 0;
    bool ok = true;
    if (point.at < oldSize && (!gate(FileOp::Truncate, path) || ::ftruncate(fd, point.at) != 0)) {
        error = errno;
        ok = false;
    }
    ok = ok && writeAllTo(fd, path, data, point.at, error);
    // The appended data reach the disk before the append counts as done.
    if (ok && (!gate(FileOp::Flush, path) || (::fdatasync(fd) != 0 && errno != EINVAL && errno != EROFS))) {
        error = errno;
        ok = false;
    }
    if (!ok) {
        // Nothing of a failed append stays.
        undoAppend(fd, point);
        ::close(fd);
        if (!existed)
            (void)::unlink(path.c_str());
        return {WriteResult::WriteFailed, error ? error : EIO};
    }
    if (::close(fd) != 0) {
        int e = errno;
        (void)::truncate(path.c_str(), point.at);
        return {WriteResult::WriteFailed, e};
    }
    // A file the append made has a new name in its directory.
    if (!existed)
        syncDirectory(directoryOf(path));
    return {};
}

bool removeFile(const std::string& path) { return removeEntry(path); }

bool canCreateFile(const std::string& path) {
    if (path.empty() || isDirectory(path))
        return false;
    std::string dir = directoryOf(path);
    std::string base = baseName(path);
    if (!isPlainFileName(base) || base.size() > NAME_MAX)
        return false;
    if (isRegularFile(path) && isWriteProtected(path))
        return false;
    std::string tmpl = joinPath(dir, std::string(kTemporaryPrefix) + "probe-XXXXXX");
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    int fd = gate(FileOp::Create, tmpl) ? ::mkostemp(name.data(), O_CLOEXEC) : -1;
    if (fd < 0)
        return false;
    LiveTemporary* live = rememberTemporary(name.data());
    ::close(fd);
    removeEntry(name.data());
    forgetTemporary(live);
    return true;
}

WriteOutcome createNewFile(const std::string& path, std::string_view content) {
    // Claimed, written whole under the claim and linked into place: the name
    // never holds half a file, and an existing file is never replaced.
    int error = 0;
    auto claim = FileClaim::take(path, &error);
    if (!claim)
        return {WriteResult::CannotCreate, error};
    return claim->commit(content);
}

bool makeDirectory(const std::string& path, int* error) {
    if (gate(FileOp::MakeDirectory, path) && ::mkdir(path.c_str(), 0755) == 0) {
        std::string trimmed = path;
        while (trimmed.size() > 1 && trimmed.back() == '/')
            trimmed.pop_back();
        syncDirectory(directoryOf(trimmed));
        return true;
    }
    if (error)
        *error = errno;
    return false;
}

std::optional<std::uint64_t> freeSpace(const std::string& path) {
    struct statvfs vfs {};
    if (::statvfs(path.c_str(), &vfs) != 0)
        return std::nullopt;
    return static_cast<std::uint64_t>(vfs.f_bavail) * vfs.f_frsize;
}

}  // namespace fakturace
