/*
 * Draws roster-like lines through ListPanel on a memory console and reads the cells back, to pin
 * down which line lands on which row and where drawing stops. The builders make line n carry the
 * text Player n, so a row's text names its source line. Where a test fills the screen with a
 * letter pattern first, an untouched cell can be told from one drawn as blank.
 */
#include <gtest/gtest.h>

#include <vector>

#include "console/list_panel.h"
#include "support/console_fixture.h"

namespace krv::console {
namespace {

using krv::testing::ConsoleFixture;

// Roster-like lines: a 10-character fixed part, then "c<n>" columns.
std::string Line(int n) {
    std::string fixed = "Player" + std::to_string(n);
    // Pads or cuts to exactly ten characters, the fixed width that the panels are called with.
    fixed.resize(10, ' ');
    std::string rest;
    for (int c = 0; c < 20; ++c) rest += "c" + std::to_string(c % 10) + " ";
    return fixed + rest;
}

std::vector<std::string> Roster(int n) {
    std::vector<std::string> lines = {"~Name     Col0 Col1 Col2 Col3 Col4"};
    for (int i = 2; i <= n; ++i) lines.push_back(Line(i));
    return lines;
}

TEST(ListPanelTest, FixedPartStaysWhileTheRestScrollsSideways) {
    for (auto [rows, cols] : {std::pair{25, 80}, std::pair{44, 102}}) {
        ConsoleFixture f(rows, cols);
        f.Pattern();
        const auto lines = Roster(8);
        // Four rows from row 3, column 5, 22 columns wide. Ten are fixed; the other twelve show
        // the rest from its fourth character, so a shift of 3 makes the row begin with c1 instead
        // of c0.
        ListPanel(*f.s, lines, 1, 4, 0, 3, 3, 5, 1, 10, 22);
        // The heading: "~" dropped, a blank added to the fixed part.
        EXPECT_EQ(f.con.RowText(3, 5, 26), "Name      0 Col1 Col2 ");
        EXPECT_EQ(f.Attrs(3, 5, 26), std::vector<int>(22, f.s->ui.ColorWindow));
        EXPECT_EQ(f.con.RowText(4, 5, 26), "Player2   c1 c2 c3 c4 ");
        EXPECT_EQ(f.Attrs(4, 5, 26), std::vector<int>(22, f.s->ui.ColorText));
        EXPECT_EQ(f.con.RowText(6, 5, 14), "Player4   ");
        // Four rows in all: row 7 untouched, and nothing right of the panel.
        EXPECT_EQ(f.con.Get(7, 5).ch, static_cast<unsigned char>('a' + (7 * 7 + 5) % 26));
        EXPECT_EQ(f.con.Get(4, 27).ch, static_cast<unsigned char>('a' + (4 * 7 + 27) % 26));
    }
}

TEST(ListPanelTest, VerticalScrollKeepsTheHeadings) {
    ConsoleFixture f;
    const auto lines = Roster(12);
    ListPanel(*f.s, lines, 1, 3, 4, 0, 1, 1, 1, 10, 20);
    EXPECT_EQ(f.con.RowText(1, 1, 4), "Name");
    EXPECT_EQ(f.con.RowText(2, 1, 8), "Player6 "); // line 4 + 1 + 1
    EXPECT_EQ(f.con.RowText(3, 1, 8), "Player7 ");
}

TEST(ListPanelTest, StopsAtLine55AndAfterABlankLine) {
    ConsoleFixture f(44, 102);
    f.Pattern();
    std::vector<std::string> lines = Roster(60);
    ListPanel(*f.s, lines, 50, 20, 0, 0, 1, 1, 0, 10, 30);
    EXPECT_EQ(f.con.RowText(1, 1, 8), "Player50");
    EXPECT_EQ(f.con.RowText(6, 1, 8), "Player55");
    EXPECT_EQ(f.con.Get(7, 1).ch, static_cast<unsigned char>('a' + (7 * 7 + 1) % 26));

    // An empty roster line ends the panel after it is drawn as blanks.
    ConsoleFixture g(44, 102);
    g.Pattern();
    lines = Roster(10);
    lines[4] = "";
    ListPanel(*g.s, lines, 1, 20, 0, 0, 1, 1, 0, 10, 30);
    EXPECT_EQ(g.con.RowText(4, 1, 8), "Player4 ");
    EXPECT_EQ(g.con.RowText(5, 1, 30), std::string(30, ' '));
    EXPECT_EQ(g.con.Get(6, 1).ch, static_cast<unsigned char>('a' + (6 * 7 + 1) % 26));
}

TEST(ListPanelTest, APartThatOnlyBeginsWithBlanksIsShown) {
    ConsoleFixture f;
    // Ten fixed characters, then six blanks before the first figure: the scrolling part must not
    // be taken for empty because of how it starts.
    const std::vector<std::string> lines = {"Smith     " + std::string(6, ' ') + "12  7"};
    ListPanel(*f.s, lines, 1, 1, 0, 0, 2, 1, 0, 10, 30);
    EXPECT_EQ(f.con.RowText(2, 1, 21), "Smith           12  7");
}

} // namespace
} // namespace krv::console
