// Pitching changes and the computer's choice of reliever and closer.
#include <gtest/gtest.h>

#include "manager/bullpen.h"
#include "manager/pinch.h"
#include "manager/reliever.h"
#include "manager_fixture.h"

namespace krv::manager {
namespace {

using testing::ManagerWorld;

// The home team fields in the given inning with the given score.
void Situation(Session& s, int inning, int homeRuns, int visitorRuns, int outs = 0) {
    s.g.gs.Inning = inning;
    s.g.gs.Outs = outs;
    s.g.tm.Runs(2) = homeRuns;
    s.g.tm.Runs(1) = visitorRuns;
}

TEST(Closer, WeightsBySaves) {
    struct Case { double r; int slot; };
    // Closers in slots 15, 16, 17 with 30, 5 and 2 saves: 30/37 = 0.811, 35/37 = 0.946.
    const Case cases[] = {{0.0, 15}, {0.80, 15}, {0.82, 16}, {0.94, 16}, {0.95, 17}, {0.999, 17}};
    for (const auto& c : cases) {
        ManagerWorld w;
        Session& s = *w.s;
        auto& pl = s.g.pl;
        pl.SeasonCS(15, 2) = 30;
        pl.SeasonCS(16, 2) = 5;
        pl.SeasonCS(17, 2) = 2;
        pl.SeasonCS(18, 2) = 0;
        pl.SeasonCS(19, 2) = 0;
        Situation(s, 9, 3, 2);
        s.rng.Script({c.r, 0.5});
        int np = 0;
        Bullpen(s, np, 2, 0, false);
        EXPECT_EQ(np, c.slot) << c.r;
        EXPECT_NE(s.g.tm.CloserUsed(2), 0);
        EXPECT_NE(pl.UsedFlag(10, 2), 0);
    }
}

TEST(Closer, Situation) {
    ManagerWorld w;
    Session& s = *w.s;
    Situation(s, 9, 2, 2);
    s.prefs.StrictCloserRule = 1;
    EXPECT_FALSE(CloserSituation(s, 2)); // tied, strict rule
    s.prefs.StrictCloserRule = 0;
    EXPECT_TRUE(CloserSituation(s, 2));
    Situation(s, 8, 4, 2, 0);
    EXPECT_FALSE(CloserSituation(s, 2));
    s.g.gs.Outs = 1;
    EXPECT_TRUE(CloserSituation(s, 2));
    Situation(s, 9, 6, 2);
    EXPECT_FALSE(CloserSituation(s, 2)); // lead of 4
}

TEST(Reliever, MiddleRelieversByTeamFile) {
    // Without saves: 8 pitchers (slot 17 last): the closer is slot 15, the
    // middle men slots 16 and 17 by innings.
    ManagerWorld w(8);
    Session& s = *w.s;
    s.g.tm.HasSaves(2) = 0;
    s.g.pl.SeasonAB(16, 2) = 30;
    s.g.pl.SeasonAB(17, 2) = 90;
    Situation(s, 5, 1, 1);
    s.rng.Script({0.24, 0.5});
    int np = 0;
    Bullpen(s, np, 2, 0, false);
    EXPECT_EQ(np, 16);
    Situation(s, 5, 1, 1);
    s.rng.Script({0.26, 0.5});
    Bullpen(s, np, 2, 0, false);
    EXPECT_EQ(np, 17);
    // A closer situation: slot 15.
    Situation(s, 9, 2, 1);
    s.rng.Script({0.5});
    Bullpen(s, np, 2, 0, false);
    EXPECT_EQ(np, 15);

    // Five pitchers: the only middle reliever is slot 14.
    ManagerWorld w5(5);
    w5.s->g.tm.HasSaves(2) = 0;
    Situation(*w5.s, 5, 1, 1);
    w5.s->rng.Script({0.5});
    Bullpen(*w5.s, np, 2, 0, false);
    EXPECT_EQ(np, 14);
}

TEST(Reliever, ACloserIsNeverAMiddleReliever) {
    ManagerWorld w;
    Session& s = *w.s;
    auto& pl = s.g.pl;
    for (int k = 16; k <= 19; ++k) pl.UsedFlag(k, 2) = TrueValue;
    pl.SeasonG(15, 2) = 40;
    pl.SeasonCS(15, 2) = 10; // 0.25 of his relief games
    for (int k = 11; k <= 14; ++k) pl.UsedFlag(k, 2) = TrueValue;
    Situation(s, 5, 1, 1);
    int np = 0;
    Bullpen(s, np, 2, 0, false);
    EXPECT_EQ(np, 15); // only through the last resort
}

TEST(Reliever, NobodyLeftKeepsThePitcherIn) {
    ManagerWorld w;
    Session& s = *w.s;
    for (int k = 11; k <= 19; ++k) s.g.pl.UsedFlag(k, 2) = TrueValue;
    Situation(s, 5, 1, 1);
    w.in.PushKey(13);
    int np = -1;
    Bullpen(s, np, 2, 0, false);
    EXPECT_EQ(np, 0);
    EXPECT_TRUE(w.in.Showed({"Bullpen Error-General: Out of Pitchers", "HOME.DAT"}));
    EXPECT_EQ(s.g.tm.CurPitcher(2), 10);
    EXPECT_EQ(s.g.pl.UsedFlag(10, 2), 0); // still in the game
    EXPECT_EQ(s.g.tm.np(2), 1);
}

TEST(Bullpen, NoMoreChangesOnceTheGameTableIsFull) {
    ManagerWorld w(26); // slots 10..35
    Session& s = *w.s;
    Situation(s, 3, 1, 1);
    int changes = 0;
    for (int i = 0; i < 40; ++i) {
        int np = 0;
        int count = 0, last = 0;
        CountRelievers(s, 2, count, last);
        if (count == 0 && s.g.tm.np(2) >= MaxPitchersPerGame) {
            Bullpen(s, np, 2, 11, false); // also with a pitcher named by the caller
            EXPECT_EQ(np, 0);
            break;
        }
        Bullpen(s, np, 2, 0, false);
        if (np != 0) ++changes;
    }
    EXPECT_EQ(s.g.tm.np(2), MaxPitchersPerGame);
    EXPECT_EQ(changes, MaxPitchersPerGame - 1);
    EXPECT_EQ(s.g.tm.iyp(MaxPitchersPerGame, 2), s.g.tm.CurPitcher(2));
}

TEST(Bullpen, NewPitcherBatsInThePitchersSlot) {
    ManagerWorld w;
    Session& s = *w.s;
    Situation(s, 5, 1, 1);
    s.g.gs.Runner1 = 3;
    int np = 0;
    Bullpen(s, np, 2, 16, false);
    auto& pl = s.g.pl;
    EXPECT_EQ(pl.PlayerName(9, 2), "Pitch16H, P");
    EXPECT_EQ(pl.LineupRef(9, 2), 16);
    EXPECT_EQ(pl.SeasonAB(9, 2), 100);
    EXPECT_EQ(s.g.tm.np(2), 2);
    EXPECT_EQ(s.g.tm.PitchCount(2), 0);
    EXPECT_EQ(pl.SlotCodes(9, 2), "16");
    // A pinch hitter had batted for the previous pitcher: he goes back to the
    // bench, used, with the position he brought.
    pl.PlayerName(9, 2).swap(pl.PlayerName(25, 2));
    std::swap(pl.LineupRef(9, 2), pl.LineupRef(25, 2));
    pl.PosCode(25, 2) = 1; // the pitcher's entry on the bench
    Bullpen(s, np, 2, 17, false);
    EXPECT_EQ(pl.PlayerName(9, 2), "Pitch17H, P");
    EXPECT_EQ(pl.PlayerName(25, 2), "Nash, Ned");
    EXPECT_NE(pl.UsedFlag(25, 2), 0);
    EXPECT_EQ(pl.PosCode(25, 2), 5);
    // With the designated hitter no batting slot changes.
    s.g.gs.DHInEffect = TrueValue;
    Bullpen(s, np, 2, 18, false);
    EXPECT_EQ(pl.PlayerName(9, 2), "Pitch17H, P");
}

TEST(Bullpen, SaveCandidates) {
    ManagerWorld w;
    Session& s = *w.s;
    Situation(s, 8, 5, 3);
    s.g.gs.Runner1 = 2;
    int np = 0;
    Bullpen(s, np, 2, 16, false);
    EXPECT_EQ(s.g.gs.SavePitcher1, 16);
    EXPECT_EQ(s.g.gs.SaveTeam1, 2);
    EXPECT_EQ(s.g.gs.SavePitcher2, 0); // a runner is on
}

TEST(CountRelievers, RestAndStarters) {
    ManagerWorld w;
    Session& s = *w.s;
    int count = 0, last = 0;
    CountRelievers(s, 2, count, last);
    EXPECT_EQ(count, 9);
    EXPECT_EQ(last, 19);
    s.prefs.DaysOffRule = 1;
    s.g.pl.RestDays(19, 2) = 2;
    CountRelievers(s, 2, count, last);
    EXPECT_EQ(count, 8);
    EXPECT_EQ(last, 18);
    s.g.tm.RotationMode(2) = TrueValue; // pure starters (10..14) do not count
    CountRelievers(s, 2, count, last);
    EXPECT_EQ(count, 4);
}

} // namespace
} // namespace krv::manager

namespace krv::manager {
namespace {

TEST(PinchH, ForThePitcherOnlyWhileARelieverIsLeft) {
    testing::ManagerWorld w;
    Session& s = *w.s;
    auto& pl = s.g.pl;
    s.g.gs.it = 1;
    s.g.gs.BatterSlot = 9;
    for (int k = 11; k <= 19; ++k) pl.UsedFlag(k, 1) = TrueValue;
    int slot = 22;
    PinchH(s, slot);
    EXPECT_EQ(slot, 0);
    EXPECT_EQ(pl.PlayerName(9, 1), "Pitch10V, P");
    pl.UsedFlag(17, 1) = 0;
    slot = 22;
    PinchH(s, slot);
    EXPECT_EQ(slot, 22);
    EXPECT_EQ(pl.PlayerName(9, 1), "Kline, Kay");
    EXPECT_EQ(pl.PosCode(9, 1), 1); // a new pitcher must come in
    EXPECT_NE(pl.UsedFlag(10, 1), 0);
    EXPECT_NE(pl.UsedFlag(22, 1), 0);
    EXPECT_EQ(pl.PosCode(22, 1), 1);
}

} // namespace
} // namespace krv::manager

namespace krv::manager {
namespace {

TEST(BullpenList, LinesAndOrder) {
    testing::ManagerWorld w;
    Session& s = *w.s;
    auto& pl = s.g.pl;
    pl.SeasonE(15, 2) = 7;
    pl.SeasonSB(15, 2) = 3;
    pl.SeasonRBI(15, 2) = 275;
    s.prefs.DaysOffRule = 1;
    pl.RestDays(15, 2) = -2;
    pl.RestDays(16, 2) = 3;
    const std::string line = BullpenLine(s, 15, 2, false);
    EXPECT_EQ(line.size(), 66u);
    EXPECT_EQ(line, "-2 Pitch15H, P       R    7  3 35 65   0    70    70   23  46 2.75");
    EXPECT_EQ(BullpenLine(s, 16, 2, false).substr(0, 2), "-3");
    EXPECT_EQ(BullpenLine(s, 10, 2, false).substr(0, 2), "x "); // pitching now
    s.prefs.DaysOffRule = 0;
    s.prefs.WarmupRule = 1;
    pl.WarmUp(17, 2) = 9;
    EXPECT_EQ(BullpenLine(s, 17, 2, false).substr(0, 2), "W ");
    EXPECT_EQ(BullpenLine(s, 17, 2, true).substr(0, 2), "T ");

    // Ten pitchers: slots 14..19; with rotation mode from 15 on, then the
    // starters who have relieved.
    auto list = FillBullpenList(s, 2, false);
    ASSERT_EQ(list.size(), 6u);
    EXPECT_EQ(list.front().slot, 14);
    s.g.tm.RotationMode(2) = TrueValue;
    pl.SeasonG(12, 2) = 34;
    list = FillBullpenList(s, 2, false);
    ASSERT_EQ(list.size(), 6u);
    EXPECT_EQ(list.front().slot, 15);
    EXPECT_EQ(list.back().slot, 12);
}

} // namespace
} // namespace krv::manager

namespace krv::manager {
namespace {

TEST(Reliever, TopRelieverIsSavedLateOneTimeInFour) {
    struct Case { int inning; std::initializer_list<double> draws; int slot; };
    // Slots 16..19 weigh the same; 16 is the top reliever.
    const Case cases[] = {{7, {0.1, 0.2, 0.6}, 18}, {7, {0.1, 0.3}, 16}, {6, {0.1, 0.2, 0.6}, 16}};
    for (const auto& c : cases) {
        testing::ManagerWorld w;
        Session& s = *w.s;
        s.g.gs.Inning = c.inning;
        s.g.tm.Runs(2) = 6;
        s.g.tm.Runs(1) = 1;
        s.rng.Script(c.draws);
        s.rng.Script({0.5}); // stamina of the new pitcher
        int np = 0;
        Bullpen(s, np, 2, 0, false);
        EXPECT_EQ(np, c.slot) << c.inning;
    }
}

} // namespace
} // namespace krv::manager
