#include <gtest/gtest.h>

#include <memory>

#include "shared/game_tables.h"

namespace krv {
namespace {

TEST(TableTest, IndexOutsideRangeThrows) {
    Arr<int, 0, 2> a;
    EXPECT_NO_THROW(a[2] = 1);
    EXPECT_THROW(a[3] = 1, TableIndexError);
    EXPECT_THROW(a[-1] = 1, TableIndexError);
    Arr2<int, 0, 51, 0, 2> b;
    EXPECT_THROW(b(52, 1), TableIndexError);
    EXPECT_THROW(b(1, 3), TableIndexError);
}

TEST(GameTablesTest, ScoreboardColumnWrapsEveryTenInnings) {
    const int innings[] = {1, 9, 10, 11, 20, 21, 30, 31, 40, 41};
    const int columns[] = {1, 9, 10, 1, 10, 1, 10, 1, 10, 1};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(ScoreboardColumnOf(innings[i]), columns[i]) << innings[i];
}

TEST(GameTablesTest, ResetPlayerTablesKeepsTeamFileColumns) {
    auto g = std::make_unique<GameTables>();
    g->pl.PlayerName(3, 1) = "Ortega, Luis";
    g->pl.SeasonAB(3, 1) = 500;
    g->gc.GameAB(3, 1) = 4;
    g->tm.np[1] = 3;
    g->tm.iyp(2, 1) = 12;
    g->gs.Inning = 9;
    g->gs.WinPitcher = 11;
    ResetPlayerTables(*g);
    EXPECT_EQ(g->pl.PlayerName(3, 1), "Ortega, Luis");
    EXPECT_EQ(g->pl.SeasonAB(3, 1), 500);
    EXPECT_EQ(g->gc.GameAB(3, 1), 0);
    EXPECT_EQ(g->tm.np[1], 0);
    EXPECT_EQ(g->tm.iyp(2, 1), 0);
    EXPECT_EQ(g->gs.Inning, 0);
    EXPECT_EQ(g->gs.WinPitcher, 0);
}

TEST(GameTablesTest, ConstantTables) {
    ConstTables k;
    EXPECT_EQ(k.PosAbbrev[1], "P ");
    EXPECT_EQ(k.PosAbbrev[2], "C ");
    EXPECT_EQ(k.PosAbbrev[11], " ");
    EXPECT_EQ(k.PosPlaceName[6], "short");
    EXPECT_EQ(k.PitchesBB[10], 8);
    EXPECT_FLOAT_EQ(k.ChancesPerGame[4], 5.7f);
}

} // namespace
} // namespace krv
