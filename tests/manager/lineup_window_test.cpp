// The exchanges of the line-up window and of defensive positioning: what
// each refuses, and what an accepted one changes.
#include <gtest/gtest.h>

#include <string>

#include "manager/def_positions.h"
#include "manager/lineup_window.h"
#include "manager_fixture.h"

namespace krv::manager {
namespace {

using testing::ManagerWorld;

// Strips the trailing spaces from a card entry, so the expected texts hold whatever padding the
// entry carries. Entries are read from 1, so the newest one is at s.card.Count.
std::string CardText(const Session& s, int k) {
    std::string text = s.card.Entry[k].text;
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// Home team (2) of the small world: batting order 1..9 (the pitcher ninth),
// staff 10..19, bench 20..25.
struct LineupWorld : ManagerWorld {
    LineupWorld() {
        // The substitution record prints the abbreviation of the position taken over, so code 9
        // must read "RF" for the expected "Jules(RF)".
        s->g.k.PosAbbrev[9] = "RF";
        s->g.k.PosAbbrev[7] = "LF";
        s->g.k.PosAbbrev[8] = "CF";
        // The visitors bat and team 2 is in the field, so a change of its pitcher must also reach
        // gs.ip.
        s->g.gs.it = 1;
        s->g.gs.id = 2;
    }
    Session& S() { return *s; }
};

TEST(LineupSwap, RefusalsInOrder) {
    struct Case {
        const char* what;
        int inning;
        int p1, p2;
        std::string message; // empty: allowed
        // Which of the two typed numbers the refusal points at. The bullpen refusal gives 1 even
        // for 21 and 9, where the pitcher was typed second.
        int field;
    };
    const Case cases[] = {
        {"two batters before the game", 0, 3, 7, "", 0},
        {"two bench players", 0, 20, 22, "", 0},
        {"a pitcher slot first", 0, 12, 3, " Out of range! ", 1},
        {"a pitcher slot second", 0, 3, 12, " Out of range! ", 2},
        {"past the last bench player", 3, 4, 26, " Out of range! ", 2},
        {"nothing typed", 3, 0, 4, " Out of range! ", 1},
        {"two batters during the game", 3, 3, 7, " Can't change the batting order after the game starts! ", 1},
        {"a bench player for a batter", 3, 4, 21, "", 0},
        {"the pitcher for a bench player", 3, 9, 21, " Select [Bullpen] option to change pitchers! ", 1},
        {"the pitcher before the game", 0, 21, 9, " Select [Bullpen] option to change pitchers! ", 1},
    };
    for (const auto& c : cases) {
        LineupWorld w;
        Session& s = w.S();
        s.g.gs.Inning = c.inning;
        const auto r = CheckLineupSwap(s, 2, c.p1, c.p2, LastShownSlot(s, 2));
        if (c.message.empty()) {
            // gtest evaluates the streamed text only when the expectation fails, so r is
            // dereferenced only when it holds a refusal.
            EXPECT_FALSE(r) << c.what << ": " << r->message;
        } else {
            // Has to be an ASSERT: it leaves the test when there is no refusal, before the lines
            // below dereference r.
            ASSERT_TRUE(r) << c.what;
            EXPECT_EQ(r->message, c.message) << c.what;
            EXPECT_EQ(r->field, c.field) << c.what;
        }
    }
}

TEST(LineupSwap, LeftTheGameOrUsedPitcherOnTheBench) {
    LineupWorld w;
    Session& s = w.S();
    s.g.gs.Inning = 5;
    s.g.pl.UsedFlag(21, 2) = TrueValue;
    auto r = CheckLineupSwap(s, 2, 4, 21, LastShownSlot(s, 2));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->message, " You already sent that player to the showers. Try again. ");
    // With the flag cleared, the next refusal can't come from this player; it has to come from the
    // name match set up for slot 22.
    s.g.pl.UsedFlag(21, 2) = FalseValue;
    s.g.pl.PlayerName(22, 2) = s.g.pl.PlayerName(10, 2); // the starter, also listed as a batter
    r = CheckLineupSwap(s, 2, 22, 4, LastShownSlot(s, 2));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->message, " The bench player seems to be a used pitcher. Try again. ");
}

TEST(LineupSwap, BeforeTheGameTwoBattersChangePlacesWithoutARecord) {
    LineupWorld w;
    Session& s = w.S();
    auto& pl = s.g.pl;
    // Copies taken before the exchange, which overwrites both table entries.
    const std::string third = pl.PlayerName(3, 2), seventh = pl.PlayerName(7, 2);
    // The result is the batting slot a substitute has entered, and 0 when two batters merely trade
    // places.
    EXPECT_EQ(MakeLineupSwap(s, 2, 3, 7), 0);
    EXPECT_EQ(pl.PlayerName(3, 2), seventh);
    EXPECT_EQ(pl.PlayerName(7, 2), third);
    EXPECT_EQ(s.card.Count, 0);
}

TEST(LineupSwap, DuringTheGameASubstituteTakesSlotAndPositionAndIsRecorded) {
    LineupWorld w;
    Session& s = w.S();
    auto& pl = s.g.pl;
    s.g.gs.Inning = 4;
    // Read before the exchange, because afterwards row 21 belongs to the man who left.
    const int ref = pl.LineupRef(21, 2);
    EXPECT_EQ(MakeLineupSwap(s, 2, 21, 4), 4);
    EXPECT_EQ(pl.PlayerName(4, 2), "Jules, Jo");
    EXPECT_EQ(pl.PosCode(4, 2), 9); // Drake's right field
    // The two rows are exchanged, so the replaced batter now sits in bench row 21, and the used
    // flag there is what marks him as gone.
    EXPECT_EQ(pl.PlayerName(21, 2), "Drake, Di");
    EXPECT_NE(pl.UsedFlag(21, 2), 0);
    // SlotCodes strings together two-digit references, newest last, so the final two characters
    // name the slot's present occupant.
    EXPECT_EQ(pl.SlotCodes(4, 2).substr(pl.SlotCodes(4, 2).size() - 2), std::to_string(ref));
    ASSERT_EQ(s.card.Count, 1);
    EXPECT_EQ(CardText(s, 1), "[SUB]Jules(RF) for Drake");
    // Drake cannot come back.
    EXPECT_TRUE(CheckLineupSwap(s, 2, 21, 5, LastShownSlot(s, 2)));
}

TEST(LineupSwap, DoubleSwitchPutsTheSubstituteInThePitchersPlace) {
    LineupWorld w;
    Session& s = w.S();
    auto& pl = s.g.pl;
    s.g.gs.Inning = 6;
    s.g.gs.NewPitcherPending = TrueValue;
    pl.SlotCodes(9, 2) = "1016"; // the starter, then reliever 16
    pl.LineupRef(9, 2) = 16;
    pl.PlayerName(9, 2) = pl.PlayerName(16, 2);
    // The substitute first enters slot 4 in the ordinary way. The slot returned here tells
    // MakeDoubleSwitch whom to trade with the pitcher in slot 9.
    const int b = MakeLineupSwap(s, 2, 4, 21);
    ASSERT_EQ(b, 4);
    ASSERT_TRUE(MakeDoubleSwitch(s, 2, b));
    EXPECT_EQ(pl.PlayerName(9, 2), "Jules, Jo");
    EXPECT_EQ(pl.PosCode(9, 2), 9);
    EXPECT_EQ(pl.PlayerName(4, 2), pl.PlayerName(16, 2));
    EXPECT_EQ(pl.PosCode(4, 2), 1);
    EXPECT_EQ(s.g.gs.NewPitcherPending, 0);
    // The reliever's 16 is taken out of slot 9's history and replaced by the substitute: "1016"
    // becomes "10" plus his reference, while 16 is appended to slot 4.
    EXPECT_EQ(pl.SlotCodes(9, 2), "10" + std::to_string(pl.LineupRef(9, 2)));
    EXPECT_EQ(pl.SlotCodes(4, 2).substr(pl.SlotCodes(4, 2).size() - 2), "16");
    // One record comes from the substitution and two from the double switch, one for each man's
    // new batting place.
    ASSERT_EQ(s.card.Count, 3);
    EXPECT_EQ(CardText(s, 2), "[DBL-SW]Jules bats #9");
    EXPECT_EQ(CardText(s, 3), "        Pitch16H bats #4");
}

// The range is tested before equality: 0 and 0 gives OutOfRange, not Same. A refusal must leave
// every position code as it was.
TEST(DefSwap, ExchangeRules) {
    struct Case {
        const char* what;
        int inning;
        int a, b;
        DefSwapResult result;
        std::string message;
    };
    const Case cases[] = {
        {"the same number twice", 3, 4, 4, DefSwapResult::Same, ""},
        {"a number outside the order", 3, 4, 10, DefSwapResult::OutOfRange, ""},
        {"nothing typed", 3, 0, 0, DefSwapResult::OutOfRange, ""},
        {"a fielder to the mound", 3, 9, 2, DefSwapResult::CantPitch, "Brook can't pitch. "},
        {"the other way round", 3, 2, 9, DefSwapResult::CantPitch, "Brook can't pitch. "},
        {"two fielders", 3, 1, 4, DefSwapResult::Done, ""},
        {"two fielders before the game", 0, 1, 4, DefSwapResult::Done, ""},
    };
    for (const auto& c : cases) {
        LineupWorld w;
        Session& s = w.S();
        auto& pl = s.g.pl;
        s.g.gs.Inning = c.inning;
        int before[10];
        for (int k = 1; k <= 9; ++k) before[k] = pl.PosCode(k, 2);
        std::string msg;
        EXPECT_EQ(DefSwap(s, 2, c.a, c.b, msg), c.result) << c.what;
        EXPECT_EQ(msg, c.message) << c.what;
        const bool changed = c.result == DefSwapResult::Done;
        for (int k = 1; k <= 9; ++k) {
            int want = before[k];
            if (changed && k == c.a) want = before[c.b];
            if (changed && k == c.b) want = before[c.a];
            EXPECT_EQ(pl.PosCode(k, 2), want) << c.what << " slot " << k;
        }
        // An exchange during the game writes two records; before the first inning it writes none.
        EXPECT_EQ(s.card.Count, changed && c.inning > 0 ? 2 : 0) << c.what;
        // Trading fielders, or being refused the mound, must not add a pitcher to the team's
        // count.
        EXPECT_EQ(s.g.tm.np(2), 1) << c.what;
    }
}

TEST(DefSwap, AStaffMemberInTheFieldTakesTheMound) {
    struct Case {
        int inning, lead, runners;
        // The cases expect save1 when the tying run is on base, at bat or on deck: a lead of 4
        // with three on qualifies (3 + 2 = 5), a lead of 3 with the bases empty does not (0 + 2 =
        // 2). They expect save2 for a lead of at most 3 once the game has begun.
        bool save1, save2;
        int records;
    };
    const Case cases[] = {{0, 0, 0, false, false, 1}, {5, 3, 0, false, true, 3}, {5, 2, 0, true, true, 3},
                          {5, 4, 3, true, false, 3}};
    for (const auto& c : cases) {
        LineupWorld w;
        Session& s = w.S();
        auto& pl = s.g.pl;
        s.g.gs.Inning = c.inning;
        s.g.tm.Runs(2) = c.lead;
        s.g.gs.Runner1 = c.runners > 0 ? 1 : 0;
        s.g.gs.Runner2 = c.runners > 1 ? 2 : 0;
        s.g.gs.Runner3 = c.runners > 2 ? 3 : 0;
        // Staff membership is recognised by name: with the name of row 17 in slot 5, the exchange
        // that was refused to Brook is accepted here.
        pl.PlayerName(5, 2) = pl.PlayerName(17, 2); // a pitcher of the staff plays third
        pl.PlayerName(24, 2) = pl.PlayerName(10, 2); // the starter is also listed as a batter
        std::string msg;
        ASSERT_EQ(DefSwap(s, 2, 9, 5, msg), DefSwapResult::Done) << msg;
        EXPECT_EQ(pl.PosCode(5, 2), 1);
        EXPECT_EQ(s.g.tm.CurPitcher(2), 17);
        EXPECT_EQ(s.g.gs.ip, 17);
        EXPECT_EQ(s.g.tm.np(2), 2);
        // iyp lists a team's pitchers in order of appearance, so the second entry must be the new
        // man's staff row.
        EXPECT_EQ(s.g.tm.iyp(2, 2), 17);
        EXPECT_EQ(s.g.tm.PitchCount(2), 0);
        EXPECT_EQ(s.g.gs.SavePitcher1 == 17, c.save1) << c.lead << c.runners;
        EXPECT_EQ(s.g.gs.SavePitcher2 == 17, c.save2) << c.lead << c.runners;
        EXPECT_EQ(s.card.Count, c.records);
        // The relief record is written last, after the two exchange records during a game, and is
        // the only one before it.
        EXPECT_EQ(CardText(s, c.records), "[Relief-DefSw]Pitch17H");
        EXPECT_NE(pl.UsedFlag(24, 2), 0); // the old pitcher's batter entry has left
    }
}

TEST(DefCheck, WhoPlaysInPosition) {
    struct Case {
        const char* what;
        int slot, pos;
        bool listed; // keep his listed positions
        int own;     // the position he brings from the team file
        bool in;
    };
    const Case cases[] = {
        {"second baseman at short, listed", 2, 6, true, 4, true},
        {"second baseman at third, listed", 2, 5, true, 4, false},
        {"the pitcher", 9, 1, true, 1, true},
        {"designated hitter", 3, 10, true, 3, true},
        {"shortstop at second, unlisted", 8, 4, false, 6, true},
        {"shortstop at third, unlisted", 8, 5, false, 6, true},
        {"shortstop at first, unlisted", 8, 3, false, 6, false},
        {"third baseman at first, unlisted", 5, 3, false, 5, true},
        {"outfielder anywhere outside, unlisted", 6, 9, false, 7, true},
        {"outfielder behind the plate, unlisted", 6, 2, false, 7, false},
    };
    for (const auto& c : cases) {
        LineupWorld w;
        Session& s = w.S();
        auto& pl = s.g.pl;
        pl.PosCode(c.slot, 2) = c.pos;
        // With all four listed positions and their games cleared, the answer has to come from the
        // primary position. That is how a shortstop passes at second and third but not at first.
        if (!c.listed)
            for (int k = 1; k <= 4; ++k) pl.PosCodeList(c.slot, 2, k) = pl.PosGames(c.slot, 2, k) = 0;
        // PrimaryPos is indexed by the player's reference, not by his batting slot, so the slot
        // must be translated first.
        pl.PrimaryPos(pl.LineupRef(c.slot, 2), 2) = c.own;
        EXPECT_EQ(InPosition(s, c.slot, 2), c.in) << c.what;
    }
}

} // namespace
} // namespace krv::manager
