#include "app/CommandSettings.h"

#include <cstring>
#include <string>

#include "core/Terms.h"
#include "platform/Files.h"
#include "settings/SettingsFile.h"

namespace fakturace {

std::optional<FirmSettings> loadCommandSettings(std::ostream& err) {
    const std::string path = settingsFilePath();
    int readError = 0;
    const std::optional<std::string> text = readFile(path, &readError);
    FirmSettings settings;
    if (text) {
        readSettings(*text, settings);
        return settings;
    }
    if (!entryExists(path)) {
        err << "fakturace: no " << kSettingsFileName << " here; every rate and fee is 0\n";
        return settings;
    }
    // There but not readable (a directory, a broken link, no permission, a
    // read error), as the program itself treats it: not an empty file.
    err << "fakturace: " << kSettingsFileName << " cannot be read";
    if (readError != 0)
        err << ": " << std::strerror(readError);
    else if (isDirectory(path))
        err << ": it is a directory";
    err << "\n";
    return std::nullopt;
}

}  // namespace fakturace
