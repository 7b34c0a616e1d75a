/*
 * Keeps the screen cells and turns text into changes to them. Characters go through putAtCursor,
 * which maps the window cursor to a screen cell; writeChar then advances the cursor and leaves
 * wrapping and scrolling to newLine, while writeClipped stops at the right edge. Changes to cells
 * raise the revision, but moving the cursor or the window does not.
 */
#include "platform/Console.h"

namespace fakturace {

Console::Console() = default;

void Console::setWindow(int left, int top, int right, int bottom) {
    if (left < 1 || top < 1 || right > kScreenColumns || bottom > kScreenRows || left > right || top > bottom)
        return;
    left_ = left;
    top_ = top;
    right_ = right;
    bottom_ = bottom;
    cursorX_ = 1;
    cursorY_ = 1;
}

void Console::clearWindow() {
    for (int y = top_; y <= bottom_; ++y)
        for (int x = left_; x <= right_; ++x)
            at(x, y) = Cell{' ', fg_, bg_};
    cursorX_ = 1;
    cursorY_ = 1;
    ++revision_;
}

void Console::gotoXY(int x, int y) {
    if (x < 1 || y < 1 || x > windowWidth() || y > windowHeight())
        return;
    cursorX_ = x;
    cursorY_ = y;
}

void Console::scrollUp() {
    // Rows are copied from the top down, so each is read before it is overwritten.
    for (int y = top_; y < bottom_; ++y)
        for (int x = left_; x <= right_; ++x)
            at(x, y) = at(x, y + 1);
    for (int x = left_; x <= right_; ++x)
        at(x, bottom_) = Cell{' ', fg_, bg_};
    ++revision_;
}

void Console::putAtCursor(unsigned char ch) {
    // Window and cursor both count from 1, hence the subtraction: in a window starting at column
    // 10, cursor column 1 is screen column 10.
    Cell& c = at(left_ + cursorX_ - 1, top_ + cursorY_ - 1);
    Cell n{ch, fg_, bg_};
    // Rewriting a cell with what it holds is no change: loops that redraw
    // the same text on every pass then cost the presenter nothing.
    if (!(c == n)) {
        c = n;
        ++revision_;
    }
}

void Console::newLine() {
    cursorX_ = 1;
    if (cursorY_ < windowHeight())
        ++cursorY_;
    else
        scrollUp();
}

void Console::writeChar(unsigned char ch) {
    putAtCursor(ch);
    if (cursorX_ < windowWidth())
        ++cursorX_;
    else
        newLine();
}

void Console::write(std::string_view text) {
    for (char c : text)
        writeChar(static_cast<unsigned char>(c));
}

void Console::writeNumber(long long n) { write(std::to_string(n)); }

void Console::writeClipped(std::string_view text) {
    for (char c : text) {
        putAtCursor(static_cast<unsigned char>(c));
        if (cursorX_ < windowWidth())
            ++cursorX_;
        else
            break;
    }
}

const Cell& Console::cell(int x, int y) const {
    // Static, so the returned reference stays valid after the call.
    static const Cell blank{};
    if (x < 1 || y < 1 || x > kScreenColumns || y > kScreenRows)
        return blank;
    return cells_[static_cast<std::size_t>(y - 1) * kScreenColumns + (x - 1)];
}

}  // namespace fakturace
