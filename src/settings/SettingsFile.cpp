#include "settings/SettingsFile.h"

// Not built yet: the settings keep their initial values.
void loadSettings() {}
void saveSettings() {}
