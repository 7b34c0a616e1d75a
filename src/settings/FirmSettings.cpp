/*
 * Hands out one shared settings record, built on first call.
 */
#include "settings/FirmSettings.h"

namespace fakturace {

FirmSettings& firmSettings() {
    static FirmSettings settings;
    return settings;
}

}  // namespace fakturace
