#include "platform/FileClaim.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>

#include "platform/FileCalls.h"
#include "platform/Paths.h"
#include "platform/Temporaries.h"

namespace fakturace {

using namespace filecalls;

FileClaim::FileClaim(int fd, std::string path, std::string claimPath)
    : fd_(fd), path_(std::move(path)), claimPath_(std::move(claimPath)), live_(rememberTemporary(claimPath_)) {}

FileClaim::FileClaim(FileClaim&& other) noexcept
    : fd_(other.fd_), path_(std::move(other.path_)), claimPath_(std::move(other.claimPath_)), live_(other.live_) {
    other.fd_ = -1;
    other.live_ = nullptr;
}

FileClaim& FileClaim::operator=(FileClaim&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = other.fd_;
        path_ = std::move(other.path_);
        claimPath_ = std::move(other.claimPath_);
        live_ = other.live_;
        other.fd_ = -1;
        other.live_ = nullptr;
    }
    return *this;
}

FileClaim::~FileClaim() { release(); }

void FileClaim::release() {
    if (fd_ < 0)
        return;
    // The scratch file goes while it is still locked, so no other claim
    // can have taken it over.
    removeEntry(claimPath_);
    forgetTemporary(live_);
    live_ = nullptr;
    ::close(fd_);
    fd_ = -1;
}

std::optional<FileClaim> FileClaim::take(const std::string& path, int* error) {
    auto fail = [error](int e) {
        if (error)
            *error = e;
        return std::nullopt;
    };
    if (baseName(path).size() + std::string_view(kTemporaryPrefix).size() + 4 > NAME_MAX)
        return fail(ENAMETOOLONG);
    if (exists(path))
        return fail(EEXIST);
    std::string claimPath = joinPath(directoryOf(path), std::string(kTemporaryPrefix) + "new-" + baseName(path));
    for (int attempt = 0; attempt < 8; ++attempt) {
        int fd = openFile(FileOp::Create, claimPath, O_RDWR | O_CREAT, newFileMode());
        if (fd < 0)
            return fail(errno);
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            int e = errno == EWOULDBLOCK ? EWOULDBLOCK : errno;
            ::close(fd);
            return fail(e);
        }
        // The lock holds only while the scratch file is still the one of
        // that name: an earlier holder may have removed it in between.
        struct stat held {
        }, named{};
        if (::fstat(fd, &held) != 0 || ::stat(claimPath.c_str(), &named) != 0 || held.st_ino != named.st_ino ||
            held.st_dev != named.st_dev) {
            ::close(fd);
            continue;
        }
        // A claim left by a killed run may still hold its content.
        if (held.st_size != 0 && (!gate(FileOp::Truncate, claimPath) || ::ftruncate(fd, 0) != 0)) {
            int e = errno;
            FileClaim stale(fd, path, claimPath);
            return fail(e);
        }
        if (exists(path)) {
            FileClaim late(fd, path, claimPath);
            return fail(EEXIST);
        }
        return FileClaim(fd, path, std::move(claimPath));
    }
    return fail(EWOULDBLOCK);
}

WriteOutcome FileClaim::commit(std::string_view content) {
    if (fd_ < 0)
        return {WriteResult::CannotCreate, EBADF};
    int error = 0;
    bool ok = writeAllTo(fd_, claimPath_, content, 0, error) && flushFile(fd_, claimPath_, error);
    if (!ok) {
        release();
        return {WriteResult::WriteFailed, error ? error : EIO};
    }
    // link() never replaces an existing name. File systems without hard links
    // (FAT) get the same from a rename that refuses to replace.
    bool placed = gate(FileOp::Link, path_) && ::link(claimPath_.c_str(), path_.c_str()) == 0;
    if (!placed && (errno == EPERM || errno == EOPNOTSUPP || errno == EMLINK))
        placed = gate(FileOp::Rename, path_) &&
                 ::renameat2(AT_FDCWD, claimPath_.c_str(), AT_FDCWD, path_.c_str(), RENAME_NOREPLACE) == 0;
    if (!placed) {
        int e = errno;
        release();
        return {e == EEXIST || e == ENOENT || e == ENOTDIR ? WriteResult::CannotCreate : WriteResult::WriteFailed,
                e};
    }
    release();
    syncDirectory(directoryOf(path_));
    return {};
}

}  // namespace fakturace
