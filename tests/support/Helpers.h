#pragma once
// Small checks and runners shared by the tests.

#include <functional>
#include <map>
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

// Every path under a directory, relative to it, with its content ("<dir>"
// for a directory): two snapshots compare to show that a run changed nothing.
std::map<std::string, std::string> directorySnapshot(const std::string& root);
// What a shell command writes on its standard output.
std::string commandOutput(const std::string& command);

}  // namespace fakturace
