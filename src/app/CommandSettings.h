#pragma once
// The firm's settings for a command that runs beside the program (the
// journal, the exports): read from kvducty.ini in the start directory as
// the program reads them at start, into a record of the command's own.

#include <optional>
#include <ostream>

#include "settings/FirmSettings.h"

namespace fakturace {

// The settings in force. When the start directory has no kvducty.ini, one
// line on `err` says so (every rate and fee is then 0) and the empty
// settings are the answer, so the command still runs. Nothing, after one
// line on `err`, when a kvducty.ini is there but cannot be read: the
// command must not go on with figures that are not the firm's.
std::optional<FirmSettings> loadCommandSettings(std::ostream& err);

}  // namespace fakturace
