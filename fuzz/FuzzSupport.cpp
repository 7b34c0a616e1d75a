#include "FuzzSupport.h"

#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/Paths.h"

namespace fakturace {

namespace {

[[noreturn]] void fail(const char* what, const std::string& path) {
    std::fprintf(stderr, "fuzz harness: %s %s: %s\n", what, path.c_str(), std::strerror(errno));
    std::abort();
}

std::string scratch;

int removeEntry(const char* path, const struct stat*, int, FTW*) { return ::remove(path); }

// The start directory goes when the run ends; a crashed run leaves it for
// a look at the files it died on.
void removeScratch() {
    if (!scratch.empty())
        ::nftw(scratch.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
}

}  // namespace

void enterScratchStartDirectory() {
    // /dev/shm keeps the many small writes and flushes off the disk.
    std::string base = "/dev/shm";
    if (::access(base.c_str(), W_OK) != 0) {
        const char* tmp = std::getenv("TMPDIR");
        base = tmp && *tmp ? tmp : "/tmp";
    }
    std::string tmpl = base + "/fakturace-fuzz-XXXXXX";
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    if (!::mkdtemp(name.data()))
        fail("cannot make", tmpl);
    std::string dir(name.data());
    if (::chdir(dir.c_str()) != 0)
        fail("cannot enter", dir);
    if (::mkdir("NABIDKA", 0777) != 0 || ::mkdir("FAKTURY", 0777) != 0)
        fail("cannot make the data directories in", dir);
    setStartDirectory(dir);
    scratch = dir;
    std::atexit(removeScratch);
}

void writeBytes(const std::string& path, std::string_view bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        fail("cannot create", path);
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            fail("cannot write", path);
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

std::string readBytes(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        fail("cannot open", path);
    std::string out;
    char buf[4096];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            fail("cannot read", path);
        if (n == 0)
            break;
        out.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return out;
}

void emptyDirectory(const std::string& dir) {
    DIR* d = ::opendir(dir.c_str());
    if (!d)
        fail("cannot list", dir);
    std::vector<std::string> names;
    while (dirent* e = ::readdir(d)) {
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
            names.emplace_back(e->d_name);
    }
    ::closedir(d);
    for (const std::string& n : names) {
        std::string path = dir + "/" + n;
        if (::unlink(path.c_str()) != 0)
            fail("cannot remove", path);
    }
}

std::vector<std::string_view> splitSections(std::string_view data, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t at = data.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(data.substr(start));
            return parts;
        }
        parts.push_back(data.substr(start, at - start));
        start = at + 1;
    }
}

void propertyFailed(const char* expression, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: property failed: %s\n", file, line, expression);
    std::abort();
}

}  // namespace fakturace
