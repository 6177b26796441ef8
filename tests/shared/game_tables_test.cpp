/*
 * Pins down the shared game tables: their index limits, the scoreboard column of an inning, the
 * two resets and the constant figures. The reset tests fill a few cells with non-zero values, call
 * one reset and then check both what went and what stayed. Together they show that the resets
 * split the work, so neither one alone empties all the tables.
 */
#include <gtest/gtest.h>

#include <memory>

#include "shared/game_tables.h"

namespace krv {
namespace {

// Both bounds belong to the range, so Arr<int, 0, 2> takes index 2 and refuses 3 and -1. For Arr2
// each call breaks one index while the other is valid, which shows that both are checked.
TEST(TableTest, IndexOutsideRangeThrows) {
    Arr<int, 0, 2> a;
    EXPECT_NO_THROW(a[2] = 1);
    EXPECT_THROW(a[3] = 1, TableIndexError);
    EXPECT_THROW(a[-1] = 1, TableIndexError);
    Arr2<int, 0, 51, 0, 2> b;
    EXPECT_THROW(b(52, 1), TableIndexError);
    EXPECT_THROW(b(1, 3), TableIndexError);
}

// The expected columns follow (inning - 1) % 10 + 1: inning 10 stays in column 10, 11 goes back to
// 1 and 20 is 10 again. A plain inning % 10 would give 0 there.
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
    // Name and season figures survive, while the game counters, the cells set in tm and the game
    // state go back to zero.
    EXPECT_EQ(g->pl.PlayerName(3, 1), "Ortega, Luis");
    EXPECT_EQ(g->pl.SeasonAB(3, 1), 500);
    EXPECT_EQ(g->gc.GameAB(3, 1), 0);
    EXPECT_EQ(g->tm.np[1], 0);
    EXPECT_EQ(g->tm.iyp(2, 1), 0);
    EXPECT_EQ(g->gs.Inning, 0);
    EXPECT_EQ(g->gs.WinPitcher, 0);
}

TEST(GameTablesTest, ResetGameTablesEmptiesTeamFileColumnsButKeepsThePairing) {
    auto g = std::make_unique<GameTables>();
    g->tm.TeamFile[1] = "RIVERTON";
    g->tm.ComputerManaged[2] = TrueValue;
    g->tm.TeamName[1] = "26 Otters";
    g->pl.PlayerName(12, 1) = "Quist, Amos";
    g->pl.PosGames(3, 2, 1) = 140;
    g->pl.PitBatAB(12, 1) = 60;
    g->pl.SeasonCS(5, 2) = 4;
    g->gc.GameAB(3, 1) = 4;
    ResetGameTables(*g);
    EXPECT_EQ(g->tm.TeamFile[1], "RIVERTON");
    EXPECT_EQ(g->tm.ComputerManaged[2], TrueValue);
    // The team name is cleared although the file it belongs to is still set.
    EXPECT_EQ(g->tm.TeamName[1], "");
    EXPECT_EQ(g->pl.PlayerName(12, 1), "");
    EXPECT_EQ(g->pl.PosGames(3, 2, 1), 0);
    EXPECT_EQ(g->pl.PitBatAB(12, 1), 0);
    EXPECT_EQ(g->pl.SeasonCS(5, 2), 0);
    // Per-game counters are ResetPlayerTables' business.
    EXPECT_EQ(g->gc.GameAB(3, 1), 4);
}

// The accepted slots run from 10 to 35, tried at both ends and one step beyond, so code looping
// over these tables can't start at slot 0 or 1.
TEST(GameTablesTest, PitcherTablesCoverStaffSlotsOnly) {
    auto g = std::make_unique<GameTables>();
    EXPECT_NO_THROW(g->gc.GamePitOuts(10, 1) = 3);
    EXPECT_NO_THROW(g->pl.RestDays(35, 2) = 4);
    EXPECT_THROW(g->gc.GamePitOuts(9, 1), TableIndexError);
    EXPECT_THROW(g->pl.PitBatAB(36, 1), TableIndexError);
}

TEST(GameTablesTest, ConstantTables) {
    ConstTables k;
    EXPECT_EQ(k.PosAbbrev[1], "P ");
    EXPECT_EQ(k.PosAbbrev[2], "C ");
    // Entry 11 is a single blank, unlike entries 1 to 10, which the loop below holds to two
    // characters.
    EXPECT_EQ(k.PosAbbrev[11], " ");
    EXPECT_EQ(k.PosPlaceName[6], "short");
    EXPECT_EQ(k.PitchesBB[10], 8);
    EXPECT_FLOAT_EQ(k.ChancesPerGame[4], 5.7f);
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(k.PosAbbrev[i].size(), 2u) << i;
    // Each list has eleven entries for indexes 0 to 10, with 0 at index 0, so a change to any one
    // figure fails here and prints its index.
    const int out[] = {0, 1, 1, 2, 3, 3, 4, 4, 4, 5, 6}, hit[] = {0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6};
    const int so[] = {0, 3, 3, 4, 5, 5, 5, 6, 6, 6, 7}, bb[] = {0, 4, 4, 5, 5, 5, 5, 5, 6, 6, 8};
    for (int i = 0; i <= 10; ++i) {
        EXPECT_EQ(k.PitchesOut[i], out[i]) << i;
        EXPECT_EQ(k.PitchesHit[i], hit[i]) << i;
        EXPECT_EQ(k.PitchesK[i], so[i]) << i;
        EXPECT_EQ(k.PitchesBB[i], bb[i]) << i;
    }
    EXPECT_FLOAT_EQ(k.LeagueFieldPct[10], .999f);
    EXPECT_EQ(k.PosPlaceName[1], "the mound");
    EXPECT_EQ(k.PosPlaceName[9], "right");
}

} // namespace
} // namespace krv
