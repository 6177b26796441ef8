/*
 * Drives the ballpark menu with queued keys and clicks on an in-memory console, then checks the
 * returned choice and the drawn cells. Short cases go through MenuRun, while the paging test
 * builds its own session around an input that can look at the screen during a wait. Both queue
 * their input before calling GoToMenu, which uses it up within that one call.
 */
#include <gtest/gtest.h>

#include "console/ballpark_menu.h"
#include "console/keys.h"
#include "console/screen.h"

#include <functional>
#include "support/console_fixture.h"

namespace krv::console {
namespace {

using krv::testing::ConsoleFixture;

// Gives n items in all, "--NONE--" included, so Parks(5) ends with PARK4. Names are padded to 20
// characters before the description, and the tests expect the choice back without either.
std::vector<std::string> Parks(int n) {
    std::vector<std::string> items = {"--NONE--"};
    for (int i = 1; i < n; ++i) {
        std::string name = "PARK" + std::to_string(i) + ".JPG";
        name.resize(20, ' ');
        items.push_back(name + "SOME PARK, SOME CITY");
    }
    return items;
}

// Runs the menu with a script; the screen seen while it waits is kept.
struct MenuRun {
    MenuRun(int rows, int cols, const std::vector<std::string>& items, const std::function<void(platform::ScriptedInput&)>& script)
        : f(rows, cols) {
        SetLayoutOrigin(*f.s);
        f.Pattern();
        // Taken after the pattern is drawn and before the menu opens, so comparing it later shows
        // whether the menu restored every cell.
        before = f.con.Cells();
        script(f.in);
        GoToMenu(*f.s, items, static_cast<int>(items.size()), choice);
    }
    ConsoleFixture f;
    std::vector<platform::Cell> before;
    // Starts with a value no menu item has, so the "" expected after Esc must have been written by
    // GoToMenu.
    std::string choice = "unset";
};

TEST(GoToMenuTest, ChoosesAPhotoNameAndPutsTheScreenBack) {
    const auto items = Parks(5);
    MenuRun run(25, 80, items, [](auto& in) {
        in.PushKey(KeyDown);
        in.PushKey(KeyDown);
        in.PushKey(KeyEnter);
    });
    EXPECT_EQ(run.choice, "PARK2.JPG");
    EXPECT_EQ(run.f.con.Cells(), run.before);

    MenuRun esc(44, 102, items, [](auto& in) { in.PushKey(KeyEsc); });
    EXPECT_EQ(esc.choice, "");
    MenuRun none(44, 102, items, [](auto& in) { in.PushKey(KeyEnter); });
    EXPECT_EQ(none.choice, "--NONE--");
}

TEST(GoToMenuTest, TheWindowItsMarkerAndPaging) {
    // A click on the marker's down arrow pages on; a double click chooses.
    const auto items = Parks(30);
    std::string seen;
    struct Peek final : platform::Input {
        platform::ScriptedInput keys;
        std::function<void()> onWait;
        platform::InputEvent Wait() override {
            // Runs before the next event is handed out, when the menu has finished drawing and is
            // waiting.
            if (onWait) onWait();
            return keys.Wait();
        }
        std::optional<platform::InputEvent> Poll() override { return keys.Poll(); }
    };
    platform::MemoryConsole con(44, 102);
    Peek in;
    platform::FakeClock clock;
    Session s(con, in, clock);
    SetLayoutOrigin(s);
    const int r0 = s.ui.OriginRow, c0 = s.ui.OriginCol;
    in.keys.PushClick(r0 + 11, c0 + 78); // the down arrow
    in.keys.PushClick(r0 + 3, c0 + 20, true);
    int waits = 0;
    in.onWait = [&] {
        // Looks at the first wait only, because the first click then pages the list and the
        // expected rows no longer hold.
        if (waits++ != 0) return;
        EXPECT_EQ(con.Get(r0 + 2, c0 + 3).ch, 218);
        EXPECT_EQ(con.Get(r0 + 21, c0 + 78).ch, 217);
        EXPECT_NE(con.RowText(r0 + 21, c0 + 3, c0 + 78).find("Where ya wanna go today? [PgUp/PgDown]"), std::string::npos);
        EXPECT_EQ(con.Get(r0 + 9, c0 + 78).ch, 193);
        EXPECT_EQ(con.Get(r0 + 10, c0 + 78).ch, 0x1e);
        EXPECT_EQ(con.Get(r0 + 11, c0 + 78).ch, 0x1f);
        EXPECT_EQ(con.Get(r0 + 12, c0 + 78).ch, 194);
        EXPECT_EQ(con.RowText(r0 + 3, c0 + 5, c0 + 12), "--NONE--");
        EXPECT_EQ(con.Get(r0 + 3, c0 + 5).attr, s.ui.ColorPick);
        EXPECT_EQ(con.Get(r0 + 4, c0 + 5).attr, s.ui.ColorText);
        EXPECT_EQ(con.RowText(r0 + 20, c0 + 5, c0 + 14), "PARK17.JPG");
    };
    std::string choice;
    GoToMenu(s, items, static_cast<int>(items.size()), choice);
    // Rows 3 to 20 show 18 items, so one page down puts item 18, counted from 0, on row 3, where
    // the double click lands. Stopping at a full last page would give PARK12 instead, as 30 - 18 =
    // 12.
    EXPECT_EQ(choice, "PARK18.JPG");
}

} // namespace
} // namespace krv::console
