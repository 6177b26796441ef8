#include "engine/batted_ball.h"

#include "engine/announcer.h"
#include "engine/outcomes_support.h"
#include "play_fixture.h"

namespace krv::engine {
namespace {

using testing::PlayWorld;

bool Queued(const Session& s, const std::string& words) {
    for (int i = 1; i <= PlayTextCount(s); ++i)
        if (PlayTextLine(s, i).find(words) != std::string::npos) return true;
    return false;
}

// The fixture's strike-out share is about 0.254 and its ground-ball
// threshold about 0.657: 0.99 puts the ball in the air.
constexpr double InTheAir = 0.99;
constexpr double Missed = 0.999995; // above every catch chance

TEST(FielderTest, ChoiceOfFielderAndPull) {
    PlayWorld w;
    EXPECT_EQ(FielderSlot(*w.s, 1), 10);
    EXPECT_EQ(FielderSlot(*w.s, 6), 5);
    w.g().pl.PosCode(8, 2) = 10; // nobody in right field among slots 1..8
    EXPECT_EQ(FielderSlot(*w.s, 9), 9);
    EXPECT_EQ(FielderSlot(*w.s, 0), 9);
    EXPECT_EQ(OutfielderBehind(5, false), 7);
    EXPECT_EQ(OutfielderBehind(2, false), 8);
    EXPECT_EQ(OutfielderBehind(4, false), 9);
    EXPECT_EQ(OutfielderBehind(4, true), 8);
    EXPECT_EQ(OutfielderBehind(8, false), 8);

    float right = PullFactor(*w.s);
    w.g().pl.PlayerHand(1, 1) = "L";
    float left = PullFactor(*w.s);
    EXPECT_NEAR(left, 1.0f - right, 1e-6);
    w.g().pl.PlayerHand(1, 1) = "S";
    EXPECT_NEAR(PullFactor(*w.s), left, 1e-6);
    w.g().pl.PlayerHand(10, 2) = "L";
    EXPECT_NEAR(PullFactor(*w.s), right, 1e-6);
    w.g().pl.SeasonSO(10, 2) = 0; // no strike-outs: the most pull, 0.78 at most
    w.g().pl.PlayerHand(1, 1) = "R";
    EXPECT_NEAR(PullFactor(*w.s), 0.78f, 1e-6);
}

TEST(OutOrErrorTest, StrikeOutShareWithDegenerateRatesIsANumber) {
    // SO = AB - H (rate 1), a pitcher without strike-outs (rate 0) and a
    // league rate of 1: unclamped, the share would be 0/0.
    PlayWorld w;
    w.g().pl.SeasonSO(1, 1) = 370;
    w.g().pl.SeasonSO(10, 2) = 0;
    w.g().tm.LeagueKRate[2] = 1.0f;
    w.Draws({0.0005});
    OUTorERR(*w.s);
    EXPECT_EQ(w.gs().ScoreNotation, "K");
    EXPECT_EQ(w.gs().Outs, 1);
}

TEST(OutOrErrorTest, HitAndRunNeverStrikesOutAndIsAnnouncedInQuickPlay) {
    PlayWorld w;
    w.g().req.ReqHitAndRun = TrueValue;
    w.s->rng.Seed(3);
    for (int i = 0; i < 200; ++i) {
        ClearPlayText(*w.s);
        w.gs().Outs = 0;
        w.gs().Runner1 = w.gs().Runner2 = w.gs().Runner3 = 0;
        w.gs().ScoreNotation.clear();
        OUTorERR(*w.s);
        ASSERT_NE(w.gs().ScoreNotation, "K");
        ASSERT_TRUE(Queued(*w.s, "250002"));
    }
}

TEST(OutOrErrorTest, InfieldFlyIsAnOutWithoutAnError) {
    PlayWorld w;
    w.gs().Outs = 1;
    w.Bases(2, 3, 0);
    // air; left-side pop to the shortstop; pop-up, fair; depth; the drop
    w.Draws({InTheAir, 0.1, PlayWorld::Int(1, 71), PlayWorld::Int(1, 2), 0.5, 0.9, 0.5, Missed});
    OUTorERR(*w.s);
    EXPECT_EQ(w.gs().ScoreNotation, "I-FLY-6");
    EXPECT_EQ(w.gs().Outs, 2);
    EXPECT_EQ(w.g().tm.Errors[2], 0);
    EXPECT_EQ(w.g().gc.GameFieldPO(5, 2, 6), 0);
    EXPECT_EQ(w.gs().Runner1, 2);
    EXPECT_EQ(w.gs().Runner2, 3);
    EXPECT_EQ(w.g().gc.GamePitOuts(10, 2), 1);
}

TEST(OutOrErrorTest, DroppedFoulPopKeepsTheBatterUp) {
    PlayWorld w;
    w.g().gc.GameAB(1, 1) = 1;
    // air; the catcher's pop (centre draw 0.5); pop-up, foul; depth; the drop
    w.Draws({InTheAir, 0.5, PlayWorld::Int(36, 71), 0.5, 0.1, 0.5, Missed});
    OUTorERR(*w.s);
    EXPECT_EQ(w.gs().ScoreNotation, "E-2");
    EXPECT_EQ(w.gs().BatterContinues, TrueValue);
    EXPECT_EQ(w.g().gc.GameAB(1, 1), 0);
    EXPECT_EQ(w.g().tm.Errors[2], 1);
    EXPECT_EQ(w.g().gc.GameFieldE(1, 2, 2), 1);
    ASSERT_EQ(w.s->card.Count, 1);
    EXPECT_EQ(w.s->card.Entry[1].text.substr(0, 10), "E-2 (Foul)");
    EXPECT_EQ(w.gs().Outs, 0);
}

TEST(OutOrErrorTest, DriveToTheWallIsAlwaysCaught) {
    PlayWorld w;
    // air; centre field; depth; the wall (no catch test follows)
    w.Draws({InTheAir, 0.9, PlayWorld::Int(36, 71), 0.5, 0.01});
    OUTorERR(*w.s);
    EXPECT_EQ(w.gs().ScoreNotation, "8");
    EXPECT_EQ(w.gs().Outs, 1);
    EXPECT_EQ(w.g().gc.GameFieldPO(7, 2, 8), 1);
    EXPECT_EQ(w.g().gc.GamePitOuts(10, 2), 1);
    EXPECT_EQ(w.DrawsLeft(), 0u);
}

TEST(OutOrErrorTest, GroundBallErrorsByTheRollOfTheAtBatLoop) {
    struct Case { int roll; int runnerTo; const char* note; };
    // A ground ball to the shortstop (b = 0.565 + 0.01 + 0.0 > 0.51), fumbled;
    // the batter reaches first and the runner from first moves on.
    const Case cases[] = {
        {1, 3, "two bases"},  // every runner two bases
        {3, 2, "one base"},   // every runner one base
        {2, 2, "through"},    // through to the outfield: played as a single, the runner stops at second
    };
    for (const Case& c : cases) {
        PlayWorld w;
        w.gs().PitchRoll4 = c.roll;
        w.Bases(2, 0, 0);
        std::initializer_list<double> draws = {0.3, PlayWorld::Int(20, 41), PlayWorld::Int(41, 81), 0.99999,
                                               0.5, 0.5, 0.5, 0.5, 0.5};
        w.Draws(draws);
        OUTorERR(*w.s);
        EXPECT_EQ(w.gs().ScoreNotation, "E-6") << c.note;
        EXPECT_EQ(w.gs().ErrorOnPlay, TrueValue);
        EXPECT_EQ(w.g().gc.GameFieldE(5, 2, 6), 1) << c.note;
        EXPECT_EQ(w.gs().RunnerPitcher[1], -10) << c.note;
        EXPECT_EQ(w.gs().Runner1, 1) << c.note;
        EXPECT_EQ(c.runnerTo == 3 ? w.gs().Runner3 : w.gs().Runner2, 2) << c.note;
        EXPECT_EQ(w.gs().Outs, 0);
    }
}

TEST(FieldErrorTest, ErrorOnAHitMovesEveryoneUp) {
    PlayWorld w;
    w.Bases(1, 0, 4);
    w.gs().ScoreNotation = "1B";
    w.Draws({0.99999});
    FieldError(*w.s, 8);
    EXPECT_EQ(w.gs().FieldErrorFlag, TrueValue);
    EXPECT_EQ(w.gs().ScoreNotation, "1B/E-8");
    EXPECT_EQ(w.gs().Runner2, 1);
    EXPECT_EQ(w.g().tm.Runs[1], 1);
    EXPECT_EQ(w.g().gc.GameRBI(1, 1), 0);
    EXPECT_EQ(w.g().gc.GamePitER(10, 2), 0);
    EXPECT_EQ(w.gs().HalfErrors2, 1);
    EXPECT_EQ(w.gs().ErrorOnPlay, 0) << "restored after the advance";
    EXPECT_EQ(w.gs().ErrorsByPosition[8], 1);
}

} // namespace
} // namespace krv::engine
