/*
 * Draws windows, buttons, message boxes, pop-ups and yes/no questions on a memory console and
 * compares characters and attributes cell by cell; colour schemes are checked on a bare state.
 * Rows and columns count from 1, and frame characters are compared by their numeric codes. A box
 * is gone again by the time its call returns, so its look is checked from inside the input wait,
 * through a hook or a wrapping input class. Keys and clicks must therefore be queued, and the hook
 * set, before the call. Snapshots taken before and after show that the covered cells are put back.
 */
#include <gtest/gtest.h>

#include <functional>

#include "console/colors.h"
#include "console/screen.h"
#include "console/windows.h"
#include "support/console_fixture.h"
#include "support/peek_input.h"

namespace krv::console {
namespace {

using krv::testing::ConsoleFixture;

using krv::testing::PeekFixture;

// Run on both screen sizes, as the frame must land on the given coordinates in either. The top row
// is built as 4 + 16 + 1 = 21 codes for columns 10 to 30.
TEST(DispWindowTest, SingleFrameWithCloseBoxAndTitle) {
    for (auto [rows, cols] : {std::pair{25, 80}, std::pair{44, 102}}) {
        ConsoleFixture f(rows, cols);
        f.Pattern();
        DispWindow(*f.s, 5, 10, 9, 30, 0x1F, "Help", "", 0, 0, 1);
        std::vector<int> top = {218, 180, 254, 195};
        for (int i = 0; i < 16; ++i) top.push_back(196);
        top.push_back(191);
        std::vector<int> got = f.Codes(5, 10, 30);
        // The title with its end glyphs is printed over the line from column 17.
        std::vector<int> want = top;
        const std::string title = "\xB4Help\xC3";
        // The column follows from the middle of the window: (10 + 30) / 2 - 4 / 2 - 1 = 17, where
        // the - 1 makes room for the left end glyph. The cast keeps codes above 127 positive where
        // char is signed.
        for (int i = 0; i < 6; ++i) want[static_cast<std::size_t>(17 - 10 + i)] = static_cast<unsigned char>(title[static_cast<std::size_t>(i)]);
        EXPECT_EQ(got, want) << rows;
        for (int r = 6; r <= 8; ++r) {
            std::vector<int> inside = {179};
            for (int i = 0; i < 19; ++i) inside.push_back(' ');
            inside.push_back(179);
            EXPECT_EQ(f.Codes(r, 10, 30), inside) << r;
        }
        std::vector<int> bottom = {192};
        for (int i = 0; i < 19; ++i) bottom.push_back(196);
        bottom.push_back(217);
        EXPECT_EQ(f.Codes(9, 10, 30), bottom);
        EXPECT_EQ(f.Attrs(7, 10, 30), std::vector<int>(21, 0x1F));
        EXPECT_FALSE(f.s->ui.SavedScreen.has_value());
        EXPECT_EQ(f.con.Get(5, 9).attr, (5 + 9) % 256); // nothing outside touched
    }
}

TEST(DispWindowTest, DoubleFrameCloseBoxTwoFooterAndShadow) {
    ConsoleFixture f(25, 80);
    f.Pattern();
    // Taken after the pattern is drawn, so the shadow check can tell kept characters from blanks.
    const auto before = f.con.Cells();
    DispWindow(*f.s, 3, 5, 7, 20, 0x70, "", "Esc", 1, 1, 2);
    EXPECT_EQ(f.Codes(3, 5, 11), (std::vector<int>{201, 181, 254, 179, 249, 198, 205}));
    EXPECT_EQ(f.con.Get(3, 20).ch, 187);
    // Footer at (7, (20 + 5) / 2 - 3 / 2 - 1) = column 10.
    EXPECT_EQ(f.Codes(7, 9, 15), (std::vector<int>{205, 181, 'E', 's', 'c', 198, 205}));
    EXPECT_EQ(f.con.Get(7, 5).ch, 200);
    EXPECT_EQ(f.con.Get(7, 20).ch, 188);
    // Shadow: two columns right of the frame from the second row down, then
    // the row below from column left + 2; characters kept, attribute 8.
    for (int r = 4; r <= 7; ++r)
        for (int c = 21; c <= 22; ++c) {
            EXPECT_EQ(f.con.Get(r, c).attr, ShadowAttr);
            // Cells are stored row by row from index 0: row 4, column 21 is 3 * 80 + 20 = 260.
            EXPECT_EQ(f.con.Get(r, c).ch, before[static_cast<std::size_t>((r - 1) * 80 + c - 1)].ch);
        }
    // The shadow is offset: it begins one row below the top edge, and in row 8 it runs from 5 + 2
    // = 7 to 20 + 2 = 22. The cells just outside these limits must keep their attribute.
    EXPECT_NE(f.con.Get(3, 21).attr, ShadowAttr);
    for (int c = 7; c <= 22; ++c) EXPECT_EQ(f.con.Get(8, c).attr, ShadowAttr) << c;
    EXPECT_NE(f.con.Get(8, 6).attr, ShadowAttr);
    EXPECT_NE(f.con.Get(8, 23).attr, ShadowAttr);
}

TEST(DispWindowTest, AWindowPastTheScreenIsCut) {
    ConsoleFixture f(25, 80);
    // Bottom and right edge both lie off the screen. The part that fits is drawn, and the rest
    // must not come out at the top or in the next row.
    DispWindow(*f.s, 22, 70, 28, 90, 0x1F, "Title", "", 1, 0, 0);
    EXPECT_EQ(f.con.Get(22, 70).ch, 218);
    EXPECT_EQ(f.con.Get(23, 70).ch, 179);
    EXPECT_EQ(f.con.Get(1, 1).ch, ' '); // nothing wrapped round to the top
    ConsoleFixture big(44, 102);
    DispWindow(*big.s, 40, 90, 50, 110, 0x1F, "", "", 1, 0, 0);
    EXPECT_EQ(big.con.Get(40, 90).ch, ' '); // a line that does not fit is not printed
}

TEST(ButtonTest, HalfBlockShadowInTheBackgroundBelow) {
    ConsoleFixture f(25, 80);
    // Only the row below the button gets background 1; the button's own row still has attribute 7.
    // The shadow cell beside the button must nevertheless be 0x10, which shows that its background
    // comes from the row below.
    PrintAt(*f.s, 11, 1, std::string(30, ' '), 0x1F);
    Button(*f.s, 10, 5, 0x70, " OK ", 1);
    EXPECT_EQ(f.con.RowText(10, 5, 8), " OK ");
    EXPECT_EQ(f.con.Get(10, 9).ch, 220);
    EXPECT_EQ(f.con.Get(10, 9).attr, 0x10);
    for (int c = 6; c <= 9; ++c) {
        EXPECT_EQ(f.con.Get(11, c).ch, 223);
        EXPECT_EQ(f.con.Get(11, c).attr, 0x10);
    }
    EXPECT_EQ(f.con.Get(11, 5).ch, ' ');
}

TEST(CellColourTest, RecolorAndBlink) {
    ConsoleFixture f(25, 80);
    PrintAt(*f.s, 4, 4, "abc", 0x1E);
    RecolorCells(*f.s, 4, 4, 2, 0x70);
    EXPECT_EQ(f.Attrs(4, 4, 6), (std::vector<int>{0x70, 0x70, 0x1E}));
    EXPECT_EQ(f.con.RowText(4, 4, 6), "abc");
    // Columns 79 to 81 would be needed, so not even the two cells that fit are changed.
    RecolorCells(*f.s, 4, 79, 3, 0x4F); // would run past the last column: nothing
    EXPECT_EQ(f.con.Get(4, 79).attr, 7);

    BlinkCells(*f.s, 4, 6, 1, 3, 50, 0);
    // Hidden means foreground equal to background. With 0 passed as the colour, the cell's own
    // 0x1E supplies background 1, giving 0x11. Three phases of 50 ms make the 150 below; the even
    // count afterwards ends visible.
    EXPECT_EQ(f.con.Get(4, 6).attr, 0x11); // odd count ends hidden
    EXPECT_EQ(f.clock.sleptMs, 150);
    BlinkCells(*f.s, 4, 4, 1, 2, 80, 0x1E);
    EXPECT_EQ(f.con.Get(4, 4).attr, 0x1E);
}

TEST(MessageBoxTest, OneLineBoxCellByCellAndRestored) {
    PeekFixture f(25, 80);
    // A marked cell under the box: it must be blank while the box is open and back, with its
    // colour, in the final comparison.
    f.con.Put(12, 40, 'Q', 0x4E);
    const auto before = f.con.Cells();
    bool looked = false;
    f.in.onWait = [&] {
        // Without this flag the checks in the hook would pass unnoticed if the box never waited
        // for input.
        looked = true;
        EXPECT_EQ(f.con.Get(9, 8).ch, 218);
        EXPECT_EQ(f.con.Get(9, 71).ch, 191);
        EXPECT_EQ(f.con.Get(13, 8).ch, 192);
        EXPECT_EQ(f.con.Get(13, 71).ch, 217);
        EXPECT_EQ(f.con.Get(14, 8).ch, ' '); // no shadow
        EXPECT_EQ(f.con.RowText(11, 9, 22), " Ten chars.   ");
        EXPECT_EQ(f.con.Get(11, 10).attr, 31);
        EXPECT_EQ(f.con.Get(12, 40).ch, ' ');
        EXPECT_EQ(f.con.Get(10, 70).ch, ' ');
        EXPECT_EQ(f.con.Get(10, 71).ch, 179);
    };
    f.in.keys.PushTypedAheadKey('x'); // typed before the box opened: dropped
    f.in.keys.PushKey(13);
    EXPECT_EQ(MessageBoxHeight("Ten chars."), 1);
    ShowMessageBox(*f.s, "Ten chars.");
    EXPECT_TRUE(looked);
    EXPECT_EQ(f.in.keys.Pending(), 0u);
    EXPECT_EQ(f.con.Cells(), before);
}

TEST(MessageBoxTest, LineBreaksSetTheHeight) {
    // By length alone these five characters would give one line; the two breaks raise it to three.
    EXPECT_EQ(MessageBoxHeight("a|b|c"), 3);
    EXPECT_EQ(MessageBoxHeight(std::string(89, 'x')), 2);  // 89/60 + 1 = 2.48
    // The pair 90 and 150 shows the rule: 2.5 goes down to 2 and 3.5 up to 4, so plain rounding up
    // at one half would fail the first.
    EXPECT_EQ(MessageBoxHeight(std::string(90, 'x')), 2);  // 2.5: half to even
    EXPECT_EQ(MessageBoxHeight(std::string(150, 'x')), 4); // 3.5: half to even
    EXPECT_EQ(MessageBoxHeight(std::string(100, 'x') + "|y"), 3);

    PeekFixture f(44, 102); // origin 10, 11
    f.in.onWait = [&] {
        // The larger screen shifts the box by 10 rows and 11 columns: the corner at (9, 8) on 25
        // by 80 becomes (19, 19), and the right edge 71 becomes 82. The text starts two rows below
        // the top edge, with a blank row above and below it.
        EXPECT_EQ(f.con.Get(19, 19).ch, 218);
        EXPECT_EQ(f.con.Get(25, 19).ch, 192); // rows 19 .. 10 + 3 + 12
        EXPECT_EQ(f.con.Get(25, 82).ch, 217);
        EXPECT_EQ(f.con.RowText(20, 21, 23), "   ");
        EXPECT_EQ(f.con.RowText(21, 21, 24), "One ");
        EXPECT_EQ(f.con.RowText(22, 21, 24), "Two ");
        EXPECT_EQ(f.con.RowText(23, 21, 26), "Three ");
        EXPECT_EQ(f.con.RowText(24, 21, 23), "   ");
    };
    f.in.keys.Push(platform::InputEvent{platform::InputEvent::Kind::MouseDown, 0, 1, 5, 5});
    ShowMessageBox(*f.s, "One|Two|Three");
    EXPECT_EQ(f.con.Get(19, 19).ch, ' ');
}

TEST(MessageBoxTest, TextPastTheScreenIsCut) {
    PeekFixture f(25, 80);
    f.in.onWait = [&] {
        // From column 10 to column 80 there is room for 71 of the 100 characters.
        EXPECT_EQ(f.con.RowText(11, 10, 80), std::string(71, 'L'));
        EXPECT_EQ(f.con.Get(12, 1).ch, ' '); // no wrap into the next row
        // The left side still runs in the last row, since the bottom edge lies below the screen.
        EXPECT_EQ(f.con.Get(25, 8).ch, 179);
    };
    f.in.keys.PushKey(' ');
    // 20 lines: the box would reach row 41 of a 25-row screen.
    std::string msg = std::string(100, 'L');
    for (int i = 0; i < 19; ++i) msg += "|line";
    ShowMessageBox(*f.s, msg);
    EXPECT_EQ(f.con.Get(11, 10).ch, ' ');
}

TEST(PopUpTest, TimedPopUpClosesByItself) {
    ConsoleFixture f(25, 80);
    f.Pattern();
    const auto before = f.con.Cells();
    // Starts at -1, so the 0 expected below must have been written by the pop-up. No input is
    // queued: the two seconds on the clock alone have to end it.
    int key = -1;
    PopUp(*f.s, 10, 20, "Hello|there", 0x4F, 2, key);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(f.clock.sleptMs, 2000);
    EXPECT_EQ(f.con.Cells(), before);
}

TEST(PopUpTest, KeysAndClicksCloseIt) {
    PeekFixture f(25, 80);
    // The hook stays set for all four pop-ups below, so each of them is checked while it waits.
    f.in.onWait = [&] {
        EXPECT_EQ(f.con.RowText(10, 20, 24), "Hello");
        EXPECT_EQ(f.con.RowText(11, 20, 24), "Yo   "); // padded to the longest line
        EXPECT_EQ(f.con.Get(11, 24).attr, 0x4F);
        EXPECT_EQ(f.con.Get(12, 20).attr, 7); // no frame
    };
    int key = -1;
    f.in.keys.PushTypedAheadKey('q'); // pending keys are not dropped
    PopUp(*f.s, 10, 20, "Hello|Yo", 0x4F, 0, key);
    EXPECT_EQ(key, 'q');
    // A click returns the character under it: row 10 starts with H in column 20, so column 21 is
    // the e. Column 23 in row 11 is padding after "Yo" and gives a space, 32.
    f.in.keys.PushClick(10, 21);
    PopUp(*f.s, 10, 20, "Hello|Yo", 0x4F, 0, key);
    EXPECT_EQ(key, 'e');
    f.in.keys.PushClick(11, 23);
    PopUp(*f.s, 10, 20, "Hello|Yo", 0x4F, 0, key);
    EXPECT_EQ(key, 32);
    // A negative code has no character to return, so it closes the pop-up with key 0.
    f.in.keys.PushKey(-72);
    PopUp(*f.s, 10, 20, "Hello|Yo", 0x4F, 0, key);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(f.con.RowText(10, 20, 24), "     ");
}

TEST(PopUpTest, APopUpPastTheScreenIsCut) {
    for (auto [rows, cols] : {std::pair{25, 80}, std::pair{44, 102}}) {
        ConsoleFixture f(rows, cols);
        f.Pattern();
        const auto before = f.con.Cells();
        f.in.PushKey(' ');
        // Reads the screen while the pop-up waits: the rows that fit show the
        // part of each line that fits; nothing wraps or lands elsewhere.
        class Peek final : public platform::Input {
        public:
            explicit Peek(ConsoleFixture& fx) : fx_(fx) {}
            platform::InputEvent Wait() override {
                const int r = fx_.con.Rows(), c = fx_.con.Cols();
                EXPECT_EQ(fx_.con.RowText(r - 1, c - 5, c), "ABCDEF");
                EXPECT_EQ(fx_.con.RowText(r, c - 5, c), "abcdef");
                EXPECT_EQ(fx_.con.Get(1, 1), (platform::Cell{static_cast<std::uint8_t>('a' + 8 % 26), 2}));
                return fx_.in.Wait();
            }
            // Reports no event, so the key is taken through Wait, where the checks stand.
            std::optional<platform::InputEvent> Poll() override { return std::nullopt; }

        private:
            ConsoleFixture& fx_;
        } peek(f);
        // A second session on the same console and clock, because the fixture's own session would
        // read its input directly and bypass the checks. The queued space still arrives, as Wait
        // passes it on.
        Session s(f.con, peek, f.clock);
        int key = 0;
        // Six columns remain from cols - 5, so A to F and a to f are visible; the third line would
        // fall below the last row and is dropped.
        PopUp(s, rows - 1, cols - 5, "ABCDEFGHIJ|abcdefghij|0123456789", 0x4F, 0, key);
        EXPECT_EQ(key, ' ');
        EXPECT_EQ(f.con.Cells(), before) << rows;
    }
}

TEST(GraphicsHoleTest, MessageBoxAndPopUpOpenTheirHolesOverGraphics) {
    ConsoleFixture f(44, 102);
    SetLayoutOrigin(*f.s);
    f.s->ui.GraphicsOn = TrueValue;
    f.in.PushKey(13);
    ShowMessageBox(*f.s, "Over the photo");
    const std::vector<std::string> box(f.s->ui.gfx.calls.begin(), f.s->ui.gfx.calls.end());
    // The hole is given as left, top, right, bottom. For one line the bottom is 10 + 1 + 12 = 23
    // with the shifted origin.
    EXPECT_EQ(box, (std::vector<std::string>{"GfxTextHole 32,19,19,82,23", "FillHole 32", "GfxRefresh 0"}));
    EXPECT_EQ(f.s->ui.TextHoleState[32], 0);

    f.s->ui.gfx.calls.clear();
    int key = 0;
    f.s->prefs.PopUpFlag = 0; // the game is not shown: no hole
    PopUp(*f.s, 20, 30, "quiet", 0x4F, 1, key);
    EXPECT_TRUE(f.s->ui.gfx.calls.empty());
    f.s->prefs.PopUpFlag = TrueValue;
    PopUp(*f.s, 20, 30, "shown|two", 0x4F, 1, key);
    const std::vector<std::string> pop(f.s->ui.gfx.calls.begin(), f.s->ui.gfx.calls.end());
    // Five columns for "shown", 30 to 34, and two rows, 20 and 21: the hole covers exactly the
    // cells of the pop-up.
    EXPECT_EQ(pop, (std::vector<std::string>{"GfxTextHole 31,30,20,34,21", "FillHole 31", "GfxRefresh 0"}));
}

TEST(AskYesNoTest, ScriptedAnswers) {
    struct Case { std::function<void(platform::ScriptedInput&)> push; const char* def; const char* want; };
    // Only Y and N, typed or clicked, decide; other keys, among them Enter, leave the default. A
    // click counts by the character on the screen under it, so the "NY" printed far from the
    // prompt works as well.
    const Case cases[] = {
        {[](auto& in) { in.PushKey('y'); }, "N", "Y"},
        {[](auto& in) { in.PushKey('n'); }, "Y", "N"},
        {[](auto& in) { in.PushKey(13); }, "N", "N"},
        {[](auto& in) { in.PushKey(13); }, "Y", "Y"},
        {[](auto& in) { in.PushKey('x'); }, "Y", "Y"},
        {[](auto& in) { in.PushKey(-60); }, "N", "N"},
        {[](auto& in) { in.PushClick(20, 70); }, "Y", "N"}, // an "N" shown elsewhere
        {[](auto& in) { in.PushClick(20, 71); }, "N", "Y"},
    };
    for (const auto& c : cases) {
        ConsoleFixture f(25, 80);
        PrintAt(*f.s, 20, 70, "NY", 0x1F);
        f.con.SetCursor(5, 30);
        // Hidden beforehand, so the check after the call can tell that the question leaves the
        // cursor as it found it.
        f.con.SetCursorVisible(false);
        c.push(f.in);
        EXPECT_EQ(AskYesNo(*f.s, 14, 1, 7, 0, c.def), c.want) << c.def;
        EXPECT_EQ(f.con.RowText(5, 30, 30), c.want);
        // The answer is printed in the first colour pair, 14 on 1; the second pair, 7 on 0, is
        // what remains current afterwards.
        EXPECT_EQ(f.con.Get(5, 30).attr, 14 + 16);
        EXPECT_EQ(f.con.CursorRow(), 1);
        EXPECT_EQ(f.con.CursorCol(), 1);
        EXPECT_FALSE(f.con.CursorVisible());
        EXPECT_EQ(f.s->ui.CurrentFg, 7);
        EXPECT_EQ(f.con.Get(20, 70).attr, 0x1F); // the click blink ends in the normal colours
    }
}

TEST(ColorTest, SchemesAndFixedAttributes) {
    ConsoleState ui;
    SetColors(ui, 5);
    EXPECT_EQ(ui.ColorField, 63);
    EXPECT_EQ(ui.ColorFieldDark, 48);
    SetColors(ui, 1);
    EXPECT_EQ(ui.ColorField, 14 + 32);
    SetColors(ui, 0);
    EXPECT_EQ(ui.ColorField, 46);
    SetColors(ui, 7);
    EXPECT_EQ(ui.ColorFieldDark, 32);
    SetColors(ui, 6);
    EXPECT_EQ(ui.ColorField, 48);
    // Must be set before the fixed colours are applied, because ColorWindow takes its background
    // from it: 15 + 4 * 16 = 79.
    ui.ColorFormBg = 4;
    ApplyFixedColors(ui);
    EXPECT_EQ(ui.ColorWindow, 15 + 64);
    EXPECT_EQ(ui.ColorPick, 112);
    EXPECT_EQ(ui.ColorMsgBox, 79);
    EXPECT_EQ(ui.ColorText, 23);
    EXPECT_EQ(ui.ColorMarkedItem, 16);
}

} // namespace
} // namespace krv::console
