// The floor of the start-up: the least a curses program must do to show the
// main menu's first frame. It starts curses as the program does, sets up the
// colour pairs the frame uses, draws the frame read from FILE (written by
// fakturace_startup_frame) in one refresh and waits for a key.
//
//   fakturace_startup_floor FILE

#include <curses.h>
#include <term.h>

#include <clocale>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "core/Cp437.h"
#include "platform/terminal/OutputMap.h"

using namespace fakturace;

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    std::ifstream file(argv[1], std::ios::binary);
    const std::string frame((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (frame.size() != 80 * 25 * 3)
        return 2;
    std::setlocale(LC_ALL, "");
    newterm(nullptr, stdout, stdin);
    start_color();
    const ColourTier tier = chooseColourTier(COLORS, COLOR_PAIRS, tigetflag(const_cast<char*>("RGB")) > 0);
    raw();
    noecho();
    curs_set(0);
    bool made[16 * 8] = {};
    for (std::size_t i = 0; i < frame.size(); i += 3) {
        const int fg = static_cast<unsigned char>(frame[i + 1]) % 16,
                  bg = static_cast<unsigned char>(frame[i + 2]) % 8;
        const int pair = 1 + fg * 8 + bg;
        if (!made[pair - 1]) {
            init_extended_pair(pair, terminalColour(tier, fg), terminalColour(tier, bg));
            made[pair - 1] = true;
        }
        wchar_t text[2] = {static_cast<wchar_t>(cp437ToUnicode(static_cast<unsigned char>(frame[i]))), L'\0'};
        cchar_t cell;
        setcchar(&cell, text, A_NORMAL, 0, &pair);
        const int at = static_cast<int>(i / 3);
        mvadd_wch(at / 80, at % 80, &cell);
    }
    refresh();
    getch();
    endwin();
    return 0;
}
