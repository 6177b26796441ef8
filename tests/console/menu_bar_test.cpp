/*
 * Checks the bottom-row menu for several combinations of mode and managers: its words, highlighted
 * letters, side labels and the key that a clicked column stands for. Manage puts a session into
 * the state that calls for a given bar, and ModeOf gives the mode number that goes with it; both
 * are needed, since drawing and click lookup work out the bar from the session and that number.
 * The column tables of the two tests describe the same layouts, so a changed word affects both.
 */
#include <gtest/gtest.h>

#include "console/keys.h"
#include "console/menu_bar.h"
#include "support/console_fixture.h"

namespace krv::console {
namespace {

using krv::testing::ConsoleFixture;

enum class Bar { AfterGame, ComputerQuick, ComputerPaced, HomePerson, VisitorPerson, BothShared, BothConcealed };

// Index 1 is the visitors and 2 the home team; 0 there means that a person manages. The three bars
// without a person differ only in Delay and in the mode number from ModeOf.
void Manage(Session& s, Bar bar) {
    const bool vis = bar == Bar::VisitorPerson || bar == Bar::BothShared || bar == Bar::BothConcealed;
    const bool home = bar == Bar::HomePerson || bar == Bar::BothShared || bar == Bar::BothConcealed;
    s.g.tm.ComputerManaged[1] = vis ? 0 : TrueValue;
    s.g.tm.ComputerManaged[2] = home ? 0 : TrueValue;
    s.prefs.Delay = bar == Bar::ComputerQuick ? 0 : 3;
    // Cleared only for the concealed bar, where S=Visi and 5=Home replace the plain team words.
    s.loop.FullStrategyMenus = bar == Bar::BothConcealed ? FalseValue : TrueValue;
}

int ModeOf(Bar bar) { return bar == Bar::AfterGame ? 1 : 0; }

// The text of the bar's row from column 1 to the end of the bar.
std::string BarText(const ConsoleFixture& f, int last) { return f.con.RowText(f.con.Rows(), 1, last); }

// Gathers the columns drawn in ColorBoard. The scan stops at 57, short of the mode label at 59, so
// the label cannot add entries.
std::vector<int> HotColumns(const ConsoleFixture& f, const Session& s) {
    std::vector<int> hot;
    for (int c = 1; c <= 57; ++c)
        if (f.con.Get(f.con.Rows(), c).attr == s.ui.ColorBoard) hot.push_back(c);
    return hot;
}

TEST(MenuBarTest, TextsAndHighlightedLetters) {
    // The Enter sign is three characters wide and is highlighted whole, which is why columns 2, 3
    // and 4 are all listed.
    const std::string enter = "\x11\xc4\xd9";
    struct Case {
        Bar bar;
        std::string text;
        std::vector<int> hot;
    };
    // Two blanks separate the words, so each start follows from the one before: with S=Visi at 32
    // to 37, 5=Home starts at 40 and Quit at 48.
    const std::vector<Case> cases = {
        {Bar::AfterGame, " New  Box  Card  Results  Stats  Doc  Quit ", {2, 7, 12, 18, 27, 34, 39}},
        {Bar::ComputerQuick, " Options  Box  Card  Results  Toggle Display  Quit ", {2, 11, 16, 22, 31, 47}},
        {Bar::ComputerPaced, " Options  Box  Card  Results  Quit ", {2, 11, 16, 22, 31}},
        {Bar::HomePerson, " " + enter + "  Options  Box  Card  Doc  Home  Quit ", {2, 3, 4, 7, 16, 21, 27, 32, 38}},
        {Bar::VisitorPerson, " " + enter + "  Options  Box  Card  Doc  Visitor  Quit ", {2, 3, 4, 7, 16, 21, 27, 32, 41}},
        {Bar::BothShared, " " + enter + "  Options  Box  Card  Doc  Visitor  Home  Quit ",
         {2, 3, 4, 7, 16, 21, 27, 32, 41, 47}},
        {Bar::BothConcealed, " " + enter + "  Options  Box  Card  Doc  S=Visi  5=Home  Quit ",
         {2, 3, 4, 7, 16, 21, 27, 32, 40, 48}},
    };
    for (const Case& c : cases) {
        // The words keep their columns at both sizes, while the version text moves with the right
        // edge: it starts at column 69 of 80, or 91 of 102.
        for (auto [rows, cols] : {std::pair{25, 80}, std::pair{44, 102}}) {
            ConsoleFixture f(rows, cols);
            f.Pattern();
            Manage(*f.s, c.bar);
            f.s->prefs.Mode = "S";
            MenuBar(*f.s, ModeOf(c.bar));
            const int len = static_cast<int>(c.text.size());
            EXPECT_EQ(BarText(f, len), c.text) << c.text;
            EXPECT_EQ(HotColumns(f, *f.s), c.hot) << c.text;
            EXPECT_EQ(f.con.Get(rows, len + 1).ch, ' ') << c.text; // the rest of the row cleared
            EXPECT_EQ(f.con.RowText(rows, 59, 66), "Schedule");
            EXPECT_EQ(f.con.RowText(rows, cols - 11, cols - 1), " KRV v4.9.4");
            EXPECT_EQ(f.con.Get(rows, cols - 11).attr, f.s->ui.ColorBar);
            EXPECT_EQ(f.con.Get(rows, 1).attr, f.s->ui.ColorAnnouncer);
            // A pattern letter left in the row above shows that the clearing did not spill over.
            EXPECT_EQ(f.con.Get(rows - 1, 1).ch, static_cast<unsigned char>('a' + ((rows - 1) * 7 + 1) % 26));
            EXPECT_FALSE(f.con.CursorVisible());
            EXPECT_EQ(f.con.CursorRow(), 1);
        }
    }
}

TEST(MenuBarTest, ModeLabels) {
    // Labels are padded to eight characters, so a short one still covers columns 59 to 66.
    for (auto [mode, label] : {std::pair{"M", "Manual  "}, std::pair{"E", "Series  "}, std::pair{"T", "Two-Team"}}) {
        ConsoleFixture f(44, 102);
        f.s->prefs.Mode = mode;
        MenuBar(*f.s, 1);
        EXPECT_EQ(f.con.RowText(44, 59, 66), label);
    }
}

TEST(MenuBarTest, ClickZonesGiveTheWordsKeys) {
    struct Case {
        Bar bar;
        std::vector<std::pair<int, int>> colKey; // column clicked, key it stands for (0 none)
    };
    // A word answers from its first to its last column, and the blanks around it give 0: Toggle
    // Display runs from 31 to 44, and 45 is already blank. Column 47 means Quit on the quick bar
    // but nothing on the paced one.
    const std::vector<Case> cases = {
        {Bar::AfterGame,
         {{1, 0}, {2, 'N'}, {4, 'N'}, {5, 0}, {7, 'B'}, {12, 'C'}, {15, 'C'}, {18, 'R'}, {24, 'R'}, {27, 'S'},
          {31, 'S'}, {34, 'D'}, {39, 'Q'}, {42, 'Q'}, {43, 0}, {59, 0}}},
        {Bar::ComputerQuick,
         {{2, 'O'}, {8, 'O'}, {9, 0}, {11, 'B'}, {16, 'C'}, {22, 'R'}, {28, 'R'}, {30, 0}, {31, 'T'}, {44, 'T'},
          {45, 0}, {47, 'Q'}, {50, 'Q'}, {51, 0}}},
        {Bar::ComputerPaced, {{22, 'R'}, {31, 'Q'}, {34, 'Q'}, {35, 0}, {47, 0}}},
        {Bar::HomePerson,
         {{1, 0}, {2, KeyEnter}, {4, KeyEnter}, {5, 0}, {7, 'O'}, {16, 'B'}, {21, 'C'}, {27, 'D'}, {32, 'H'},
          {35, 'H'}, {36, 0}, {38, 'Q'}, {41, 'Q'}, {42, 0}}},
        {Bar::BothShared, {{32, 'V'}, {38, 'V'}, {41, 'H'}, {47, 'Q'}}},
        {Bar::BothConcealed, {{32, 'S'}, {37, 'S'}, {40, '5'}, {48, 'Q'}, {52, 0}}},
    };
    for (const Case& c : cases) {
        ConsoleFixture f(44, 102);
        Manage(*f.s, c.bar);
        // No bar is drawn first: the key comes from the session and the mode, not from characters
        // on the screen.
        for (auto [col, key] : c.colKey) EXPECT_EQ(MenuBarKeyAt(*f.s, ModeOf(c.bar), col), key) << col;
    }
}

} // namespace
} // namespace krv::console
