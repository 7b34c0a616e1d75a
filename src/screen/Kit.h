#pragma once
// The shared screen primitives every screen is built from: the work-area
// clear, titled windows, tones, the line input, the two field editors of the
// settings dialogs. The number conversions the screens use come with it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/Numbers.h"
#include "screen/Colors.h"

namespace fakturace {

// Small conveniences over the console.
void setColors(int text, int background);
void writeAt(int x, int y, std::string_view text);  // relative to the current window
void setWindow(int left, int top, int right, int bottom);
void resetWindow();  // the whole screen
// A one-row (or larger) window cleared in the given colours; the window stays set.
void clearBox(int left, int top, int right, int bottom, int text, int background);

void clearWorkArea();
void drawTitledWindow(int left, int top, int right, int bottom, std::string_view title);
// A titled window on a coloured border: the border rectangle is cleared in
// its background colour, then the titled window is drawn inside it (the
// choice boxes of the invoice view, the line editor and the reports).
void drawBorderedTitledWindow(int borderLeft, int borderTop, int borderRight, int borderBottom, int borderColour,
                              int left, int top, int right, int bottom, std::string_view title);
void errorTone();
void showFileError();
void attentionSignal();
// A tone of the given frequency for the given time, then silence.
void beep(int hertz, int milliseconds);

// Reads one key and gives it; an extended key is read whole (its 0 and its
// scan code) and gives 0, so a scan code is never taken for a key of its own.
unsigned char readWholeKey();
// Reads and drops a key that is already waiting (an extended key whole).
void discardWaitingKey();

// Reads one line at the cursor with echo (at most 126 characters; Backspace,
// Esc clears, Enter ends).
std::string readLine();

constexpr std::size_t kMaxLineLength = 126;

// Reads lines until one holds a word; returns the word parsed as a whole
// number, or nothing when that word is not one (the caller decides whether
// to read again). Blank lines are not answers: input continues on the next line.
std::optional<std::int32_t> readWholeNumber();
std::optional<double> readRealNumber();
// Reads again until a whole number is given.
std::int32_t readWholeNumberUntilValid();

void editByteField(std::uint8_t& value);
void editTextField(std::string& text);

// Writes a number so its last digit ends at column `endColumn` of the current window row y.
void writeRightAligned(int endColumn, int y, std::int64_t n);

}  // namespace fakturace
