#pragma once
// Many files replaced as one piece of work (a backup, a restore), and the
// copies of files put in place with it.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Files.h"

namespace fakturace {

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

// Copies a regular file, reading it in blocks and calling onBlock with the
// size of each block read; the copy is put in place whole (replaceFile), or
// with a batch added to it, to be put in place at its commit; with a batch,
// a target that already holds exactly the source's bytes (and may be
// written) is left as it is. Ok, or the reason why nothing was (or will
// be) replaced.
WriteOutcome copyFile(const std::string& source, const std::string& target,
                      const std::function<void(std::uint64_t bytes)>& onBlock = {}, ReplaceBatch* batch = nullptr);

}  // namespace fakturace
