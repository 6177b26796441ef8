// Roster lines: titles between the kinds, the end of the roster, marks.
#include <gtest/gtest.h>

#include "console/roster_list.h"
#include "console/text.h"
#include "support/console_fixture.h"

namespace krv::console {
namespace {

struct Roster : ::testing::Test, krv::testing::ConsoleFixture {
    Roster() {
        auto& pl = s->g.pl;
        s->g.tm.LastPitcherSlot(1) = 20;
        s->g.k.PosAbbrev[6] = "SS";
        for (int k = 1; k <= 25; ++k) {
            pl.PlayerName(k, 1) = "Player" + std::to_string(k) + ", A";
            pl.PosCode(k, 1) = k >= 10 && k <= 20 ? 1 : 6;
        }
        pl.PosCode(9, 1) = 1; // the pitcher bats ninth: still a batter line
    }
};

TEST_F(Roster, TitlesBetweenKindsAndTheLastSlotShown) {
    int last = 0;
    const auto lines = BuildRosterList(*s, 1, 1, MaxPlayerSlot, true, last);
    ASSERT_EQ(lines.size(), 55u);
    EXPECT_EQ(last, 25);
    EXPECT_EQ(lines[0].substr(0, 9), "~    Name");
    EXPECT_EQ(lines[0].substr(20, 3), "Pos");
    EXPECT_EQ(lines[1].substr(0, 2), " 1");
    EXPECT_EQ(lines[9].substr(0, 2), " 9");
    EXPECT_EQ(lines[10].substr(22, 3), "L/R"); // the pitchers' title
    EXPECT_EQ(lines[11].substr(0, 2), "10");
    EXPECT_EQ(lines[21].substr(0, 2), "20");
    EXPECT_EQ(lines[22].substr(20, 3), "Pos"); // the bench's title
    EXPECT_EQ(lines[23].substr(0, 2), "21");
    EXPECT_EQ(lines[27].substr(0, 2), "25");
    EXPECT_EQ(lines[28], std::string(140, ' '));
}

TEST_F(Roster, BatterLineFieldsAndTheLeftGameMark) {
    auto& pl = s->g.pl;
    pl.SeasonAB(3, 1) = 0;
    pl.UsedFlag(3, 1) = TrueValue;
    pl.PosGames(3, 1, 1) = 120;
    pl.PosCodeList(3, 1, 1) = 6;
    pl.PosGames(3, 1, 2) = 12;
    pl.PosCodeList(3, 1, 2) = 10;
    const std::string line = RosterBatterLine(*s, 3, 1);
    EXPECT_EQ(line.substr(0, 4), " 3 x");
    EXPECT_EQ(line.substr(4, 15), "Player3, A     ");
    EXPECT_EQ(line.substr(20, 2), "SS");
    EXPECT_EQ(line.substr(68, 4), FormatDec(0.0f, ".###"));
    EXPECT_EQ(line.substr(72), " 120 at  6  12 at DH");
    s->g.tm.ErrColumn(1) = TrueValue;
    int last = 0;
    EXPECT_EQ(BuildRosterList(*s, 1, 1, 9, true, last)[0].substr(64, 3), "ERR");
}

} // namespace
} // namespace krv::console
