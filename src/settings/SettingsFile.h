#pragma once
// kvducty.ini: read once at start, written once at the normal end.
void loadSettings();
void saveSettings();
