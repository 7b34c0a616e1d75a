#include "platform/DirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace fakturace {

namespace {
int directoryLockFd = -1;
}

bool lockDirectory(const std::string& dir, int* error) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (error)
            *error = errno;
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    unlockDirectory();
    directoryLockFd = fd;
    return true;
}

void unlockDirectory() {
    if (directoryLockFd >= 0)
        ::close(directoryLockFd);
    directoryLockFd = -1;
}

}  // namespace fakturace
