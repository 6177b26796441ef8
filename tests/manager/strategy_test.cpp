// The strategy menus: every item sets the request flag of its decision, the
// same flag the computer manager sets when it takes that decision.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "manager/manage.h"
#include "manager/strategy.h"
#include "manager_fixture.h"

namespace krv::manager {
namespace {

using testing::ManagerWorld;
using testing::Situation;
using Flag = int RequestFlags::*;

// Every flag that is set, as members.
std::vector<Flag> SetFlags(const RequestFlags& r) {
    // Reads the flags through kDecisionFlags, so a request flag that is not in that table goes
    // unnoticed here.
    std::vector<Flag> out;
    for (const auto& e : kDecisionFlags)
        if (r.*(e.flag) != 0) out.push_back(e.flag);
    return out;
}

// The teams are 1 and 2, so 3 minus one gives the other. Both fields must change together, or one
// team would bat and field at once.
void Halves(Session& s, int atBat) {
    s.g.gs.it = atBat;
    s.g.gs.id = 3 - atBat;
}

TEST(StrategyMenu, EachItemSetsExactlyItsFlag) {
    struct Case {
        int team;
        bool atBat;
        int item;
        Flag flag; // nullptr: the item sets nothing
    };
    // The same item number means different things at bat and in the field: 7 is a steal for one
    // and an intentional walk for the other. Item 6 sets nothing on either side.
    const Case cases[] = {
        {2, true, 1, &RequestFlags::ReqPinchHit},       {2, true, 2, &RequestFlags::ReqPinchRun},
        {2, true, 3, &RequestFlags::ReqViewLineup},     {2, true, 4, &RequestFlags::ReqViewOpponent},
        {2, true, 5, &RequestFlags::ReqCallBullpen},    {2, true, 6, nullptr},
        {2, true, 7, &RequestFlags::ReqSteal},          {2, true, 8, &RequestFlags::ReqBunt},
        {2, true, 9, &RequestFlags::ReqHitAndRun},      {2, true, 10, nullptr},
        {2, false, 1, &RequestFlags::ReqVisitMound},    {2, false, 2, &RequestFlags::ReqSubstitute},
        {2, false, 3, &RequestFlags::ReqSwapPositions}, {2, false, 4, &RequestFlags::ReqViewLineup},
        {2, false, 5, &RequestFlags::ReqViewOpponent},  {2, false, 6, nullptr},
        {2, false, 7, &RequestFlags::ReqIntentWalk},    {2, false, 8, &RequestFlags::ReqInfieldIn},
        {2, false, 9, &RequestFlags::ReqPitchOut},      {2, false, 10, &RequestFlags::ReqPitchAround},
        // The visitors' own line-up is the one ReqViewOpponent shows.
        {1, true, 3, &RequestFlags::ReqViewOpponent},   {1, true, 4, &RequestFlags::ReqViewLineup},
        {1, false, 4, &RequestFlags::ReqViewOpponent},  {1, false, 5, &RequestFlags::ReqViewLineup},
        {1, true, 7, &RequestFlags::ReqSteal},          {1, false, 7, &RequestFlags::ReqIntentWalk},
        {1, false, 0, nullptr},
    };
    for (const auto& c : cases) {
        ManagerWorld w;
        Session& s = *w.s;
        // Without the warm-up rule item 5 of the batting side would set nothing and its row would
        // fail.
        s.prefs.WarmupRule = TrueValue;
        // The menu looks at who is batting, so for a row in the field the opponent is put at bat.
        Halves(s, c.atBat ? c.team : 3 - c.team);
        s.g.req.ClearAll();
        // The return value says whether the item set a request, and must agree with the flags
        // themselves.
        EXPECT_EQ(SetStrategyItem(s, c.team, c.item, TrueValue), c.flag != nullptr) << c.team << c.atBat << c.item;
        const auto set = SetFlags(s.g.req);
        if (c.flag == nullptr) {
            EXPECT_TRUE(set.empty()) << c.team << c.atBat << c.item;
        } else {
            // Exactly one flag, so that an item cannot bring a second decision along with it.
            ASSERT_EQ(set.size(), 1u) << c.team << c.atBat << c.item;
            EXPECT_TRUE(set[0] == c.flag) << c.team << c.atBat << c.item;
        }
    }
}

TEST(StrategyMenu, CallBullpenNeedsTheWarmUpRule) {
    ManagerWorld w;
    Session& s = *w.s;
    Halves(s, 2);
    s.prefs.WarmupRule = FalseValue;
    EXPECT_FALSE(SetStrategyItem(s, 2, 5, TrueValue));
    EXPECT_EQ(s.g.req.ReqCallBullpen, 0);
}

// Situations in which the computer manager takes a decision (the same ones
// its own tests pin down), and the menu item a person uses for it.
struct ComputerCase {
    const char* name;
    bool offence;
    int item;
    // A function and not a ready session, because the same situation is built twice, once for the
    // computer and once for the person.
    std::function<void(Session&)> setUp;
};


TEST(StrategyMenu, TheComputerSetsTheSameFlagForTheSameDecision) {
    const ComputerCase cases[] = {
        {"steal", true, 7,
         [](Session& s) {
             // Team 2 is taken out of the computer's hands, so the flags come from the decisions
             // of team 1, which is at bat.
             s.g.tm.ComputerManaged(2) = 0;
             Situation(s, 3, 0, 1, 0, 0, 0, 0);
             s.g.pl.SpeedRating(1, 1) = 9;
             s.g.pl.SeasonCS(1, 1) = 0;
             s.g.gs.BatterSlot = 3;
             s.rng.Script({0.1, 0.99, 0.99});
         }},
        {"pinch hit", true, 1,
         [](Session& s) {
             s.g.tm.ComputerManaged(2) = 0;
             Situation(s, 7, 1, 1, 0, 0, 3, 2);
             s.g.gs.BatterSlot = 9;
             s.g.tm.Hits(2) = 5;
             s.g.tm.PitchCount(1) = 200;
             s.rng.Script({0.99, 0.0});
         }},
        {"hit and run", true, 9,
         [](Session& s) {
             s.g.tm.ComputerManaged(2) = 0;
             s.g.tm.TeamYear(1) = "1950";
             Situation(s, 3, 0, 2, 0, 0, 0, 0);
             s.g.pl.SpeedRating(2, 1) = 6;
             s.g.pl.SeasonAB(3, 1) = 600;
             s.g.pl.SeasonHR(3, 1) = 30;
             s.g.pl.SeasonSO(3, 1) = 60;
             s.g.gs.BatterSlot = 3;
             s.rng.Script({0.99, 0.95});
         }},
        {"pinch run", true, 2,
         [](Session& s) {
             s.g.tm.ComputerManaged(2) = 0;
             Situation(s, 8, 2, 7, 0, 0, 2, 2);
             s.g.pl.PosCode(7, 1) = 8;
             s.g.gs.BatterSlot = 1;
             s.rng.Script({0.99, 0.0});
         }},
        {"intentional walk", false, 7,
         [](Session& s) {
             Situation(s, 9, 1, 0, 5, 6, 2, 2);
             // Team 2 bats here, so the decision in the field belongs to team 1. In the other
             // fielding cases it belongs to team 2.
             Halves(s, 2);
             s.g.gs.ip = 10;
             s.g.gs.BatterSlot = 7;
             s.g.tm.ComputerManaged(2) = 0;
         }},
        {"visit mound", false, 1,
         [](Session& s) {
             s.g.tm.ComputerManaged(1) = 0;
             s.g.tm.PitchFactor(2) = 2.6f;
             Situation(s, 3, 1, 0, 0, 0, 0, 5);
             s.g.gs.BatterSlot = 1;
             s.g.tm.PitchCount(2) = 60;
             // The starter in slot 10 has given up 5 runs for 7 outs, that is in 2 1/3 innings.
             s.g.gc.GamePitR(10, 2) = 5;
             s.g.gc.GamePitOuts(10, 2) = 7;
             s.g.tm.Hits(1) = 8;
             s.rng.Script({0.99, 0.99, 0.99, 0.99});
         }},
        {"pitch-out", false, 9,
         [](Session& s) {
             s.g.tm.ComputerManaged(1) = 0;
             Situation(s, 3, 1, 0, 8, 0, 1, 1);
             s.g.pl.PlayerHand(10, 2) = "L";
             s.g.gs.BatterSlot = 1;
             s.rng.Script({0.9, 0.99, 0.99});
         }},
        {"infield in", false, 8,
         [](Session& s) {
             s.g.tm.ComputerManaged(1) = 0;
             Situation(s, 8, 1, 0, 0, 4, 0, 0);
             s.g.gs.BatterSlot = 1;
             s.rng.Script({0.99, 0.99, 0.99, 0.99});
         }},
    };
    for (const auto& c : cases) {
        ManagerWorld computer;
        Session& s = *computer.s;
        c.setUp(s);
        s.g.req.ClearAll();
        int pinch = 0, np = 0, runner = 0;
        Manage(s, pinch, np, runner);
        const auto byComputer = SetFlags(s.g.req);
        // Without a flag from the computer there is nothing to compare, which points to a
        // situation or a script of draws that no longer fits the manager.
        ASSERT_FALSE(byComputer.empty()) << c.name << ": the computer took no decision";

        // A second world, so that nothing Manage changed in the first can reach the menu's result.
        ManagerWorld person;
        Session& p = *person.s;
        c.setUp(p);
        // The menu is opened for the side the item belongs to, the batting team or the fielding
        // one.
        const int team = c.offence ? p.g.gs.it : p.g.gs.id;
        p.g.req.ClearAll();
        ASSERT_TRUE(SetStrategyItem(p, team, c.item, TrueValue)) << c.name;
        const auto byMenu = SetFlags(p.g.req);
        ASSERT_EQ(byMenu.size(), 1u) << c.name;
        bool same = false;
        // The computer may set more than one flag in a single call, so it is enough that the
        // menu's flag is among them.
        for (Flag f : byComputer) same = same || f == byMenu[0];
        EXPECT_TRUE(same) << c.name;
    }
}

TEST(StrategyPanel, PointerSkipsTheSeparatorAndADisabledBullpen) {
    struct Case {
        bool atBat;
        bool warmUp;
        int from;
        char dir;
        int to;
    };
    // Pointer 1 is the exit line and pointer n + 1 is item n, so 7 is the separator. At bat
    // without the warm-up rule 6 is skipped too, and 5 goes down to 8. In the field 6 is an
    // ordinary item and stays reachable. The pointer stops at the ends, 10 at bat and 11 in the
    // field, and does not wrap.
    const Case cases[] = {
        {true, false, 5, 'D', 8},  {true, false, 8, 'U', 5}, {true, true, 6, 'D', 8},  {true, true, 8, 'U', 6},
        {true, true, 10, 'D', 10}, {true, true, 1, 'U', 1},  {false, false, 6, 'D', 8}, {false, false, 8, 'U', 6},
        {false, false, 11, 'D', 11}, {false, false, 5, 'D', 6},
    };
    for (const auto& c : cases) {
        ManagerWorld w;
        Session& s = *w.s;
        Halves(s, c.atBat ? 1 : 2);
        s.prefs.WarmupRule = c.warmUp ? TrueValue : FalseValue;
        StrategyPanelState p{c.from};
        MovePanelPointer(s, 1, p, c.dir, 11, 14);
        EXPECT_EQ(p.pointer, c.to) << c.atBat << c.warmUp << c.from << c.dir;
        // The mark is drawn at the base of 11 plus the pointer, so screen and state are checked
        // together.
        EXPECT_EQ(w.con.Get(11 + c.to, 14).ch, 175);
    }
}

TEST(StrategyPanel, SetAndClearByPointerAndExitMakesReady) {
    ManagerWorld w;
    Session& s = *w.s;
    Halves(s, 1);
    int ready = 0;
    // Pointer 8 is item 7, one more than the item number because of the exit line.
    StrategyPanelState p{8}; // Steal
    SetPanelItem(s, 1, p, TrueValue, ready);
    EXPECT_NE(s.g.req.ReqSteal, 0);
    SetPanelItem(s, 1, p, FalseValue, ready); // "Off" takes it back
    EXPECT_EQ(s.g.req.ReqSteal, 0);
    // Setting or clearing a decision must not close the panel.
    EXPECT_EQ(ready, 0);
    // The exit line reports ready and sets no request, so leaving the panel cannot start a play by
    // itself.
    p.pointer = 1;
    SetPanelItem(s, 1, p, TrueValue, ready);
    EXPECT_EQ(ready, TrueValue);
    EXPECT_TRUE(SetFlags(s.g.req).empty());
}

} // namespace
} // namespace krv::manager
