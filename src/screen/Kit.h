#pragma once
// The shared screen primitives every screen is built from: the work-area
// clear, titled windows, tones, the line input, the two field editors of the
// settings dialogs. The number conversions the screens use come with it.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "core/Numbers.h"
#include "screen/Colors.h"

namespace fakturace {

// A rectangle of the screen: columns left..right and rows top..bottom,
// counted from 1, the edges included.
struct Rect {
    int left;
    int top;
    int right;
    int bottom;
};

// Small conveniences over the console.
void setColors(int text, int background);
void writeAt(int x, int y, std::string_view text);  // relative to the current window
void setWindow(int left, int top, int right, int bottom);
void resetWindow();  // the whole screen
// A one-row (or larger) window cleared in the given colours; the window stays set.
void clearBox(const Rect& box, int text, int background);
// Lines of black text one below the other, the first at column, row.
void writeLines(int column, int firstRow, std::initializer_list<std::string_view> lines);

void clearWorkArea();
void drawTitledWindow(const Rect& frame, std::string_view title);
// A titled window on a coloured border: the border rectangle is cleared in
// its background colour, then the titled window is drawn inside it.
void drawBorderedTitledWindow(const Rect& border, int borderColour, const Rect& frame, std::string_view title);

// Where a choice box stands: a titled window on a coloured border, with the
// lines of its choices from textColumn on, the first on the row below the
// title.
struct ChoiceBox {
    Rect border;
    int borderColour;
    Rect frame;
    int textColumn;
};
// How a choice box reads its keys: whole (an extended key gives 0, see
// readWholeKey), or code by code, so that Ins, 0 then 82, answers as 82 ("R").
enum class ChoiceKeys { Whole, Codes };
// The choice boxes of the invoice view, the line editor and the reports
// ("Co udelat?", "Cinnost?"): draws the box with its title and choice lines,
// then reads keys until one of `answers` comes, and gives it.
unsigned char askChoice(const ChoiceBox& box, std::string_view title, std::initializer_list<std::string_view> lines,
                        std::initializer_list<unsigned char> answers, ChoiceKeys reading = ChoiceKeys::Whole);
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
