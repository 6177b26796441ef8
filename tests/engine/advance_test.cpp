#include "engine/advance.h"

#include "play_fixture.h"

namespace krv::engine {
namespace {

using testing::PlayWorld;

TEST(AdvanceTest, BasesLoadedForceScoresOneAndKeepsTheBasesFilled) {
    PlayWorld w;
    w.Bases(2, 3, 4);
    Advance(*w.s, 1, 1, 1);
    EXPECT_EQ(w.g().tm.Runs[1], 1);
    EXPECT_EQ(w.gs().Runner3, 3);
    EXPECT_EQ(w.gs().Runner2, 2);
    EXPECT_EQ(w.gs().Runner1, 0); // the caller puts the batter on first
    EXPECT_EQ(w.g().gc.GameRBI(1, 1), 1);
    EXPECT_EQ(w.g().gc.GameR(4, 1), 1);
    EXPECT_EQ(w.g().gc.GamePitR(10, 2), 1);
    EXPECT_EQ(w.g().gc.GamePitER(10, 2), 1);
    EXPECT_EQ(w.g().tm.ScoreboardRuns(1, 1), 1);
    EXPECT_EQ(w.g().tm.RunsByInning(1, 1), 1);
    EXPECT_EQ(w.gs().HalfRuns, 1);
}

TEST(AdvanceTest, EverybodyScoresOnThreeTwoOne) {
    PlayWorld w;
    w.Bases(2, 3, 4);
    Advance(*w.s, 3, 2, 1);
    EXPECT_EQ(w.g().tm.Runs[1], 3);
    EXPECT_EQ(w.gs().Runner1 + w.gs().Runner2 + w.gs().Runner3, 0);
    EXPECT_EQ(w.g().gc.GameRBI(1, 1), 3);
}

TEST(AdvanceTest, RunnerOnThirdAfterTheThirdOutIsLeftOnBase) {
    PlayWorld w;
    w.Bases(0, 0, 4);
    w.gs().Outs = 3;
    Advance(*w.s, 0, 0, 1);
    EXPECT_EQ(w.g().tm.Runs[1], 0);
    EXPECT_EQ(w.gs().HalfLOB, 1);
    EXPECT_EQ(w.gs().Runner3, 0);
}

TEST(AdvanceTest, WalkOffStopsAtTheWinningRun) {
    PlayWorld w;
    w.gs().Inning = 9;
    w.gs().it = 2;
    w.gs().id = 1;
    w.g().tm.Runs[1] = 3;
    w.g().tm.Runs[2] = 3;
    w.Bases(2, 3, 4);
    Advance(*w.s, 2, 2, 1);
    EXPECT_EQ(w.g().tm.Runs[2], 4);
    EXPECT_EQ(w.gs().Runner2, 3) << "the runner from second does not score";
    EXPECT_EQ(w.gs().Runner1, 2);
    EXPECT_EQ(w.gs().Runner3, 0);
}

TEST(AdvanceTest, WalkOffHomeRunCountsEveryRun) {
    PlayWorld w;
    w.gs().Inning = 9;
    w.gs().it = 2;
    w.gs().id = 1;
    w.g().tm.Runs[1] = 3;
    w.g().tm.Runs[2] = 3;
    w.gs().HomeRunFlag = TrueValue;
    w.Bases(2, 3, 4);
    Advance(*w.s, 3, 2, 1);
    EXPECT_EQ(w.g().tm.Runs[2], 6);
}

TEST(AdvanceTest, RunsOnErrorsAreUnearnedAndUnbatted) {
    PlayWorld w;
    // Scored on a play with an error: no RBI, no earned run.
    w.Bases(0, 0, 4);
    w.gs().ErrorOnPlay = TrueValue;
    Advance(*w.s, 0, 0, 1);
    EXPECT_EQ(w.g().gc.GameRBI(1, 1), 0);
    EXPECT_EQ(w.g().gc.GamePitR(10, 2), 1);
    EXPECT_EQ(w.g().gc.GamePitER(10, 2), 0);

    // A runner who reached on an error (negative charge) scores later on a
    // clean play: run charged to the pitcher by absolute value, never earned.
    w.gs().ErrorOnPlay = 0;
    w.gs().Runner2 = 5;
    w.gs().RunnerPitcher[5] = -10;
    Advance(*w.s, 0, 2, 0);
    EXPECT_EQ(w.g().gc.GamePitR(10, 2), 2);
    EXPECT_EQ(w.g().gc.GamePitER(10, 2), 0);
    EXPECT_EQ(w.g().gc.GameRBI(1, 1), 1);

    // An earlier error that would have ended the inning: unearned.
    w.gs().Runner3 = 6;
    w.gs().RunnerPitcher[6] = 10;
    w.gs().HalfErrors = 1;
    w.gs().Outs = 2;
    Advance(*w.s, 0, 0, 1);
    EXPECT_EQ(w.g().gc.GamePitER(10, 2), 0);
}

TEST(AdvanceTest, LineDriveGivesNoRunBattedIn) {
    PlayWorld w;
    w.Bases(0, 0, 4);
    w.gs().LineDriveFlag = TrueValue;
    Advance(*w.s, 0, 0, 1);
    EXPECT_EQ(w.g().tm.Runs[1], 1);
    EXPECT_EQ(w.g().gc.GameRBI(1, 1), 0);
}

TEST(AdvanceTest, PitchersOfRecordFollowTheLeadAndTheTie) {
    PlayWorld w;
    w.g().tm.CurPitcher[1] = 11;
    w.Bases(0, 0, 4);
    w.gs().RunnerPitcher[4] = 12; // charged to an earlier pitcher
    Advance(*w.s, 0, 0, 1);
    EXPECT_EQ(w.gs().WinTeam, 1);
    EXPECT_EQ(w.gs().WinPitcher, 11);
    EXPECT_EQ(w.gs().LoseTeam, 2);
    EXPECT_EQ(w.gs().LosePitcher, 12);

    // The home team ties it in the seventh with a save situation open.
    w.gs().it = 2;
    w.gs().id = 1;
    w.gs().ip = 11;
    w.gs().Inning = 7;
    w.gs().SavePitcher1 = 11;
    w.gs().SaveTeam1 = 1;
    w.Bases(0, 0, 4);
    w.gs().RunnerPitcher[4] = -13; // reached on an error: absolute value charged
    Advance(*w.s, 0, 0, 1);
    EXPECT_EQ(w.gs().WinTeam, 0);
    EXPECT_EQ(w.gs().LosePitcher, 0);
    EXPECT_EQ(w.gs().SavePitcher1, 0);
    EXPECT_EQ(w.g().gc.GamePitBS(11, 1), 1);
    EXPECT_EQ(w.g().gc.GamePitR(13, 1), 1);
}

TEST(AdvanceTest, AnnouncedRunIsNotCalledTwice) {
    PlayWorld w;
    w.s->prefs.Delay = 1;
    w.Bases(0, 0, 4);
    AnnounceCode(*w.s, w.gs().Runner3);
    EXPECT_EQ(PlayTextCount(*w.s), 1);
    Advance(*w.s, 0, 0, 1);
    EXPECT_EQ(PlayTextCount(*w.s), 1);
    w.gs().ScoreAnnounced = 0;
    w.Bases(0, 0, 5);
    Advance(*w.s, 0, 0, 1);
    EXPECT_EQ(PlayTextCount(*w.s), 2);
}

} // namespace
} // namespace krv::engine
