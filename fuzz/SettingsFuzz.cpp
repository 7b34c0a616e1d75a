// kvducty.ini of any content is loaded without a crash, and what the end of
// the run saves reads back as the same record, byte for byte the same file.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "settings/FirmSettings.h"
#include "settings/SettingsFields.h"
#include "settings/SettingsFile.h"

using namespace fakturace;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    enterScratchStartDirectory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view content(reinterpret_cast<const char*>(data), size);
    const std::string path = settingsFilePath();
    writeBytes(path, content);

    firmSettings() = FirmSettings{};
    loadSettings();
    const FirmSettings loaded = firmSettings();
    for (const SettingField& f : kSettingFields) {
        if (!f.isText())
            continue;
        const std::string& text = loaded.*f.text;
        FUZZ_CHECK(text.size() <= 33);
        FUZZ_CHECK(text.find_first_of("\r\n") == std::string::npos);
    }

    saveSettings();
    const std::string saved = readBytes(path);
    FUZZ_CHECK(saved == settingsFileText(loaded));

    firmSettings() = FirmSettings{};
    loadSettings();
    FUZZ_CHECK(firmSettings() == loaded);
    return 0;
}
