/*
 * Runs walks, hit batters, hits, strikeouts and throws at runners on a scripted game and checks
 * the bases, runs, statistics and notation afterwards. Runners are given by roster slot, and
 * unless a test says otherwise the batter is slot 1 of team 1 and the pitcher slot 10 of team 2.
 * Draws queues the random values in the order the play uses them, so DrawsLeft at 0 shows that the
 * whole list was used. Tests that look for words in the play text set Delay to 1 first, and a key
 * pushed in advance answers a question to the person managing.
 */
#include "engine/outcomes.h"

#include "engine/outcomes_support.h"
#include "play_fixture.h"

namespace krv::engine {
namespace {

using testing::PlayWorld;

// The fixture's batter pulls 0.565 against its pitcher; a fly-ball draw of
// 36 of 71 sends the ball to centre field.
constexpr double ToCentre = (36 - 0.5) / 71;
bool Queued(const Session& s, const std::string& words) {
    for (int i = 1; i <= PlayTextCount(s); ++i)
        if (PlayTextLine(s, i).find(words) != std::string::npos) return true;
    return false;
}

TEST(WalkTest, ForcesOnlyTheRunnersBehindAndTakesTheAtBatBack) {
    PlayWorld w;
    w.Bases(2, 0, 4);
    // Preset to 1 as if the at-bat had been counted already; BaseOnBalls has to bring both figures
    // back to 0.
    w.g().gc.GameAB(1, 1) = 1;
    w.g().gc.GameABvsR(1, 1) = 1;
    BaseOnBalls(*w.s);
    EXPECT_EQ(w.gs().Runner1, 1);
    EXPECT_EQ(w.gs().Runner2, 2);
    EXPECT_EQ(w.gs().Runner3, 4);
    EXPECT_EQ(w.g().gc.GameAB(1, 1), 0);
    EXPECT_EQ(w.g().gc.GameABvsR(1, 1), 0);
    EXPECT_EQ(w.g().gc.GameBB(1, 1), 1);
    EXPECT_EQ(w.g().gc.GameBBvsR(1, 1), 1);
    EXPECT_EQ(w.g().gc.GamePitBB(10, 2), 1);
    EXPECT_EQ(w.gs().ScoreNotation, "BB");
    EXPECT_EQ(w.g().tm.Runs[1], 0);

    PlayWorld iw;
    iw.s->prefs.Delay = 1;
    iw.g().req.ReqIntentWalk = TrueValue;
    iw.Bases(2, 3, 4);
    BaseOnBalls(*iw.s);
    EXPECT_EQ(iw.gs().ScoreNotation, "Int BB");
    EXPECT_EQ(iw.g().tm.Runs[1], 1);
    EXPECT_TRUE(Queued(*iw.s, "180002"));
}

TEST(WalkTest, HitBatterIsNotedForTheBoxScore) {
    PlayWorld w;
    w.gs().ip = 12;
    w.gs().Ref = 5;
    HitByPitch(*w.s);
    HitByPitch(*w.s);
    // Two digits for the pitcher's slot and two for the batter's, 12 and 05, added once per call.
    EXPECT_EQ(w.g().tm.HBPList[2], "12051205");
    EXPECT_EQ(w.g().gc.GamePitHB(12, 2), 2);
    EXPECT_EQ(w.g().gc.GameHBP(5, 1), 2);
    EXPECT_EQ(w.gs().ScoreNotation, "HBP");
    EXPECT_EQ(w.s->tuning.HBP, 2);
}

TEST(SingleTest, HitAndRunMovesBothRunnersTwoBasesNineTimesInTen) {
    for (double roll : {0.5, 0.95}) {
        PlayWorld w;
        w.gs().HitType = 1;
        w.g().req.ReqHitAndRun = TrueValue;
        w.Bases(2, 3, 0);
        // air, centre field, hit-and-run roll, throw, error test
        w.Draws({0.1, ToCentre, roll, 0.5, 0.0});
        ThrowsOnHit(*w.s);
        // At 0.5 runner 3 comes home from second and runner 2 reaches third; at 0.95 both move one
        // base.
        if (roll < 0.9) {
            EXPECT_EQ(w.g().tm.Runs[1], 1);
            EXPECT_EQ(w.gs().Runner3, 2);
            EXPECT_EQ(w.gs().Runner2, 0);
        } else {
            EXPECT_EQ(w.g().tm.Runs[1], 0);
            EXPECT_EQ(w.gs().Runner3, 3);
            EXPECT_EQ(w.gs().Runner2, 2);
        }
        EXPECT_EQ(w.gs().Runner1, 1);
        EXPECT_EQ(w.gs().ScoreNotation, "1B");
        EXPECT_EQ(w.g().gc.GameH(1, 1), 1);
        EXPECT_EQ(w.g().gc.GamePitH(10, 2), 1);
        EXPECT_EQ(w.DrawsLeft(), 0u);
    }
}

TEST(SingleTest, ComputerSendsTheRunnerFromSecondAtItsThreshold) {
    // One out: threshold 72; chance 4 x 2 + 67 - RandomInt(13).
    for (int roll : {3, 4}) {
        PlayWorld w;
        w.gs().HitType = 1;
        w.gs().Outs = 1;
        w.Bases(0, 3, 0);
        // Speed 2 gives 75: a roll of 3 leaves 72, which meets the threshold, and 4 leaves 71, so
        // he holds.
        w.g().pl.SpeedRating(3, 1) = 2;
        // Sending the runner uses one draw more, the Int(1, 10), before the error test.
        if (roll == 3) w.Draws({0.1, ToCentre, PlayWorld::Int(3, 13), 0.5, PlayWorld::Int(1, 10), 0.0});
        else w.Draws({0.1, ToCentre, PlayWorld::Int(4, 13), 0.5, 0.0});
        ThrowsOnHit(*w.s);
        EXPECT_EQ(w.g().tm.Runs[1], roll == 3 ? 1 : 0) << roll;
        EXPECT_EQ(w.gs().Runner3, roll == 3 ? 0 : 3) << roll;
        EXPECT_EQ(w.DrawsLeft(), 0u);
    }
}

TEST(SingleTest, RunnerOnFirstStopsBehindAHoldingRunner) {
    PlayWorld w;
    w.gs().HitType = 1;
    w.Bases(2, 3, 0);
    // The runner on second holds (74 < 80); no decision is drawn for the runner on first.
    w.Draws({0.1, ToCentre, PlayWorld::Int(13, 13), 0.5, 0.0});
    ThrowsOnHit(*w.s);
    EXPECT_EQ(w.gs().Runner3, 3);
    EXPECT_EQ(w.gs().Runner2, 2);
    EXPECT_EQ(w.gs().Runner1, 1);
    EXPECT_EQ(w.DrawsLeft(), 0u);
}

TEST(SingleTest, StretchQuestionOnlyLateInACloseGameAndWithoutAnError) {
    // A positive behind means that the batting team trails; -1 puts it a run ahead. The last field
    // tells whether the person is offered the extra base.
    struct Case { int inning; int behind; double errorDraw; bool asked; };
    const Case cases[] = {{7, 1, 0.0, true}, {5, 1, 0.0, false}, {7, -1, 0.0, false}, {7, 1, 0.9999, false}};
    for (const Case& c : cases) {
        PlayWorld w;
        w.gs().HitType = 1;
        w.gs().Inning = c.inning;
        w.g().tm.ComputerManaged[1] = FalseValue;
        if (c.behind > 0) w.g().tm.Runs[2] = c.behind; else w.g().tm.Runs[1] = -c.behind;
        // The key waits unread until a question takes it, so Pending tells whether the question
        // came: 0 if asked, 1 if not.
        w.in.PushKey('y');
        // The error test comes before the stretch roll, because an error rules the question out.
        w.Draws({0.1, ToCentre, c.errorDraw, 0.5});
        ThrowsOnHit(*w.s);
        EXPECT_EQ(w.in.Pending(), c.asked ? 0u : 1u) << c.inning << " " << c.behind;
        if (c.asked) {
            EXPECT_EQ(w.gs().ScoreNotation, "2B"); // 0.5 < 55 %
            EXPECT_EQ(w.gs().Runner2, 1);
            EXPECT_EQ(w.g().gc.Game2B(1, 1), 1);
        }
        if (c.errorDraw > 0.5) {
            EXPECT_EQ(w.gs().ScoreNotation, "1B/E-8");
        }
    }
}

TEST(SingleTest, PersonOnDefenceThrowsToThird) {
    // Batting team three runs down with runners on first and second: the
    // fielding team's person is asked; the throw to third lets the runner
    // from second score.
    PlayWorld w;
    w.gs().HitType = 1;
    // Team 2 in the field must not be managed by the computer, or no question would come and the
    // key would stay unread.
    w.g().tm.ComputerManaged[2] = FalseValue;
    w.g().tm.Runs[2] = 3;
    w.Bases(2, 3, 0);
    w.in.PushKey('y');
    // air, centre; the runner on first's chance (46: he stops at second);
    // the throw; the error test (second is taken: no try on the throw)
    w.Draws({0.1, ToCentre, PlayWorld::Int(15, 15), 0.5, 0.0});
    ThrowsOnHit(*w.s);
    EXPECT_EQ(w.in.Pending(), 0u);
    // The throw to third holds runner 2 at second, the price being the run of runner 3.
    EXPECT_EQ(w.g().tm.Runs[1], 1);
    EXPECT_EQ(w.gs().Runner2, 2);
    EXPECT_EQ(w.gs().Runner1, 1);
    EXPECT_EQ(w.DrawsLeft(), 0u);
    EXPECT_GE(w.clock.sleptMs, 1200);
}

TEST(DoubleTest, HitAndRunScoresTheRunnerFromFirst) {
    PlayWorld w;
    w.gs().HitType = 2;
    w.g().req.ReqHitAndRun = TrueValue;
    w.Bases(2, 0, 0);
    // A double begins with the direction; the air draw that leads the lists for singles has no
    // place here.
    w.Draws({ToCentre, 0.1, 0.0});
    Double(*w.s);
    EXPECT_EQ(w.g().tm.Runs[1], 1);
    EXPECT_EQ(w.gs().Runner2, 1);
    EXPECT_EQ(w.gs().Runner1 + w.gs().Runner3, 0);
    EXPECT_EQ(w.gs().ScoreNotation, "2B");
    EXPECT_EQ(w.g().gc.GameRBI(1, 1), 1);
    EXPECT_EQ(w.g().gc.Game2B(1, 1), 1);
}

TEST(DoubleTest, TwoOutGambleWhenTrailingByOne) {
    PlayWorld w;
    w.s->prefs.Delay = 1;
    w.gs().HitType = 2;
    w.gs().Outs = 2;
    w.g().tm.Runs[2] = 1;
    w.Bases(2, 0, 0);
    w.g().pl.SpeedRating(2, 1) = 1; // chance 79 - RandomInt(15) = 64: at least 50, below 80
    w.Draws({ToCentre, PlayWorld::Int(2, 3), PlayWorld::Int(15, 15), 0.9, 0.0});
    Double(*w.s);
    // 64 lies in the band from 50 to 79 where the runner goes because it is two out and one run
    // behind; the words show that this branch ran.
    EXPECT_TRUE(Queued(*w.s, "They'll try to score Baker..."));
    EXPECT_EQ(w.g().tm.Runs[1], 1);
    EXPECT_EQ(w.DrawsLeft(), 0u);
}

TEST(DoubleTest, AfterAnErrorItIsNeitherDescribedNorAHit) {
    PlayWorld w;
    // With the error already scored, Double just places the runners: the fielder, the notation and
    // the hit column stay as they are, and the batter on second is carried as -10.
    w.gs().ErrorOnPlay = TrueValue;
    w.gs().WhoAPos = 7;
    w.gs().ScoreNotation = "E-7";
    w.s->prefs.Delay = 1;
    Double(*w.s);
    EXPECT_EQ(w.DrawsLeft(), 0u);
    EXPECT_EQ(w.gs().WhoAPos, 7);
    EXPECT_EQ(w.g().gc.GameH(1, 1), 0);
    EXPECT_EQ(w.gs().Runner2, 1);
    EXPECT_EQ(w.gs().RunnerPitcher[1], -10);
    EXPECT_EQ(w.gs().ScoreNotation, "E-7");
}

TEST(ExtraBaseHitTest, TripleAndGrandSlamClearTheBases) {
    PlayWorld w;
    w.Bases(2, 3, 4);
    w.Draws({ToCentre});
    Triple(*w.s);
    EXPECT_EQ(w.g().tm.Runs[1], 3);
    EXPECT_EQ(w.gs().Runner3, 1);
    EXPECT_EQ(w.gs().Runner1 + w.gs().Runner2, 0);
    EXPECT_EQ(w.g().gc.GameRBI(1, 1), 3);
    EXPECT_EQ(w.gs().ScoreNotation, "3B");

    PlayWorld h;
    h.Bases(2, 3, 4);
    h.Draws({ToCentre});
    HomeRun(*h.s);
    EXPECT_EQ(h.g().tm.Runs[1], 4);
    EXPECT_EQ(h.gs().HalfRuns, 4);
    EXPECT_EQ(h.g().gc.GameRBI(1, 1), 4);
    EXPECT_EQ(h.g().gc.GameR(1, 1), 1);
    EXPECT_EQ(h.g().gc.GameHR(1, 1), 1);
    EXPECT_EQ(h.g().gc.GamePitHR(10, 2), 1);
    EXPECT_EQ(h.g().gc.GamePitER(10, 2), 4);
    EXPECT_EQ(h.gs().Runner1 + h.gs().Runner2 + h.gs().Runner3, 0);
    EXPECT_EQ(h.gs().ScoreNotation, "HR");
    EXPECT_EQ(h.gs().WinTeam, 1);
}

TEST(ExtraBaseHitTest, TyingHomeRunInTheSeventhBlowsTheSave) {
    PlayWorld w;
    w.gs().Inning = 7;
    w.g().tm.Runs[2] = 1;
    // Pitcher 10 is protecting a lead of one run; the homer ties the game, which costs him the
    // save and leaves no winning team.
    w.gs().SavePitcher1 = 10;
    w.gs().SaveTeam1 = 2;
    w.gs().WinTeam = 2;
    w.Draws({ToCentre});
    HomeRun(*w.s);
    EXPECT_EQ(w.g().gc.GamePitBS(10, 2), 1);
    EXPECT_EQ(w.gs().SavePitcher1, 0);
    EXPECT_EQ(w.gs().WinTeam, 0);
}

TEST(StrikeOutTest, DroppedThirdStrikeOnlyWithTheBasesEmpty) {
    PlayWorld w;
    w.g().tm.LeagueBBRate[2] = 0.085f;
    // Wild-pitch chance w and the passed-ball window above it.
    float bf = EstBattersFaced(200, 190, 65, 150);
    // The chance grows with the pitcher's walk rate measured against the league's 0.085; at twice
    // that rate it doubles.
    double wp = (65.0 / bf) / 0.085 * 0.017 / 9.0;
    // Depends on the catcher: a fielding percentage of 0.990 would give 0.03 x 0.01 = 0.0003.
    double pb = 0.03 * (1.0 - FieldingPct(*w.s, 1));
    struct Case { double r; const char* notation; int outs; int onFirst; };
    // The draws fall in the middle of the wild-pitch range, in the middle of the passed-ball
    // window above it, and past both.
    const Case cases[] = {{wp * 0.5, "K-DTS WP", 0, 1}, {wp + pb * 0.5, "K-DTS PB", 0, 1}, {wp + pb * 2, "K", 1, 0}};
    for (const Case& c : cases) {
        PlayWorld x;
        x.g().tm.LeagueBBRate[2] = 0.085f;
        x.Draws({c.r});
        StrikeOut(*x.s);
        EXPECT_EQ(x.gs().ScoreNotation, c.notation);
        EXPECT_EQ(x.gs().Outs, c.outs) << c.notation;
        EXPECT_EQ(x.gs().Runner1, c.onFirst) << c.notation;
        // The strikeout counts for batter and pitcher in all three cases, but the out and the
        // catcher's putout just when the batter fails to reach first.
        EXPECT_EQ(x.g().gc.GameSO(1, 1), 1);
        EXPECT_EQ(x.g().gc.GamePitSO(10, 2), 1);
        EXPECT_EQ(x.g().gc.GamePitOuts(10, 2), c.outs);
        EXPECT_EQ(x.g().gc.GameFieldPO(1, 2, 2), c.outs) << "the catcher's putout";
        if (c.onFirst) {
            EXPECT_EQ(x.gs().RunnerPitcher[1], -10);
        }
        EXPECT_EQ(PlayTextCount(*x.s), 0);
    }
    PlayWorld y;
    y.g().tm.LeagueBBRate[2] = 0.085f;
    y.Bases(0, 0, 4);
    y.Draws({0.0});
    StrikeOut(*y.s);
    EXPECT_EQ(y.gs().ScoreNotation, "K");
    EXPECT_EQ(y.DrawsLeft(), 1u) << "no chance of a dropped third strike with a runner on";
}

TEST(ThrowOutTest, ThrowsOnASingle) {
    // Hit-and-run: the runner trying to score is safe whatever his risk.
    PlayWorld w;
    w.gs().HitType = 1;
    w.gs().WhoAPos = 8;
    w.g().req.ReqHitAndRun = TrueValue;
    w.Bases(2, 3, 0);
    // 0.01 is far below the risk of 60 % and would retire him without the hit-and-run.
    w.Draws({0.01});
    THROWOUT(*w.s, 2, 2, 60, 0, false, false);
    EXPECT_EQ(w.gs().RetiredRunnerRef, 0);
    EXPECT_EQ(w.gs().ScoreAnnounced, TrueValue);

    // Without it the runner from second is out at the plate, and the runner
    // on first is not considered.
    PlayWorld x;
    x.s->prefs.Delay = 1;
    x.gs().HitType = 1;
    x.gs().WhoAPos = 8;
    x.Bases(2, 3, 0);
    x.Draws({0.1});
    // 60 is the risk of the runner from second and 90 that of the runner from first: 0.1 is below
    // 0.60, so the lead runner is out and the 90 is not tried.
    THROWOUT(*x.s, 2, 2, 60, 90, false, false);
    EXPECT_EQ(x.gs().RetiredRunnerRef, 3);
    EXPECT_EQ(x.gs().Runner2, 0);
    EXPECT_EQ(x.gs().Runner1, 2);
    EXPECT_EQ(x.gs().ScoreNotation2, "8-2");
    EXPECT_EQ(x.gs().ScoreNotation3, "4");
    EXPECT_EQ(x.g().gc.GameFieldA(7, 2, 8), 1);
    EXPECT_EQ(x.g().gc.GameFieldPO(1, 2, 2), 1);
    EXPECT_EQ(x.g().gc.GamePitOuts(10, 2), 1);
    EXPECT_FALSE(Queued(*x.s, "310002"));

    // Close play at third: the runner is safe against a draw of 0.3 at 20 %.
    PlayWorld y;
    y.s->prefs.Delay = 1;
    y.gs().HitType = 1;
    y.gs().WhoAPos = 9;
    y.Bases(2, 0, 0);
    y.Draws({0.3});
    THROWOUT(*y.s, 2, 1, 0, 20, false, false);
    EXPECT_EQ(y.gs().RetiredRunnerRef, 0);
    EXPECT_TRUE(Queued(*y.s, "He is..."));
    EXPECT_TRUE(Queued(*y.s, "310013"));

    // The winning run on third in the last inning: no throw at all.
    PlayWorld z;
    z.gs().HitType = 1;
    z.gs().Inning = 9;
    z.gs().it = 2;
    z.gs().id = 1;
    z.Bases(2, 3, 4);
    // With both risks at 100 and a draw of 0.0, a throw would surely bring an out, so 0 retired
    // means none was made.
    z.Draws({0.0});
    THROWOUT(*z.s, 2, 2, 100, 100, false, false);
    EXPECT_EQ(z.gs().RetiredRunnerRef, 0);
}

TEST(UncountBatterTest, SameBatterComesUpAgain) {
    PlayWorld w;
    // The order had already moved on to 4 and the at-bat had been counted, so each goes back by
    // one.
    w.g().tm.NextBatter[1] = 4;
    w.g().gc.GameAB(1, 1) = 2;
    w.g().pl.PlayerHand(10, 2) = "l";
    w.g().gc.GameABvsL(1, 1) = 2;
    UncountBatter(*w.s);
    EXPECT_EQ(w.gs().BatterContinues, TrueValue);
    EXPECT_EQ(w.g().tm.NextBatter[1], 3);
    EXPECT_EQ(w.g().gc.GameAB(1, 1), 1);
    EXPECT_EQ(w.g().gc.GameABvsL(1, 1), 1);
}

} // namespace
} // namespace krv::engine
