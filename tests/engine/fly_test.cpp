#include "engine/announcer.h"
#include "engine/batted_ball.h"
#include "play_fixture.h"

namespace krv::engine {
namespace {

using testing::PlayWorld;

void Catch(PlayWorld& w, int pos) {
    w.gs().WhoAPos = pos;
    w.gs().ScoreNotation = std::to_string(pos);
}

void Fly(PlayWorld& w, bool lineDrive = false, bool quickDeep = false) {
    bool longDrive = false;
    FLY(*w.s, lineDrive, longDrive, quickDeep, "01");
}

TEST(FlyTest, LineDriveDoublePlays) {
    // To the second baseman with runners on first and second: the runner on
    // second is doubled off, the shortstop covering.
    PlayWorld w;
    Catch(w, 4);
    w.Bases(2, 3, 0);
    w.Draws({0.5});
    Fly(w, true);
    EXPECT_EQ(w.gs().ScoreNotation, "4-6 DP!");
    EXPECT_EQ(w.gs().Outs, 2);
    EXPECT_EQ(w.gs().Runner2, 0);
    EXPECT_EQ(w.gs().Runner1, 2);
    EXPECT_EQ(w.g().gc.GameFieldA(3, 2, 4), 1);
    EXPECT_EQ(w.g().gc.GameFieldPO(5, 2, 6), 1);
    EXPECT_EQ(w.g().tm.DoublePlays[2], 1);
    EXPECT_EQ(w.g().gc.GamePitOuts(10, 2), 1);

    // To the first baseman with a runner on first: unassisted.
    PlayWorld x;
    Catch(x, 3);
    x.Bases(2, 0, 0);
    x.Draws({0.9});
    Fly(x, true);
    EXPECT_EQ(x.gs().ScoreNotation, "3UN DP!");
    EXPECT_EQ(x.g().gc.GameFieldA(2, 2, 3), 1);
    EXPECT_EQ(x.g().gc.GameFieldPO(2, 2, 3), 1);

    // To the shortstop with only a runner on first: only on a draw below 0.5.
    PlayWorld y;
    Catch(y, 6);
    y.Bases(2, 0, 0);
    y.Draws({0.6});
    Fly(y, true);
    EXPECT_EQ(y.gs().ScoreNotation, "6");
    EXPECT_EQ(y.gs().Outs, 1);

    // With two outs there is no double play and no draw.
    PlayWorld z;
    Catch(z, 4);
    z.gs().Outs = 2;
    z.Bases(2, 3, 0);
    z.Draws({0.5});
    Fly(z, true);
    EXPECT_EQ(z.gs().Outs, 3);
    EXPECT_EQ(z.DrawsLeft(), 1u);
}

TEST(FlyTest, DeepFlyScoresTheRunnerWithoutAThrowOrAQuestion) {
    PlayWorld w;
    w.s->prefs.Delay = 1;
    w.g().tm.ComputerManaged[1] = FalseValue; // a person would be asked on an ordinary fly
    Catch(w, 8);
    w.Bases(0, 0, 4);
    w.g().gc.GameAB(1, 1) = 1;
    std::string line = "A deep drive to center...";
    AddPlayText(*w.s, 1, line);
    Fly(w);
    EXPECT_EQ(w.g().tm.Runs[1], 1);
    EXPECT_EQ(w.gs().ScoreNotation, "8 SACF");
    EXPECT_EQ(w.g().gc.GameSF(1, 1), 1);
    EXPECT_EQ(w.g().gc.GameAB(1, 1), 0);
    EXPECT_EQ(w.g().gc.GameRBI(1, 1), 1);
    EXPECT_EQ(w.gs().Outs, 1);
}

TEST(FlyTest, ComputerTagUpFromThird) {
    // Outs after the catch + speed + RandomInt(10) of 8 or more: he goes;
    // then the throw gets him with (18 - 2 x speed) / 100.
    struct Case { int roll; double thrown; int runs; int outs; };
    const Case cases[] = {{1, 0.0, 0, 1}, {2, 0.5, 1, 1}, {2, 0.05, 0, 2}};
    for (const Case& c : cases) {
        PlayWorld w;
        Catch(w, 9);
        w.Bases(2, 0, 4);
        w.Draws({PlayWorld::Int(c.roll, 10), c.thrown});
        Fly(w);
        EXPECT_EQ(w.g().tm.Runs[1], c.runs) << c.roll << " " << c.thrown;
        EXPECT_EQ(w.gs().Outs, c.outs);
        if (c.outs == 2) {
            EXPECT_EQ(w.gs().ScoreNotation2, "9-2 DP");
            EXPECT_EQ(w.gs().RetiredRunnerRef, 4);
            EXPECT_EQ(w.g().gc.GameFieldPO(1, 2, 2), 1);
            EXPECT_EQ(w.gs().Runner2, 2) << "the runner behind moves up on the throw";
            EXPECT_EQ(w.gs().Runner3, 0);
        }
    }
}

TEST(FlyTest, PersonTagsUpOnAShallowFly) {
    PlayWorld w;
    w.s->prefs.Delay = 1;
    w.g().tm.ComputerManaged[1] = FalseValue;
    Catch(w, 7);
    w.Bases(0, 0, 4);
    std::string line = "A little looper to left...";
    AddPlayText(*w.s, 1, line);
    w.in.PushKey('Y');
    w.Draws({0.40}); // out chance (60 - 3 x 5) / 100 = 0.45
    Fly(w);
    EXPECT_EQ(w.in.Pending(), 0u);
    EXPECT_EQ(w.g().tm.Runs[1], 0);
    EXPECT_EQ(w.gs().Outs, 2);
    EXPECT_EQ(w.clock.sleptMs >= 1200, true);
}

TEST(FlyTest, TagUpFromSecond) {
    // Left field: never.
    PlayWorld w;
    Catch(w, 7);
    w.Bases(0, 3, 0);
    Fly(w, false, true);
    EXPECT_EQ(w.gs().Runner2, 3);
    // Quick play without the deep flag: never, and nothing is drawn.
    PlayWorld x;
    Catch(x, 9);
    x.Bases(0, 3, 0);
    x.Draws({0.9});
    Fly(x, false, false);
    EXPECT_EQ(x.gs().Runner2, 3);
    EXPECT_EQ(x.DrawsLeft(), 1u);
    // Deep fly to right, speed 5: goes on RandomInt(10) >= 5, out chance 0.15.
    PlayWorld y;
    Catch(y, 9);
    y.Bases(0, 3, 0);
    y.Draws({PlayWorld::Int(5, 10), 0.2});
    Fly(y, false, true);
    EXPECT_EQ(y.gs().Runner3, 3);
    EXPECT_EQ(y.gs().Runner2, 0);
    PlayWorld z;
    Catch(z, 9);
    z.Bases(0, 3, 0);
    z.Draws({PlayWorld::Int(5, 10), 0.1});
    Fly(z, false, true);
    EXPECT_EQ(z.gs().Outs, 2);
    EXPECT_EQ(z.gs().ScoreNotation2, "9-5 DP");
    EXPECT_EQ(z.g().gc.GameFieldPO(4, 2, 5), 1);
    // With two outs after the catch the computer never sends him.
    PlayWorld v;
    Catch(v, 9);
    v.gs().Outs = 1;
    v.Bases(0, 3, 0);
    v.Draws({PlayWorld::Int(10, 10), 0.0});
    Fly(v, false, true);
    EXPECT_EQ(v.gs().Runner2, 3);
    EXPECT_EQ(v.gs().Outs, 2);
}

} // namespace
} // namespace krv::engine
