/*
 * Names the text colours and line-drawing characters that the screen code passes to the console.
 */
#pragma once

namespace fakturace {

// The console's colour numbers.
namespace color {
constexpr int Black = 0, Blue = 1, Green = 2, Cyan = 3, Red = 4, Magenta = 5, Brown = 6, LightGrey = 7,
              DarkGrey = 8, LightBlue = 9, LightGreen = 10, LightCyan = 11, LightRed = 12, LightMagenta = 13,
              Yellow = 14, White = 15;
}

// Code page 437 drawing characters.
namespace glyph {
constexpr unsigned char MediumShade = 0xB1, FullBlock = 0xDB;
// The corner names tell where the two arms point, so DoubleDownRight is the top left corner of a
// frame and DoubleUpLeft the bottom right.
constexpr unsigned char DoubleHorizontal = 0xCD, DoubleVertical = 0xBA, DoubleDownRight = 0xC9,
                        DoubleDownLeft = 0xBB, DoubleUpLeft = 0xBC, DoubleUpRight = 0xC8;
constexpr unsigned char LightHorizontal = 0xC4, LightVertical = 0xB3, LightDownRight = 0xDA, LightDownLeft = 0xBF,
                        LightUpLeft = 0xD9, LightUpRight = 0xC0;
}  // namespace glyph

}  // namespace fakturace
