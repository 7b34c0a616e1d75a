#include "settings/FirmSettings.h"

FirmSettings& firmSettings() {
    static FirmSettings settings;
    return settings;
}
