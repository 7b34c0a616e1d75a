#pragma once
// Small checks and runners shared by the screen tests.

#include <functional>
#include <string>
#include <vector>

#include "platform/Console.h"
#include "support/ScriptedPlatform.h"

namespace fakturace {

// True when every cell of rows 2..23 holds the work area's shade.
bool workAreaCleared(const Console& console);
// How many tones of the given frequency were started.
int tones(const SoundLog& sound, int hertz);
// The lines, each ended by CR LF.
std::string joinLines(const std::vector<std::string>& lines);
// Runs `run` until the key script runs dry: false when it did, true when
// `run` returned first.
bool runUntilDry(const std::function<void()>& run);

}  // namespace fakturace
