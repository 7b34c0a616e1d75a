#pragma once
// A claim on the name of a file to be made later, whole: while it lives no
// other claim on the name succeeds, and the file appears in one step that
// never replaces anything.

#include <optional>
#include <string>
#include <string_view>

#include "platform/Files.h"

namespace fakturace {

struct LiveTemporary;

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

}  // namespace fakturace
