#pragma once
// The 47 settings in file order, each with its key in kvducty.ini and the
// member of FirmSettings it fills. The file reader, the file writer and the
// tests walk this one table.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "settings/FirmSettings.h"

namespace fakturace {

struct SettingField {
    std::string_view key;                // as written in the file, without "="
    std::uint8_t FirmSettings::*number;  // set for a 0..255 field
    std::string FirmSettings::*text;     // set for a text field
    bool isText() const { return text != nullptr; }
};

constexpr std::size_t kSettingCount = 47;

extern const std::array<SettingField, kSettingCount> kSettingFields;

}  // namespace fakturace
