#pragma once
#include <string_view>

#include "screen/Kit.h"

namespace fakturace {

// The home screen and the program's dispatcher; returns when "Konec" is chosen.
void runMainMenu();
// The home screen's first frame as runMainMenu draws it, with nothing chosen,
// so start-up can show it before work that may take a moment.
void drawMainMenu();

void drawClock();
// A submenu's box: a light frame, black on cyan.
void drawMenuBox(const Rect& box);
// Draws a menu entry, its first letter (the hot letter) in red. A selected
// entry with a highlight bar gets the bar's columns filled black first.
void drawMenuEntry(std::string_view text, bool selected, int column, int row, int barFirst = 0, int barLast = 0,
                   int barRow = 0);

}  // namespace fakturace
