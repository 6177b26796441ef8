/*
 * Checks how key strings, platform events and mouse clicks become key codes, and how text and text
 * holes are kept inside their limits. Scripted input and a memory console take the place of the
 * terminal: pushed events pass through the reading calls, and results are read back from the
 * returned key, the cells, the fake clock or the recorded graphics calls. The order of calls
 * inside a test matters, since pending input, open holes and the call total carry over from one
 * line to the next.
 */
#include <gtest/gtest.h>

#include "console/keys.h"
#include "console/libraries.h"
#include "console/screen.h"
#include "support/console_fixture.h"

namespace krv::console {
namespace {

using krv::testing::ConsoleFixture;
using Kind = platform::InputEvent::Kind;

TEST(KeyTest, KeyStringsAndCodes) {
    EXPECT_EQ(KeyCode("a"), 'a');
    EXPECT_EQ(KeyCode("A"), 'A');
    // The length must be given, because a string built from the literal alone would end at its
    // leading zero byte and be empty.
    EXPECT_EQ(KeyCode(std::string("\0H", 2)), KeyUp);
    EXPECT_EQ(KeyCode(std::string("\0\x0F", 2)), KeyBackTab);
    EXPECT_EQ(KeyCode(""), 0);
    for (int code : {13, 27, 8, 9, 255, KeyF3, KeyPgDn, KeyIns, KeyDel, KeyF10}) {
        const Key k = KeyFromCode(code);
        EXPECT_EQ(k.Code(), code);
        EXPECT_FALSE(k.IsMouse());
        // Extended keys are the negative codes, such as -61 for KeyF3; 255 is still a plain
        // character.
        EXPECT_EQ(k.IsExtended(), code < 0);
    }
    const Key m = MouseKey(MouseDouble, 1, 7, 9);
    EXPECT_TRUE(m.IsMouse());
    EXPECT_EQ(m.MouseKind(), MouseDouble);
    EXPECT_EQ(m.MouseButton(), 1);
    EXPECT_EQ(m.str.size(), 4u);
    // A mouse key has a four-character string but gives code 0, so callers must ask IsMouse before
    // they compare codes.
    EXPECT_EQ(m.Code(), 0);
}

TEST(KeyTest, PlatformEventsBecomeKeysMovementAndReleasesDropped) {
    ConsoleState ui;
    auto ev = [](Kind k, int key = 0) {
        platform::InputEvent e;
        e.kind = k;
        e.key = key;
        e.button = 2;
        e.row = 3;
        e.col = 4;
        return e;
    };
    EXPECT_EQ(ToKey(ui, ev(Kind::Key, -61))->Code(), KeyF3);
    EXPECT_EQ(ToKey(ui, ev(Kind::MouseDown))->MouseKind(), MousePress);
    EXPECT_EQ(ToKey(ui, ev(Kind::MouseDouble))->MouseKind(), MouseDouble);
    EXPECT_EQ(ToKey(ui, ev(Kind::MouseDown))->MouseButton(), 2);
    EXPECT_EQ(ToKey(ui, ev(Kind::MouseDown))->row, 3);
    EXPECT_FALSE(ToKey(ui, ev(Kind::MouseMove)).has_value());
    EXPECT_FALSE(ToKey(ui, ev(Kind::Resize)).has_value());
    EXPECT_FALSE(ToKey(ui, ev(Kind::MouseUp)).has_value());
    // Releases are passed on only while this flag is set; the same event gave nothing one line
    // earlier.
    ui.MouseReleases = true;
    EXPECT_EQ(ToKey(ui, ev(Kind::MouseUp))->MouseKind(), MouseRelease);
}

TEST(KeyTest, GetKeyDropsPendingKeysWaitKeyDoesNot) {
    ConsoleFixture f;
    f.in.PushTypedAheadKey('a');
    f.in.PushTypedAheadKey('b');
    f.in.PushKey('c');
    // The a and b were already waiting and are thrown away, so the call returns c.
    EXPECT_EQ(GetKey(*f.s).Code(), 'c');
    f.in.PushTypedAheadKey('d');
    f.in.PushKey('e');
    EXPECT_EQ(WaitKey(*f.s).Code(), 'd');
    EXPECT_EQ(PollKey(*f.s), std::nullopt); // 'e' has not arrived yet
    EXPECT_EQ(WaitKey(*f.s).Code(), 'e');
    // With the script used up, a further wait throws instead of hanging the test.
    EXPECT_THROW(WaitKey(*f.s), platform::InputExhausted);
}

TEST(KeyTest, InRectAndClipText) {
    // Row 5 is the top edge of rows 5 to 9, and an edge counts as inside only when the last
    // argument is true.
    EXPECT_FALSE(InRect(5, 10, 9, 30, 5, 20, false));
    EXPECT_TRUE(InRect(5, 10, 9, 30, 5, 20, true));
    EXPECT_TRUE(InRect(5, 10, 9, 30, 6, 11, false));
    EXPECT_FALSE(InRect(5, 10, 9, 30, 10, 20, true));

    struct Case { int col; Rect r1, r2; const char* text; int start, end; };
    const Rect pic{1, 6, 10, 20}, none{0, 0, 0, 0}, far{30, 1, 31, 5};
    // The text stands on row 5, and pic covers rows 1 to 10, columns 6 to 20. Ten characters from
    // column 15 reach column 24, so 15 to 20 are hidden and GHIJ remains at 21 to 24.
    const Case cases[] = {
        {1, pic, none, "ABCDEFGHIJ", 1, 5},       // runs into the picture: first five
        {15, pic, none, "ABCDEFGHIJ", 21, 24},    // leaves it: the last four
        {30, pic, none, "ABCDEFGHIJ", 30, 39},    // touches neither: all
        {1, far, pic, "ABCDEFGHIJ", 1, 5},        // the second rectangle is tried
        {8, pic, none, "ABCDE", 0, 12},           // wholly inside: nothing
    };
    // Text wholly inside comes back unchanged as ABCDE; the start of 0 is what tells the caller to
    // draw nothing.
    const char* texts[] = {"ABCDE", "GHIJ", "ABCDEFGHIJ", "ABCDE", "ABCDE"};
    int i = 0;
    for (const auto& c : cases) {
        std::string t = c.text;
        int start = -1, end = -1;
        ClipText(t, 5, c.col, c.r1, c.r2, start, end);
        EXPECT_EQ(t, texts[i]) << i;
        EXPECT_EQ(start, c.start) << i;
        EXPECT_EQ(end, c.end) << i;
        ++i;
    }
}

TEST(KeyTest, ClicksStandForKeys) {
    ConsoleFixture f;
    // The six characters fill columns 10 to 15, which puts the square at column 12 and the dot at
    // 14.
    PrintAt(*f.s, 5, 10, "\xDA\xB4\xFE\xB3\xF9\xC3", 0x1F);
    PrintAt(*f.s, 7, 12, "Quit", 0x1F);
    auto click = [&](int r, int c) { return ClickAsKey(*f.s, MouseKey(MousePress, 1, r, c), 5, 10, 9, 30, 13, 100); };
    EXPECT_EQ(click(5, 12), 13);        // the close box's square: the exit key
    EXPECT_EQ(click(5, 14), KeyEsc);    // its dot
    EXPECT_EQ(click(7, 12), 'Q');       // a character
    EXPECT_EQ(click(12, 12), KeyEsc);   // outside the window
    // Three clicks fall inside, each with two sleeps of 100 ms, which makes 600; the one outside
    // adds nothing.
    EXPECT_EQ(f.clock.sleptMs, 3 * 2 * 100); // each click inside blinks once
    EXPECT_EQ(f.con.Get(7, 12).attr, 0x1F);
}

TEST(GraphicsLayerTest, HolesOnlyWithGraphicsOnAndClamped) {
    ConsoleFixture f(44, 102);
    OpenTextHole(*f.s, 21, 2, 1, 8, 200);
    EXPECT_EQ(f.s->ui.TextHoleState[21], 0);
    EXPECT_EQ(f.s->ui.gfx.total, 0);

    f.s->ui.GraphicsOn = TrueValue;
    OpenTextHole(*f.s, 21, 2, 1, 8, 200);
    OpenTextHole(*f.s, 21, 2, 1, 8, 200);
    EXPECT_EQ(f.s->ui.gfx.total, 1);
    // The recorded call lists columns before rows: row 2 has become 6, below the five text rows,
    // and column 200 is cut to 102. The second, equal call was not sent, hence the total of 1.
    EXPECT_EQ(f.s->ui.gfx.calls.back(), "GfxTextHole 21,1,6,102,8");
    EXPECT_EQ(f.s->ui.TextHoleState[21], TrueValue);
    OpenTextHole(*f.s, 5, 1, 1, 4, 10); // wholly in the top five rows: ignored
    EXPECT_EQ(f.s->ui.TextHoleState[5], 0);
    OpenTextHole(*f.s, 40, 10, 1, 12, 10); // no such hole: ignored
    CloseTextHole(*f.s, 21);
    EXPECT_EQ(f.s->ui.gfx.calls.back(), "FillHole 21");
    EXPECT_EQ(f.s->ui.TextHoleState[21], 0);
    GfxRefreshAll(*f.s);
    EXPECT_EQ(f.s->ui.gfx.windowMode, 2);
    // One open, one fill and three calls from the refresh.
    EXPECT_EQ(f.s->ui.gfx.total, 5);

    // Five rows of 44 on a height of 512 units give 58.18, cut to 58; one column of 102 on 1024
    // gives 10. A row count of zero gives 0 instead of a division by zero.
    EXPECT_EQ(RowToGfxY(6, 44), 58);
    EXPECT_EQ(ColToGfxX(2, 102), 10);
    EXPECT_EQ(RowToGfxY(1, 0), 0);
    EXPECT_EQ(Gfx_OleStringParams(), 0);
    EXPECT_EQ(WindowsVersion(1), 10);
    ConsoleTitle(*f.s, "KRV");
    EXPECT_EQ(f.con.Title(), "KRV");
    Delay(*f.s, 40);
    EXPECT_EQ(f.clock.sleptMs, 40);
}

} // namespace
} // namespace krv::console
