#include "platform/Paths.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <vector>

#include "core/Cp437.h"
#include "core/LetterFold.h"
#include "platform/FileCalls.h"

namespace fakturace {

using namespace filecalls;

bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    return true;
}

namespace {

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
        if (sameNameIgnoringCase(n, name))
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

bool matchPart(std::string_view s, std::string_view p) {
    // Classic wildcard match with backtracking on '*'.
    std::size_t si = 0, pi = 0, star = std::string_view::npos, mark = 0;
    while (si < s.size()) {
        if (pi < p.size() && (p[pi] == '?' || lowerAscii(p[pi]) == lowerAscii(s[si]))) {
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

bool isPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..")
        return false;
    return name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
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

namespace {
std::string startDir;
}

void setStartDirectory(std::string path) { startDir = std::move(path); }
const std::string& startDirectory() { return startDir; }

std::string dataPath(std::string_view directory, std::string_view name) {
    return resolvePath(joinPath(directory, name));
}

}  // namespace fakturace
