#include "platform/ReplaceBatch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <utility>

#include "platform/FileCalls.h"

namespace fakturace {

using namespace filecalls;

ReplaceBatch::~ReplaceBatch() {
    for (const Pending& p : pending_) {
        removeEntry(p.temporary);
        forgetTemporary(p.live);
    }
}

WriteOutcome ReplaceBatch::add(const std::string& path, std::string_view content) {
    // Not flushed one by one: commit makes the whole batch durable at once.
    std::string tmp;
    LiveTemporary* live = nullptr;
    if (WriteOutcome written = writeTemporaryBeside(path, content, false, tmp, live); !written.ok())
        return written;
    pending_.push_back({std::move(tmp), path, live});
    return {};
}

std::vector<std::string> ReplaceBatch::commit() {
    std::vector<std::string> failed;
    // One flush of each file system that holds a temporary makes them all
    // durable together (syncfs reports a failed write-back of any of them);
    // directories of the same file system share it.
    std::vector<std::string> directories;
    for (const Pending& p : pending_) {
        std::string dir = directoryOf(p.target);
        if (std::find(directories.begin(), directories.end(), dir) == directories.end())
            directories.push_back(dir);
    }
    std::vector<std::pair<int, std::string>> dirFds;
    std::vector<dev_t> flushed;
    bool durable = true;
    for (const std::string& dir : directories) {
        int fd = openFile(FileOp::OpenForReading, dir, O_RDONLY | O_DIRECTORY);
        struct stat st {};
        if (fd < 0 || ::fstat(fd, &st) != 0) {
            durable = false;
            if (fd >= 0)
                ::close(fd);
            continue;
        }
        dirFds.emplace_back(fd, dir);
        if (std::find(flushed.begin(), flushed.end(), st.st_dev) != flushed.end())
            continue;
        // Not every file system flushes (EINVAL, EROFS); only real failures count.
        if (!gate(FileOp::Flush, dir) || (::syncfs(fd) != 0 && errno != EINVAL && errno != EROFS))
            durable = false;
        flushed.push_back(st.st_dev);
    }
    for (const Pending& p : pending_) {
        if (!durable || !gate(FileOp::Rename, p.target) || ::rename(p.temporary.c_str(), p.target.c_str()) != 0) {
            removeEntry(p.temporary);
            failed.push_back(p.target);
        }
        forgetTemporary(p.live);
    }
    pending_.clear();
    // The new names themselves made durable.
    for (const auto& [fd, dir] : dirFds) {
        syncDirectoryFd(fd, dir);
        ::close(fd);
    }
    return failed;
}

WriteOutcome copyFile(const std::string& source, const std::string& target,
                      const std::function<void(std::uint64_t bytes)>& onBlock, ReplaceBatch* batch) {
    constexpr std::size_t kBlock = std::size_t{64} * 1024;
    if (!isRegularFile(source))
        return {WriteResult::CannotCreate, ENOENT};
    int fd = openFile(FileOp::OpenForReading, source, O_RDONLY);
    if (fd < 0)
        return {WriteResult::CannotCreate, errno};
    // The blocks go through one kept buffer, so a small file costs no
    // block-sized allocation of its own.
    static thread_local std::vector<char> block(kBlock);
    std::string content;
    for (;;) {
        ssize_t n = readSome(fd, source, block.data(), block.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            int e = errno;
            ::close(fd);
            return {WriteResult::CannotCreate, e};
        }
        if (n == 0)
            break;
        content.append(block.data(), static_cast<std::size_t>(n));
        if (onBlock)
            onBlock(static_cast<std::uint64_t>(n));
    }
    ::close(fd);
    if (!batch)
        return replaceFile(target, content);
    // A target that already holds these very bytes is the copy already:
    // rewriting it would only free its blocks and take new ones (on a disk
    // with online discard the dearest part of a restore over the data the
    // backup came from). A write-protected one goes the usual way.
    struct stat held {};
    if (::stat(target.c_str(), &held) == 0 && S_ISREG(held.st_mode) &&
        static_cast<std::uint64_t>(held.st_size) == content.size() && !writeProtected(target, held)) {
        int error = 0;
        std::optional<std::string> there = readFile(target, &error);
        if (there && *there == content)
            return {};
    }
    return batch->add(target, content);
}

}  // namespace fakturace
