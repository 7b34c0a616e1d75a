#include "support/Helpers.h"

#include <cstdio>
#include <filesystem>

#include "screen/Colors.h"

namespace fakturace {

bool workAreaCleared(const Console& console) {
    for (int y = 2; y <= 23; ++y)
        for (int x = 1; x <= kScreenColumns; ++x)
            if (charAt(console, x, y) != glyph::MediumShade)
                return false;
    return true;
}

int tones(const SoundLog& sound, int hertz) {
    int n = 0;
    for (const Tone& t : sound.tones)
        n += t.hertz == hertz;
    return n;
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines)
        s += l + "\r\n";
    return s;
}

bool runUntilDry(const std::function<void()>& run) {
    try {
        run();
        return true;
    } catch (const ScriptExhausted&) {
        return false;
    }
}

std::map<std::string, std::string> directorySnapshot(const std::string& root) {
    namespace fs = std::filesystem;
    std::map<std::string, std::string> all;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        const std::string p = e.path().lexically_relative(root).string();
        all[p] = e.is_directory() ? "<dir>" : readFileBytes(e.path().string());
    }
    return all;
}

std::string commandOutput(const std::string& command) {
    std::string out;
    FILE* p = ::popen(command.c_str(), "r");
    if (!p)
        return out;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0)
        out.append(buffer, n);
    ::pclose(p);
    return out;
}

}  // namespace fakturace
