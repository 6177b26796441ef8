/*
 * Plays ground balls through Ground on a scripted game and checks the notation, outs, bases and
 * fielding credits it leaves. A test names the fielder with Grounder, sets the situation, queues
 * random draws with Draws and then calls Ground. The draws are used up in the order of the list,
 * so a draw added to or taken out of Ground shifts the meaning of those behind it. Int(k, n) is
 * the draw that makes RandomInt(n) come out as k.
 */
#include "engine/announcer.h"
#include "engine/batted_ball.h"
#include "play_fixture.h"

namespace krv::engine {
namespace {

using testing::PlayWorld;

// Comes first in every list of draws here; without it the values behind it would be used one step
// too early.
constexpr double NoDetail = 0.5;

// Ground expects the fielder's position and a notation already begun with his digit; a play to
// shortstop starts as "6" and ends as "6-3" or "6-4-3 DP".
void Grounder(PlayWorld& w, int pos) {
    w.gs().WhoAPos = pos;
    w.gs().ScoreNotation = std::to_string(pos);
}

// Roster slots of the fixture's fielding team: catcher 1, first base 2,
// second 3, third 4, shortstop 5, pitcher 10.
int PO(PlayWorld& w, int roster, int pos) { return w.g().gc.GameFieldPO(roster, 2, pos); }
int A(PlayWorld& w, int roster, int pos) { return w.g().gc.GameFieldA(roster, 2, pos); }

TEST(GroundTest, BasesEmptyOutAtFirst) {
    PlayWorld w;
    Grounder(w, 6);
    w.Draws({NoDetail, PlayWorld::Int(1, 4), 0.0});
    Ground(*w.s);
    EXPECT_EQ(w.gs().ScoreNotation, "6-3");
    EXPECT_EQ(w.gs().Outs, 1);
    EXPECT_EQ(A(w, 5, 6), 1);
    EXPECT_EQ(PO(w, 2, 3), 1);
}

TEST(GroundTest, FirstBasemanUnassistedOrFlipToThePitcher) {
    for (double flip : {0.9, 0.1}) {
        PlayWorld w;
        Grounder(w, 3);
        // The third draw chooses between the two plays: 0.9 is above 0.67 and sends the ball to
        // the pitcher, 0.1 keeps it with the first baseman.
        w.Draws({NoDetail, PlayWorld::Int(1, 4), flip});
        Ground(*w.s);
        if (flip > 0.67) {
            EXPECT_EQ(w.gs().ScoreNotation, "3-1");
            EXPECT_EQ(PO(w, 2, 3), 0);
            EXPECT_EQ(A(w, 2, 3), 1);
            EXPECT_EQ(PO(w, 10, 1), 1);
        } else {
            EXPECT_EQ(w.gs().ScoreNotation, "3UN");
            EXPECT_EQ(PO(w, 2, 3), 1);
            EXPECT_EQ(A(w, 2, 3), 0);
        }
    }
}

TEST(GroundTest, TheAnnouncersWordsTellAFlipToThePitcher) {
    // Shown play: "He flips" in the play's second to fourth line makes 3-1,
    // without a draw; otherwise 3UN.
    for (bool flips : {true, false}) {
        PlayWorld w;
        w.s->prefs.Delay = 1;
        Grounder(w, 3);
        std::string first = "Grounder to first...";
        std::string second = flips ? "He flips to the pitcher covering..." : "He takes it himself...";
        AddPlayText(*w.s, 2, first);
        AddPlayText(*w.s, 2, second);
        // 0.99 would mean a flip if it were used, so a 3UN here shows that the words decide; the
        // draw must still be left over at the end.
        w.Draws({NoDetail, PlayWorld::Int(1, 4), 0.99});
        Ground(*w.s);
        EXPECT_EQ(w.gs().ScoreNotation, flips ? "3-1" : "3UN");
        EXPECT_EQ(w.DrawsLeft(), 1u);
    }
}

TEST(GroundTest, DroppedThrowAtFirst) {
    PlayWorld w;
    Grounder(w, 6);
    w.Bases(0, 0, 0);
    // Starting from 1 tells an out taken back, 0, from one left alone.
    w.g().gc.GamePitOuts(10, 2) = 1;
    w.Draws({NoDetail, PlayWorld::Int(1, 4), 0.99999});
    Ground(*w.s);
    EXPECT_EQ(w.gs().ScoreNotation, "6/E-3");
    EXPECT_EQ(w.gs().Outs, 0);
    EXPECT_EQ(w.gs().Runner1, 1);
    // The pitcher's slot, 10, is kept with a minus sign for a batter who got on through an error.
    EXPECT_EQ(w.gs().RunnerPitcher[1], -10);
    EXPECT_EQ(w.g().gc.GamePitOuts(10, 2), 0) << "the caller's out is taken back";
    EXPECT_EQ(w.g().gc.GameFieldE(2, 2, 3), 1);
}

TEST(GroundTest, RunnerOnSecondAdvancesOnlyOnTheRightSide) {
    for (int pos : {1, 2, 3, 4, 5, 6}) {
        PlayWorld w;
        Grounder(w, pos);
        w.Bases(0, 7, 0);
        w.Draws({NoDetail, PlayWorld::Int(1, 4), 0.0, 0.0});
        Ground(*w.s);
        bool moves = pos == 3 || pos == 4;
        EXPECT_EQ(w.gs().Runner3, moves ? 7 : 0) << pos;
        EXPECT_EQ(w.gs().Runner2, moves ? 0 : 7) << pos;
    }
}

TEST(GroundTest, RunnerOnThirdLateInACloseGame) {
    // Second baseman, one out, tie game in the ninth, infield back: the play
    // is at the plate; RandomInt(5) + 10 above 12 leaves the runner safe.
    for (int roll : {3, 2}) {
        PlayWorld w;
        Grounder(w, 4);
        w.gs().Inning = 9;
        w.gs().Outs = 1;
        w.Bases(0, 0, 4);
        // A roll of 3 gives 13 and the run scores; 2 gives 12, which is not above 12, and the
        // catcher gets the putout.
        w.Draws({NoDetail, PlayWorld::Int(1, 5), PlayWorld::Int(1, 4), PlayWorld::Int(roll, 5)});
        Ground(*w.s);
        if (roll == 3) {
            EXPECT_EQ(w.gs().ScoreNotation, "Safe on FC");
            EXPECT_EQ(w.g().tm.Runs[1], 1);
            EXPECT_EQ(w.gs().Outs, 1);
        } else {
            EXPECT_EQ(w.gs().ScoreNotation, "4-2 FC");
            EXPECT_EQ(w.g().tm.Runs[1], 0);
            EXPECT_EQ(w.gs().Outs, 2);
            EXPECT_EQ(PO(w, 1, 2), 1);
        }
        EXPECT_EQ(w.gs().Runner1, 1);
    }
    // Infield in and a dash score of 18 or more: thrown out at the plate.
    PlayWorld x;
    Grounder(x, 4);
    x.g().req.ReqInfieldIn = TrueValue;
    x.gs().Outs = 1;
    x.Bases(0, 0, 4);
    x.g().pl.SpeedRating(4, 1) = 9; // 9 + 10 - 10 + 5 + 5 = 19
    // No roll for the plate is queued here: 19 reaches 18, which settles the out.
    x.Draws({NoDetail, PlayWorld::Int(5, 5), PlayWorld::Int(1, 4)});
    Ground(*x.s);
    EXPECT_EQ(x.gs().ScoreNotation, "4-2 FC");
    // Two outs: the batter is thrown out and the runner holds.
    PlayWorld y;
    Grounder(y, 6);
    y.gs().Outs = 2;
    y.Bases(0, 0, 4);
    y.Draws({NoDetail, PlayWorld::Int(5, 5), PlayWorld::Int(1, 4), 0.0});
    Ground(*y.s);
    EXPECT_EQ(y.gs().ScoreNotation, "6-3");
    EXPECT_EQ(y.gs().Outs, 3);
    EXPECT_EQ(y.g().tm.Runs[1], 0);
}

TEST(GroundTest, DoublePlayThresholdBySpeed) {
    // Speed 9: a double play only when the draw exceeds 14/17.
    PlayWorld w;
    Grounder(w, 6);
    w.g().pl.SpeedRating(1, 1) = 9;
    w.Bases(2, 0, 0);
    // 14/17 is about 0.8235, so 0.83 is just above it and the 0.82 of the second case just misses.
    w.Draws({NoDetail, PlayWorld::Int(1, 4), 0.83, PlayWorld::Int(1, 3)});
    Ground(*w.s);
    EXPECT_EQ(w.gs().ScoreNotation, "6-4-3 DP");
    EXPECT_EQ(w.gs().Outs, 2);
    EXPECT_EQ(w.gs().Runner1, 0);
    EXPECT_EQ(w.g().gc.GameGIDP(1, 1), 1);
    EXPECT_EQ(w.g().tm.DoublePlays[2], 1);
    // Credits follow 6-4-3: assist for the shortstop, putout and assist for the second baseman,
    // putout for the first baseman.
    EXPECT_EQ(A(w, 5, 6), 1);
    EXPECT_EQ(PO(w, 3, 4), 1);
    EXPECT_EQ(A(w, 3, 4), 1);
    EXPECT_EQ(PO(w, 2, 3), 1);

    // 0.82: no double play; the force at second, no relay.
    PlayWorld x;
    Grounder(x, 6);
    x.g().pl.SpeedRating(1, 1) = 9;
    x.Bases(2, 0, 0);
    x.Draws({NoDetail, PlayWorld::Int(1, 4), 0.82, 0.5, 0.5, 0.0, 0.3});
    Ground(*x.s);
    EXPECT_EQ(x.gs().ScoreNotation, "6-4 F");
    EXPECT_EQ(x.gs().Outs, 1);
    EXPECT_EQ(x.gs().Runner1, 1);
    EXPECT_EQ(PO(x, 3, 4), 1);
    EXPECT_EQ(x.DrawsLeft(), 0u);
}

TEST(GroundTest, HitAndRunIsNeverDoubledUpNorForced) {
    PlayWorld w;
    Grounder(w, 6);
    w.g().req.ReqHitAndRun = TrueValue;
    w.Bases(2, 0, 0);
    // 0.9999 would beat even the 14/17 of a speed-9 batter, so it is the hit-and-run that prevents
    // the double play.
    w.Draws({NoDetail, PlayWorld::Int(1, 4), 0.9999, 0.0});
    Ground(*w.s);
    EXPECT_EQ(w.gs().ScoreNotation, "6-3");
    EXPECT_EQ(w.gs().Outs, 1);
    EXPECT_EQ(w.gs().Runner2, 2);
    EXPECT_EQ(w.gs().Runner1, 0);
}

TEST(GroundTest, BasesLoadedPlaysAtThePlate) {
    // No outs, infield in: the force at the plate; the bases stay loaded.
    PlayWorld w;
    Grounder(w, 6);
    w.g().req.ReqInfieldIn = TrueValue;
    w.Bases(2, 3, 4);
    // The 0.5 stands where the next case has 0.99, so there is no double play: the runner from
    // third is out and the others move up one base.
    w.Draws({NoDetail, PlayWorld::Int(1, 5), PlayWorld::Int(1, 4), 0.5});
    Ground(*w.s);
    EXPECT_EQ(w.gs().ScoreNotation, "6-2 FO");
    EXPECT_EQ(w.gs().Outs, 1);
    EXPECT_EQ(w.gs().Runner1, 1);
    EXPECT_EQ(w.gs().Runner2, 2);
    EXPECT_EQ(w.gs().Runner3, 3);
    EXPECT_EQ(w.g().tm.Runs[1], 0);

    // Infield back, close and late, to the pitcher, double play: home to first.
    PlayWorld x;
    Grounder(x, 1);
    x.gs().Inning = 9;
    x.Bases(2, 3, 4);
    x.Draws({NoDetail, PlayWorld::Int(1, 5), PlayWorld::Int(1, 4), 0.99, PlayWorld::Int(1, 3)});
    Ground(*x.s);
    EXPECT_EQ(x.gs().ScoreNotation, "1-2-3 DP!");
    EXPECT_EQ(x.gs().Outs, 2);
    EXPECT_EQ(x.gs().Runner3, 3);
    EXPECT_EQ(x.gs().Runner2, 2);
    EXPECT_EQ(x.gs().Runner1, 0);
    EXPECT_EQ(x.g().tm.Runs[1], 0);
    EXPECT_EQ(A(x, 10, 1), 1);
    EXPECT_EQ(PO(x, 1, 2), 1);
    EXPECT_EQ(A(x, 1, 2), 1);
    EXPECT_EQ(PO(x, 2, 3), 1);
}

TEST(GroundTest, DroppedThrowAtSecondLeavesEverybodySafe) {
    PlayWorld w;
    Grounder(w, 6);
    w.Bases(2, 0, 0);
    w.g().gc.GamePitOuts(10, 2) = 1;
    // 0.1 rules out the double play and the last draw drops the throw at second.
    w.Draws({NoDetail, PlayWorld::Int(1, 4), 0.1, 0.5, 0.5, 0.99999});
    Ground(*w.s);
    EXPECT_EQ(w.gs().ScoreNotation, "6/E-4");
    EXPECT_EQ(w.gs().Outs, 0);
    EXPECT_EQ(w.gs().Runner2, 2);
    // The error was made on the forced runner, so the minus sign is on his base, second.
    EXPECT_EQ(w.gs().RunnerPitcher[2], -10);
    EXPECT_EQ(w.gs().Runner1, 1);
    EXPECT_EQ(w.g().gc.GamePitOuts(10, 2), 0);
}

TEST(GroundTest, DoublePlayScoresNoRunBattedIn) {
    PlayWorld w;
    Grounder(w, 6);
    w.gs().Outs = 0;
    w.Bases(2, 0, 4);
    w.g().pl.SpeedRating(4, 1) = 1; // dash score below 18: no play at the plate
    w.Draws({NoDetail, PlayWorld::Int(1, 5), PlayWorld::Int(1, 4), 0.99, PlayWorld::Int(2, 3), 0.9});
    Ground(*w.s);
    EXPECT_EQ(w.gs().ScoreNotation, "6-4-3 DP");
    // The double play makes two outs, not three, so the run from third counts, but the batter gets
    // no run batted in.
    EXPECT_EQ(w.g().tm.Runs[1], 1);
    EXPECT_EQ(w.g().gc.GameRBI(1, 1), 0);
    EXPECT_EQ(w.gs().LineDriveFlag, 0);
}

} // namespace
} // namespace krv::engine
