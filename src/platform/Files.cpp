#include "platform/Files.h"

#include "core/Cp437.h"
#include "core/LetterFold.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <climits>
#include <csignal>

namespace fakturace {

// One temporary that exists now. A signal handler walks the list while the
// program may be changing it, so the handler's way through it (head and
// next) is atomic pointers, each change is one store, a node is whole before
// it is linked in and freed only once it is unlinked. Threads that write
// files side by side (the exports) change the list one at a time, under a
// lock the handler never takes; they hold the ending signals back meanwhile.
struct LiveTemporary {
    std::string path;  // absolute: the current directory may change meanwhile
    std::atomic<LiveTemporary*> next{nullptr};
    LiveTemporary* prev = nullptr;  // for the program only
};

namespace {

static_assert(std::atomic<LiveTemporary*>::is_always_lock_free, "the signal handler needs lock-free pointers");
std::atomic<LiveTemporary*> liveTemporaries{nullptr};
std::mutex changingTemporaries;

LiveTemporary* rememberTemporary(const std::string& path) {
    auto node = std::make_unique<LiveTemporary>();
    if (!path.empty() && path.front() == '/') {
        node->path = path;
    } else {
        char cwd[PATH_MAX];
        node->path = ::getcwd(cwd, sizeof cwd) ? std::string(cwd) + "/" + path : path;
    }
    std::lock_guard lock(changingTemporaries);
    LiveTemporary* head = liveTemporaries.load();
    node->next.store(head);
    if (head)
        head->prev = node.get();
    liveTemporaries.store(node.get());
    return node.release();
}

// After the temporary was renamed or removed.
void forgetTemporary(LiveTemporary* node) {
    if (!node)
        return;
    std::lock_guard lock(changingTemporaries);
    LiveTemporary* next = node->next.load();
    if (node->prev)
        node->prev->next.store(next);
    else
        liveTemporaries.store(next);
    if (next)
        next->prev = node->prev;
    std::unique_ptr<LiveTemporary> gone(node);
}

FileFaultHook faultHook;

// Asks the fault hook about one system call: 0 lets it run, otherwise errno
// is set to the hook's answer and the call is not made.
bool gate(FileOp op, const std::string& path) {
    if (!faultHook)
        return true;
    int e = faultHook(op, path);
    if (e == 0)
        return true;
    errno = e;
    return false;
}

int openFile(FileOp op, const std::string& path, int flags, mode_t mode = 0) {
    if (!gate(op, path))
        return -1;
    return ::open(path.c_str(), flags | O_CLOEXEC, mode);
}

ssize_t readSome(int fd, const std::string& path, char* buf, std::size_t size) {
    if (!gate(FileOp::Read, path))
        return -1;
    return ::read(fd, buf, size);
}

// Writes all of data at the file's current offset (offset < 0) or at the
// given offset, going on after short writes and interrupts.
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

// fsync is not supported by every file system (EINVAL); only real failures
// count.
bool flushFile(int fd, const std::string& path, int& error) {
    if (!gate(FileOp::Flush, path) || (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS)) {
        error = errno;
        return false;
    }
    return true;
}

bool removeEntry(const std::string& path) { return gate(FileOp::Remove, path) && ::unlink(path.c_str()) == 0; }

// Makes the entries of a directory durable: a name renamed or linked into it
// survives a power cut only once the directory itself is flushed. Best
// effort: the file is in place either way, and a failure here cannot undo
// that.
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

// One character of a name and how many bytes it takes: a UTF-8 sequence as
// the system's names are written, else the byte as code page 437 has it (a
// name typed in the program, or one from an 8-bit system).
char32_t nameCharacter(std::string_view name, std::size_t at, std::size_t& length) {
    const auto byte = [&name](std::size_t i) { return static_cast<unsigned char>(name[i]); };
    const unsigned char first = byte(at);
    length = 1;
    if (first < 0x80)
        return first;
    std::size_t more = 0;
    if (first >= 0xC2 && first < 0xE0)
        more = 1;
    else if (first >= 0xE0 && first < 0xF0)
        more = 2;
    else if (first >= 0xF0 && first < 0xF5)
        more = 3;
    if (more == 0)
        return cp437ToUnicode(first);
    char32_t cp = first & (0x3F >> more);
    for (std::size_t i = 1; i <= more; ++i) {
        if (at + i >= name.size() || (byte(at + i) & 0xC0) != 0x80)
            return cp437ToUnicode(first);
        cp = (cp << 6) | (byte(at + i) & 0x3F);
    }
    // Overlong and surrogate forms are no UTF-8.
    if ((more == 2 && cp < 0x800) || (more == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp < 0xE000))
        return cp437ToUnicode(first);
    length = more + 1;
    return cp;
}

// A name as it is matched without regard to diacritics: each letter with a
// diacritic as its base letter; with lowerCase also each letter in lower case.
std::u32string foldedName(std::string_view name, bool lowerCase) {
    std::u32string folded;
    for (std::size_t at = 0; at < name.size();) {
        std::size_t length = 1;
        char32_t c = nameCharacter(name, at, length);
        at += length;
        if (char32_t base = foldLatinLetter(c))
            c = base;
        if (lowerCase && c >= 'A' && c <= 'Z')
            c = c - 'A' + 'a';
        folded.push_back(c);
    }
    return folded;
}

// The entry of dir whose name equals name without regard to case, and with
// withoutDiacritics also to diacritics. The closest wins: the exact name,
// then one in another letter case, then one with other diacritics, then
// one with other diacritics and letter case; among equals the first in
// byte order.
std::optional<std::string> findEntry(const std::string& dir, const std::string& name,
                                     bool withoutDiacritics = false) {
    if (exists(joinPath(dir, name)))
        return name;
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d)
        return std::nullopt;
    std::vector<std::string> matches[3];
    const std::u32string plain = withoutDiacritics ? foldedName(name, false) : std::u32string();
    const std::u32string folded = withoutDiacritics ? foldedName(name, true) : std::u32string();
    while (dirent* e = ::readdir(d)) {
        std::string n = e->d_name;
        if (n == "." || n == "..")
            continue;
        if (equalsIgnoreCase(n, name))
            matches[0].push_back(n);
        else if (withoutDiacritics && foldedName(n, false) == plain)
            matches[1].push_back(n);
        else if (withoutDiacritics && foldedName(n, true) == folded)
            matches[2].push_back(n);
    }
    ::closedir(d);
    for (std::vector<std::string>& closest : matches)
        if (!closest.empty())
            return *std::min_element(closest.begin(), closest.end());
    return std::nullopt;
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

namespace {

std::string resolveNames(std::string_view path, bool withoutDiacritics) {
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
            if (auto found = findEntry(current, comp, withoutDiacritics))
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

}  // namespace

std::string resolvePath(std::string_view path) { return resolveNames(path, false); }

std::string resolveTypedPath(std::string_view path) { return resolveNames(path, true); }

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
    int fd = openFile(FileOp::OpenForReading, path, O_RDONLY);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

bool changesDisk(FileOp op) { return op != FileOp::OpenForReading && op != FileOp::Read; }

void setFileFaultHook(FileFaultHook hook) { faultHook = std::move(hook); }

bool entryExists(const std::string& path) { return exists(path); }

bool isPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..")
        return false;
    return name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

bool writeAll(int fd, std::string_view data, int& error) { return writeAllTo(fd, {}, data, -1, error); }

namespace {

// Reads fd to its end into content; false with error set when a read fails.
bool readToEnd(int fd, const std::string& path, std::string& content, int& error) {
    char buf[65536];
    for (;;) {
        ssize_t n = readSome(fd, path, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            return false;
        }
        if (n == 0)
            return true;
        content.append(buf, static_cast<std::size_t>(n));
    }
}

}  // namespace

std::optional<std::string> readAll(int fd, int& error) {
    std::string content;
    if (!readToEnd(fd, {}, content, error))
        return std::nullopt;
    return content;
}

std::optional<std::string> readFile(const std::string& path, int* readError) {
    if (readError)
        *readError = 0;
    if (!isRegularFile(path))
        return std::nullopt;
    int fd = openFile(FileOp::OpenForReading, path, O_RDONLY);
    if (fd < 0)
        return std::nullopt;
    std::string content;
    int error = 0;
    const bool read = readToEnd(fd, path, content, error);
    ::close(fd);
    if (!read) {
        if (readError)
            *readError = error;
        return std::nullopt;
    }
    return content;
}

std::optional<TextLines> readTextLines(const std::string& path) {
    auto content = readFile(path);
    if (!content)
        return std::nullopt;
    return TextLines(splitLines(textBeforeEndMark(*content)));
}

namespace {

// isWriteProtected for a file already stat-ed.
bool writeProtected(const std::string& path, const struct stat& st) {
    if ((st.st_mode & 0222) == 0)
        return true;
    return !gate(FileOp::OpenForWriting, path) || ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0;
}

}  // namespace

bool isWriteProtected(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && writeProtected(path, st);
}

namespace {

// The first step of replacing a file: the content written as a temporary
// beside it (flushed to the disk when `flush` is set), whose name goes to
// `tmp`. The rules of replacement hold: the name must be usable, a directory
// or a write-protected file is not replaced, and the new file keeps the old
// one's permissions. On failure no temporary is left.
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

}  // namespace

WriteOutcome replaceFile(const std::string& path, std::string_view content, Durability durability) {
    std::string tmp;
    LiveTemporary* live = nullptr;
    if (WriteOutcome written = writeTemporaryBeside(path, content, durability == Durability::Flushed, tmp, live);
        !written.ok())
        return written;
    if (!gate(FileOp::Rename, path) || ::rename(tmp.c_str(), path.c_str()) != 0) {
        int e = errno;
        removeEntry(tmp);
        forgetTemporary(live);
        return {e == ENOENT || e == ENOTDIR || e == ENAMETOOLONG || e == EISDIR ? WriteResult::CannotCreate
                                                                                : WriteResult::WriteFailed,
                e};
    }
    forgetTemporary(live);
    if (durability == Durability::Flushed)
        syncDirectory(directoryOf(path));
    return {};
}

std::string followLinks(const std::string& path) {
    std::string current = path;
    // As many links as the system itself follows; a loop ends there.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return current;
        std::vector<char> target(PATH_MAX + 1);
        ssize_t n = ::readlink(current.c_str(), target.data(), PATH_MAX);
        if (n <= 0)
            return current;
        std::string next(target.data(), static_cast<std::size_t>(n));
        current = next.front() == '/' ? next : joinPath(directoryOf(current), next);
    }
    return current;
}

WriteOutcome writeOutputFile(const std::string& path, std::string_view content) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !(S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode)))
        return replaceFile(path, content);
    int fd = openFile(FileOp::OpenForWriting, path, O_WRONLY);
    if (fd < 0)
        return {WriteResult::CannotCreate, errno};
    int error = 0;
    bool ok = writeAllTo(fd, path, content, -1, error);
    if (::close(fd) != 0 && ok) {
        error = errno;
        ok = false;
    }
    if (!ok)
        return {WriteResult::WriteFailed, error ? error : EIO};
    return {};
}

namespace {

// Where an append puts its content: the end, or in a text file its first
// 0x1A; `cutOff` is what stood from there on, put back if the append fails,
// and `last` the byte before that point (0 when there is none).
struct AppendPoint {
    off_t at = 0;
    std::string cutOff;
    char last = 0;
};

AppendPoint findAppendPoint(int fd, off_t size, const AppendOptions& options) {
    AppendPoint point{size, {}, 0};
    if (size <= 0)
        return point;
    if (!options.text) {
        if (options.startOnNewLine && ::pread(fd, &point.last, 1, size - 1) != 1)
            point.last = '\n';
        return point;
    }
    std::string old(static_cast<std::size_t>(size), '\0');
    ssize_t n = ::pread(fd, old.data(), old.size(), 0);
    if (n <= 0)
        return point;
    old.resize(static_cast<std::size_t>(n));
    std::size_t mark = old.find(kEndOfFileMark);
    if (mark != std::string::npos) {
        point.at = static_cast<off_t>(mark);
        point.cutOff = old.substr(mark);
    }
    if (point.at > 0)
        point.last = old[static_cast<std::size_t>(point.at) - 1];
    return point;
}

// Gives a file whose append failed its old length and bytes back. The way
// back is not a new write: the fault hook does not see it.
void undoAppend(int fd, const AppendPoint& point) {
    if (::ftruncate(fd, point.at) != 0)
        return;
    std::string_view back = point.cutOff;
    off_t offset = point.at;
    while (!back.empty()) {
        ssize_t n = ::pwrite(fd, back.data(), back.size(), offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        back.remove_prefix(static_cast<std::size_t>(n));
        offset += n;
    }
}

}  // namespace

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

WriteOutcome appendToFile(const std::string& path, std::string_view content, AppendOptions options) {
    bool existed = isRegularFile(path);
    if (existed && isWriteProtected(path))
        return {WriteResult::CannotCreate, EACCES};
    int flags = O_RDWR;
    if (options.createMissing)
        flags |= O_CREAT;
    int fd = openFile(existed || !options.createMissing ? FileOp::OpenForWriting : FileOp::Create, path, flags,
                      newFileMode());
    if (fd < 0)
        return {WriteResult::CannotCreate, errno};
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        int e = errno;
        ::close(fd);
        return {WriteResult::WriteFailed, e};
    }
    const off_t oldSize = st.st_size;
    AppendPoint point = findAppendPoint(fd, oldSize, options);
    std::string data;
    if (options.startOnNewLine && point.at > 0 && point.last != '\n')
        data = "\r\n";
    data.append(content);
    int error = 0;
    bool ok = true;
    if (point.at < oldSize && (!gate(FileOp::Truncate, path) || ::ftruncate(fd, point.at) != 0)) {
        error = errno;
        ok = false;
    }
    ok = ok && writeAllTo(fd, path, data, point.at, error);
    // The appended data reach the disk before the append counts as done.
    if (ok && (!gate(FileOp::Flush, path) || (::fdatasync(fd) != 0 && errno != EINVAL && errno != EROFS))) {
        error = errno;
        ok = false;
    }
    if (!ok) {
        // Nothing of a failed append stays.
        undoAppend(fd, point);
        ::close(fd);
        if (!existed)
            (void)::unlink(path.c_str());
        return {WriteResult::WriteFailed, error ? error : EIO};
    }
    if (::close(fd) != 0) {
        int e = errno;
        (void)::truncate(path.c_str(), point.at);
        return {WriteResult::WriteFailed, e};
    }
    // A file the append made has a new name in its directory.
    if (!existed)
        syncDirectory(directoryOf(path));
    return {};
}

bool removeFile(const std::string& path) { return removeEntry(path); }

bool canCreateFile(const std::string& path) {
    if (path.empty() || isDirectory(path))
        return false;
    std::string dir = directoryOf(path);
    std::string base = baseName(path);
    if (!isPlainFileName(base) || base.size() > NAME_MAX)
        return false;
    if (isRegularFile(path) && isWriteProtected(path))
        return false;
    std::string tmpl = joinPath(dir, std::string(kTemporaryPrefix) + "probe-XXXXXX");
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    int fd = gate(FileOp::Create, tmpl) ? ::mkostemp(name.data(), O_CLOEXEC) : -1;
    if (fd < 0)
        return false;
    LiveTemporary* live = rememberTemporary(name.data());
    ::close(fd);
    removeEntry(name.data());
    forgetTemporary(live);
    return true;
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

// ---- Claims on names of files to be made ----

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

// ---- Leftovers and the directory lock ----

void removeLiveTemporaries() noexcept {
    for (LiveTemporary* t = liveTemporaries.load(); t; t = t->next.load())
        (void)::unlink(t->path.c_str());
}

namespace {

extern "C" void onEndingSignal(int sig) {
    removeLiveTemporaries();
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

}  // namespace

void removeLiveTemporariesOnSignals() {
    for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
        struct sigaction old {};
        if (::sigaction(sig, nullptr, &old) != 0 || old.sa_handler == SIG_IGN)
            continue;
        struct sigaction sa {};
        sa.sa_handler = onEndingSignal;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESETHAND | SA_RESTART;
        ::sigaction(sig, &sa, nullptr);
    }
}

int removeLeftovers(const std::string& dir, const std::vector<std::string>& scratchNames) {
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d)
        return 0;
    std::vector<std::string> names;
    const std::string_view prefix(kTemporaryPrefix);
    while (dirent* e = ::readdir(d)) {
        std::string n = e->d_name;
        bool ours = n.size() > prefix.size() && n.compare(0, prefix.size(), prefix) == 0;
        for (const std::string& scratch : scratchNames)
            ours = ours || equalsIgnoreCase(n, scratch);
        if (ours && isRegularFile(joinPath(dir, n)))
            names.push_back(n);
    }
    ::closedir(d);
    int removed = 0;
    for (const std::string& n : names) {
        std::string path = joinPath(dir, n);
        // A claim still locked belongs to a live run: it stays.
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            continue;
        bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        if (free && removeEntry(path))
            ++removed;
        ::close(fd);
    }
    return removed;
}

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

WriteOutcome createNewFile(const std::string& path, std::string_view content) {
    // Claimed, written whole under the claim and linked into place: the name
    // never holds half a file, and an existing file is never replaced.
    int error = 0;
    auto claim = FileClaim::take(path, &error);
    if (!claim)
        return {WriteResult::CannotCreate, error};
    return claim->commit(content);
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
        c = lower(c);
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
    const std::string path = faultHook ? joinPath(dir_, entry.name) : std::string();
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

bool makeDirectory(const std::string& path, int* error) {
    if (gate(FileOp::MakeDirectory, path) && ::mkdir(path.c_str(), 0755) == 0) {
        std::string trimmed = path;
        while (trimmed.size() > 1 && trimmed.back() == '/')
            trimmed.pop_back();
        syncDirectory(directoryOf(trimmed));
        return true;
    }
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

namespace {
std::string startDir;
}

void setStartDirectory(std::string path) { startDir = std::move(path); }
const std::string& startDirectory() { return startDir; }

std::string dataPath(std::string_view directory, std::string_view name) {
    return resolvePath(joinPath(directory, name));
}

}  // namespace fakturace
