#include "settings/SettingsFile.h"

#include "core/Numbers.h"
#include "core/Terms.h"
#include "platform/Paths.h"
#include "platform/Files.h"
#include "platform/RuntimeError.h"
#include "settings/SettingsFields.h"

namespace fakturace {

std::optional<std::string_view> SettingsInput::nextValue() {
    std::size_t eq = content_.find('=', pos_);
    if (eq == std::string_view::npos) {
        pos_ = content_.size();
        return std::nullopt;
    }
    pos_ = eq + 1;
    if (pos_ < content_.size() && (content_[pos_] == '\r' || content_[pos_] == '\n')) {
        ++pos_;
        return std::nullopt;
    }
    // A value runs to the line end; a "=" inside it belongs to it. At the
    // very end of the file the value is empty, which reads as 0 or "".
    std::size_t end = content_.find_first_of("\r\n", pos_);
    if (end == std::string_view::npos)
        end = content_.size();
    std::string_view value = content_.substr(pos_, end - pos_);
    pos_ = end;
    return value;
}

void readSettingNumber(SettingsInput& in, std::uint8_t& field) {
    auto value = in.nextValue();
    if (!value)
        return;
    std::string_view v = *value;
    std::size_t first = v.find_first_not_of(' ');
    v.remove_prefix(first == std::string_view::npos ? v.size() : first);
    std::int32_t n = parseWholeNumber(v).value_or(0);
    field = static_cast<std::uint8_t>(static_cast<std::uint32_t>(n) & 0xFFu);
}

void readSettingText(SettingsInput& in, std::string& field) {
    auto value = in.nextValue();
    if (!value)
        return;
    field = std::string(value->substr(0, kMaxSettingText));
}

void readSettings(std::string_view content, FirmSettings& settings) {
    // The file ends at a DOS end-of-file byte, as old editors left it.
    SettingsInput in(textBeforeEndMark(content));
    for (const SettingField& f : kSettingFields) {
        if (f.isText())
            readSettingText(in, settings.*f.text);
        else
            readSettingNumber(in, settings.*f.number);
    }
}

std::string settingsFileText(const FirmSettings& settings) {
    std::string out;
    for (std::size_t i = 0; i < kSettingFields.size(); ++i) {
        const SettingField& f = kSettingFields[i];
        out += f.key;
        out += '=';
        out += f.isText() ? settings.*f.text : std::to_string(settings.*f.number);
        if (i + 1 < kSettingFields.size())
            out += "\r\n";
    }
    return out;
}

std::string settingsFilePath() { return resolvePath(joinPath(startDirectory(), kSettingsFileName)); }

namespace {

// Set when the file exists but could not be read: it is then never replaced.
bool unreadableAtStart = false;

// The whole file, or nothing when it cannot be opened. A read error once the
// file is open is the run-time error stop.
std::optional<std::string> readSettingsFile(const std::string& path) {
    int readError = 0;
    auto content = readFile(path, &readError);
    if (readError != 0)
        runtimeErrorStop(readError, "loadSettings");
    return content;
}

}  // namespace

void loadSettings() {
    std::string path = settingsFilePath();
    auto content = readSettingsFile(path);
    // Something that has the name but cannot be read (no permission, a
    // directory, a device) is not an empty file: the run goes on with the
    // empty settings, but that file is kept at the end.
    unreadableAtStart = !content && entryExists(path);
    if (content)
        readSettings(*content, firmSettings());
}

bool settingsFileUnreadable() { return unreadableAtStart; }

void saveSettings() {
    if (unreadableAtStart)
        return;
    // Written through a temporary file and renamed over the old one: when the
    // file cannot be created, is write-protected, or the write fails (a full
    // disk), the save is skipped without a message and the previous file
    // stays as it was. A settings file that is a symbolic link stays one:
    // the file it points to is replaced, beside itself.
    (void)replaceFile(followLinks(settingsFilePath()), settingsFileText(firmSettings()));
}

}  // namespace fakturace
