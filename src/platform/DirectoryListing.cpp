#include "platform/DirectoryListing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "platform/FileCalls.h"
#include "platform/Paths.h"

namespace fakturace {

using namespace filecalls;

std::vector<DirEntry> listFiles(const std::string& dir, std::string_view pattern) {
    std::vector<DirEntry> result;
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d)
        return result;
    while (dirent* e = ::readdir(d)) {
        std::string n = e->d_name;
        if (n.empty() || n[0] == '.')
            continue;
        struct stat st {};
        if (::stat(joinPath(dir, n).c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        if (!matchesPattern(n, pattern))
            continue;
        result.push_back({n, static_cast<std::uint64_t>(st.st_size)});
    }
    ::closedir(d);
    std::sort(result.begin(), result.end(), [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
    return result;
}

DirectoryListing::~DirectoryListing() {
    if (fd_ >= 0)
        ::close(fd_);
}

DirectoryListing::DirectoryListing(DirectoryListing&& other) noexcept
    : fd_(other.fd_), dir_(std::move(other.dir_)), entries_(std::move(other.entries_)),
      exact_(std::move(other.exact_)), byFolded_(std::move(other.byFolded_)),
      foldedIndexMade_(other.foldedIndexMade_) {
    other.fd_ = -1;
}

DirectoryListing& DirectoryListing::operator=(DirectoryListing&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = other.fd_;
        other.fd_ = -1;
        dir_ = std::move(other.dir_);
        entries_ = std::move(other.entries_);
        exact_ = std::move(other.exact_);
        byFolded_ = std::move(other.byFolded_);
        foldedIndexMade_ = other.foldedIndexMade_;
    }
    return *this;
}

DirectoryListing DirectoryListing::read(const std::string& dir) {
    DirectoryListing listing;
    listing.dir_ = dir;
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return listing;
    // The stream takes one descriptor and closes it; the listing keeps another.
    listing.fd_ = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    DIR* d = ::fdopendir(fd);
    if (!d) {
        ::close(fd);
        return listing;
    }
    while (dirent* e = ::readdir(d)) {
        std::string_view n = e->d_name;
        if (n == "." || n == "..")
            continue;
        bool regular = e->d_type == DT_REG;
        // Links and file systems that give no type need a look at the entry.
        if (e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) {
            struct stat st {};
            regular = ::fstatat(fd, e->d_name, &st, 0) == 0 && S_ISREG(st.st_mode);
        }
        listing.entries_.push_back({std::string(n), regular});
    }
    ::closedir(d);
    // Names in one directory differ, so each goes in once.
    listing.exact_.reserve(listing.entries_.size());
    for (std::size_t i = 0; i < listing.entries_.size(); ++i)
        listing.exact_.insert(NameIndex::hashOf(listing.entries_[i].name), i);
    return listing;
}

namespace {

std::string folded(std::string_view name) {
    std::string f(name);
    for (char& c : f)
        c = lowerAscii(c);
    return f;
}

}  // namespace

const DirectoryListing::Entry* DirectoryListing::find(std::string_view name) const {
    // Names are nearly always written as they stand on the disk; the folded
    // index is made only when a name is first missed.
    const std::size_t exact = exact_.find(name, NameIndex::hashOf(name),
                                          [this](std::size_t i) -> const std::string& { return entries_[i].name; });
    if (exact != NameIndex::npos)
        return &entries_[exact];
    if (!foldedIndexMade_) {
        byFolded_.reserve(entries_.size());
        // Of the entries that fold alike, the first in byte order is kept.
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            auto [at, added] = byFolded_.emplace(folded(entries_[i].name), i);
            if (!added && entries_[i].name < entries_[at->second].name)
                at->second = i;
        }
        foldedIndexMade_ = true;
    }
    auto found = byFolded_.find(folded(name));
    return found == byFolded_.end() ? nullptr : &entries_[found->second];
}

bool DirectoryListing::readFile(const Entry& entry, std::string& content) const {
    content.clear();
    if (fd_ < 0)
        return false;
    // O_NONBLOCK: should the entry have become a pipe since it was listed,
    // opening it does not hang.
    // The path is only for the fault hook; without one it stays unmade.
    const std::string path = hookInstalled() ? joinPath(dir_, entry.name) : std::string();
    int fd = gate(FileOp::OpenForReading, path)
                 ? ::openat(fd_, entry.name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)
                 : -1;
    if (fd < 0)
        return false;
    // Data files are small: one read into a kept buffer usually holds the
    // whole file, which is then copied into the caller's kept room.
    static thread_local std::vector<char> buffer(65536);
    for (;;) {
        ssize_t n = readSome(fd, path, buffer.data(), buffer.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ::close(fd);
            content.clear();
            return false;
        }
        if (n == 0)
            break;
        content.append(buffer.data(), static_cast<std::size_t>(n));
    }
    ::close(fd);
    return true;
}

}  // namespace fakturace
