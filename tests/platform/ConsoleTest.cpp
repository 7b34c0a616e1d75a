#include "platform/Console.h"

#include <gtest/gtest.h>

#include "support/ScriptedPlatform.h"

namespace fakturace {

namespace {

TEST(ConsoleTest, PositionsAreRelativeToTheWindowAndWritingWrapsInsideIt) {
    Console c;
    c.setWindow(10, 5, 14, 6);
    c.setTextColor(14);
    c.setBackground(1);
    c.clearWindow();
    c.gotoXY(4, 1);
    c.write("abc");
    EXPECT_EQ(rowText(c, 5, 10, 14), "   ab");
    EXPECT_EQ(rowText(c, 6, 10, 14), "c    ");
    EXPECT_EQ(c.cursorX(), 2);
    EXPECT_EQ(c.cursorY(), 2);
    EXPECT_EQ(fgAt(c, 13, 5), 14);
    EXPECT_EQ(bgAt(c, 10, 6), 1);
    EXPECT_EQ(charAt(c, 9, 5), ' ');  // outside the window nothing changed
    EXPECT_EQ(bgAt(c, 9, 5), 0);
}

TEST(ConsoleTest, WritingPastTheBottomScrollsTheWindowOnly) {
    Console c;
    c.gotoXY(1, 3);
    c.write("outside");
    c.setWindow(1, 1, 3, 2);
    c.write("abcdef");  // fills both rows; the last cell moves the cursor down and scrolls
    EXPECT_EQ(rowText(c, 1, 1, 3), "def");
    EXPECT_EQ(rowText(c, 2, 1, 3), "   ");
    EXPECT_EQ(rowText(c, 3, 1, 7), "outside");
    c.newLine();
    EXPECT_EQ(rowText(c, 1, 1, 3), "   ");
}

TEST(ConsoleTest, ClippedWritingNeverScrollsAOneRowField) {
    Console c;
    c.setWindow(45, 8, 47, 8);
    c.writeClipped("250");
    EXPECT_EQ(rowText(c, 8, 45, 47), "250");
    c.gotoXY(1, 1);
    c.writeClipped("12345");
    EXPECT_EQ(rowText(c, 8, 44, 48), " 123 ");
    c.gotoXY(1, 1);
    c.write("250");  // ordinary writing scrolls the value away
    EXPECT_EQ(rowText(c, 8, 45, 47), "   ");
}

TEST(ConsoleTest, InvalidWindowsAndPositionsAreIgnored) {
    Console c;
    c.setWindow(5, 5, 4, 6);
    EXPECT_EQ(c.windowLeft(), 1);
    c.setWindow(1, 1, 81, 25);
    EXPECT_EQ(c.windowRight(), 80);
    c.setWindow(2, 2, 3, 3);
    c.gotoXY(3, 1);
    EXPECT_EQ(c.cursorX(), 1);
    c.resetWindow();
    EXPECT_EQ(c.windowWidth(), 80);
    EXPECT_EQ(c.windowHeight(), 25);
}

TEST(ConsoleTest, RevisionChangesOnlyWithTheCells) {
    Console c;
    c.write("x");
    auto r = c.revision();
    c.gotoXY(1, 1);
    c.write("x");
    EXPECT_EQ(c.revision(), r);
    c.gotoXY(1, 1);
    c.write("y");
    EXPECT_NE(c.revision(), r);
}

}  // namespace

}  // namespace fakturace
