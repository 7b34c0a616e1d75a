#pragma once
// A start directory with empty NABIDKA and FAKTURY and a target directory
// beside them, for backup and restore tests. Typed paths are the target's
// absolute path written with backslashes.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "backup/Backup.h"
#include "platform/Paths.h"
#include "platform/Files.h"
#include "screen/Kit.h"
#include "support/ScriptedPlatform.h"
#include "support/FileFaults.h"

namespace fakturace {

class BackupFixture : public ScriptedTest {
protected:
    BackupFixture() {
        std::filesystem::create_directory(dir.path() + "/NABIDKA");
        std::filesystem::create_directory(dir.path() + "/FAKTURY");
        std::filesystem::create_directory(target());
    }
    ~BackupFixture() override {
        setFreeSpaceProbeForTesting({});
        setFileFaultHook({});
    }

    std::string start() const { return dir.path(); }
    std::string target() const { return dir.path() + "/target"; }
    // A file under the start directory, made with its directories.
    void put(const std::string& relative, const std::string& content) const {
        std::filesystem::path p = start() + "/" + relative;
        std::filesystem::create_directories(p.parent_path());
        writeFileBytes(p.string(), content);
    }
    std::string content(const std::string& relative) const { return readFileBytes(start() + "/" + relative); }
    bool there(const std::string& relative) const { return pathExists(start() + "/" + relative); }

    // A directory as the operator would type it.
    static std::string typed(const std::string& directory) {
        std::string s = directory;
        for (char& c : s)
            if (c == '/')
                c = '\\';
        return s + "\\";
    }

    // Every name in a directory, dot-files too, sorted.
    static std::vector<std::string> namesIn(const std::string& directory) {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(directory))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    bool startIsCurrent() const { return std::filesystem::equivalent(currentDirectory(), start()); }
    bool errorToneSounded() const {
        for (const Tone& t : sys.sound.tones)
            if (t.hertz == 220)
                return true;
        return false;
    }
    // The progress figure at 38,11 up to its "%".
    std::string figure() const {
        std::string row = rowText(sys.console, 11, 38, 54);
        return row.substr(0, row.find('%') + 1);
    }
};

}  // namespace fakturace
