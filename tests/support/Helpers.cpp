#include "support/Helpers.h"

#include "screen/Colors.h"

namespace fakturace {

bool workAreaCleared(const Console& console) {
    for (int y = 2; y <= 23; ++y)
        for (int x = 1; x <= kScreenColumns; ++x)
            if (charAt(console, x, y) != glyph::MediumShade)
                return false;
    return true;
}

int tones(const SoundLog& sound, int hertz) {
    int n = 0;
    for (const Tone& t : sound.tones)
        n += t.hertz == hertz;
    return n;
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines)
        s += l + "\r\n";
    return s;
}

bool runUntilDry(const std::function<void()>& run) {
    try {
        run();
        return true;
    } catch (const ScriptExhausted&) {
        return false;
    }
}

}  // namespace fakturace
