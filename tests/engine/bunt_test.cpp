/*
 * Runs the bunt routine on small prepared game states and checks the notation, bases, outs and
 * box-score figures it leaves. Each case sets PitchRoll4 to pick the fielder, places runners,
 * queues random draws and then calls BUNT once. Draws are used up in order, so each list must
 * match the sequence of decisions BUNT makes; a new draw inside it would shift the meaning of the
 * later ones. Every scenario starts from a fresh PlayWorld because outs, runs and player figures
 * add up.
 */
#include "engine/outcomes.h"
#include "play_fixture.h"

namespace krv::engine {
namespace {

using testing::PlayWorld;

TEST(BuntTest, BuntForAHitBySpeed) {
    struct Case { int speed; bool runnerOnFirst; double r; bool hit; };
    // The draws sit just either side of each limit: at speed 9 with the bases empty 0.27 is a hit
    // and 0.29 is not. At speed 3 the limit lies between 0.12 and 0.14.
    const Case cases[] = {
        {9, false, 0.27, true}, {9, false, 0.29, false}, // 0.28 with the bases empty
        {9, true, 0.10, true}, {9, true, 0.12, false},   // 0.11 with a runner on
        {3, false, 0.12, true}, {3, false, 0.14, false},
    };
    for (const Case& c : cases) {
        PlayWorld w;
        w.gs().PitchRoll4 = 2;
        w.g().pl.SpeedRating(1, 1) = c.speed;
        if (c.runnerOnFirst) w.Bases(2, 0, 0);
        w.Draws({c.r, 0.99, 0.99});
        BUNT(*w.s);
        EXPECT_EQ(w.gs().ScoreNotation == "1B", c.hit) << c.speed << " " << c.r << " " << w.gs().ScoreNotation;
        if (c.hit) {
            EXPECT_EQ(w.gs().Runner1, 1);
            EXPECT_EQ(w.g().gc.GameH(1, 1), 1);
            EXPECT_EQ(w.g().gc.GamePitBF(10, 2), 1);
        }
    }
    // With the infield in, never a hit: the bases empty give the bunt out.
    PlayWorld w;
    w.gs().PitchRoll4 = 2;
    w.g().pl.SpeedRating(1, 1) = 9;
    w.g().req.ReqInfieldIn = TrueValue;
    // A draw of 0.0 would be a hit under any positive chance, so the out proves that the infield
    // setting rules the hit out.
    w.Draws({0.0});
    BUNT(*w.s);
    EXPECT_EQ(w.gs().ScoreNotation, "2-3");
    EXPECT_EQ(w.gs().Outs, 1);
    // The subscripts are line-up slot, side and position: the catcher bats in slot 1, the first
    // baseman in slot 2.
    EXPECT_EQ(w.g().gc.GameFieldA(1, 2, 2), 1);
    EXPECT_EQ(w.g().gc.GameFieldPO(2, 2, 3), 1);
}

TEST(BuntTest, FirstBasemanFieldsTheBuntOut) {
    PlayWorld w;
    w.gs().PitchRoll4 = 3;
    w.Draws({0.99});
    BUNT(*w.s);
    EXPECT_EQ(w.gs().ScoreNotation, "3UN");
    EXPECT_EQ(w.g().gc.GameFieldA(2, 2, 3), 0);
    EXPECT_EQ(w.g().gc.GameFieldPO(2, 2, 3), 1);
}

TEST(BuntTest, PitchOutWithARunnerOnFirstOnly) {
    PlayWorld w;
    w.g().req.ReqPitchOut = TrueValue;
    w.gs().PitchRoll4 = 1;
    w.Bases(2, 0, 0);
    w.Draws({0.0});
    BUNT(*w.s);
    EXPECT_EQ(w.gs().ScoreNotation, "");
    EXPECT_EQ(w.gs().WhoAPos, 0);
    EXPECT_EQ(w.gs().BatterContinues, TrueValue);
    EXPECT_EQ(w.gs().Runner1, 2);
    // The draw is left over, so the pitch-out was settled without chance.
    EXPECT_EQ(w.DrawsLeft(), 1u);
}

TEST(BuntTest, SqueezeAgainstAPitchOutFails) {
    PlayWorld w;
    w.g().req.ReqPitchOut = TrueValue;
    w.gs().PitchRoll4 = 1;
    w.gs().Outs = 1;
    // The arguments are the runners on first, second and third. Runner 4 is caught at home while 3
    // and 2 each move up a base.
    w.Bases(2, 3, 4);
    w.Draws({0.0});
    BUNT(*w.s);
    EXPECT_EQ(w.gs().Outs, 2);
    EXPECT_EQ(w.gs().Runner3, 3);
    EXPECT_EQ(w.gs().Runner2, 2);
    EXPECT_EQ(w.gs().Runner1, 0);
    EXPECT_EQ(w.g().tm.Runs[1], 0);
    EXPECT_EQ(w.g().gc.GameCS(4, 1), 1);
    EXPECT_EQ(w.g().gc.GameFieldPO(1, 2, 2), 1);
    EXPECT_EQ(w.gs().BatterContinues, TrueValue);
    ASSERT_EQ(w.s->card.Count, 1);
    EXPECT_EQ(w.s->card.Entry[1].code, '4');
    EXPECT_EQ(w.s->card.Entry[1].text.substr(0, 11), "1-2 Bad SQZ");
}

TEST(BuntTest, SqueezeScoresTheRun) {
    PlayWorld w;
    w.g().tm.League1BRate[1] = 0.155f; // bunting value 0.82
    w.gs().PitchRoll4 = 1;
    w.Bases(0, 3, 4); // second occupied: the squeeze is on without a decision
    // Starts at 1 so that the sacrifice can be seen taking the at-bat back.
    w.g().gc.GameAB(1, 1) = 1;
    w.Draws({0.99, 0.5});
    BUNT(*w.s);
    EXPECT_EQ(w.gs().ScoreNotation, "1-3 SQZ");
    EXPECT_EQ(w.g().tm.Runs[1], 1);
    EXPECT_EQ(w.g().gc.GameRBI(1, 1), 1);
    EXPECT_EQ(w.g().gc.GameSH(1, 1), 1);
    EXPECT_EQ(w.g().gc.GameAB(1, 1), 0);
    EXPECT_EQ(w.gs().Runner3, 3);
    EXPECT_EQ(w.gs().Outs, 1);
}

TEST(BuntTest, Sacrifices) {
    // First and third, the computer does not squeeze: the runners end on
    // second and third.
    PlayWorld w;
    w.g().tm.League1BRate[1] = 0.155f;
    w.gs().PitchRoll4 = 2;
    w.Bases(2, 0, 4);
    // In order: 0.99 rules out a hit, 0.9 declines the squeeze, and 0.5 makes the sacrifice good.
    w.Draws({0.99, 0.9, 0.5});
    BUNT(*w.s);
    EXPECT_EQ(w.gs().ScoreNotation, "2-3 SAC");
    EXPECT_EQ(w.gs().Runner2, 2);
    EXPECT_EQ(w.gs().Runner3, 4);
    EXPECT_EQ(w.gs().Runner1, 0);
    EXPECT_EQ(w.gs().Outs, 1);
    EXPECT_EQ(w.s->tuning.SacOK, 1);

    // The weakest bunter still succeeds 35 times in 100.
    for (double r : {0.34, 0.36}) {
        PlayWorld x;
        x.g().tm.League1BRate[1] = 0.155f;
        x.g().pl.SeasonH(1, 1) = 0;
        x.g().pl.Season2B(1, 1) = x.g().pl.Season3B(1, 1) = x.g().pl.SeasonHR(1, 1) = 0;
        // Roll 4 goes to the third baseman, position 5. The offset holds for this roll only, since
        // roll 2 is the catcher, position 2.
        x.gs().PitchRoll4 = 5 - 1; // third base
        x.Bases(2, 0, 0);
        // With third base empty there is no squeeze decision, so the second draw already settles
        // the sacrifice: 0.34 succeeds and 0.36 fails.
        x.Draws({0.99, r, 0.1});
        BUNT(*x.s);
        if (r < 0.35) {
            EXPECT_EQ(x.gs().ScoreNotation, "5-3 SAC");
        } else {
            // Failed: the lead runner forced at second.
            EXPECT_EQ(x.gs().ScoreNotation, "5-4 FO");
            EXPECT_EQ(x.gs().Runner1, 1);
            EXPECT_EQ(x.s->tuning.SacFail, 1);
        }
    }
}

} // namespace
} // namespace krv::engine
