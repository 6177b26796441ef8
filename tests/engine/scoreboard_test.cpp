#include <gtest/gtest.h>

#include "engine/game_fixture.h"
#include "engine/scoreboard.h"

namespace krv::engine {
namespace {

using test::GameFixture;

std::string Text(const GameFixture& f, int row, int from, int to) {
    std::string t;
    for (int c = from; c <= to; ++c) t += static_cast<char>(f.con.Get(row, c).ch);
    return t;
}

TEST(ScoreBoard, CurrentCellsFollowTheTeamAtBat) {
    GameFixture f;
    auto& s = *f.s;
    auto& gs = s.g.gs;
    gs.Inning = 3;
    gs.ScoreboardColumn = 3;
    gs.it = 1;
    s.g.tm.ScoreboardRuns(1, 1) = 2;
    s.g.tm.ScoreboardRuns(2, 1) = 0;
    s.g.tm.ScoreboardRuns(1, 2) = 11;
    s.g.tm.Runs[1] = 13;
    s.g.tm.Hits[1] = 15;
    gs.Outs = 2;
    ScoreBoard(s, true, true);
    EXPECT_EQ(Text(f, 2, 1, 42), std::string(1, char(179)) + "             1 2 3 4 5 6 7 8 9 10 R  H  E");
    // Visitors: earlier cells right-aligned, the current one a block and a blank.
    EXPECT_EQ(Text(f, 3, 14, 19), " 211" + std::string(1, char(219)) + " ");
    // Home: the current cell stays empty during the top half.
    EXPECT_EQ(Text(f, 4, 14, 19), " 0 0  ");
    EXPECT_EQ(Text(f, 3, 34, 42), " 13 15  0");
    EXPECT_EQ(Text(f, 5, 5, 10), "Out: 2");
    EXPECT_EQ(Text(f, 3, 2, 13), "26 Visitors ");

    // Bottom half: the home cell shows the block and the visitors' cell its runs.
    gs.it = 2;
    s.g.tm.ScoreboardRuns(1, 3) = 1;
    s.g.tm.ScoreboardRuns(2, 3) = 3;
    ScoreBoard(s, false, false);
    EXPECT_EQ(Text(f, 3, 18, 19), " 1");
    EXPECT_EQ(Text(f, 4, 18, 19), std::string(1, char(219)) + "3");
}

// The at-bat loop only refreshes the board (no full redraw): after each
// half-inning its cell reads like a line score, block marks gone.
TEST(ScoreBoard, RefreshesAloneLeaveAFinishedHalfInningShowingItsRuns) {
    GameFixture f;
    auto& s = *f.s;
    auto& gs = s.g.gs;
    auto& tm = s.g.tm;
    const std::string block(1, char(219));
    gs.Inning = 1;
    gs.ScoreboardColumn = 1;
    gs.it = 1;
    ScoreBoard(s, true, true);
    tm.ScoreboardRuns(1, 1) = 3;
    ScoreBoard(s, false, false);
    EXPECT_EQ(Text(f, 3, 14, 15), block + "3");
    gs.it = 2; // the bottom of the first, scoreless
    ScoreBoard(s, false, false);
    EXPECT_EQ(Text(f, 3, 14, 15), " 3");
    EXPECT_EQ(Text(f, 4, 14, 15), block + " ");
    gs.Inning = 2; // the top of the second, nobody scores
    gs.ScoreboardColumn = 2;
    gs.it = 1;
    ScoreBoard(s, false, false);
    EXPECT_EQ(Text(f, 3, 14, 17), " 3" + block + " ");
    EXPECT_EQ(Text(f, 4, 14, 17), " 0  ");
    gs.it = 2;
    tm.ScoreboardRuns(2, 2) = 2;
    ScoreBoard(s, false, false);
    EXPECT_EQ(Text(f, 3, 14, 17), " 3 0");
    EXPECT_EQ(Text(f, 4, 14, 17), " 0" + block + "2");
    gs.Inning = 3;
    gs.ScoreboardColumn = 3;
    gs.it = 1;
    ScoreBoard(s, false, false);
    EXPECT_EQ(Text(f, 4, 14, 19), " 0 2  ");
    for (int c = 14; c <= 17; ++c) EXPECT_NE(f.con.Get(3, c).ch, 219) << c;
}

// The half-inning's line fits the play window: 58 columns on the large
// console, 36 on the 80-column one, where the figures stay and words shrink.
TEST(ScoreBoard, HalfInningLineFitsThePlayWindow) {
    GameState gs;
    gs.HalfRuns = 2, gs.HalfHits = 3, gs.HalfErrors = 1, gs.HalfLOB = 2;
    EXPECT_EQ(HalfInningLine(gs, 58), "2 runs - 3 hits - 1 error, 2 left on base");
    EXPECT_EQ(HalfInningLine(gs, 36), "2 R, 3 H, 1 E, 2 LOB");
    gs = GameState{};
    EXPECT_EQ(HalfInningLine(gs, 58), "No runs - no hits - no errors, nobody left");
    EXPECT_EQ(HalfInningLine(gs, 36), "0 R, 0 H, 0 E, 0 LOB");
}

TEST(ScoreBoard, ElevenRunsShowAsHashInTheLineScore) {
    GameFixture f;
    auto& s = *f.s;
    auto& gs = s.g.gs;
    gs.Inning = 2;
    gs.it = 2;
    s.g.tm.RunsByInning(1, 1) = 11;
    s.g.tm.RunsByInning(1, 2) = 0;
    s.g.tm.Runs[1] = 11;
    EXPECT_EQ(LineScore(s, 1), "26 Visitors  #0           11  0  0");
    // The home team has not scored in the inning it bats and the game is on.
    EXPECT_EQ(LineScore(s, 2), "26 Homers    0*            0  0  0");
    gs.it = 1;
    EXPECT_EQ(LineScore(s, 1), "26 Visitors  #*           11  0  0");
    EXPECT_EQ(LineScore(s, 2), "26 Homers    0             0  0  0");
}

TEST(ScoreBoard, InningSummaryShowsTheHalfInning) {
    GameFixture f;
    auto& s = *f.s;
    s.g.gs.Inning = 4;
    s.g.gs.HalfRuns = 2;
    s.g.gs.HalfHits = 3;
    s.g.gs.HalfLOB = 1;
    s.g.tm.Runs[1] = 5;
    InningSummary(s, 9, 34);
    EXPECT_EQ(Text(f, 9, 34, 48), "Inning....... 4");
    EXPECT_EQ(Text(f, 11, 34, 48), "Runs......... 2");
    EXPECT_EQ(Text(f, 13, 34, 48), "Errors....... 0");
    EXPECT_EQ(Text(f, 14, 34, 48), "LOB.......... 1");
    EXPECT_EQ(Text(f, 16, 34, 48), "'26 Visitors  5");
}

} // namespace
} // namespace krv::engine
