#pragma once
// Reading a directory: the ordinary files a DOS pattern matches, in one
// deterministic order, and one listing that answers every name lookup in it
// without regard to letter case, with no system call per name.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/NameIndex.h"

namespace fakturace {

struct DirEntry {
    std::string name;
    std::uint64_t size = 0;
};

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

}  // namespace fakturace
