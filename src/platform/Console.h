#pragma once
// The 80x25 text console model every screen writes into. It holds the cells
// (a code page 437 character and a colour pair each), the current window, the
// cursor inside it and the current colours. It does no I/O: the terminal
// backend presents it, tests inspect it.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace fakturace {

constexpr int kScreenColumns = 80;
constexpr int kScreenRows = 25;

struct Cell {
    unsigned char ch = ' ';
    std::uint8_t fg = 7;  // text colour 0..15
    std::uint8_t bg = 0;  // background colour 0..7
    bool operator==(const Cell&) const = default;
};

class Console {
public:
    Console();

    // Window corners are screen positions, columns 1..80 and rows 1..25.
    // Invalid rectangles are ignored, as the old console did.
    void setWindow(int left, int top, int right, int bottom);
    void resetWindow() { setWindow(1, 1, kScreenColumns, kScreenRows); }
    void clearWindow();

    // Cursor positions are relative to the window, from 1.
    void gotoXY(int x, int y);
    int cursorX() const { return cursorX_; }
    int cursorY() const { return cursorY_; }

    void setTextColor(int colour) { fg_ = static_cast<std::uint8_t>(colour & 15); }
    void setBackground(int colour) { bg_ = static_cast<std::uint8_t>(colour & 7); }
    int textColor() const { return fg_; }
    int background() const { return bg_; }

    // Writing advances the cursor one cell per character; past the right edge
    // it continues on the next window row; past the bottom row the window
    // scrolls up and the new bottom row is cleared in the current colours.
    void write(std::string_view text);
    void writeChar(unsigned char ch);
    void writeNumber(long long n);
    void newLine();

    // Writes text into the rest of the current window row without ever
    // wrapping or scrolling: a value that fills a one-row field exactly stays
    // visible. The cursor stays on the last cell written.
    void writeClipped(std::string_view text);

    void setCursorVisible(bool visible) { cursorVisible_ = visible; }
    bool cursorVisible() const { return cursorVisible_; }

    int windowLeft() const { return left_; }
    int windowTop() const { return top_; }
    int windowRight() const { return right_; }
    int windowBottom() const { return bottom_; }
    int windowWidth() const { return right_ - left_ + 1; }
    int windowHeight() const { return bottom_ - top_ + 1; }

    // Screen cell at column x, row y (both from 1). Out-of-range positions
    // give a blank cell.
    const Cell& cell(int x, int y) const;

    // Bumped on every change, so a presenter can skip unchanged frames.
    std::uint64_t revision() const { return revision_; }

private:
    Cell& at(int x, int y) { return cells_[static_cast<std::size_t>(y - 1) * kScreenColumns + (x - 1)]; }
    void scrollUp();
    void putAtCursor(unsigned char ch);

    std::array<Cell, std::size_t{kScreenColumns} * kScreenRows> cells_{};
    int left_ = 1, top_ = 1, right_ = kScreenColumns, bottom_ = kScreenRows;
    int cursorX_ = 1, cursorY_ = 1;
    std::uint8_t fg_ = 7, bg_ = 0;
    bool cursorVisible_ = true;
    std::uint64_t revision_ = 0;
};

}  // namespace fakturace
