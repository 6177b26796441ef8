// Starters, rotations and the small pitcher ratings.
#include <gtest/gtest.h>

#include "manager/bullpen.h"
#include "manager/rotation.h"
#include "manager_fixture.h"

namespace krv::manager {
namespace {

using testing::ManagerWorld;

// A season table holding one record with the given fields.
void OneRecordTable(SeasonTable& t, const std::string& key, std::initializer_list<std::pair<int, int>> fields) {
    // Record 0 is the header that carries the record count and data starts at record 1, so a
    // capacity of 2 needs three records of bytes.
    t.capacity = 2;
    t.bytes.assign(static_cast<std::size_t>(3 * t.recLen), 0);
    t.Set(0, StatCountOffset, 1);
    PutText(t.Rec(1), key, StatKeyLen);
    for (auto [offset, value] : fields) t.Set(1, offset, value);
}

// One AutoPitcher call for team 1. The first four fields set up the world and the last two are the
// expected starter slot and the number of beeps.
struct MethodCase {
    const char* method;
    int lastPitcherSlot;
    int storedPosition; // -1: no record yet
    double draw;        // for "R": the RandomInt draw
    int starter;
    int beeps;
};

TEST(AutoPitcher, EveryMethod) {
    // Pitcher slots begin at 10, so rotation spot n is slot 9 + n: "S5" with stored position 4
    // moves on to spot 5, slot 14. A number names its spot directly, so "7 " gives 16 and "12"
    // gives 21. Letters go on from slot 19, "A " being 19 and "B " 20.
    const MethodCase cases[] = {
        {"S5", 19, -1, 0, 10, 0},  // new record: spot 1
        {"S5", 19, 1, 0, 11, 0},
        {"S5", 19, 4, 0, 14, 0},
        {"S5", 19, 5, 0, 10, 0},   // wraps after spot 5
        {"S5", 19, 7, 0, 10, 0},   // a stored position beyond the rotation wraps too
        {"S4", 19, 4, 0, 10, 0},
        {"S5", 13, 4, 0, 10, 0},   // a staff of four cycles through spots 1..4
        {"S9", 19, 2, 0, 12, 0},   // digits outside 1..5 count as 5
        {"R3", 19, 0, 0.70, 12, 0}, // RandomInt(3) = 3 -> spot 3
        {"R5", 19, 0, 0.01, 10, 0}, // RandomInt(5) = 1 -> spot 1
        {"2 ", 19, 0, 0, 11, 0},
        {"7 ", 19, 0, 0, 16, 0},
        {"12", 25, 0, 0, 21, 0},
        {"B ", 20, 0, 0, 20, 0},
        {"B ", 19, 0, 0, 10, 1},   // beyond the staff: a beep and slot 10
        {"A ", 19, 0, 0, 19, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " last " + std::to_string(c.lastPitcherSlot) + " pos " +
                     std::to_string(c.storedPosition));
        // The fixture takes the size of the staff, not its last slot: last slot 19 means ten
        // pitchers in slots 10..19, and 13 means four.
        ManagerWorld w(c.lastPitcherSlot - 9);
        Session& s = *w.s;
        if (c.storedPosition >= 0) {
            RotationRecord rec;
            rec.team = "VISIT.DAT";
            rec.method = c.method;
            rec.position = c.storedPosition;
            // Element 0 is unused, so that starters[n] is spot n.
            rec.starters = {0, 10, 11, 12, 13, 14};
            s.mgr.RotationList.push_back(rec);
        }
        // A draw of 0 in the table means that nothing is scripted, which is why the "R" rows use
        // small positive draws such as 0.01.
        if (c.draw > 0) s.rng.Script({c.draw});
        int starter = -1;
        AutoPitcher(s, 1, c.method, "N", starter);
        EXPECT_EQ(starter, c.starter);
        EXPECT_EQ(w.con.Beeps(), c.beeps);
        // The call adds a record only when the team has none. A second one here would mean that
        // the stored record was not found, and the rotation would start over at spot 1 each game.
        ASSERT_EQ(s.mgr.RotationCount(), 1);
    }
}

// The position lives in the rotation record between calls, so repeated calls on one session walk
// through the staff. With four pitchers the fifth spot is stored as 0 and the fifth game goes back
// to slot 10.
TEST(AutoPitcher, SequentialRotationEmptiesUnusedSpotsAndKeepsOneGameOption) {
    ManagerWorld w(4); // slots 10..13
    Session& s = *w.s;
    int st = 0;
    std::vector<int> seen;
    for (int i = 0; i < 6; ++i) {
        AutoPitcher(s, 1, "S5", "N", st);
        seen.push_back(st);
    }
    EXPECT_EQ(seen, (std::vector<int>{10, 11, 12, 13, 10, 11}));
    EXPECT_EQ(s.mgr.RotationList[0].starters[5], 0);

    // With "Y" the method passed in replaces the stored one. With "N" the stored method wins over
    // the argument, so the "S5" of the last call has no effect and spot 2, slot 11, starts again.
    AutoPitcher(s, 1, "2", "Y", st);
    EXPECT_EQ(st, 11);
    EXPECT_EQ(s.mgr.RotationList[0].method, "2");
    AutoPitcher(s, 1, "S5", "N", st); // the stored method now stays "2"
    EXPECT_EQ(st, 11);
}

// Each failure still has to hand back a usable starter, so st begins at 0 and must come out as 10.
TEST(AutoPitcher, FailuresNameTheProblemAndStartSlotTen) {
    {
        ManagerWorld w;
        // The list is filled with blank records, none of which matches the visitors' file, so
        // AutoPitcher needs a new record and finds no room.
        w.s->mgr.RotationList.resize(MaxRotationRecords);
        // The key is queued before the call, because no one is there to answer the message.
        w.in.PushKey(13);
        int st = 0;
        AutoPitcher(*w.s, 1, "S5", "N", st);
        EXPECT_EQ(st, 10);
        EXPECT_TRUE(w.in.Showed({"Rotation List Full. VISIT.DAT"}));
        // The full list must not grow past its limit.
        EXPECT_EQ(w.s->mgr.RotationCount(), MaxRotationRecords);
    }
    {
        ManagerWorld w;
        w.in.PushKey(13);
        int st = 0;
        // The message names just the first character of the method, so "Z1" is reported as Z.
        AutoPitcher(*w.s, 1, "Z1", "N", st);
        EXPECT_EQ(st, 10);
        EXPECT_TRUE(w.in.Showed({"Invalid Method: Z"}));
    }
    {
        // A rotation spot that holds no pitcher gives slot 10.
        ManagerWorld w;
        RotationRecord rec;
        rec.team = "VISIT.DAT";
        rec.method = "3";
        // Spot 3 is empty while its neighbours are filled, so the method "3" meets a 0 and must
        // not return it as a slot.
        rec.starters = {0, 11, 12, 0, 13, 14};
        w.s->mgr.RotationList.push_back(rec);
        int st = 0;
        AutoPitcher(*w.s, 1, "3", "N", st);
        EXPECT_EQ(st, 10);
    }
}

// The rotation record of a team file: names compared without their trailing
// blanks, the first of equal records, none for a name no record holds.
TEST(FindRotation, ByTheNameWithoutTrailingBlanks) {
    ManagerWorld w;
    Session& s = *w.s;
    // Records 2 and 5 are equal once their trailing blanks are gone, and "2023AB" is a prefix of
    // other names. Both trip up a search that compares loosely or takes the last match.
    for (const char* team : {"2023ABAL", "2023ABOS  ", "2023AB", "", "2023ABOS", "X"}) {
        RotationRecord rec;
        rec.team = team;
        s.mgr.RotationList.push_back(rec);
    }
    // Results count from 1, so that 0 can mean no record. A name of blanks equals the empty name
    // of record 4, and case matters: "x" does not find "X".
    struct Case { const char* name; int record; };
    const Case cases[] = {{"2023ABAL", 1}, {"2023ABAL   ", 1}, {"2023ABOS", 2}, {"2023AB", 3}, {"2023A", 0},
                          {"", 4},         {"   ", 4},         {"X", 6},        {"2023ABALX", 0}, {"x", 0}};
    for (const auto& c : cases) EXPECT_EQ(FindRotation(s, c.name), c.record) << '"' << c.name << '"';
}

TEST(AutoPit, SixGameSeriesWithS5GivesSpotsOneToFiveThenOne) {
    ManagerWorld w;
    Session& s = *w.s;
    std::vector<int> home;
    for (int game = 0; game < 6; ++game) {
        AutoPit(s);
        home.push_back(s.g.tm.CurPitcher(2));
        // np counts the pitchers used in the game and iyp lists their slots in order. AutoPit has
        // to start both afresh, or the second game would begin with the first game's pitcher still
        // on the list.
        EXPECT_EQ(s.g.tm.np(2), 1);
        EXPECT_EQ(s.g.tm.iyp(1, 2), s.g.tm.CurPitcher(2));
    }
    EXPECT_EQ(home, (std::vector<int>{10, 11, 12, 13, 14, 10}));
}

TEST(AutoPit, SpotStarterChanceAndOneGameOption) {
    ManagerWorld w;
    Session& s = *w.s;
    s.prefs.RotationFlagBoth = "Y";
    // 160 starts on the staff: slots 10..14 have 30 each, slot 16 has 10.
    for (int k = 10; k <= 19; ++k) s.g.pl.PosGames(k, 1, 1) = 0;
    for (int k = 10; k <= 14; ++k) s.g.pl.PosGames(k, 1, 1) = 30;
    s.g.pl.PosGames(10, 1, 1) = 20;
    s.g.pl.PosGames(16, 1, 1) = 30;
    // 5 x 20 / 160 = 0.625: a draw of 0.7 wants a spot starter, slot 16 is the only candidate.
    s.rng.Script({0.70, 0.1, 0.5 /* home team: stamina */});
    s.prefs.VisStarter = "S5";
    AutoPit(s);
    EXPECT_EQ(s.g.tm.CurPitcher(1), 16);
    // AutoPit empties the visitors' choice once it is used, so a later call does not pick it up
    // again.
    EXPECT_TRUE(s.prefs.VisStarter.empty());
}

TEST(RestDaysLeft, FromTheSeasonRecord) {
    // Need 4, last pitched on day 100 and today 102 leaves 3, since one full day, 101, has gone
    // by. Low results stop at 0, and a need of 6 on the day of the game itself comes back as 4.
    // Without a schedule no days are taken off.
    struct Case { int need, last, today; bool schedule; int left; };
    const Case cases[] = {
        {4, 100, 102, true, 3}, {4, 100, 100, true, 4}, {2, 100, 110, true, 0},
        {6, 100, 100, true, 4}, {3, 100, 105, false, 3}, {-2, 0, 10, false, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RestDaysFromRecord(c.need, c.last, c.today, c.schedule), c.left)
            << c.need << " " << c.last << " " << c.today;

    ManagerWorld w;
    Session& s = *w.s;
    EXPECT_EQ(RestDaysLeft(s, 10, 1), 0); // no pitching table
    const std::string key = SeasonKey(s, 1, "Pitch10V, P");
    // The player's name is padded to 16 characters inside the key, so the trailing blanks belong
    // to the comparison.
    EXPECT_EQ(key, "A90 Visitors Pitch10V, P     ");
    OneRecordTable(s.stats.PitcherStatTable, key, {{pit::RestDays, 4}, {pit::LastDay, 100}});
    s.shell.SchFile = "SEASON.SCH";
    // January to March have 90 days in 1990, plus 12 makes day 102, two days after the stored day
    // 100.
    s.shell.SchDate = "04/12/1990"; // day 102
    EXPECT_EQ(RestDaysLeft(s, 10, 1), 3);
    EXPECT_EQ(RestDaysLeft(s, 11, 1), 0); // no record of his
    // Without a schedule file the date no longer counts and the stored need of 4 is returned
    // whole.
    s.shell.SchFile.clear();
    EXPECT_EQ(RestDaysLeft(s, 10, 1), 4);
}

TEST(StaminaFactor, Bounds) {
    EXPECT_NEAR(StarterStaminaFactor(0.5f, 2.0f), 2.100f, 0.001f);
    EXPECT_NEAR(StarterStaminaFactor(0.0f, 2.0f), 0.934f, 0.001f);
    EXPECT_NEAR(StarterStaminaFactor(0.5f, 3.0f), 1.946f, 0.001f);
    EXPECT_NEAR(StarterStaminaFactor(0.99999f, 3.0f), 0.866f, 0.001f);
    EXPECT_NEAR(StarterStaminaFactor(0.25f, 2.5f), 1.008f, 0.001f);
    // The bounds are the values pinned above for staff use 2.0, 0.934 at a draw of 0 and 2.100 at
    // 0.5, with 0.001 to spare.
    for (float u = 0; u < 1.0f; u += 0.01f) {
        float f = StarterStaminaFactor(u, 2.0f);
        EXPECT_GE(f, 0.933f);
        EXPECT_LE(f, 2.101f);
    }

    // Relievers: tenths by inning, from RandomInt(11), (8) and (7).
    ManagerWorld w;
    Session& s = *w.s;
    // A second pitcher used makes the current one a reliever, which takes SetStaminaFactor to the
    // draw by inning instead of the starter's curve.
    s.g.tm.np(1) = 2;
    struct Case { int inning; double draw; float factor; };
    // Through inning 5 the factor is (9 + RandomInt(11)) / 10, so 1.0 to 2.0. Innings 6 and 7 give
    // (8 + RandomInt(8)) / 10 and later ones (7 + RandomInt(7)) / 10, so 0.999 in inning 12 draws
    // 7 and gives 1.4.
    const Case cases[] = {{5, 0.0, 1.0f}, {5, 0.999, 2.0f}, {6, 0.0, 0.9f}, {7, 0.999, 1.6f}, {8, 0.0, 0.8f},
                          {12, 0.999, 1.4f}};
    for (const auto& c : cases) {
        s.g.gs.Inning = c.inning;
        s.rng.Script({c.draw});
        SetStaminaFactor(s, 1);
        EXPECT_FLOAT_EQ(s.g.tm.StaminaFactor(1), c.factor) << c.inning;
    }
}

TEST(CompleteGame, ChanceByStaffUse) {
    struct Case { float pf, p; };
    // The chance rises with staff use and is held between 0.01 and 0.99, which is why 0.5 and 1.0
    // give the same result.
    const Case cases[] = {{1.0f, 0.01f}, {2.0f, 0.603f}, {2.5f, 0.785f}, {3.0f, 0.901f}, {0.5f, 0.01f}, {4.0f, 0.99f}};
    for (const auto& c : cases) EXPECT_NEAR(CompleteGameChance(c.pf), c.p, 0.001f) << c.pf;
    EXPECT_LT(CompleteGameCurve(1.0f), 0.0f); // the unclamped curve has no lower bound
}

TEST(PitcherBattingLine, ByGrade) {
    struct Case { const char* grade; double draw; int h, hr, so, d, t, rbi; };
    // Hits fall by five a grade and case is ignored. Doubles are 0.14 of the hits, rounded: 0.14 x
    // 25 = 3.5 gives 4. An unknown or empty grade draws its hits, 16 or 17 here, so just those
    // rows script a number.
    const Case cases[] = {
        {"A", 0, 25, 1, 27, 4, 0, 10}, {"b", 0, 20, 0, 31, 3, 0, 8}, {"C", 0, 15, 0, 36, 2, 0, 6},
        {"D", 0, 10, 0, 40, 1, 0, 4},  {"E", 0, 5, 0, 45, 1, 0, 2},  {"X", 0.2, 16, 0, 35, 2, 0, 7},
        {"", 0.7, 17, 0, 34, 2, 0, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.grade);
        ManagerWorld w;
        Session& s = *w.s;
        s.g.pl.PlayerCol81(11, 1) = c.grade;
        if (c.draw > 0) s.rng.Script({c.draw});
        // The line of the pitcher in slot 11 is written into batting slot 9, so all results are
        // read from slot 9.
        PitcherBattingLine(s, 9, 11, 1);
        const auto& pl = s.g.pl;
        EXPECT_EQ(pl.SeasonAB(9, 1), 100);
        EXPECT_EQ(pl.SeasonH(9, 1), c.h);
        EXPECT_EQ(pl.SeasonHR(9, 1), c.hr);
        EXPECT_EQ(pl.SeasonSO(9, 1), c.so);
        EXPECT_EQ(pl.SeasonBB(9, 1), 5);
        EXPECT_EQ(pl.Season2B(9, 1), c.d);
        EXPECT_EQ(pl.Season3B(9, 1), c.t);
        EXPECT_EQ(pl.SeasonRBI(9, 1), c.rbi);
        EXPECT_EQ(pl.SpeedRating(9, 1), 2);
        EXPECT_EQ(pl.SeasonSB(9, 1), 1);
    }
    // His own line from the team file, and the hand letters.
    ManagerWorld w;
    Session& s = *w.s;
    auto& pl = s.g.pl;
    // Real at-bats take the place of the invented line of 100, whatever the grade.
    pl.PitBatAB(12, 1) = 60;
    pl.PitBatH(12, 1) = 12;
    pl.PitBatHR(12, 1) = 2;
    pl.PitBatBB(12, 1) = 3;
    pl.PitBatSO(12, 1) = 20;
    // A lower-case hand letter gives the opposite batting side, "r" to "L" and "l" to "R", while
    // the upper-case "L" is kept.
    pl.PlayerHand(12, 1) = "r";
    PitcherBattingLine(s, 9, 12, 1);
    EXPECT_EQ(pl.SeasonAB(9, 1), 60);
    EXPECT_EQ(pl.SeasonH(9, 1), 12);
    EXPECT_EQ(pl.SeasonHR(9, 1), 2);
    EXPECT_EQ(pl.SeasonSO(9, 1), 20);
    EXPECT_EQ(pl.Season2B(9, 1), 2); // 0.14 x 12 = 1.68
    EXPECT_EQ(pl.SeasonRBI(9, 1), 5);
    EXPECT_EQ(pl.PlayerHand(9, 1), "L");
    pl.PlayerHand(12, 1) = "l";
    PitcherBattingLine(s, 9, 12, 1);
    EXPECT_EQ(pl.PlayerHand(9, 1), "R");
    pl.PlayerHand(12, 1) = "L";
    PitcherBattingLine(s, 9, 12, 1);
    EXPECT_EQ(pl.PlayerHand(9, 1), "L");
}

TEST(HitterRating, BaseAndOveruse) {
    ManagerWorld w;
    Session& s = *w.s;
    // Avery: (180 + 1.5 x 10) / 600
    EXPECT_NEAR(HitterRating(s, 1, 1), 0.325f, 1e-5f);
    // With overuse on, 800 at-bats so far against 600 in his real season scale the rating by 600 /
    // 800 = 0.75.
    s.prefs.BatterOveruse = 1;
    s.prefs.StatsStem = "SIM";
    s.shell.SchFile = "S.SCH";
    OneRecordTable(s.stats.BatterStatTable, SeasonKey(s, 1, "Avery, Al"), {{bat::AB, 800}});
    EXPECT_NEAR(HitterRating(s, 1, 1), 0.325f * 0.75f, 1e-5f);
    s.stats.BatterStatTable.Set(1, bat::AB, 690); // not above 1.15 x 600
    EXPECT_NEAR(HitterRating(s, 1, 1), 0.325f, 1e-5f);
    // The at-bats now come from the running season by roster slot. The table still says 690, which
    // would leave the rating alone, so the 600 / 900 proves which source was read.
    s.prefs.PerfFocus = "Y"; // the season to date of his roster slot
    s.stats.sim.SimAB(s.g.pl.LineupRef(1, 1), 1) = 900;
    EXPECT_NEAR(HitterRating(s, 1, 1), 0.325f * 600 / 900, 1e-5f);
    // No at-bats must give 0, not a division by zero.
    s.g.pl.SeasonAB(2, 1) = 0;
    EXPECT_EQ(HitterRating(s, 2, 1), 0.0f);
}

TEST(HitterRating, PinchRatingPullsFewAtBatsTowardTheLeague) {
    ManagerWorld w;
    Session& s = *w.s;
    auto& pl = s.g.pl;
    auto& tm = s.g.tm;
    // Without league rates the pinch rating is the plain one.
    pl.SeasonAB(1, 1) = 1, pl.SeasonH(1, 1) = 1, pl.SeasonHR(1, 1) = 0;
    EXPECT_FLOAT_EQ(PinchHitterRating(s, 1, 1), 1.0f);
    // League (H + 1.5 HR) per at-bat: (.2 + .03) / .92 = .25.
    tm.League1BRate(1) = 0.15f, tm.League2BRate(1) = 0.03f, tm.League3BRate(1) = 0.0f;
    tm.LeagueHRRate(1) = 0.02f, tm.LeagueBBRate(1) = 0.08f;
    // The league's .25 is mixed in as 100 extra at-bats: (H + 1.5 HR + 25) / (AB + 100). Zero
    // at-bats are an exception, as the formula alone would give .25.
    const struct {
        int ab, h, hr;
        float expected;
    } cases[] = {
        {1, 1, 0, (1 + 25.0f) / 101},         // a lucky 1 for 1 ranks near the league
        {4, 0, 0, 25.0f / 104},               // and a 0 for 4 does too
        {100, 40, 10, (55 + 25.0f) / 200},    // halfway at 100 at-bats
        {600, 180, 10, (195 + 25.0f) / 700},  // a regular keeps most of his own
        {0, 0, 0, 0.0f},                      // no at-bats: no rating
    };
    for (const auto& c : cases) {
        pl.SeasonAB(1, 1) = c.ab, pl.SeasonH(1, 1) = c.h, pl.SeasonHR(1, 1) = c.hr;
        EXPECT_NEAR(PinchHitterRating(s, 1, 1), c.expected, 1e-5f) << c.ab << " " << c.h;
    }
    // BATTER-OVERUSE scales it as it scales the plain rating.
    s.prefs.BatterOveruse = 1;
    s.prefs.StatsStem = "SIM";
    s.shell.SchFile = "S.SCH";
    pl.SeasonAB(1, 1) = 600, pl.SeasonH(1, 1) = 180, pl.SeasonHR(1, 1) = 10;
    OneRecordTable(s.stats.BatterStatTable, SeasonKey(s, 1, "Avery, Al"), {{bat::AB, 800}});
    EXPECT_NEAR(PinchHitterRating(s, 1, 1), (195 + 25.0f) / 700 * 0.75f, 1e-5f);
}

TEST(MaxSaves, LargestOnTheStaff) {
    ManagerWorld w;
    EXPECT_EQ(MaxSaves(*w.s, 1), 35);
    // Shortening the staff to slot 14 leaves out the man with 35 saves, so slots past the last
    // pitcher must not be counted.
    w.s->g.tm.LastPitcherSlot(1) = 14;
    EXPECT_EQ(MaxSaves(*w.s, 1), 0);
}

} // namespace
} // namespace krv::manager
