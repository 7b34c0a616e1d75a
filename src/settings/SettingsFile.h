#pragma once
// kvducty.ini: read once at start, written when a settings dialog changed a
// value and at the normal end.
//
// The file holds one "KEY=value" line per setting in a fixed order. Values
// are taken by position, not by key: the n-th value goes to the n-th field,
// and only the first "=" after the previous value separates a key from its
// value.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "settings/FirmSettings.h"

namespace fakturace {

// Reads kvducty.ini in the start directory into firmSettings(). A missing or
// unreadable file is ignored; fields without a value keep theirs. The file
// ends at its first 0x1A.
void loadSettings();
// True when the last loadSettings found a kvducty.ini that it could not read.
bool settingsFileUnreadable();
// Replaces kvducty.ini with firmSettings(): at the normal end, and when a
// settings dialog has changed a value. A file that cannot be written, is
// write-protected or could not be read at start is skipped without a message
// and the previous file stays whole.
void saveSettings();

// The settings file's content read from its start, value by value.
class SettingsInput {
public:
    explicit SettingsInput(std::string_view content) : content_(content) {}
    // Skips to the next "=" and returns the value behind it, up to (not
    // including) the next CR or LF or the end of the content. Nothing when
    // no "=" is left, or when a line end follows the "=" at once (an empty
    // value, which leaves its field as it was).
    std::optional<std::string_view> nextValue();
    bool atEnd() const { return pos_ >= content_.size(); }

private:
    std::string_view content_;
    std::size_t pos_ = 0;
};

// The two value readers: each consumes one value and stores it in the field.
// A number is taken modulo 256 (blanks in front allowed, anything else that
// is not a whole number gives 0); a text is cut to 33 characters.
void readSettingNumber(SettingsInput& in, std::uint8_t& field);
void readSettingText(SettingsInput& in, std::string& field);

// Fills the record from a file's content, field by field in file order.
void readSettings(std::string_view content, FirmSettings& settings);
// The file's content for the record: CR LF after lines 1..46, none after 47.
std::string settingsFileText(const FirmSettings& settings);
// Where kvducty.ini lies: the start directory, the name matched without
// regard to letter case.
std::string settingsFilePath();

}  // namespace fakturace
