#include "screen/Kit.h"

#include <cfenv>
#include <cmath>
#include <limits>

#include "core/Terms.h"
#include "platform/Platform.h"

namespace fakturace {

void setColors(int text, int background) {
    console().setTextColor(text);
    console().setBackground(background);
}

void writeAt(int x, int y, std::string_view text) {
    console().gotoXY(x, y);
    console().write(text);
}

void setWindow(int left, int top, int right, int bottom) { console().setWindow(left, top, right, bottom); }

void resetWindow() { console().resetWindow(); }

void clearBox(const Rect& box, int text, int background) {
    setWindow(box.left, box.top, box.right, box.bottom);
    setColors(text, background);
    console().clearWindow();
}

void writeLines(int column, int firstRow, std::initializer_list<std::string_view> lines) {
    console().setTextColor(color::Black);
    int row = firstRow;
    for (std::string_view line : lines)
        writeAt(column, row++, line);
}

void clearWorkArea() {
    Console& c = console();
    setColors(color::DarkGrey, color::Black);
    c.gotoXY(1, 2);
    for (int i = 0; i < 22 * kScreenColumns; ++i)
        c.writeChar(glyph::MediumShade);
}

void drawTitledWindow(const Rect& frame, std::string_view title) {
    const auto [left, top, right, bottom] = frame;
    Console& c = console();
    setColors(color::White, color::LightGrey);
    for (int y = top; y <= bottom; ++y) {
        c.gotoXY(left, y);
        for (int x = left; x <= right; ++x) {
            c.gotoXY(x, y);
            c.writeClipped(" ");
        }
    }
    for (int x = left; x <= right; ++x) {
        c.gotoXY(x, top);
        c.writeClipped(std::string(1, static_cast<char>(glyph::DoubleHorizontal)));
        c.gotoXY(x, bottom);
        c.writeClipped(std::string(1, static_cast<char>(glyph::DoubleHorizontal)));
    }
    for (int y = top; y <= bottom; ++y) {
        c.gotoXY(left, y);
        c.writeClipped(std::string(1, static_cast<char>(glyph::DoubleVertical)));
        c.gotoXY(right, y);
        c.writeClipped(std::string(1, static_cast<char>(glyph::DoubleVertical)));
    }
    auto corner = [&](int x, int y, unsigned char g) {
        c.gotoXY(x, y);
        c.writeClipped(std::string(1, static_cast<char>(g)));
    };
    corner(left, top, glyph::DoubleDownRight);
    corner(right, top, glyph::DoubleDownLeft);
    corner(right, bottom, glyph::DoubleUpLeft);
    corner(left, bottom, glyph::DoubleUpRight);
    double centre = left + (right - left) / 2.0 - static_cast<double>(title.size()) / 2.0;
    int column = static_cast<int>(roundHalfEven(centre)) - 1;
    c.gotoXY(column, top);
    c.write(" ");
    c.write(title);
    c.write(" ");
}

void drawBorderedTitledWindow(const Rect& border, int borderColour, const Rect& frame, std::string_view title) {
    clearBox(border, color::White, borderColour);
    resetWindow();
    drawTitledWindow(frame, title);
}

unsigned char askChoice(const ChoiceBox& box, std::string_view title, std::initializer_list<std::string_view> lines,
                        std::initializer_list<unsigned char> answers, ChoiceKeys reading) {
    drawBorderedTitledWindow(box.border, box.borderColour, box.frame, title);
    writeLines(box.textColumn, box.frame.top + 1, lines);
    for (;;) {
        const unsigned char k = reading == ChoiceKeys::Whole ? readWholeKey() : keyboard().readKey();
        for (unsigned char answer : answers)
            if (k == answer)
                return k;
    }
}

void beep(int hertz, int milliseconds) {
    sound().toneOn(hertz);
    systemClock().pause(milliseconds);
    sound().toneOff();
}

void errorTone() {
    sound().toneOn(220);
    systemClock().pause(200);
    sound().toneOff();
    systemClock().pause(999);
}

void showFileError() {
    drawTitledWindow({.left = 25, .top = 10, .right = 55, .bottom = 12}, "Chyba!");
    console().setTextColor(color::Red);
    writeAt(26, 11, "Se souborem nelze pracovat!!!");
    systemClock().pause(111);
    errorTone();
}

void attentionSignal() {
    sound().toneOn(555);
    systemClock().pause(330);
    sound().toneOn(600);
    systemClock().pause(333);
    sound().toneOn(777);
    systemClock().pause(222);
    sound().toneOff();
}

unsigned char readWholeKey() {
    unsigned char k = keyboard().readKey();
    if (k == key::Extended) {
        keyboard().readKey();
        return 0;
    }
    return k;
}

void discardWaitingKey() {
    if (keyboard().keyPressed())
        readWholeKey();
}

namespace {

// Rubs out the echo of the character before the cursor.
void eraseEcho() {
    Console& c = console();
    int x = c.cursorX(), y = c.cursorY();
    if (x > 1) {
        --x;
    } else if (y > 1) {
        --y;
        x = c.windowWidth();
    } else {
        return;  // the echo has scrolled out of the field
    }
    c.gotoXY(x, y);
    c.writeClipped(" ");
    c.gotoXY(x, y);
}

}  // namespace

std::string readLine() {
    Console& c = console();
    std::string line;
    for (;;) {
        unsigned char k = keyboard().readKey();
        if (k == key::Extended) {
            keyboard().readKey();  // the scan code; extended keys do nothing here
            continue;
        }
        if (k == key::Enter) {
            c.newLine();
            return line;
        }
        if (k == key::Backspace) {
            if (!line.empty()) {
                line.pop_back();
                eraseEcho();
            }
            continue;
        }
        if (k == key::Esc) {
            while (!line.empty()) {
                line.pop_back();
                eraseEcho();
            }
            continue;
        }
        if (k < 32 || k == 127)
            continue;
        if (line.size() < kMaxLineLength) {
            line.push_back(static_cast<char>(k));
            c.writeChar(k);
        }
    }
}

namespace {
std::string readWord() {
    for (;;) {
        if (auto w = firstWord(readLine()))
            return *w;
    }
}
}  // namespace

std::optional<std::int32_t> readWholeNumber() { return parseWholeNumber(readWord()); }

std::optional<double> readRealNumber() { return parseRealNumber(readWord()); }

std::int32_t readWholeNumberUntilValid() {
    for (;;)
        if (auto n = readWholeNumber())
            return *n;
}

namespace {
// Waits for Enter or Space; every other key (extended keys whole) is ignored.
unsigned char waitEnterOrSpace() {
    for (;;) {
        unsigned char k = readWholeKey();
        if (k == key::Enter || k == key::Space)
            return k;
    }
}
}  // namespace

void editByteField(std::uint8_t& value) {
    Console& c = console();
    setColors(color::White, color::Green);
    c.clearWindow();
    c.writeClipped(std::to_string(value));
    unsigned char k = waitEnterOrSpace();
    c.setBackground(color::Blue);
    c.clearWindow();
    if (k == key::Space) {
        std::int32_t n = readWholeNumberUntilValid();
        value = static_cast<std::uint8_t>(static_cast<std::uint32_t>(n) & 0xFFu);
        c.gotoXY(1, 1);
    }
    c.writeClipped(std::to_string(value));
}

void editTextField(std::string& text) {
    Console& c = console();
    setColors(color::White, color::Green);
    c.clearWindow();
    c.writeClipped(text);
    unsigned char k = waitEnterOrSpace();
    c.setBackground(color::Blue);
    c.clearWindow();
    if (k == key::Space) {
        std::string line;
        do
            line = readLine();
        while (line.size() > kMaxSettingText);
        text = line;
        c.gotoXY(1, 1);
    }
    c.writeClipped(text);
}

void writeRightAligned(int endColumn, int y, std::int64_t n) {
    console().gotoXY(endColumn - extraDigits(n), y);
    console().writeNumber(n);
}

}  // namespace fakturace
