#include "backup/TypedPath.h"

namespace fakturace {

namespace {

bool isAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string typedPathToHost(std::string_view typed) {
    std::string path(typed);
    for (char& c : path)
        if (c == '\\')
            c = '/';
    if (path.empty())
        return "/";
    if (path.size() >= 2 && isAsciiLetter(path[0]) && path[1] == ':') {
        std::string rest = path.substr(2);
        std::string drive = std::string("/mnt/") + lower(path[0]);
        if (rest.empty())
            return drive;
        // "C:ZAL" is relative to the drive's current directory, which for a
        // mounted drive is its root.
        if (rest.front() != '/')
            rest.insert(rest.begin(), '/');
        return drive + rest;
    }
    return path;
}

}  // namespace fakturace
