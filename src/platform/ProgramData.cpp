#include "platform/ProgramData.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "core/Terms.h"
#include "platform/Paths.h"

namespace fakturace {

namespace {

// One name of an absolute path. Names on the disk are compared exactly;
// a name that does not exist yet is compared without regard to letter
// case, as the program would find the file once it is there.
struct PathName {
    std::string name;
    bool onDisk = false;
};
using PathNames = std::vector<PathName>;

std::vector<std::string> splitNames(std::string_view path) {
    std::vector<std::string> names;
    std::size_t pos = 0;
    while (pos <= path.size()) {
        std::size_t slash = path.find('/', pos);
        if (slash == std::string_view::npos)
            slash = path.size();
        if (slash > pos)
            names.emplace_back(path.substr(pos, slash - pos));
        pos = slash + 1;
    }
    return names;
}

std::optional<std::string> realPath(const std::string& path) {
    char buffer[PATH_MAX];
    if (::realpath(path.c_str(), buffer) == nullptr)
        return std::nullopt;
    return std::string(buffer);
}

// The path as the system reaches it: absolute, each existing part with its
// links followed and its letter case as found on the disk, the rest as
// given ("." dropped, ".." taking back a name not on the disk).
PathNames reachedPath(const std::string& path) {
    std::string absolute = path;
    if (absolute.empty() || absolute.front() != '/')
        absolute = joinPath(startDirectory().empty() ? currentDirectory() : startDirectory(), path);
    const std::string resolved = resolvePath(absolute);

    std::string current = "/";
    PathNames names;
    bool onDisk = true;
    for (const std::string& name : splitNames(resolved)) {
        if (name == ".")
            continue;
        if (onDisk) {
            if (auto real = realPath(joinPath(current, name))) {
                current = *real;
                continue;
            }
            onDisk = false;
            for (std::string& part : splitNames(current))
                names.push_back({std::move(part), true});
        }
        if (name == "..") {
            if (!names.empty() && !names.back().onDisk)
                names.pop_back();
            continue;
        }
        names.push_back({name, false});
    }
    if (onDisk)
        for (std::string& part : splitNames(current))
            names.push_back({std::move(part), true});
    return names;
}

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameName(const PathName& a, const PathName& b) {
    if (a.name == b.name)
        return true;
    if ((a.onDisk && b.onDisk) || a.name.size() != b.name.size())
        return false;
    for (std::size_t i = 0; i < a.name.size(); ++i)
        if (lower(a.name[i]) != lower(b.name[i]))
            return false;
    return true;
}

// True when `path` is `place` or lies inside it.
bool startsWith(const PathNames& path, const PathNames& place) {
    if (path.size() < place.size())
        return false;
    for (std::size_t i = 0; i < place.size(); ++i)
        if (!sameName(path[i], place[i]))
            return false;
    return true;
}

PathNames dataEntry(const char* name) { return reachedPath(resolvePath(joinPath(startDirectory(), name))); }

// LPT1 is the program's data where the printouts go into a file of that
// name: when it is a file or nothing yet, not a directory of PDFs or a
// printer device.
bool printerPortIsFile() {
    struct stat st {};
    const std::string port = resolvePath(joinPath(startDirectory(), kPrinterPortName));
    if (::stat(port.c_str(), &st) != 0)
        return true;
    return S_ISREG(st.st_mode);
}

}  // namespace

std::string programDataName(const std::string& path) {
    const PathNames reached = reachedPath(path);
    auto isFile = [&reached](const char* name) {
        const PathNames entry = dataEntry(name);
        return reached.size() == entry.size() && startsWith(reached, entry);
    };
    for (const char* file : {kSettingsFileName, kPriceListFileName})
        if (isFile(file))
            return file;
    if (printerPortIsFile() && isFile(kPrinterPortName))
        return kPrinterPortName;
    for (const char* directory : {kCatalogueDirectory, kInvoiceDirectory})
        if (startsWith(reached, dataEntry(directory)))
            return directory;
    return {};
}

}  // namespace fakturace
