/*
 * Drives the two list pickers with scripted keys and clicks on a memory console, then checks the
 * chosen item, the ending key and the cells left on the screen. PickFixture opens the window and
 * holds the results: a test queues its input first, then calls Pick or Player, and looks at the
 * results once the call has returned. Items are numbered from 1, and 0 means that nothing was
 * chosen. The session remembers page and highlight between calls, so the resume tests reuse one
 * fixture, while independent runs start with a new one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <vector>

#include "console/pick_list.h"
#include "console/screen.h"
#include "console/windows.h"
#include "platform/files.h"
#include "support/console_fixture.h"

namespace krv::console {
namespace {

using krv::testing::ConsoleFixture;

// As long as Width, so the line fills an item's whole slot.
const std::string Sep(20, static_cast<char>(196));
// The frame takes rows 5 and 12, which leaves rows 6 to 11 for six items; their text starts two
// columns in from Left, at 12.
constexpr int Top = 5, Left = 10, Bottom = 12, Right = 40, Width = 20;
constexpr int Attr = 0x17, Hi = 0x70;

// A window with a one-column list of six rows; items start at row 6, column 12.
struct PickFixture : ConsoleFixture {
    PickFixture() { DispWindow(*s, Top, Left, Bottom, Right, 0x1F, "", "[E]dit  [V]iew", 0, 0, 2); }
    // No list gives -1 as a result, so a call that failed to set choice would show up.
    int choice = -1, key = 0, mouseChar = 0;
    bool mouse = false;
    // The key member goes in as a start code and comes out as the key that ended the call. A dump
    // name of "!" stands for no dump file.
    void Pick(const std::vector<std::string>& items, int startKey = 0, int rows = 6, int cols = 1, int width = Width,
              const std::string& dump = "!") {
        key = startKey;
        PickList(*s, items, static_cast<int>(items.size()), rows, cols, width, Top, Left, Bottom, Right, Attr, Hi,
                 choice, key, dump, mouse, mouseChar);
    }
    // Uses the same window through PickFrPL, which reports through choice and key only; mouse and
    // mouseChar keep their old values.
    void Player(const std::vector<std::string>& items, int resume = 0, int startKey = 0, int rows = 6) {
        key = startKey;
        PickFrPL(*s, items, static_cast<int>(items.size()), rows, 1, Width, Top, Left, Bottom, Right, Attr, Hi, choice,
                 key, "!", resume);
    }
    // The rows (6..11) whose first item cell carries the highlight.
    std::vector<int> HighlightedRows(int col = 12) const {
        // One column of each item row is looked at, so a second list column needs its own col,
        // such as 26.
        std::vector<int> rows;
        for (int r = Top + 1; r < Bottom; ++r)
            if (con.Get(r, col).attr == Hi) rows.push_back(r);
        return rows;
    }
};

TEST(PickListTest, DrawsItemsPaddedToTheWidthWithTheFirstHighlighted) {
    PickFixture f;
    f.in.PushKey(KeyEsc);
    // Thirty characters against a width of 20: the rest must be cut, not run on into column 32.
    f.Pick({"Alpha", "Beta", std::string(30, 'x')});
    EXPECT_EQ(f.con.RowText(6, 12, 31), "Alpha               ");
    EXPECT_EQ(f.con.RowText(8, 12, 32), std::string(20, 'x') + " "); // cut to the width
    EXPECT_EQ(f.Attrs(6, 12, 31), std::vector<int>(20, Hi));
    EXPECT_EQ(f.Attrs(7, 12, 31), std::vector<int>(20, Attr));
    EXPECT_EQ(f.con.Get(6, 11).attr, 0x1F); // nothing left of the item touched
    EXPECT_EQ(f.con.RowText(9, 12, 31), std::string(20, ' ')); // empty slots cleared
    // Esc gives 0 although the first item was highlighted.
    EXPECT_EQ(f.choice, 0);
    EXPECT_EQ(f.key, KeyEsc);
    EXPECT_FALSE(f.mouse);
    EXPECT_EQ(f.con.CursorRow(), 1);
    EXPECT_EQ(f.con.CursorCol(), 1);
}

TEST(PickListTest, ArrowsStepOverSeparatorsAndMarkedItemsAndWrap) {
    struct Case {
        const char* what;
        std::vector<std::string> items;
        std::vector<int> keys;
        int firstRow; // highlight before any key
        int choice;
    };
    // Separators and marked items keep their numbers, so Down from One lands on 3. Up from item 2
    // meets the marked item 1, goes round the end and lands on 3; Down past a marked last item
    // goes round to 1.
    const std::vector<Case> cases = {
        {"Down over a separator", {"One", Sep, "Two"}, {KeyDown}, 6, 3},
        {"Up back over it", {"One", Sep, "Two"}, {KeyDown, KeyUp}, 6, 1},
        {"a marked first item", {"%Title", "Two", "Three"}, {}, 7, 2},
        {"Up from item 2 wraps past the marked item", {"%Title", "Two", "Three"}, {KeyUp}, 7, 3},
        {"Down from the last wraps past a marked item", {"%Title", "Two", "Three"}, {KeyDown, KeyDown}, 7, 3},
        {"Down over a marked last item wraps to the top", {"One", "Two", "%Three"}, {KeyDown, KeyDown}, 6, 1},
        {"Up on slot 1 stays", {"One", "Two"}, {KeyUp}, 6, 1},
    };
    for (const Case& c : cases) {
        PickFixture f;
        // Esc with no other key shows where the highlight starts; a second fixture then plays the
        // keys, so nothing carries over.
        f.in.PushKey(KeyEsc);
        f.Pick(c.items);
        EXPECT_EQ(f.HighlightedRows(), std::vector<int>{c.firstRow}) << c.what;

        PickFixture g;
        for (int k : c.keys) g.in.PushKey(k);
        g.in.PushKey(KeyEnter);
        g.Pick(c.items);
        EXPECT_EQ(g.choice, c.choice) << c.what;
        EXPECT_EQ(g.key, KeyEnter) << c.what;
    }
}

TEST(PickListTest, MarkedItemsAndSeparatorsAreShownButNeverChosen) {
    PickFixture f;
    f.in.PushKey(KeyEnter);
    f.Pick({"%Only marked", Sep, "%Another"});
    EXPECT_EQ(f.con.RowText(6, 12, 31), "Only marked         "); // the prefix is not shown
    EXPECT_EQ(f.Attrs(6, 12, 31), std::vector<int>(20, f.s->ui.ColorMarkedItem));
    EXPECT_EQ(f.con.Get(7, 12).ch, 196);
    EXPECT_TRUE(f.HighlightedRows().empty());
    // With nothing to choose there is no highlight, and Enter still ends the call with 0.
    EXPECT_EQ(f.choice, 0);

    // Arrows on such a page neither loop nor land anywhere.
    PickFixture g;
    for (int k : {KeyDown, KeyUp, KeyRight, KeyLeft, KeyEnter}) g.in.PushKey(k);
    g.Pick({"%Only marked", Sep, "%Another"});
    EXPECT_EQ(g.choice, 0);
    EXPECT_TRUE(g.HighlightedRows().empty());
}

TEST(PickListTest, PageDownOnAFullPageShowsBlankSlotsAndPageUpReturns) {
    // Two columns of three rows: exactly one page of six items.
    const std::vector<std::string> items = {"A1", "A2", "A3", "B1", "B2", "B3"};
    PickFixture f;
    f.in.PushKey(KeyPgDn);
    f.in.PushKey(KeyEnter);
    // Three rows in two columns of width 12. The second column starts at 26, that is 12 plus the
    // width plus a gap of two.
    f.Pick(items, 0, 3, 2, 12);
    EXPECT_EQ(f.choice, 0); // nothing past the list
    for (int r = 6; r <= 8; ++r) {
        EXPECT_EQ(f.con.RowText(r, 12, 23), std::string(12, ' ')) << r;
        EXPECT_EQ(f.con.RowText(r, 26, 37), std::string(12, ' ')) << r;
    }
    EXPECT_TRUE(f.HighlightedRows().empty());

    // The blank page is the last: PgDn stays on it; PgUp shows page 1 again.
    PickFixture g;
    // Items run down the columns, so Right from A1 adds three and lands on B1, and Down gives B2,
    // which is item 5 on row 7.
    for (int k : {KeyPgDn, KeyPgDn, KeyPgUp, KeyRight, KeyDown, KeyEnter}) g.in.PushKey(k);
    g.Pick(items, 0, 3, 2, 12);
    EXPECT_EQ(g.con.RowText(6, 12, 23), "A1          ");
    EXPECT_EQ(g.con.RowText(8, 26, 37), "B3          ");
    EXPECT_EQ(g.choice, 5);
    EXPECT_EQ(g.HighlightedRows(26), std::vector<int>{7});
}

TEST(PickListTest, LongListPagesOnFromTheItemAfterTheLastShown) {
    std::vector<std::string> items;
    for (int i = 1; i <= 14; ++i) items.push_back("Item " + std::to_string(i));
    PickFixture f;
    // Pages start at items 1, 7 and 13, so two PgDn highlight item 13 and Down gives 14; row 8 is
    // the first empty slot.
    for (int k : {KeyPgDn, KeyPgDn, KeyDown, KeyEnter}) f.in.PushKey(k);
    f.Pick(items);
    EXPECT_EQ(f.con.RowText(6, 12, 18), "Item 13");
    EXPECT_EQ(f.con.RowText(8, 12, 18), "       ");
    EXPECT_EQ(f.choice, 14);

    // Down stops at the last shown slot of a short last page.
    PickFixture g;
    // Two of the three Down keys have nowhere to go and leave 14 highlighted.
    for (int k : {KeyPgDn, KeyPgDn, KeyDown, KeyDown, KeyDown, KeyEnter}) g.in.PushKey(k);
    g.Pick(items);
    EXPECT_EQ(g.choice, 14);
}

TEST(PickListTest, HeadingsDrawnOnlyWithKey97) {
    PickFixture f;
    f.in.PushKey('x'); // left pending: the call reads no input
    f.Pick({"~Pitchers", "Smith", "~Batters", "Jones"}, PickHeadingsDrawOnly);
    EXPECT_EQ(f.choice, 0);
    // The start code comes back unchanged, since no key was read to replace it.
    EXPECT_EQ(f.key, PickHeadingsDrawOnly);
    EXPECT_EQ(f.in.Pending(), 1u);
    EXPECT_EQ(f.con.RowText(6, 12, 31), "Pitchers            ");
    EXPECT_EQ(f.Attrs(6, 12, 31), std::vector<int>(20, f.s->ui.ColorWindow));
    EXPECT_EQ(f.con.RowText(7, 12, 16), "Smith");
    EXPECT_EQ(f.Attrs(7, 12, 31), std::vector<int>(20, Attr));
    EXPECT_EQ(f.con.RowText(8, 12, 18), "Batters");
    EXPECT_TRUE(f.HighlightedRows().empty());

    // Outside heading mode a "~" is an ordinary character.
    PickFixture g;
    g.in.PushKey(KeyEsc);
    g.Pick({"~Pitchers"});
    EXPECT_EQ(g.con.RowText(6, 12, 20), "~Pitchers");
}

TEST(PickListTest, ClicksStandForKeys) {
    const std::vector<std::string> items = {"One", "Two", "Three"};
    // Where a click lands decides the result. A footer letter returns the highlighted item, here
    // 1, with that letter as the key. The close box's square acts as Enter and its dot as Esc; a
    // plain frame cell or a cell outside the window also leaves the list with 0. A double click
    // takes the item under it: row 8 is the third item, counted from row 6.
    struct Case {
        const char* what;
        int row, col;
        bool dbl;
        int choice, key;
    };
    // The footer "[E]dit  [V]iew" lies on the bottom frame from column 18.
    const std::vector<Case> cases = {
        {"outside the window", 20, 50, false, 0, KeyEsc},
        {"on the footer letter E", Bottom, 19, false, 1, 'E'},
        {"on the footer letter V", Bottom, 27, false, 1, 'V'},
        {"on the frame elsewhere", Bottom, 12, false, 0, KeyEsc},
        {"on the close box's square", Top, 12, false, 1, KeyEnter},
        {"on the close box's dot", Top, 14, false, 0, KeyEsc},
        {"a double click on an item", 8, 20, true, 3, KeyEnter},
    };
    for (const Case& c : cases) {
        PickFixture f;
        f.in.PushClick(c.row, c.col, c.dbl);
        f.Pick(items);
        EXPECT_EQ(f.choice, c.choice) << c.what;
        EXPECT_EQ(f.key, c.key) << c.what;
        EXPECT_TRUE(f.mouse) << c.what;
        // The character under the click is handed back too. The window is still on the screen
        // after the call, so the cell can be read again for the comparison.
        EXPECT_EQ(f.mouseChar, f.con.Get(c.row, c.col).ch) << c.what;
    }
}

TEST(PickListTest, SingleClickMovesTheHighlightOnlyAndSkipsMarkedItems) {
    PickFixture f;
    f.in.PushClick(7, 15);
    f.in.PushKey(KeyEnter);
    f.Pick({"One", "Two", "Three"});
    EXPECT_EQ(f.choice, 2);
    // The flag tells how the call ended: the click only moved the highlight, and Enter came from
    // the keyboard.
    EXPECT_FALSE(f.mouse);

    // A click on a marked item moves on to the next item; one below the last
    // item lands on the last.
    PickFixture g;
    g.in.PushClick(7, 15);
    g.in.PushKey(KeyEnter);
    g.Pick({"One", "%Two", "Three"});
    EXPECT_EQ(g.choice, 3);
    PickFixture h;
    // Row 11 is slot 6, four below the last item, yet the double click takes item 2 and not an
    // empty slot.
    h.in.PushClick(11, 15, true);
    h.Pick({"One", "Two"});
    EXPECT_EQ(h.choice, 2);
    EXPECT_EQ(h.key, KeyEnter);
}

TEST(PickListTest, ClickOnTheScrollArrowsPages) {
    std::vector<std::string> items;
    for (int i = 1; i <= 8; ++i) items.push_back("Park " + std::to_string(i));
    PickFixture f;
    // The test itself puts the arrows on the right frame; a click on one turns the page as PgUp or
    // PgDn would.
    PrintAt(*f.s, 8, Right, "\x1e", 0x1F);
    PrintAt(*f.s, 9, Right, "\x1f", 0x1F);
    f.in.PushClick(9, Right);
    f.in.PushKey(KeyEnter);
    f.Pick(items);
    // With six slots to a page, page two starts at item 7.
    EXPECT_EQ(f.choice, 7);
    PickFixture g;
    PrintAt(*g.s, 8, Right, "\x1e", 0x1F);
    PrintAt(*g.s, 9, Right, "\x1f", 0x1F);
    // The highlight reaches item 8 before the click on the up arrow; page one then opens on its
    // first item, not on the slot left behind.
    for (int k : {KeyPgDn, KeyDown}) g.in.PushKey(k);
    g.in.PushClick(8, Right);
    g.in.PushKey(KeyEnter);
    g.Pick(items);
    EXPECT_EQ(g.choice, 1);
}

TEST(PickListTest, EmptyList) {
    PickFixture f;
    f.in.PushClick(7, 15, true); // nothing under it: only moves nothing
    f.in.PushKey(KeyDown);
    f.in.PushKey(KeyPgDn);
    f.in.PushKey(KeyEnter);
    f.Pick({});
    // Enter ends even an empty list, with 0 as the choice, so a caller must check choice before it
    // turns it into an index.
    EXPECT_EQ(f.choice, 0);
    EXPECT_EQ(f.key, KeyEnter);
    EXPECT_EQ(f.con.RowText(6, 12, 31), std::string(20, ' '));
    EXPECT_TRUE(f.HighlightedRows().empty());
}

TEST(PickListTest, EndingKeys) {
    // Enter, Del and the letters v, E and a return the highlighted item; n, q, Esc and the
    // function keys tested return 0 even with one highlighted. The code comes back with its case
    // kept, so a caller that treats q and Q alike must compare both.
    struct Case {
        int code, choice;
    };
    // With "Two" highlighted.
    const std::vector<Case> cases = {{KeyEnter, 2}, {KeyDel, 2}, {'v', 2}, {'E', 2}, {'a', 2}, {'n', 0},
                                     {'q', 0},      {'Q', 0},    {KeyF3, 0}, {KeyEsc, 0}, {KeyF10, 0}, {KeyF4, 0}};
    for (const Case& c : cases) {
        PickFixture f;
        f.in.PushKey(KeyDown);
        f.in.PushKey(c.code);
        f.Pick({"One", "Two"});
        EXPECT_EQ(f.choice, c.choice) << c.code;
        EXPECT_EQ(f.key, c.code) << c.code;
    }
}

TEST(PickListTest, ResumeContinuesOnThePageOfTheLastCall) {
    std::vector<std::string> items;
    for (int i = 1; i <= 10; ++i) items.push_back("Line " + std::to_string(i));
    PickFixture f;
    // PgDn opens page two on item 7 and Down moves to 8. Esc returns 0, but page and highlight
    // stay in the session for the resumed call.
    for (int k : {KeyPgDn, KeyDown, KeyEsc}) f.in.PushKey(k);
    f.Pick(items);
    PrintAt(*f.s, 7, 12, "Line 8 drawn over", Attr); // a resumed call draws nothing
    f.in.PushKey(KeyEnter);
    f.Pick(items, PickResume);
    EXPECT_EQ(f.choice, 8);
    EXPECT_EQ(f.con.RowText(7, 12, 28), "Line 8 drawn over");

    // A list that has shrunk since: the highlight comes back inside it.
    f.in.PushKey(KeyEnter);
    // The highlight was on 8, past the new end, so it falls back to 7, the last item.
    f.Pick({items.begin(), items.begin() + 7}, PickResume);
    EXPECT_EQ(f.choice, 7);
}

TEST(PickListTest, TypedAheadKeysAreDropped) {
    PickFixture f;
    // If it were kept, this Enter would choose item 1 at once; the result 2 shows that it was
    // dropped.
    f.in.PushTypedAheadKey(KeyEnter);
    f.in.PushKey(KeyDown);
    f.in.PushKey(KeyEnter);
    f.Pick({"One", "Two"});
    EXPECT_EQ(f.choice, 2);
}

// A folder of its own for one test. It must be made while a test is running, because its name is
// taken from current_test_info, which is null otherwise.
struct TempDir {
    TempDir() {
        path = std::filesystem::temp_directory_path() / ("krv-pick-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                                        "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run may have left, since the check for an empty folder needs a
        // fresh start.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

TEST(PickListTest, DumpWritesTheWholeListOnlyWithADumpName) {
    TempDir dir;
    const std::vector<std::string> items = {"~Heading", "One   ", "%Marked"};
    {
        PickFixture f;
        f.s->prefs.WritePath = dir.path.string() + "/";
        // The element type is spelled out because a bare braced list of char and int values has no
        // single type to deduce. Both letters leave the list open here, so Esc is the key
        // returned.
        for (int k : std::initializer_list<int>{'F', 'f', KeyEsc}) f.in.PushKey(k);
        f.Pick(items, 0, 6, 1, Width, "!");
        EXPECT_TRUE(std::filesystem::is_empty(dir.path));
        EXPECT_EQ(f.key, KeyEsc);
        EXPECT_EQ(f.clock.sleptMs, 0);
    }
    PickFixture f;
    f.s->prefs.WritePath = dir.path.string() + "/";
    // The pattern goes over the window that the fixture opened, so the window is drawn again
    // before the cells are saved.
    f.Pattern();
    DispWindow(*f.s, Top, Left, Bottom, Right, 0x1F, "", "", 0, 0, 2);
    f.in.PushKey('f');
    f.in.PushKey(KeyEsc);
    const auto before = f.con.Cells();
    f.Pick(items, 0, 6, 1, Width, "CARD.LOG");
    const auto lines = platform::ReadTextLines((dir.path / "CARD.LOG").string());
    ASSERT_TRUE(lines.has_value());
    // The list printer's text ends with the items, right-trimmed, heading marks dropped.
    ASSERT_GE(lines->size(), 3u);
    // The size check above must stop the test first, because end() - 3 is valid only with three
    // lines or more.
    EXPECT_EQ(std::vector<std::string>(lines->end() - 3, lines->end()),
              (std::vector<std::string>{"Heading", "One", "%Marked"}));
    EXPECT_EQ(f.key, KeyEsc);
    // The message was up for two seconds, then the screen came back.
    EXPECT_GE(f.clock.sleptMs, 2000);
    // The saved cells run row by row and count from 0, so row 18, column 26 of an 80-column screen
    // is 17 * 80 + 25.
    EXPECT_EQ(f.con.Get(18, 26).ch, before[17 * 80 + 25].ch);
}

// Input that fails while the list waits.
class FailingInput final : public platform::Input {
public:
    // Counts the waits that still succeed. The comparison with 0 uses the value before the
    // decrement, so one wait throws, the counter goes to -1 and later waits read the script again,
    // which the message box needs.
    int keysBeforeFailure = 0;
    platform::ScriptedInput keys;
    platform::InputEvent Wait() override {
        if (keysBeforeFailure-- == 0) throw std::runtime_error("device gone");
        return keys.Wait();
    }
    std::optional<platform::InputEvent> Poll() override { return keys.Poll(); }
};

TEST(PickFrPLTest, NeverChoosesPastTheList) {
    const std::vector<std::string> six = {"P1", "P2", "P3", "P4", "P5", "P6"};
    {
        PickFixture f; // PgDn on a full page
        f.in.PushKey(KeyPgDn);
        f.in.PushKey(KeyEnter);
        f.Player(six);
        EXPECT_EQ(f.choice, 0);
    }
    {
        PickFixture f; // an empty list
        f.in.PushKey(KeyDown);
        f.in.PushKey(KeyEnter);
        f.Player({});
        EXPECT_EQ(f.choice, 0);
    }
    PickFixture f; // a resume slot beyond a list that has shrunk
    // Five steps highlight the sixth item. The resumed call has three items, so slot 6 is pulled
    // back to item 3 on row 8.
    for (int k : {KeyDown, KeyDown, KeyDown, KeyDown, KeyDown, KeyEnter}) f.in.PushKey(k);
    f.Player(six);
    EXPECT_EQ(f.choice, 6);
    f.in.PushKey(KeyEnter);
    f.Player({"P1", "P2", "P3"}, 1);
    EXPECT_EQ(f.choice, 3);
    EXPECT_EQ(f.HighlightedRows(), std::vector<int>{8});
    // Resume off starts at the top.
    f.in.PushKey(KeyEnter);
    f.Player(six, 0);
    EXPECT_EQ(f.choice, 1);
}

TEST(PickFrPLTest, ShowsEightyCharactersWithoutPrefixesAndIgnoresLetterKeys) {
    PickFixture f;
    // The letters and Del are passed over here, although E and Del end PickList; only Down and
    // Enter count.
    for (int k : std::initializer_list<int>{'E', 'V', 'N', KeyDel, 'F', KeyDown, KeyEnter}) f.in.PushKey(k);
    f.Player({"%Smith", std::string(80, 'a') + "SLOT"});
    EXPECT_EQ(f.choice, 2);
    EXPECT_EQ(f.key, KeyEnter);
    // The percent sign stays on the screen, as this picker does not strip it.
    EXPECT_EQ(f.con.RowText(6, 12, 17), "%Smith");
    // Typed-ahead keys are kept.
    PickFixture g;
    // PickFrPL does not empty the queue first, unlike PickList: the early Down counts and Enter
    // takes item 2.
    g.in.PushTypedAheadKey(KeyDown);
    g.in.PushKey(KeyEnter);
    g.Player({"One", "Two"});
    EXPECT_EQ(g.choice, 2);
}

TEST(PickFrPLTest, AFailureIsShownNamingTheListAndTheCallEnds) {
    platform::MemoryConsole con(25, 80);
    FailingInput in;
    platform::FakeClock clock;
    // Built by hand because PickFixture brings its own scripted input, which cannot be told to
    // fail on a chosen wait.
    Session s(con, in, clock);
    // The first wait gives Down, the second throws inside the picker, and the third gives x to the
    // message box.
    in.keysBeforeFailure = 1;
    in.keys.PushKey(KeyDown);
    in.keys.PushKey('x'); // closes the message box
    int choice = -1, key = 0;
    const std::vector<std::string> items = {"One", "Two"};
    std::string shown;
    PickFrPL(s, items, 2, 6, 1, Width, Top, Left, Bottom, Right, Attr, Hi, choice, key, "!", 0, "bullpen list");
    // The highlight had moved to item 2, but a failed call returns 0 and KeyEsc, so the caller
    // sees it as a cancelled list.
    EXPECT_EQ(choice, 0);
    EXPECT_EQ(key, KeyEsc);
    EXPECT_EQ(in.keys.Pending(), 0u); // the message box waited for its key
}

TEST(PickFrPLTest, AFailureMessageNamesTheList) {
    // The message box is on screen while it waits for its key.
    class PeekInput final : public platform::Input {
    public:
        platform::MemoryConsole* con = nullptr;
        std::string seen;
        int calls = 0;
        platform::InputEvent Wait() override {
            // Only the first wait, the picker's own, throws. The next one comes from the message
            // box, so the screen is copied at that moment, before key 13 closes the box.
            if (calls++ == 0) throw std::runtime_error("device gone");
            for (int r = 1; r <= 25; ++r) seen += con->RowText(r) + "\n";
            return platform::InputEvent{platform::InputEvent::Kind::Key, 13};
        }
        std::optional<platform::InputEvent> Poll() override { return std::nullopt; }
    };
    platform::MemoryConsole con(25, 80);
    PeekInput in;
    in.con = &con;
    platform::FakeClock clock;
    Session s(con, in, clock);
    int choice = -1, key = 0;
    const std::vector<std::string> items = {"One"};
    PickFrPL(s, items, 1, 6, 1, Width, Top, Left, Bottom, Right, Attr, Hi, choice, key, "!", 0, "bullpen list");
    // The name passed as the last argument and the text of the exception both appear, so the box
    // tells which list failed and why.
    EXPECT_NE(in.seen.find("The bullpen list could not be shown:"), std::string::npos) << in.seen;
    EXPECT_NE(in.seen.find("device gone"), std::string::npos) << in.seen;
}

} // namespace
} // namespace krv::console
