#include "platform/Files.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <climits>

namespace {

std::string writeFaultPath;

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i]))
            return false;
    return true;
}

bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// The entry of dir whose name equals name without regard to case; an exact
// match wins, otherwise the first match in byte order.
std::optional<std::string> findEntry(const std::string& dir, const std::string& name) {
    if (exists(joinPath(dir, name)))
        return name;
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d)
        return std::nullopt;
    std::vector<std::string> matches;
    while (dirent* e = ::readdir(d)) {
        std::string n = e->d_name;
        if (n != "." && n != ".." && equalsIgnoreCase(n, name))
            matches.push_back(n);
    }
    ::closedir(d);
    if (matches.empty())
        return std::nullopt;
    std::sort(matches.begin(), matches.end());
    return matches.front();
}

std::string directoryOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

bool matchPart(std::string_view s, std::string_view p) {
    // Classic wildcard match with backtracking on '*'.
    std::size_t si = 0, pi = 0, star = std::string_view::npos, mark = 0;
    while (si < s.size()) {
        if (pi < p.size() && (p[pi] == '?' || lower(p[pi]) == lower(s[si]))) {
            ++si;
            ++pi;
        } else if (pi < p.size() && p[pi] == '*') {
            star = pi++;
            mark = si;
        } else if (star != std::string_view::npos) {
            pi = star + 1;
            si = ++mark;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == '*')
        ++pi;
    return pi == p.size();
}

}  // namespace

std::string joinPath(std::string_view dir, std::string_view name) {
    if (dir.empty() || dir == ".")
        return std::string(name);
    std::string r(dir);
    if (r.back() != '/')
        r += '/';
    r += name;
    return r;
}

std::string resolvePath(std::string_view path) {
    std::string result;
    std::string current;  // directory searched for the next component
    std::size_t pos = 0;
    if (!path.empty() && path[0] == '/') {
        result = "/";
        current = "/";
        pos = 1;
    } else {
        current = ".";
    }
    bool stillOnDisk = true;
    while (pos <= path.size()) {
        std::size_t slash = path.find('/', pos);
        std::string comp(path.substr(pos, slash == std::string_view::npos ? std::string_view::npos : slash - pos));
        pos = (slash == std::string_view::npos) ? path.size() + 1 : slash + 1;
        if (comp.empty())
            continue;
        std::string actual = comp;
        if (stillOnDisk && comp != "." && comp != "..") {
            if (auto found = findEntry(current, comp))
                actual = *found;
            else
                stillOnDisk = false;
        }
        if (!result.empty() && result.back() != '/')
            result += '/';
        result += actual;
        current = result;
    }
    return result.empty() ? std::string(".") : result;
}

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
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

bool isPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..")
        return false;
    return name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

bool writeAll(int fd, std::string_view data, int& error) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::optional<std::string> readFile(const std::string& path, int* readError) {
    if (readError)
        *readError = 0;
    if (!isRegularFile(path))
        return std::nullopt;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::string content;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (readError)
                *readError = errno;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0)
            break;
        content.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return content;
}

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t lf = text.find('\n', start);
        if (lf == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        std::size_t end = lf;
        if (end > start && text[end - 1] == '\r')
            --end;
        lines.emplace_back(text.substr(start, end - start));
        start = lf + 1;
    }
    return lines;
}

std::optional<TextLines> TextLines::open(const std::string& path) {
    auto content = readFile(path);
    if (!content)
        return std::nullopt;
    return TextLines(splitLines(*content));
}

std::string TextLines::next() {
    if (pos_ >= lines_.size())
        return {};
    return lines_[pos_++];
}

WriteOutcome replaceFile(const std::string& path, std::string_view content) {
    std::string dir = directoryOf(path);
    if (isDirectory(path))
        return {WriteResult::CannotCreate, EISDIR};
    std::string tmpl = joinPath(dir, ".fakturace-XXXXXX");
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0)
        return {WriteResult::CannotCreate, errno};
    std::string tmp(name.data());
    // Also fail creation when the final name itself is unusable (too long).
    {
        std::string base = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
        if (base.size() > NAME_MAX) {
            ::close(fd);
            ::unlink(tmp.c_str());
            return {WriteResult::CannotCreate, ENAMETOOLONG};
        }
    }
    ::fchmod(fd, 0644);
    int error = 0;
    bool ok = true;
    int target = fd;
    int fault = -1;
    if (!writeFaultPath.empty()) {
        fault = ::open(writeFaultPath.c_str(), O_WRONLY | O_CLOEXEC);
        if (fault < 0) {
            error = errno;
            ok = false;
        }
        target = fault;
    }
    if (ok)
        ok = writeAll(target, content, error);
    // fsync is not supported by every file system (EINVAL); only real
    // failures count.
    if (ok && ::fsync(target) != 0 && errno != EINVAL && errno != EROFS) {
        error = errno;
        ok = false;
    }
    if (fault >= 0)
        ::close(fault);
    if (::close(fd) != 0 && ok) {
        error = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        return {WriteResult::WriteFailed, error ? error : EIO};
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        int e = errno;
        ::unlink(tmp.c_str());
        return {e == ENOENT || e == ENOTDIR || e == ENAMETOOLONG || e == EISDIR ? WriteResult::CannotCreate
                                                                                : WriteResult::WriteFailed,
                e};
    }
    return {};
}

WriteOutcome appendToFile(const std::string& path, std::string_view content, AppendOptions options) {
    int flags = (options.startOnNewLine ? O_RDWR : O_WRONLY) | O_APPEND | O_CLOEXEC;
    if (options.createMissing)
        flags |= O_CREAT;
    int fd = ::open(path.c_str(), flags, 0644);
    if (fd < 0)
        return {WriteResult::CannotCreate, errno};
    std::string data;
    if (options.startOnNewLine) {
        struct stat st {};
        char last = 0;
        if (::fstat(fd, &st) == 0 && st.st_size > 0 && ::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n')
            data = "\r\n";
    }
    data.append(content);
    int error = 0;
    bool ok = writeAll(fd, data, error);
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok)
        return {WriteResult::WriteFailed, error};
    return {};
}

bool removeFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

WriteOutcome createNewFile(const std::string& path, std::string_view content) {
    if (exists(path))
        return {WriteResult::CannotCreate, EEXIST};
    // A name of our own in the same directory, reserved first so no other
    // writer takes it, then filled by the safe replace.
    std::string tmpl = joinPath(directoryOf(path), ".fakturace-XXXXXX");
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0)
        return {WriteResult::CannotCreate, errno};
    ::close(fd);
    const std::string tmp(name.data());
    WriteOutcome outcome = replaceFile(tmp, content);
    if (!outcome.ok()) {
        ::unlink(tmp.c_str());
        return outcome;
    }
    // A hard link never replaces an existing file, unlike rename.
    if (::link(tmp.c_str(), path.c_str()) != 0) {
        int e = errno;
        ::unlink(tmp.c_str());
        return {e == EEXIST || e == ENOENT || e == ENOTDIR || e == ENAMETOOLONG ? WriteResult::CannotCreate
                                                                                : WriteResult::WriteFailed,
                e};
    }
    ::unlink(tmp.c_str());
    return {};
}

bool matchesPattern(std::string_view name, std::string_view pattern) {
    auto split = [](std::string_view s) {
        auto dot = s.find_last_of('.');
        if (dot == std::string_view::npos)
            return std::pair{s, std::string_view{}};
        return std::pair{s.substr(0, dot), s.substr(dot + 1)};
    };
    auto [pn, pe] = split(pattern);
    if (pattern.find('.') == std::string_view::npos)
        return matchPart(name, pattern);
    auto [nn, ne] = split(name);
    return matchPart(nn, pn) && matchPart(ne, pe);
}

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

bool makeDirectory(const std::string& path, int* error) {
    if (::mkdir(path.c_str(), 0755) == 0)
        return true;
    if (error)
        *error = errno;
    return false;
}

bool changeDirectory(const std::string& path, int* error) {
    if (::chdir(path.c_str()) == 0)
        return true;
    if (error)
        *error = errno;
    return false;
}

std::string currentDirectory() {
    std::vector<char> buf(4096);
    if (::getcwd(buf.data(), buf.size()))
        return buf.data();
    return ".";
}

std::optional<std::uint64_t> freeSpace(const std::string& path) {
    struct statvfs vfs {};
    if (::statvfs(path.c_str(), &vfs) != 0)
        return std::nullopt;
    return static_cast<std::uint64_t>(vfs.f_bavail) * vfs.f_frsize;
}

void setWriteFaultPathForTesting(std::string path) { writeFaultPath = std::move(path); }

namespace {
std::string startDir;
}

void setStartDirectory(std::string path) { startDir = std::move(path); }
const std::string& startDirectory() { return startDir; }

std::string dataPath(std::string_view directory, std::string_view name) {
    return resolvePath(joinPath(directory, name));
}
