/*
 * Looks up a fixed list of key capabilities in terminfo and returns each one found with its byte
 * sequence, trying a plainer terminal type when the first has no description.
 */
#include "KeySeeds.h"

#include <curses.h>
#include <term.h>

namespace fakturace {

std::vector<std::pair<std::string, std::string>> terminalKeySequences() {
    std::vector<std::pair<std::string, std::string>> out;
    int err = 0;
    if (setupterm("xterm-256color", -1, &err) != OK && setupterm("xterm", -1, &err) != OK)
        return out;
    for (const char* cap :
         {"kcuu1", "kcud1", "kcub1", "kcuf1", "kf1",   "kf2",   "kf3",   "kf4",  "kf5", "kf6", "kf7",  "kf8",
          "kf9",   "kf10",  "kf11",  "kf12",  "kich1", "kdch1", "khome", "kend", "kpp", "knp", "kent", "kbs"}) {
        char* s = tigetstr(cap);
        // tigetstr gives -1 for a name that is not a string capability and null for one this
        // terminal lacks.
        if (s != nullptr && s != reinterpret_cast<char*>(-1))
            out.emplace_back(cap, s);
    }
    return out;
}

}  // namespace fakturace
