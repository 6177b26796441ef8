// The rules behind the person's bullpen, bench and starter windows.
#include <gtest/gtest.h>

#include <string>

#include "console/text.h"
#include "manager/bench_list.h"
#include "manager/bullpen_rules.h"
#include "manager/rotation.h"
#include "manager/starter_window.h"
#include "manager_fixture.h"

namespace krv::manager {
namespace {

using testing::ManagerWorld;

// Runs each case through CheckBullpenPick and compares outcome, message and warm-up counter. Slot
// 16 is the usual pick because the fixture leaves him unused and outside the batting order, so the
// change made in setUp decides the result.
TEST(BullpenPick, RefusalsAndTheWarmUpRule) {
    struct Case {
        const char* what;
        std::function<void(Session&)> setUp;
        int pick;
        bool warmUpOnly;
        PickOutcome outcome;
        std::string message;
        // A pitcher sent to throw starts at 12, or at 10 when the call was only for warming up. In
        // these cases 11 is still too cold and 4 is warm.
        int warmUpAfter; // the picked pitcher's counter afterwards
    };
    const std::vector<Case> cases = {
        {"a fresh reliever", [](Session&) {}, 16, false, PickOutcome::Accepted, "", 0},
        {"a pitcher who left", [](Session& s) { s.g.pl.UsedFlag(16, 2) = TrueValue; }, 16, false,
         PickOutcome::Refused, " Sorry, that pitcher has been used and is out of the game.", 0},
        {"the man on the mound", [](Session&) {}, 10, false, PickOutcome::Refused,
         " Sorry, that pitcher is/has been in the lineup! ", 0},
        {"a pitcher who is pitching and not batting", [](Session& s) { s.g.pl.PlayerName(9, 2) = "Somebody, Else"; },
         10, false, PickOutcome::Refused, " Oops, that player seems to be pitching now! ", 0},
        {"warm-up rule: not throwing yet", [](Session& s) { s.prefs.WarmupRule = TrueValue; }, 16, false,
         PickOutcome::StartedThrowing, " He'll get up and start throwing! ", 12},
        {"warm-up rule: only warming up", [](Session& s) { s.prefs.WarmupRule = TrueValue; }, 16, true,
         PickOutcome::StartedThrowing, " He'll get up and start throwing! ", 10},
        {"warm-up rule: a women's team", [](Session& s) { s.prefs.WarmupRule = TrueValue; s.g.tm.FemaleTeam(2) = 1; },
         16, false, PickOutcome::StartedThrowing, " She'll get up and start throwing! ", 12},
        {"warm-up rule: still throwing",
         [](Session& s) { s.prefs.WarmupRule = TrueValue; s.g.pl.WarmUp(16, 2) = 11; }, 16, false,
         PickOutcome::NotWarm, " He's not quite warm yet! ", 11},
        {"warm-up rule: warm", [](Session& s) { s.prefs.WarmupRule = TrueValue; s.g.pl.WarmUp(16, 2) = 4; }, 16, false,
         PickOutcome::Accepted, "", 4},
        {"warm-up rule: two throwing already",
         [](Session& s) {
             // Counters of 12 and 11 make 17 and 18 the two who are throwing, so 16 is turned away
             // and his own counter stays 0.
             s.prefs.WarmupRule = TrueValue;
             s.g.pl.WarmUp(17, 2) = 12;
             s.g.pl.WarmUp(18, 2) = 11;
         },
         16, false, PickOutcome::Refused, " You already have two people throwing! ", 0},
        {"days-off rule: needs rest",
         [](Session& s) { s.prefs.DaysOffRule = TrueValue; s.g.pl.RestDays(16, 2) = 2; }, 16, false,
         PickOutcome::AskRest, " This pitcher needs the day off. | Hit 'Y' to select anyway (with performance penalty). ", 0},
    };
    for (const auto& c : cases) {
        // A new world for each case keeps rules and counters set by one from reaching the next.
        ManagerWorld w;
        Session& s = *w.s;
        c.setUp(s);
        // The last argument says whether the person insists on a pitcher who needs rest; false
        // lets the days-off case come back as AskRest.
        const auto a = CheckBullpenPick(s, 2, c.pick, c.warmUpOnly, false);
        EXPECT_EQ(a.outcome, c.outcome) << c.what;
        EXPECT_EQ(a.message, c.message) << c.what;
        EXPECT_EQ(s.g.pl.WarmUp(c.pick, 2), c.warmUpAfter) << c.what;
    }
}

TEST(BullpenPick, InsistingOnARestedPitcherMarksHimOnlyWhenHeIsTaken) {
    ManagerWorld w;
    Session& s = *w.s;
    s.prefs.DaysOffRule = TrueValue;
    s.g.pl.RestDays(16, 2) = 2;
    EXPECT_EQ(CheckBullpenPick(s, 2, 16, false, true).outcome, PickOutcome::Accepted);
    // Acceptance flips the sign, 2 to -2, so the number of days survives along with the mark.
    EXPECT_EQ(s.g.pl.RestDays(16, 2), -2);
    // Refused further on: his rest days stay as they were.
    s.g.pl.RestDays(17, 2) = 3;
    // Clearing the flag leaves the name in the batting order as the ground for refusal.
    s.g.pl.UsedFlag(17, 2) = 0;
    s.g.pl.PlayerName(5, 2) = s.g.pl.PlayerName(17, 2); // in the batting order
    EXPECT_EQ(CheckBullpenPick(s, 2, 17, false, true).outcome, PickOutcome::Refused);
    EXPECT_EQ(s.g.pl.RestDays(17, 2), 3);
}

TEST(BenchList, ThirtyOfABenchOf35AndTheirMarks) {
    ManagerWorld w(10, 6);
    Session& s = *w.s;
    auto& pl = s.g.pl;
    // The fixture fills 20 to 25, and these 26 names carry the bench on to slot 51. The cut after
    // 30 entries therefore falls at slot 49.
    for (int k = 26; k <= 51; ++k) {
        pl.PlayerName(k, 1) = "Extra" + std::to_string(k) + ", X";
        pl.PosCode(k, 1) = 7;
    }
    s.g.k.PosAbbrev[7] = "LF";
    const auto list = BenchList(s, 1);
    ASSERT_EQ(list.size(), 30u); // 32 on the bench (20..51), 30 shown
    EXPECT_EQ(list.front().slot, 20);
    EXPECT_EQ(list.back().slot, 49);
    // Irwin: 200 AB, 48 H, 8 2B, 0 3B, 4 HR, 20 RBI, 15 BB, 40 SO, R, speed 2.
    EXPECT_EQ(list.front().line, "  Irwin, Ike       C  200  48   8  0   4  20  15  40 R  2   0  1   0 .240");
    pl.UsedFlag(21, 1) = TrueValue;
    pl.PlayerName(22, 1) = pl.PlayerName(10, 1); // the starter, listed as a batter too
    EXPECT_EQ(BenchLine(s, 21, 1)[0], 'x');
    // Slot 22 has no used flag set here; the mark comes from the name it shares with the starter.
    EXPECT_EQ(BenchLine(s, 22, 1)[0], 'x');
    EXPECT_EQ(BenchLine(s, 23, 1)[0], ' ');
    // The list ends at the first empty name.
    pl.PlayerName(24, 1) = "";
    // Slots 20 to 23 remain. Names still stand from 25 on, which shows that the list stops at the
    // gap instead of skipping it.
    EXPECT_EQ(BenchList(s, 1).size(), 4u);
}

TEST(BenchList, Refusals) {
    ManagerWorld w;
    Session& s = *w.s;
    s.g.pl.UsedFlag(21, 1) = TrueValue;
    s.g.pl.PlayerName(22, 1) = s.g.pl.PlayerName(10, 1);
    // The last argument changes the wording for the same used player. With value_or, a missing
    // refusal shows up as an empty text and fails the comparison.
    EXPECT_EQ(PinchRefusal(s, 1, 21, false).value_or(""), " Player has already hit the showers! Try again. ");
    EXPECT_EQ(PinchRefusal(s, 1, 21, true).value_or(""), " You've already used that guy! Try again. ");
    EXPECT_EQ(PinchRefusal(s, 1, 22, true).value_or(""), " Already used as a pitcher! Try again. ");
    // An empty optional means the player may be used.
    EXPECT_FALSE(PinchRefusal(s, 1, 23, false));
}

TEST(StarterList, MostStartsFirstOrTheStaffInOrder) {
    ManagerWorld w;
    Session& s = *w.s;
    auto& pl = s.g.pl;
    // Five starters 10..14 with 32 starts; give 12 the most and 17 some.
    pl.PosGames(12, 1, 1) = 35;
    pl.PosGames(17, 1, 1) = 5;
    auto list = StarterList(s, 1);
    ASSERT_GE(list.size(), 5u);
    EXPECT_EQ(list[0].slot, 12);
    // The name begins at column 2 of the line and is padded to 17 characters.
    EXPECT_EQ(list[0].line.substr(2, 17), console::LeftAlign(pl.PlayerName(12, 1), 17));
    // Only three with starts: slots 10..14 in order.
    for (int k = 10; k <= 19; ++k) pl.PosGames(k, 1, 1) = k <= 12 ? 20 : 0;
    list = StarterList(s, 1);
    // Too few pitchers with starts switches the list to slot order, and 13 and 14 appear although
    // they have none.
    ASSERT_EQ(list.size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(list[static_cast<std::size_t>(i)].slot, 10 + i);
}

TEST(StoreRotation, OnlyTheTeamBeingSetUpChanges) {
    ManagerWorld w;
    Session& s = *w.s;
    s.prefs.RotationMethod = "S5";
    RotationRecord other;
    other.team = "OTHER.DAT";
    other.method = "S4";
    s.mgr.RotationList.push_back(other);
    // A pitcher may be picked twice, and both places are kept. HOME.DAT has no record yet, so one
    // is added behind the other team's.
    ASSERT_TRUE(StoreRotation(s, 2, {13, 11, 13}));
    ASSERT_EQ(s.mgr.RotationCount(), 2);
    const RotationRecord& rec = s.mgr.RotationList[1];
    EXPECT_EQ(rec.team, "HOME.DAT");
    // The method is the letter S and the number of picks, here three.
    EXPECT_EQ(rec.method, "S3");
    EXPECT_EQ(rec.position, 1);
    // Spots count from 1, so element 0 stays 0 and unused spots are 0 as well. The outer
    // parentheses keep the macro from splitting the braces at their commas.
    EXPECT_EQ((std::array<int, 6>{0, 13, 11, 13, 0, 0}), rec.starters);
    EXPECT_EQ(s.mgr.RotationList[0].method, "S4");
    EXPECT_EQ(s.prefs.RotationMethod, "S5"); // later teams keep the default method
    // A sixth pick is not kept; an empty pick stores nothing.
    ASSERT_TRUE(StoreRotation(s, 2, {10, 11, 12, 13, 14, 15}));
    // Of six picks the first five are stored: spot 5 holds 14, and 15 is dropped.
    EXPECT_EQ(s.mgr.RotationList[1].method, "S5");
    EXPECT_EQ(s.mgr.RotationList[1].starters[5], 14);
    EXPECT_FALSE(StoreRotation(s, 2, {}));
    // The record from the call before is still there after the empty pick.
    EXPECT_EQ(s.mgr.RotationList[1].method, "S5");
}

TEST(StoreRotation, AnEmptySpotStartsTheFirstPitcherAndSaysSo) {
    ManagerWorld w;
    Session& s = *w.s;
    s.prefs.PopUpFlag = TrueValue;
    RotationRecord rec;
    rec.team = "HOME.DAT";
    rec.method = "S3";
    rec.position = 1;
    // Position 1 points at pitcher 12, so the next turn falls on spot 2, which is 0.
    rec.starters = {0, 12, 0, 13, 0, 0};
    s.mgr.RotationList.push_back(rec);
    int starter = 0;
    AutoPitcher(s, 2, "S3", "N", starter);
    // Slot 10 is the first of the staff and stands in for the empty spot.
    EXPECT_EQ(starter, 10); // spot 2 holds nobody: never slot 0
    // The time is read from the fake clock, and the note takes its two seconds even though the
    // fixture sets Delay to 0.
    EXPECT_GE(w.clock.sleptMs, 2000); // the two-second note
}

} // namespace
} // namespace krv::manager
