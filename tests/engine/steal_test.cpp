/*
 * Plays single steal attempts with scripted random draws and checks the bases, the player
 * statistics, the score card and the tuning counters afterwards. The draws are mostly set just
 * below and just above a success chance worked out by hand, so a small change in a factor turns a
 * result round. Draws are used in the order they are listed: for a steal of second, first the
 * attempt and then the catcher's throw. The last tests check that the batter's turn is taken back
 * whatever becomes of the attempt.
 */
#include "engine/steal.h"

#include "play_fixture.h"

namespace krv::engine {
namespace {

using testing::PlayWorld;

// Gives a runner of team 1 a season record. The flag must be set too: without stolen-base columns
// the chance is worked out from his speed.
void Record(PlayWorld& w, int slot, int sb, int cs) {
    w.g().tm.SBColumns[1] = TrueValue;
    w.g().pl.SeasonSB(slot, 1) = sb;
    w.g().pl.SeasonCS(slot, 1) = cs;
}

TEST(StealTest, SuccessChanceFromTheRecordAndThePitchersHand) {
    // 30 SB and 10 CS against a left-hander, stealing second: 0.75 x 0.84 = 0.63.
    struct Case { double r; bool stolen; };
    // The two draws lie on either side of 0.63; the second draw, 0.0, keeps the throw free of an
    // error.
    for (const Case& c : {Case{0.62, true}, Case{0.64, false}}) {
        PlayWorld w;
        Record(w, 2, 30, 10);
        w.g().pl.PlayerHand(10, 2) = "L";
        w.Bases(2, 0, 0);
        w.Draws({c.r, 0.0});
        STEAL(*w.s);
        EXPECT_EQ(w.gs().BatterContinues, TrueValue);
        ASSERT_EQ(w.s->card.Count, 1);
        if (c.stolen) {
            EXPECT_EQ(w.gs().Runner2, 2);
            EXPECT_EQ(w.g().gc.GameSB(2, 1), 1);
            EXPECT_EQ(w.s->card.Entry[1].code, '6');
            EXPECT_EQ(w.s->card.Entry[1].text.substr(0, 2), "SB");
        } else {
            EXPECT_EQ(w.gs().Runner1 + w.gs().Runner2, 0);
            EXPECT_EQ(w.gs().Outs, 1);
            EXPECT_EQ(w.g().gc.GameCS(2, 1), 1);
            // The catcher, position 2, gets the assist and the second baseman, position 4, the
            // putout, in line with "CS 2-4" on the card.
            EXPECT_EQ(w.g().gc.GameFieldA(1, 2, 2), 1);
            EXPECT_EQ(w.g().gc.GameFieldPO(3, 2, 4), 1) << "tagged by the second baseman (batter bats right)";
            EXPECT_EQ(w.s->card.Entry[1].code, '2');
            EXPECT_EQ(w.s->card.Entry[1].text.substr(0, 6), "CS 2-4");
            EXPECT_EQ(w.gs().PlayCode, 90);
        }
    }
}

TEST(StealTest, CaughtStealingEstimatedForATeamWithoutThem) {
    // 3 SB and no CS on a team whose batters show none: cs = 1, p = 0.75 -> 0.7,
    // times 1.02 against a right-hander stealing second.
    for (double r : {0.713, 0.715}) {
        PlayWorld w;
        Record(w, 2, 3, 0);
        w.Bases(2, 0, 0);
        w.Draws({r, 0.0});
        STEAL(*w.s);
        // 0.7 x 1.02 = 0.714, which falls between the two draws.
        EXPECT_EQ(w.gs().Runner2 == 2, r < 0.714) << r;
    }
}

TEST(StealTest, PitchOutCutsTheChance) {
    struct Case { int sb, cs; double below, above; };
    // 0.4 -> 0.128; 0.8 -> 0.475.
    const Case cases[] = {{4, 6, 0.127, 0.129}, {16, 4, 0.474, 0.476}};
    for (const Case& c : cases) {
        for (double r : {c.below, c.above}) {
            PlayWorld w;
            Record(w, 2, c.sb, c.cs);
            w.g().req.ReqPitchOut = TrueValue;
            w.Bases(2, 0, 0);
            w.Draws({r, 0.0});
            STEAL(*w.s);
            // Comparing doubles for equality is sound here, because r is a copy of one of the two
            // values.
            EXPECT_EQ(w.gs().Runner2 == 2, r == c.below) << c.sb << " " << r;
            // The pitch-out is counted whether the runner is safe or out.
            EXPECT_EQ(w.s->tuning.PitchOut, 1);
        }
    }
}

TEST(StealTest, CatchersThrowingError) {
    PlayWorld w;
    w.Bases(2, 0, 0);
    // Speed 5 without stolen-base columns: 0.5 x 1.02; the throw: t = 0.9973.
    w.Draws({0.9, 0.999});
    // 0.9 is above the chance of 0.51, so a good throw would have him out. The draw of 0.999 is
    // above 0.9973, and the wild throw decides the play: he goes on to third, is credited with the
    // steal, and no out is made.
    STEAL(*w.s);
    EXPECT_EQ(w.gs().Runner3, 2);
    EXPECT_EQ(w.g().tm.Errors[2], 1);
    EXPECT_EQ(w.g().gc.GameFieldE(1, 2, 2), 1);
    EXPECT_EQ(w.g().gc.GameSB(2, 1), 1);
    ASSERT_EQ(w.s->card.Count, 1);
    EXPECT_EQ(w.s->card.Entry[1].text.substr(0, 6), "SB/E-2");
    EXPECT_EQ(w.s->tuning.CatcherThrowErrs, 1);
    EXPECT_EQ(w.gs().Outs, 0);
}

TEST(StealTest, StealOfHome) {
    // Speed 9, no pitch-out: safe when 0.48 + r < 0.9.
    for (double r : {0.41, 0.43}) {
        PlayWorld w;
        w.g().pl.SpeedRating(4, 1) = 9;
        w.Bases(0, 0, 4);
        w.Draws({r});
        STEAL(*w.s);
        // 0.48 + 0.41 = 0.89 is safe, 0.48 + 0.43 = 0.91 is out.
        if (r < 0.42) {
            EXPECT_EQ(w.g().tm.Runs[1], 1);
            EXPECT_EQ(w.g().gc.GameRBI(1, 1), 0);
            EXPECT_EQ(w.g().gc.GameSB(4, 1), 1);
            // The half-inning's starting runs go up with the run, so the next card record does not
            // count it as its own: 1 - 1 = 0.
            EXPECT_EQ(w.gs().HalfStartRuns, 1);
        } else {
            EXPECT_EQ(w.gs().Outs, 1);
            EXPECT_EQ(w.g().gc.GameCS(4, 1), 1);
            EXPECT_EQ(w.g().gc.GameFieldPO(1, 2, 2), 1);
            EXPECT_EQ(w.g().gc.GameFieldA(3, 2, 4), 1);
            ASSERT_EQ(w.s->card.Count, 1);
            EXPECT_EQ(w.s->card.Entry[1].text.substr(0, 6), "CS 4-2");
        }
        EXPECT_EQ(w.gs().Runner3, 0);
    }
    // Double steal from first and third (computer: draw below 0.10): 0.28 + r < 0.9.
    PlayWorld d;
    d.g().pl.SpeedRating(4, 1) = 9;
    d.Bases(2, 0, 4);
    // 0.28 + 0.61 = 0.89 brings the runner home; 0.05 is below 0.10 and sends the runner on first
    // to second.
    d.Draws({0.61, 0.05});
    STEAL(*d.s);
    EXPECT_EQ(d.g().tm.Runs[1], 1);
    EXPECT_EQ(d.gs().Runner2, 2);
    EXPECT_EQ(d.g().gc.GameSB(2, 1), 1);
    // Speed 5 against a pitch-out (0.25): always out.
    PlayWorld p;
    p.g().req.ReqPitchOut = TrueValue;
    p.Bases(0, 0, 4);
    // 0.0 is the best draw a runner can get, so being out with it means being out with any.
    p.Draws({0.0});
    STEAL(*p.s);
    EXPECT_EQ(p.gs().Outs, 1);
}

TEST(StealTest, NobodyOnBaseStillTakesTheBatterBack) {
    PlayWorld w;
    // Stands for an at-bat already counted before the steal is called. No draws are scripted, as
    // there is no runner to try it.
    w.g().gc.GameAB(1, 1) = 1;
    STEAL(*w.s);
    EXPECT_EQ(w.gs().BatterContinues, TrueValue);
    EXPECT_EQ(w.g().gc.GameAB(1, 1), 0);
    EXPECT_EQ(w.clock.sleptMs, 2000);
}

TEST(StealTest, FailureInsideTheAttemptStillTakesTheBatterBack) {
    // A damaged runner entry makes a table lookup fail inside the attempt;
    // its failure report waits for a key, and the batter is taken back all
    // the same (no phantom at-bat).
    PlayWorld w;
    w.g().gc.GameAB(1, 1) = 1;
    w.gs().Runner1 = 60;
    w.in.PushKey(' ');
    w.Draws({0.0});
    STEAL(*w.s);
    EXPECT_EQ(w.in.Pending(), 0u) << "the failure was reported";
    EXPECT_EQ(w.gs().BatterContinues, TrueValue);
    EXPECT_EQ(w.g().gc.GameAB(1, 1), 0);
}

} // namespace
} // namespace krv::engine
