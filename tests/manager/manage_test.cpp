// The computer manager's decisions before a pitch.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/announcer.h"
#include "manager/hooks_install.h"
#include "manager/lineup.h"
#include "manager/manage.h"
#include "manager_fixture.h"

namespace krv::manager {
namespace {

using testing::ManagerWorld;
using testing::Situation;

struct Call {
    int pinch = -1, newPitcher = -1, runner = -1;
};

Call RunManage(Session& s) {
    Call c;
    s.g.req.ClearAll();
    Manage(s, c.pinch, c.newPitcher, c.runner);
    return c;
}

TEST(ManageField, NoPitchOutWhenFarAheadOrBehind) {
    for (int home : {3, 0}) {
        ManagerWorld w;
        Session& s = *w.s;
        s.g.tm.ComputerManaged(1) = 0;
        Situation(s, 3, 0, 8, 0, 0, home, home == 3 ? 0 : 5);
        s.g.gs.BatterSlot = 1;
        RunManage(s);
        EXPECT_EQ(s.mgr.DecisionTrail.substr(0, 3), "124") << home;
        EXPECT_EQ(s.g.req.ReqPitchOut, 0);
    }
}

TEST(ManageField, PitchOutThresholds) {
    struct Case { const char* hand; int outs; double draw; bool pitchOut; };
    // Runner on second only (Hart, speed 7): 70 + RandomInt(100) against 140
    // with one out, 160 against a right-handed pitcher.
    const Case cases[] = {{"L", 1, 0.695, false}, {"L", 1, 0.705, true}, {"R", 1, 0.895, false},
                          {"R", 1, 0.905, true},  {"L", 0, 0.905, true}, {"L", 2, 0.99, false}};
    for (const auto& c : cases) {
        ManagerWorld w;
        Session& s = *w.s;
        s.g.tm.ComputerManaged(1) = 0;
        Situation(s, 3, c.outs, 0, 8, 0, 1, 1);
        s.g.pl.PlayerHand(10, 2) = c.hand;
        s.g.gs.BatterSlot = 1;
        s.rng.Script({c.draw, 0.99, 0.99});
        RunManage(s);
        EXPECT_EQ(s.g.req.ReqPitchOut != 0, c.pitchOut) << c.hand << c.outs << c.draw;
    }
    // Two pitch-outs already: no draw at all.
    ManagerWorld w;
    Session& s = *w.s;
    s.g.tm.ComputerManaged(1) = 0;
    Situation(s, 3, 1, 0, 8, 0, 1, 1);
    s.g.gs.PitchOutBalls = 2;
    s.rng.Script({0.99});
    RunManage(s);
    EXPECT_EQ(s.g.req.ReqPitchOut, 0);
}

TEST(ManageField, CriticalPointLoadsTheBases) {
    for (int delay : {0, 1}) {
        ManagerWorld w;
        Session& s = *w.s;
        s.prefs.Delay = delay;
        engine::ClearPlayText(s);
        // Bottom of the 9th, tied, runners on second and third, one out.
        Situation(s, 9, 1, 0, 5, 6, 2, 2);
        s.g.gs.it = 2;
        s.g.gs.id = 1;
        s.g.gs.ip = 10;
        s.g.gs.BatterSlot = 7;
        s.g.tm.ComputerManaged(2) = 0;
        RunManage(s);
        EXPECT_NE(s.g.req.ReqIntentWalk, 0);
        EXPECT_EQ(s.tuning.IWalk1Count, 1);
        EXPECT_EQ(engine::PlayTextCount(s), delay == 0 ? 0 : 2);
    }
}

TEST(ManageField, BombedStarterByStaffUse) {
    for (float pf : {2.6f, 1.0f}) {
        ManagerWorld w;
        Session& s = *w.s;
        s.g.tm.ComputerManaged(1) = 0;
        s.g.tm.PitchFactor(2) = pf;
        Situation(s, 3, 1, 0, 0, 0, 0, 5);
        s.g.gs.BatterSlot = 1;
        s.g.tm.PitchCount(2) = 60;
        s.g.gc.GamePitR(10, 2) = 5;
        s.g.gc.GamePitOuts(10, 2) = 7;
        s.g.tm.Hits(1) = 8;
        s.rng.Script({0.99, 0.99, 0.99, 0.99});
        RunManage(s);
        EXPECT_EQ(s.g.req.ReqVisitMound != 0, pf > 2.5f) << pf;
        EXPECT_EQ(s.tuning.ChangeReasons[1], pf > 2.5f ? 1 : 0);
        if (pf < 2.5f) {
            s.g.gc.GamePitR(10, 2) = 10;
            s.rng.Script({0.99, 0.99, 0.99, 0.99});
            RunManage(s);
            EXPECT_NE(s.g.req.ReqVisitMound, 0);
        }
    }
}

TEST(ManageField, RelieverInOneRunGameAndNoAtBatHalfAfterAChange) {
    ManagerWorld w;
    Session& s = *w.s;
    s.g.tm.np(2) = 2;
    s.g.tm.iyp(2, 2) = 16;
    s.g.tm.CurPitcher(2) = 16;
    Situation(s, 7, 1, 0, 0, 0, 3, 2);
    s.g.gs.BatterSlot = 1;
    s.g.tm.PitchCount(2) = 20;
    s.g.gc.GamePitR(16, 2) = 2;
    s.rng.Script({0.99, 0.99, 0.99, 0.99, 0.99});
    RunManage(s);
    EXPECT_EQ(s.g.req.ReqVisitMound, 0); // h + R = 2 is not above L = 2
    s.g.gs.Runner1 = 4;
    s.g.gs.Runner2 = 5; // h = 1
    RunManage(s);
    EXPECT_NE(s.g.req.ReqVisitMound, 0);
    EXPECT_EQ(s.mgr.DecisionTrail.find("2", 2) , std::string::npos); // the at-bat half did not run
    EXPECT_EQ(s.tuning.ChangeReasons[3], 0);                           // reasons count only for starters
}

TEST(ManageField, SmallStaffNeverCallsTheCloser) {
    ManagerWorld w(7); // slots 10..16
    Session& s = *w.s;
    s.g.tm.ComputerManaged(1) = 0;
    s.g.pl.SeasonCS(15, 2) = 40;
    Situation(s, 9, 0, 0, 0, 0, 3, 2);
    s.g.gs.BatterSlot = 1;
    s.g.tm.PitchCount(2) = 90;
    s.g.tm.Hits(1) = 6;
    s.g.tm.StaminaFactor(2) = 5.0f;
    s.g.gc.GamePitOuts(10, 2) = 25;
    for (double r : {0.0, 0.5}) {
        s.rng.Script({r, r, r});
        RunManage(s);
        EXPECT_EQ(s.g.req.ReqVisitMound, 0);
    }
    ManagerWorld big;
    Session& b = *big.s;
    b.g.tm.ComputerManaged(1) = 0;
    Situation(b, 9, 0, 0, 0, 0, 3, 2);
    b.g.gs.BatterSlot = 1;
    b.g.tm.PitchCount(2) = 90;
    b.g.tm.Hits(1) = 6;
    b.g.tm.StaminaFactor(2) = 5.0f;
    b.g.gc.GamePitOuts(10, 2) = 25;
    b.rng.Script({0.0, 0.0, 0.0});
    RunManage(b);
    EXPECT_NE(b.g.req.ReqVisitMound, 0); // 9th, lead 1, no outs, bases empty: r < 0.9
}

TEST(ManageBat, StealTendency) {
    EXPECT_FLOAT_EQ(StealTendencyBySpeed(9), 0.42f);
    EXPECT_FLOAT_EQ(StealTendencyBySpeed(1), 0.01f);
    // Ratings outside the table read its ends.
    EXPECT_FLOAT_EQ(StealTendencyBySpeed(0), 0.01f);
    EXPECT_FLOAT_EQ(StealTendencyBySpeed(-3), 0.01f);
    EXPECT_FLOAT_EQ(StealTendencyBySpeed(12), 0.42f);

    // Speed 9, no caught stealing, second base against a right-hander in the
    // 3rd: p = 0.462.
    for (auto [draw, steal] : {std::pair{0.461, true}, std::pair{0.463, false}}) {
        ManagerWorld w;
        Session& s = *w.s;
        s.g.tm.ComputerManaged(2) = 0;
        Situation(s, 3, 0, 1, 0, 0, 0, 0);
        s.g.pl.SpeedRating(1, 1) = 9;
        s.g.pl.SeasonCS(1, 1) = 0;
        s.g.gs.BatterSlot = 3;
        s.rng.Script({draw, 0.99, 0.99});
        RunManage(s);
        EXPECT_EQ(s.g.req.ReqSteal != 0, steal) << draw;
    }
    // A speed rating beyond the table still decides (no index fault).
    for (int speed : {0, 15}) {
        ManagerWorld w;
        Session& s = *w.s;
        s.g.tm.ComputerManaged(2) = 0;
        Situation(s, 3, 0, 1, 0, 0, 0, 0);
        s.g.pl.SpeedRating(1, 1) = speed;
        s.g.pl.SeasonCS(1, 1) = 0;
        s.g.gs.BatterSlot = 3;
        RunManage(s);
        EXPECT_EQ(s.mgr.DecisionTrail.find("ERROR"), std::string::npos);
        EXPECT_TRUE(w.in.screens.empty()); // no error screen
    }
}

TEST(ManageBat, PitcherWithoutRelieversIsNotHitFor) {
    ManagerWorld w;
    Session& s = *w.s;
    s.g.tm.ComputerManaged(2) = 0;
    Situation(s, 8, 0, 0, 0, 0, 3, 2);
    s.g.gs.BatterSlot = 9; // the pitcher
    s.g.tm.Hits(2) = 0;    // has allowed no hit
    RunManage(s);
    EXPECT_EQ(s.g.req.ReqPinchHit, 0);
    EXPECT_EQ(s.mgr.DecisionTrail.find('4'), std::string::npos);
    EXPECT_NE(s.g.tm.PitcherBatted(1), 0);
}

TEST(ManageBat, PinchHitterForTiredPitcher) {
    ManagerWorld w;
    Session& s = *w.s;
    s.g.tm.ComputerManaged(2) = 0;
    Situation(s, 7, 1, 1, 0, 0, 3, 2);
    s.g.gs.BatterSlot = 9;
    s.g.tm.Hits(2) = 5;
    s.g.tm.PitchCount(1) = 200; // past his limit
    s.rng.Script({0.99, 0.0});
    Call c = RunManage(s);
    EXPECT_NE(s.g.req.ReqPinchHit, 0);
    EXPECT_GE(c.pinch, 20);
    EXPECT_LE(c.pinch, 25);
    EXPECT_EQ(s.tuning.PHitCount, 1);
    EXPECT_EQ(s.tuning.ChangeReasons[8], 1);
    EXPECT_LE(s.mgr.PinchCandidates.size(), 15u);
}

// A bench player's few at-bats are ranked as if pulled toward the league's
// hitting by PinchPriorAtBats league-average at-bats: a 1-for-1 is no longer
// the first pinch hitter ahead of a regular bench bat.
TEST(ManageBat, PinchHitterWithAHandfulOfAtBatsRankedNearTheLeague) {
    ManagerWorld w;
    Session& s = *w.s;
    auto& pl = s.g.pl;
    auto& tm = s.g.tm;
    tm.ComputerManaged(2) = 0;
    // League: (.235 hits + 1.5 x .025 home runs) per .915 at-bats a batter faced = .2978.
    tm.League1BRate(1) = 0.16f, tm.League2BRate(1) = 0.045f, tm.League3BRate(1) = 0.005f;
    tm.LeagueHRRate(1) = 0.025f, tm.LeagueBBRate(1) = 0.085f;
    const int lucky = tm.LastPitcherSlot(1) + 6; // Nash: 1 for 1
    pl.SeasonAB(lucky, 1) = 1, pl.SeasonH(lucky, 1) = 1, pl.SeasonHR(lucky, 1) = 0;
    const int kline = tm.LastPitcherSlot(1) + 3; // 85 for 300, 14 home runs
    Situation(s, 7, 1, 1, 0, 0, 3, 2);
    s.g.gs.BatterSlot = 9;
    tm.Hits(2) = 5;
    tm.PitchCount(1) = 200; // the pitcher is hit for
    s.rng.Script({0.99, 0.0});
    Call c = RunManage(s);
    ASSERT_NE(s.g.req.ReqPinchHit, 0);
    EXPECT_EQ(c.pinch, kline);
    auto plainOf = [&s](int slot) {
        for (const auto& e : s.mgr.PinchCandidates)
            if (e.slot == slot) return e.plain;
        return -1;
    };
    EXPECT_EQ(plainOf(lucky), 305); // (1 + 100 x .2978) / 101; his own record says 1.000
    EXPECT_EQ(plainOf(kline), 339); // (85 + 21 + 29.78) / 400; his own .353
}

TEST(ManageBat, LeftOnLeftRatingFloorAndBenchOrderBonus) {
    ManagerWorld w;
    Session& s = *w.s;
    auto& pl = s.g.pl;
    s.g.tm.ComputerManaged(2) = 0;
    Situation(s, 8, 0, 0, 0, 0, 0, 0);
    pl.LineupRef(21, 1) = 21; // the second bench player of the team file
    pl.PlayerHand(10, 2) = "L";
    // Batter in slot 9 is a plain .150 hitter at shortstop with a strong bench.
    pl.PosCode(9, 1) = 6;
    pl.SeasonH(9, 1) = 15;
    pl.SeasonHR(9, 1) = 0;
    s.g.gs.BatterSlot = 9;
    s.rng.Script({0.0, 0.99, 0.99, 0.99, 0.99});
    RunManage(s);
    // Jules (L, bench slot 21, a first-three bench player) is the fitting candidate at 2B/SS.
    PinchCandidate c;
    for (const auto& e : s.mgr.PinchCandidates)
        if (e.slot == 21) c = e;
    ASSERT_EQ(c.slot, 21);
    // raw (65 + 1.5 x 3) / 250 = .278; -0.2 for L on L, +0.03 bench order.
    EXPECT_EQ(c.plain, 278);
    EXPECT_EQ(c.adjusted, 108);
    EXPECT_EQ(s.mgr.PinchCandidates.size(), 2u); // Jules and Nash play short
}

TEST(ManageBat, HitAndRunByContactAndEra) {
    struct Case { const char* year; double r; bool hitAndRun; };
    const Case cases[] = {{"1919", 0.94, false}, {"1919", 0.96, true}, {"1950", 0.79, false}, {"1950", 0.81, true}};
    for (const auto& c : cases) {
        ManagerWorld w;
        Session& s = *w.s;
        auto& pl = s.g.pl;
        s.g.tm.ComputerManaged(2) = 0;
        s.g.tm.TeamYear(1) = c.year;
        Situation(s, 3, 0, 2, 0, 0, 0, 0);
        pl.SpeedRating(2, 1) = 6;
        // Batter: 600 AB, 30 HR, 60 SO: contact 0.85.
        pl.SeasonAB(3, 1) = 600;
        pl.SeasonHR(3, 1) = 30;
        pl.SeasonSO(3, 1) = 60;
        s.g.gs.BatterSlot = 3;
        s.rng.Script({0.99 /* no steal */, c.r});
        RunManage(s);
        EXPECT_EQ(s.g.req.ReqHitAndRun != 0, c.hitAndRun) << c.year << " " << c.r;
    }
}

TEST(ManageBat, NoSqueezeForASlugger) {
    ManagerWorld w;
    Session& s = *w.s;
    s.g.tm.ComputerManaged(2) = 0;
    Situation(s, 5, 1, 0, 0, 7, 2, 1);
    s.g.pl.SeasonHR(3, 1) = 25;
    s.g.gs.BatterSlot = 3;
    s.rng.Script({0.0, 0.0, 0.0, 0.0});
    RunManage(s);
    EXPECT_EQ(s.g.req.ReqBunt, 0);
}

TEST(ManageBat, PitcherOnFirstIsNotPinchRunFor) {
    ManagerWorld w;
    Session& s = *w.s;
    s.g.tm.ComputerManaged(2) = 0;
    Situation(s, 8, 2, 9, 0, 0, 2, 2);
    s.g.gs.BatterSlot = 1;
    s.rng.Script({0.99, 0.99, 0.99, 0.0});
    Call c = RunManage(s);
    EXPECT_EQ(s.g.req.ReqPinchRun, 0);
    EXPECT_EQ(c.runner, 9);
    // A slow position player on first is.
    ManagerWorld w2;
    Session& s2 = *w2.s;
    s2.g.tm.ComputerManaged(2) = 0;
    Situation(s2, 8, 2, 7, 0, 0, 2, 2); // Grove, catcher, speed 2 -- Irwin (C, speed 2) is not 3 faster
    s2.g.pl.PosCode(7, 1) = 8;          // make him a centre fielder: Moss (8, speed 8) qualifies
    s2.g.gs.BatterSlot = 1;
    s2.rng.Script({0.99 /* no steal */, 0.0});
    c = RunManage(s2);
    EXPECT_NE(s2.g.req.ReqPinchRun, 0);
    EXPECT_EQ(c.pinch, 24);
}

} // namespace
} // namespace krv::manager

namespace krv::manager {
namespace {

TEST(Manage, ARunTimeErrorShowsTheTrailAndKeepsTheFlags) {
    testing::ManagerWorld w;
    Session& s = *w.s;
    s.g.tm.ComputerManaged(1) = 0;
    s.g.gs.Inning = 8;
    s.g.gs.Outs = 1;
    s.g.gs.Runner3 = 4;
    s.g.gs.BatterSlot = 1;
    s.g.tm.PitchCount(2) = 30;
    s.g.gs.ip = 40; // beyond the pitcher tables
    w.in.PushKey(13);
    int pinch = 0, np = 0, runner = 0;
    s.g.req.ClearAll();
    Manage(s, pinch, np, runner);
    EXPECT_NE(s.g.req.ReqInfieldIn, 0); // set before the failure
    EXPECT_TRUE(w.in.Showed({"ERROR in Manage  9", "12567", "it: 1 id: 2 ip: 40"})) << (w.in.screens.empty() ? "" : w.in.screens[0].substr(0, 1500));
}

// The pinch-hit search keeps its reading of a bench from one decision to the
// next. Each case makes a decision, changes the game the way it changes, and
// checks the next decision against the same decision worked out afresh.
struct Listed {
    int plain, adjusted, slot;
    bool operator==(const Listed&) const = default;
};

std::vector<Listed> Candidates(const Session& s) {
    std::vector<Listed> v;
    for (const auto& e : s.mgr.PinchCandidates) v.push_back({e.plain, e.adjusted, e.slot});
    return v;
}

// The pitcher bats ninth in the seventh, past his pitch limit: the visitors
// look through their bench.
void PitcherBatsLate(Session& s) {
    s.g.tm.ComputerManaged(2) = 0;
    Situation(s, 7, 1, 1, 0, 0, 3, 2);
    s.g.gs.BatterSlot = 9;
    s.g.tm.Hits(2) = 5;
    s.g.tm.PitchCount(1) = 200;
}

// The candidates of a decision now, and of the same decision with nothing kept.
std::pair<std::vector<Listed>, std::vector<Listed>> KeptAndFresh(Session& s) {
    s.rng.Script({0.99, 0.99});
    RunManage(s);
    const auto kept = Candidates(s);
    const std::string trail = s.mgr.DecisionTrail;
    s.mgr.PinchBench = {};
    s.rng.Script({0.99, 0.99});
    RunManage(s);
    EXPECT_EQ(trail, s.mgr.DecisionTrail);
    return {kept, Candidates(s)};
}

bool Lists(const std::vector<Listed>& v, int slot) {
    return std::any_of(v.begin(), v.end(), [slot](const Listed& e) { return e.slot == slot; });
}

TEST(ManageBenchReading, ADecisionAfterAPinchHitterSeesTheNewBench) {
    ManagerWorld w;
    Session& s = *w.s;
    InstallHooks(s);
    PitcherBatsLate(s);
    s.rng.Script({0.99, 0.0});
    Call c = RunManage(s);
    ASSERT_NE(s.g.req.ReqPinchHit, 0);
    ASSERT_TRUE(Lists(Candidates(s), c.pinch));
    int slot = c.pinch;
    s.hooks.PinchH(s, slot); // the game brings him in
    ASSERT_EQ(slot, c.pinch);
    const auto [kept, fresh] = KeptAndFresh(s);
    EXPECT_EQ(kept, fresh);
    EXPECT_FALSE(Lists(kept, c.pinch)); // he has been used
}

TEST(ManageBenchReading, APitchingChangeOfEitherTeamLeavesNoOutOfDateReading) {
    for (int team : {1, 2}) {
        ManagerWorld w;
        Session& s = *w.s;
        InstallHooks(s);
        PitcherBatsLate(s);
        auto& pl = s.g.pl;
        const int bench = s.g.tm.LastPitcherSlot(1) + 3;
        pl.PlayerName(bench, 1) = pl.PlayerName(16, 1); // the same person as a reliever
        RunManage(s);
        int newPitcher = 0;
        s.hooks.Bullpen(s, newPitcher, team, 16, 0); // the game's pitching change
        ASSERT_EQ(newPitcher, 16) << team;
        const auto [kept, fresh] = KeptAndFresh(s);
        EXPECT_EQ(kept, fresh) << team;
        EXPECT_EQ(Lists(kept, bench), team == 2) << team; // only the visitors' reliever is theirs
    }
}

TEST(ManageBenchReading, ExchangedBenchPlayersKeepTheirOwnRatings) {
    ManagerWorld w;
    Session& s = *w.s;
    PitcherBatsLate(s);
    const int a = s.g.tm.LastPitcherSlot(1) + 3, b = s.g.tm.LastPitcherSlot(1) + 6;
    RunManage(s);
    const auto before = Candidates(s);
    PlayerSwitch(s, a, b, 1);
    const auto [kept, fresh] = KeptAndFresh(s);
    EXPECT_EQ(kept, fresh);
    auto plainOf = [](const std::vector<Listed>& v, int slot) {
        for (const auto& e : v)
            if (e.slot == slot) return e.plain;
        return -1;
    };
    EXPECT_EQ(plainOf(kept, b), plainOf(before, a));
    EXPECT_EQ(plainOf(kept, a), plainOf(before, b));
}

// A pitching change of the batting team with and without the designated
// hitter: without him the reliever takes the pitcher's batting slot (here
// with the line of a bench player of his name), with him only the staff
// changes. Either way the next decision sees the bench as it is.
TEST(ManageBenchReading, APitchingChangeWithOrWithoutTheDesignatedHitter) {
    for (int dh : {FalseValue, TrueValue}) {
        ManagerWorld w;
        Session& s = *w.s;
        InstallHooks(s);
        PitcherBatsLate(s);
        s.g.gs.DHInEffect = dh;
        auto& pl = s.g.pl;
        const int bench = s.g.tm.LastPitcherSlot(1) + 3;
        pl.PlayerName(bench, 1) = pl.PlayerName(16, 1);
        const std::string ninth = pl.PlayerName(9, 1);
        RunManage(s);
        ASSERT_TRUE(Lists(Candidates(s), bench)) << dh;
        int newPitcher = 0;
        s.hooks.Bullpen(s, newPitcher, 1, 16, 0);
        ASSERT_EQ(newPitcher, 16) << dh;
        EXPECT_EQ(pl.PlayerName(9, 1), dh != 0 ? ninth : pl.PlayerName(16, 1)) << dh;
        const auto [kept, fresh] = KeptAndFresh(s);
        EXPECT_EQ(kept, fresh) << dh;
        EXPECT_FALSE(Lists(kept, bench)) << dh; // he has pitched in this game
    }
}

// The pinch-run search reads the kept bench too: after a pinch runner has
// come in, the next runner's search sees him gone from the bench and his
// place taken by the man he ran for, as a search with nothing kept does.
TEST(ManageBenchReading, APinchRunnerSearchAfterAPinchRunnerSeesTheNewBench) {
    ManagerWorld w;
    Session& s = *w.s;
    InstallHooks(s);
    s.g.tm.ComputerManaged(2) = 0;
    Situation(s, 8, 2, 7, 0, 0, 2, 2); // Grove (speed 2) on first
    s.g.pl.PosCode(7, 1) = 8;          // in centre field: Moss (8, speed 8) may run for him
    s.g.gs.BatterSlot = 1;
    s.rng.Script({0.99 /* no steal */, 0.0});
    Call c = RunManage(s);
    ASSERT_NE(s.g.req.ReqPinchRun, 0);
    const int moss = c.pinch;
    int slot = moss, runner = c.runner;
    s.hooks.PinchR(s, slot, runner);
    ASSERT_EQ(s.g.pl.PlayerName(7, 1), "Moss, Mo");
    // The next runner: a slow centre fielder, whom no one left on the bench
    // may run for (Nash has taken Moss's place in the bench order); Frost
    // (left field, speed 5), whom Lowe (7, speed 9) may run for; others.
    s.g.pl.SpeedRating(2, 1) = 1;
    struct Case { int runner, pos; };
    for (const Case& k : {Case{2, 8}, Case{6, 7}, Case{7, 8}, Case{6, 40}}) {
        s.g.gs.Runner1 = k.runner;
        s.g.pl.PosCode(k.runner, 1) = k.pos;
        s.rng.Script({0.99, 0.0});
        const Call kept = RunManage(s);
        s.mgr.PinchBench = {};
        s.rng.Script({0.99, 0.0});
        const Call fresh = RunManage(s);
        EXPECT_EQ(kept.pinch, fresh.pinch) << k.runner << " " << k.pos;
        EXPECT_NE(kept.pinch, moss) << k.runner << " " << k.pos; // he is in the game now
        if (k.runner == 2) {
            EXPECT_EQ(kept.pinch, 0);
        } else if (k.pos == 7) {
            EXPECT_EQ(s.g.pl.PlayerName(kept.pinch, 1), "Lowe, Lu");
        }
    }
}

// The visitors' bench in the seventh (PitcherBatsLate), and one of its players.
struct BenchWorld {
    ManagerWorld w;
    Session& s = *w.s;
    PlayerTables& pl = s.g.pl;
    TeamTables& tm = s.g.tm;
    int bench = 0;
    BenchWorld() {
        PitcherBatsLate(s);
        bench = tm.LastPitcherSlot(1) + 3;
    }
};

TEST(ManageBenchReading, ABenchPlayerNamedLikeANewPitcherDropsOut) {
    BenchWorld b;
    auto& [w, s, pl, tm, bench] = b;
    pl.PlayerName(bench, 1) = pl.PlayerName(16, 1); // the same person twice on the roster
    RunManage(s);
    ASSERT_TRUE(Lists(Candidates(s), bench));
    // A pitching change as the tables show it: the reliever joins the game's pitchers.
    tm.np(1) = 2;
    tm.iyp(2, 1) = 16;
    tm.CurPitcher(1) = 16;
    const auto [kept, fresh] = KeptAndFresh(s);
    EXPECT_EQ(kept, fresh);
    EXPECT_FALSE(Lists(kept, bench));
}

TEST(ManageBenchReading, ANewGameAndNewLeagueRatesAreReadAnew) {
    BenchWorld b;
    auto& [w, s, pl, tm, bench] = b;
    RunManage(s);
    const auto first = Candidates(s);
    // The next game: the tables are reset and the team file brings another player.
    ResetPlayerTables(s.g);
    tm.CurPitcher(1) = tm.CurPitcher(2) = 10;
    tm.np(1) = tm.np(2) = 1;
    tm.iyp(1, 1) = tm.iyp(1, 2) = 10;
    pl.PlayerName(bench, 1) = "Newcomer, Ned";
    pl.SeasonH(bench, 1) = 150;
    PitcherBatsLate(s);
    auto [kept, fresh] = KeptAndFresh(s);
    EXPECT_EQ(kept, fresh);
    EXPECT_NE(kept, first);
    // A league line read in between: the ratings pulled toward the league move.
    tm.League1BRate(1) = 0.16f, tm.League2BRate(1) = 0.045f, tm.League3BRate(1) = 0.005f;
    tm.LeagueHRRate(1) = 0.025f, tm.LeagueBBRate(1) = 0.085f;
    const auto before = kept;
    std::tie(kept, fresh) = KeptAndFresh(s);
    EXPECT_EQ(kept, fresh);
    EXPECT_NE(kept, before);
}

// The batting order's ratings are kept from one decision to the next: a new
// player in a slot (every line-up change goes through the slot exchange) is
// rated by his own line at the next decision.
struct PitchAroundCase {
    Session& s;
    int bench;
    explicit PitchAroundCase(Session& x) : s(x), bench(x.g.tm.LastPitcherSlot(1) + 2) {
        auto& pl = s.g.pl;
        s.g.tm.ComputerManaged(1) = 0;
        Situation(s, 3, 0, 0, 0, 0, 0, 0);
        s.g.gs.BatterSlot = 3;
        auto line = [&](int slot, int ab, int h, int hr) {
            pl.SeasonAB(slot, 1) = ab, pl.SeasonH(slot, 1) = h, pl.SeasonHR(slot, 1) = hr;
        };
        line(3, 500, 200, 40); // rated .520
        line(4, 500, 100, 0);  // .200: worth pitching around the batter
        line(bench, 500, 190, 40);
    }
    bool PitchAround() {
        s.rng.Script({0.0});
        RunManage(s);
        return s.g.req.ReqPitchAround != 0;
    }
};

TEST(ManageOrderRatings, ANewPlayerInTheNextSlotIsRatedByHisOwnLine) {
    ManagerWorld w;
    PitchAroundCase c(*w.s);
    ASSERT_TRUE(c.PitchAround());
    PlayerSwitch(*w.s, 4, c.bench, 1); // a slugger bats next now
    EXPECT_FALSE(c.PitchAround());
    // His line read anew: without at-bats he rates 0, as the plain rating does.
    w.s->g.pl.SeasonAB(4, 1) = 0;
    BumpLineupRevision(*w.s, 1);
    EXPECT_TRUE(c.PitchAround());
}

#ifdef KRV_CHECKED
// A change to the bench that moves no LineupRevision stops a checked build
// instead of leaving a decision to an out-of-date reading.
TEST(ManageBenchReadingDeathTest, AnUnannouncedBenchChangeStopsACheckedBuild) {
    ManagerWorld w;
    Session& s = *w.s;
    PitcherBatsLate(s);
    RunManage(s);
    s.g.pl.UsedFlag(s.g.tm.LastPitcherSlot(1) + 3, 1) = TrueValue;
    EXPECT_DEATH(RunManage(s), "without a new LineupRevision");
}

TEST(ManageOrderRatingsDeathTest, AnUnannouncedChangeOfASeasonLineStopsACheckedBuild) {
    ManagerWorld w;
    PitchAroundCase c(*w.s);
    ASSERT_TRUE(c.PitchAround());
    w.s->g.pl.SeasonH(4, 1) = 220;
    EXPECT_DEATH(c.PitchAround(), "season line changed without a new LineupRevision");
}
#endif

} // namespace
} // namespace krv::manager
