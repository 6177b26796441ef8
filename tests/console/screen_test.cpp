/*
 * Checks text output, saved screens and the screen stack against a simulated console whose cells
 * and cursor the tests read back. Each test builds a ConsoleFixture of a given size, calls the
 * drawing functions on its session and then looks at the console. The size matters: 25 x 80 takes
 * a direct path that wraps and clips, while a larger console or graphics mode takes a slow path
 * that moves the cursor and prints a text only if it fits on its row. Rows and columns count from
 * 1.
 */
#include <gtest/gtest.h>

#include "console/screen.h"
#include "support/console_fixture.h"

namespace krv::console {
namespace {

using krv::testing::ConsoleFixture;

TEST(PrintAtTest, DirectPathOnTheTextLayoutWrapsAndClips) {
    ConsoleFixture f(25, 80);
    PrintAt(*f.s, 25, 75, "ABCDEF", 0x1F);
    EXPECT_EQ(f.con.RowText(25, 75, 80), "ABCDEF");
    EXPECT_EQ(f.con.Get(25, 80).attr, 0x1F);

    // Columns 75 to 80 take six of the twelve characters; the other six go on at column 1 of row
    // 4.
    PrintAt(*f.s, 3, 75, "123456789012", 7);
    EXPECT_EQ(f.con.RowText(3, 75, 80), "123456");
    EXPECT_EQ(f.con.RowText(4, 1, 6), "789012");

    // Past the last cell of the screen the text is dropped, not written on.
    PrintAt(*f.s, 25, 78, "XYZ-overflow", 7);
    EXPECT_EQ(f.con.RowText(25, 78, 80), "XYZ");
    EXPECT_EQ(f.con.RowText(1, 1, 9), std::string(9, ' '));

    const auto before = f.con.Cells();
    PrintAt(*f.s, 10, 10, "", 0x4F);
    PrintAt(*f.s, 0, 10, "nowhere", 7);
    PrintAt(*f.s, 26, 1, "nowhere", 7);
    EXPECT_EQ(f.con.Cells(), before);
    EXPECT_EQ(f.con.CursorRow(), 1); // the direct path leaves the cursor
}

TEST(PrintAtTest, SlowPathOnALargerConsolePrintsOnlyWholeTexts) {
    ConsoleFixture f(44, 102);
    // Three cells are left from column 100, so "ABCD" is one too long and is not even printed in
    // part, while "ABC" just fits.
    PrintAt(*f.s, 5, 100, "ABCD", 0x1F);
    EXPECT_EQ(f.con.RowText(5, 100, 102), "   ");
    EXPECT_EQ(f.con.CursorRow(), 5); // the cursor moved even so
    EXPECT_EQ(f.con.CursorCol(), 100);
    PrintAt(*f.s, 5, 100, "ABC", 0x1F);
    EXPECT_EQ(f.con.RowText(5, 100, 102), "ABC");
    // 0x1F splits into foreground 15, the low four bits, and background 1 above them.
    EXPECT_EQ(f.s->ui.CurrentFg, 15);
    EXPECT_EQ(f.s->ui.CurrentBg, 1);

    // A row outside the screen prints nothing rather than on the cursor's row.
    PrintAt(*f.s, 45, 3, "lost", 7);
    PrintAt(*f.s, 0, 3, "lost", 7);
    EXPECT_EQ(f.con.RowText(5, 3, 6), "    ");
}

TEST(PrintAtTest, GraphicsModeTakesTheSlowPathOnTheTextLayout) {
    ConsoleFixture f(25, 80);
    f.s->ui.GraphicsOn = TrueValue;
    EXPECT_FALSE(IsTextLayout(*f.s));
    PrintAt(*f.s, 3, 75, "123456789012", 7);
    EXPECT_EQ(f.con.RowText(3, 75, 80), "      ");
    f.s->ui.GraphicsOn = 1; // only TRUE (-1) counts as on
    EXPECT_TRUE(IsTextLayout(*f.s));
}

TEST(SavedScreenTest, DrawingLandsInTheSlotUntilItIsRestored) {
    ConsoleFixture f(25, 80);
    SaveScreen(*f.s);
    PrintAt(*f.s, 2, 2, "hidden", 0x1F);
    EXPECT_EQ(f.con.RowText(2, 2, 7), "      ");
    SaveScreen(*f.s); // held: nothing new is taken
    PrintAt(*f.s, 3, 2, "more", 7);
    // CellAt finds the text drawn after the first save, so the second SaveScreen has not replaced
    // the slot.
    EXPECT_EQ(CellAt(*f.s, 2, 2).ch, 'h');
    RestoreScreen(*f.s);
    EXPECT_EQ(f.con.RowText(2, 2, 7), "hidden");
    EXPECT_EQ(f.con.RowText(3, 2, 5), "more");
    EXPECT_FALSE(f.s->ui.SavedScreen.has_value());
    RestoreScreen(*f.s); // empty slot: ignored
    PrintAt(*f.s, 4, 1, "live", 7);
    EXPECT_EQ(f.con.RowText(4, 1, 4), "live");
}

TEST(SavedScreenTest, RectanglesRoundTripExactly) {
    for (auto [rows, cols] : {std::pair{25, 80}, std::pair{44, 102}}) {
        ConsoleFixture f(rows, cols);
        f.Pattern();
        // The extreme byte values sit inside the rectangle: a zero character must be stored as
        // data and not end the string.
        f.con.Put(5, 10, 0, 0);
        f.con.Put(6, 20, 255, 255);
        const auto before = f.con.Cells();
        std::string buf;
        SaveScreenRect(*f.s, buf, 5, 10, 8, 20);
        // Two bytes a cell: 4 rows by 11 columns make 88 bytes.
        EXPECT_EQ(buf.size(), 2u * 4 * 11);
        EXPECT_EQ(buf[0], '\0');
        for (int r = 5; r <= 8; ++r) PrintAt(*f.s, r, 10, "###########", 0x4E);
        RestoreRect(*f.s, buf, 5, 10, 8, 20);
        EXPECT_EQ(f.con.Cells(), before) << rows << "x" << cols;
    }
}

TEST(ScreenStackTest, FiveDeepSixthPushIgnored) {
    ConsoleFixture f(25, 80);
    for (int i = 1; i <= 6; ++i) {
        ClearScreen(*f.s);
        PrintAt(*f.s, 1, 1, "screen " + std::to_string(i), 7);
        // Each level gets its own cursor place, size and visibility, so a pop of the wrong level
        // shows up. Level 3 has row 4, column 5, size 30 and a hidden cursor.
        f.con.SetCursor(i + 1, i + 2);
        f.con.SetCursorSize(10 * i);
        f.con.SetCursorVisible(i % 2 == 0);
        PushScreen(*f.s);
    }
    EXPECT_EQ(f.s->ui.ScreenStackDepth, 5);
    ClearScreen(*f.s);
    for (int i = 5; i >= 1; --i) {
        PopScreen(*f.s);
        EXPECT_EQ(f.con.RowText(1, 1, 8), "screen " + std::to_string(i));
        EXPECT_EQ(f.con.CursorRow(), i + 1);
        EXPECT_EQ(f.con.CursorCol(), i + 2);
        EXPECT_EQ(f.con.CursorSize(), 10 * i);
        EXPECT_EQ(f.con.CursorVisible(), i % 2 == 0);
    }
    EXPECT_EQ(f.s->ui.ScreenStackDepth, 0);
    PrintAt(*f.s, 1, 1, "after   ", 7);
    PopScreen(*f.s); // the sixth pop does nothing
    EXPECT_EQ(f.con.RowText(1, 1, 8), "after   ");
}

TEST(ScreenTest, LayoutOriginCentresTheTextLayout) {
    ConsoleFixture big(44, 102);
    SetLayoutOrigin(*big.s);
    // The spare rows are 44 - 25 = 19, half of which, 9.5, becomes 10; the spare columns are 102 -
    // 80 = 22, which gives 11.
    EXPECT_EQ(big.s->ui.OriginRow, 10);
    EXPECT_EQ(big.s->ui.OriginCol, 11);
    ConsoleFixture small(25, 80);
    SetLayoutOrigin(*small.s);
    EXPECT_EQ(small.s->ui.OriginRow, 0);
    EXPECT_EQ(small.s->ui.OriginCol, 0);
}

} // namespace
} // namespace krv::console
