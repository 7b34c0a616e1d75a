#include "platform/FileCalls.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <mutex>

#include "platform/Paths.h"
#include "platform/Temporaries.h"

namespace fakturace {

namespace {

FileFaultHook faultHook;

}  // namespace

bool changesDisk(FileOp op) { return op != FileOp::OpenForReading && op != FileOp::Read; }

void setFileFaultHook(FileFaultHook hook) { faultHook = std::move(hook); }

namespace filecalls {

bool hookInstalled() { return static_cast<bool>(faultHook); }

bool gate(FileOp op, const std::string& path) {
    if (!faultHook)
        return true;
    int e = faultHook(op, path);
    if (e == 0)
        return true;
    errno = e;
    return false;
}

int openFile(FileOp op, const std::string& path, int flags, mode_t mode) {
    if (!gate(op, path))
        return -1;
    return ::open(path.c_str(), flags | O_CLOEXEC, mode);
}

ssize_t readSome(int fd, const std::string& path, char* buf, std::size_t size) {
    if (!gate(FileOp::Read, path))
        return -1;
    return ::read(fd, buf, size);
}

bool writeAllTo(int fd, const std::string& path, std::string_view data, off_t offset, int& error) {
    while (!data.empty()) {
        ssize_t n = -1;
        if (gate(FileOp::Write, path))
            n = offset < 0 ? ::write(fd, data.data(), data.size()) : ::pwrite(fd, data.data(), data.size(), offset);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
        if (offset >= 0)
            offset += n;
    }
    return true;
}

bool flushFile(int fd, const std::string& path, int& error) {
    if (!gate(FileOp::Flush, path) || (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS)) {
        error = errno;
        return false;
    }
    return true;
}

bool removeEntry(const std::string& path) { return gate(FileOp::Remove, path) && ::unlink(path.c_str()) == 0; }

void syncDirectoryFd(int fd, const std::string& dir) {
    if (gate(FileOp::SyncDirectory, dir))
        (void)::fsync(fd);
}

void syncDirectory(const std::string& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    syncDirectoryFd(fd, dir);
    ::close(fd);
}

mode_t newFileMode() {
    // The umask can only be read by setting it; the lock keeps two threads
    // from reading each other's 0 and leaving it so.
    static std::mutex reading;
    std::lock_guard lock(reading);
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

std::string baseName(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string directoryOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

bool writeProtected(const std::string& path, const struct stat& st) {
    if ((st.st_mode & 0222) == 0)
        return true;
    return !gate(FileOp::OpenForWriting, path) || ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0;
}

WriteOutcome writeTemporaryBeside(const std::string& path, std::string_view content, bool flush, std::string& tmp,
                                  LiveTemporary*& live) {
    // One look at the old file answers all three questions.
    struct stat old {};
    const bool exists = ::stat(path.c_str(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode))
        return {WriteResult::CannotCreate, EISDIR};
    if (baseName(path).size() > NAME_MAX)
        return {WriteResult::CannotCreate, ENAMETOOLONG};
    mode_t mode = newFileMode();
    if (exists) {
        if (writeProtected(path, old))
            return {WriteResult::CannotCreate, EACCES};
        mode = old.st_mode & 07777;
    }
    std::string tmpl = joinPath(directoryOf(path), std::string(kTemporaryPrefix) + "XXXXXX");
    if (!gate(FileOp::Create, tmpl))
        return {WriteResult::CannotCreate, errno};
    // Known to the signal handlers before it exists: mkostemp makes the file
    // under the name it writes into the list's own copy, so no signal in
    // between can miss it.
    live = rememberTemporary(tmpl);
    int fd = ::mkostemp(live->path.data(), O_CLOEXEC);
    if (fd < 0) {
        int e = errno;
        forgetTemporary(live);
        live = nullptr;
        return {WriteResult::CannotCreate, e};
    }
    constexpr std::size_t kMadeName = 6;  // the XXXXXX that mkostemp fills in
    tmp = tmpl.substr(0, tmpl.size() - kMadeName) + live->path.substr(live->path.size() - kMadeName);
    int error = 0;
    bool ok = true;
    if (!gate(FileOp::ChangeMode, tmp) || ::fchmod(fd, mode) != 0) {
        error = errno;
        ok = false;
    }
    ok = ok && writeAllTo(fd, tmp, content, -1, error) && (!flush || flushFile(fd, tmp, error));
    if (::close(fd) != 0 && ok) {
        error = errno;
        ok = false;
    }
    if (!ok) {
        removeEntry(tmp);
        forgetTemporary(live);
        live = nullptr;
        return {WriteResult::WriteFailed, error ? error : EIO};
    }
    return {};
}

}  // namespace filecalls

}  // namespace fakturace
