// The person's windows driven by keys on the memory console: what a refused
// choice leaves unchanged, and what an accepted one does.
#include <gtest/gtest.h>

#include <string>

#include "console/keys.h"
#include "manager/bullpen.h"
#include "manager/def_positions.h"
#include "manager/lineup_window.h"
#include "manager/pinch.h"
#include "manager/strategy.h"
#include "manager_fixture.h"

namespace krv::manager {
namespace {

using testing::ManagerWorld;
using console::KeyEnter;
using console::KeyEsc;
using console::KeyF3;
using console::KeyTab;

// The home team in the field, managed by the person, in the 4th inning.
struct PersonWorld : ManagerWorld {
    PersonWorld() {
        Session& x = *s;
        x.g.tm.ComputerManaged(2) = FalseValue;
        x.g.gs.Inning = 4;
        x.g.gs.it = 1;
        x.g.gs.id = 2;
        x.g.k.PosAbbrev[9] = "RF";
    }
    void Keys(std::initializer_list<int> keys) {
        for (int k : keys) in.PushKey(k);
    }
    void Type(const std::string& text) {
        for (unsigned char c : text) in.PushKey(c);
    }
    std::vector<std::string> Order(int team) const {
        std::vector<std::string> v;
        for (int k = 1; k <= 9; ++k) v.push_back(s->g.pl.PlayerName(k, team) + "/" + std::to_string(s->g.pl.PosCode(k, team)));
        return v;
    }
};

TEST(LineupWindow, ARefusedExchangeChangesNothing) {
    PersonWorld w;
    Session& s = *w.s;
    const auto before = w.Order(2);
    // Two batters during the game: refused; then the pitcher for a bench
    // player: refused; F3 leaves the form, Esc the window.
    w.Keys({'S'});
    w.Type("3");
    w.Keys({KeyTab});
    w.Type("7");
    w.Keys({KeyEsc});
    w.Type("9 21"); // a full field moves on to the next by itself
    w.Keys({KeyEsc, KeyF3, KeyEsc});
    int changed = 0;
    LineUp(s, 2, changed);
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(w.Order(2), before);
    EXPECT_EQ(s.card.Count, 0);
    EXPECT_EQ(w.in.Pending(), 0u);
}

TEST(LineupWindow, SubstitutionAndDoubleSwitchByKeys) {
    PersonWorld w;
    Session& s = *w.s;
    s.g.gs.NewPitcherPending = TrueValue;
    w.Keys({'S'});
    w.Type("4 21");
    w.Keys({KeyEsc});
    w.Type("Y");
    w.Keys({KeyEsc});
    int changed = 0;
    LineUp(s, 2, changed);
    EXPECT_NE(changed, 0);
    EXPECT_EQ(s.g.pl.PlayerName(9, 2), "Jules, Jo"); // bats in the pitcher's place
    EXPECT_EQ(s.g.pl.PosCode(9, 2), 9);
    EXPECT_EQ(s.g.pl.PosCode(4, 2), 1);
    EXPECT_EQ(s.g.gs.NewPitcherPending, 0);
    ASSERT_EQ(s.card.Count, 3);
    EXPECT_EQ(s.card.Entry[1].text.substr(0, 5), "[SUB]");
    EXPECT_EQ(s.card.Entry[2].text.substr(0, 8), "[DBL-SW]");
}

TEST(PinchWindow, PinchHittingForThePitcherWithNoRelieverLeftIsRefused) {
    PersonWorld w;
    Session& s = *w.s;
    s.g.gs.it = 2;
    s.g.gs.id = 1;
    s.g.gs.BatterSlot = 9; // the pitcher
    for (int p = 11; p <= 19; ++p) s.g.pl.UsedFlag(p, 2) = TrueValue;
    const auto before = w.Order(2);
    w.Keys({KeyEnter});
    int slot = 0;
    PinchH(s, slot);
    EXPECT_EQ(slot, 0);
    EXPECT_EQ(w.Order(2), before);
    EXPECT_EQ(s.card.Count, 0);
    EXPECT_EQ(s.g.pl.UsedFlag(20, 2), 0);
    EXPECT_EQ(s.g.pl.UsedFlag(10, 2), 0);
}

TEST(PinchWindow, APinchRunnerForTheOnlyRunner) {
    PersonWorld w;
    Session& s = *w.s;
    s.g.gs.it = 2;
    s.g.gs.id = 1;
    s.g.gs.Runner2 = 3;
    // The first bench player has left the game: refused, then the second.
    s.g.pl.UsedFlag(20, 2) = TrueValue;
    w.Keys({KeyEnter, console::KeyDown, KeyEnter});
    int slot = 0, runner = 0;
    PinchR(s, slot, runner);
    EXPECT_EQ(runner, 3);
    EXPECT_EQ(slot, 21);
    EXPECT_EQ(s.g.pl.PlayerName(3, 2), "Jules, Jo");
    EXPECT_EQ(s.card.Count, 2);
}

TEST(BullpenWindow, RefusalsKeepTheOldPitcherAndEscapeBringsNobody) {
    PersonWorld w;
    Session& s = *w.s;
    s.g.pl.UsedFlag(14, 2) = TrueValue;
    // A staff of ten lists its relievers from slot 14 on; 14 has left.
    w.Keys({KeyEnter, KeyEsc});
    int np = 0;
    Bullpen(s, np, 2, 0, false);
    EXPECT_EQ(np, 0);
    EXPECT_EQ(s.g.tm.CurPitcher(2), 10);
    EXPECT_EQ(s.g.tm.np(2), 1);
    EXPECT_EQ(s.g.pl.UsedFlag(10, 2), 0);
    // Picking a fresh reliever brings him in and takes the pitcher's batting place.
    w.Keys({console::KeyDown, console::KeyDown, KeyEnter});
    Bullpen(s, np, 2, 0, false);
    EXPECT_EQ(np, 16);
    EXPECT_EQ(s.g.tm.CurPitcher(2), 16);
    EXPECT_EQ(s.g.pl.LineupRef(9, 2), 16);
    EXPECT_NE(s.g.pl.UsedFlag(10, 2), 0);
}

TEST(DefPositionsWindow, RefusalsChangeNothingAndAnExchangeIsRecorded) {
    PersonWorld w;
    Session& s = *w.s;
    const auto before = w.Order(2);
    // The same number twice; a fielder to the mound; then leave.
    w.Type("44");
    w.Keys({KeyEsc});
    w.Type("92");
    w.Keys({KeyEsc});
    w.Keys({KeyEsc});
    DefPositions(s, 3, 2);
    EXPECT_EQ(w.Order(2), before);
    EXPECT_EQ(s.card.Count, 0);
    w.Type("14");
    w.Keys({KeyEsc, KeyEsc});
    DefPositions(s, 3, 2);
    EXPECT_EQ(s.g.pl.PosCode(1, 2), 9);
    EXPECT_EQ(s.g.pl.PosCode(4, 2), 8);
    EXPECT_EQ(s.card.Count, 2);
    EXPECT_EQ(w.in.Pending(), 0u);
}

TEST(StrategyMenuWindow, AChoiceSetsItsFlagAndEscSetsNone) {
    PersonWorld w;
    Session& s = *w.s;
    // Home team in the field: Down five times skips the separator to "Intentional Walk".
    w.Keys({console::KeyDown, console::KeyDown, console::KeyDown, console::KeyDown, console::KeyDown, KeyEnter});
    int choice = 0;
    StrategyMenu(s, 2, choice);
    EXPECT_EQ(choice, 7);
    EXPECT_NE(s.g.req.ReqIntentWalk, 0);
    s.g.req.ClearAll();
    w.Keys({KeyEsc});
    StrategyMenu(s, 2, choice);
    EXPECT_EQ(choice, 0);
    EXPECT_EQ(s.g.req.ReqIntentWalk, 0);
}

} // namespace
} // namespace krv::manager
