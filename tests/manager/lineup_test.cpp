// Line-ups: the slot exchange, the batting order, platoons, the designated
// hitter and the snapshot.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>

#include "engine/arithmetic.h"
#include "manager/dh_rule.h"
#include "manager/lineup.h"
#include "manager/lineup_checks.h"
#include "manager_fixture.h"

namespace krv::manager {
namespace {

using testing::ManagerWorld;

std::vector<std::string> Order(const Session& s, int team) {
    std::vector<std::string> v;
    for (int k = 1; k <= 9; ++k) v.push_back(s.g.pl.PlayerName(k, team));
    return v;
}

TEST(PlayerSwitch, MovesThePlayerNotHisRosterTables) {
    ManagerWorld w;
    Session& s = *w.s;
    auto& pl = s.g.pl;
    pl.RestDays(20, 1) = 3;
    s.g.gc.GameAB(pl.LineupRef(1, 1), 1) = 4;
    PlayerSwitch(s, 1, 20, 1);
    EXPECT_EQ(pl.PlayerName(1, 1), "Irwin, Ike");
    EXPECT_EQ(pl.PosCode(1, 1), 2);
    EXPECT_EQ(pl.PosCodeList(20, 1, 1), 8);
    EXPECT_EQ(pl.RosterName(1, 1), "Avery, Al");
    EXPECT_EQ(pl.RestDays(20, 1), 3);
    EXPECT_EQ(s.g.gc.GameAB(pl.LineupRef(20, 1), 1), 4); // statistics stay with the player

    w.in.PushKey(13);
    PlayerSwitch(s, 0, 3, 1);
    EXPECT_TRUE(w.in.Showed({"Bad call to player switch: P1= 0"}));
    EXPECT_EQ(pl.PlayerName(3, 1), "Cross, Cy");
}

TEST(BO, ModeFRestoresTheFileOrderExactly) {
    ManagerWorld w;
    Session& s = *w.s;
    s.g.tm.BattingOrderMode(1) = "F";
    const auto original = Order(s, 1);
    // Scramble the order every way a game's moves might.
    for (int i = 0; i < 30; ++i) PlayerSwitch(s, s.RandomInt(8), s.RandomInt(8), 1);
    PlayerSwitch(s, 9, 4, 1); // the pitcher bats fourth
    BO(s, 1);
    EXPECT_EQ(Order(s, 1), original);
    // With the designated hitter all nine come back, too.
    s.g.gs.DHInEffect = TrueValue;
    s.g.pl.PosCode(9, 1) = 10;
    const auto withDH = Order(s, 1);
    for (int i = 0; i < 30; ++i) PlayerSwitch(s, s.RandomInt(9), s.RandomInt(9), 1);
    BO(s, 1);
    EXPECT_EQ(Order(s, 1), withDH);
}

TEST(BO, SortsByRateAndPitcherBatsNinth) {
    ManagerWorld w;
    Session& s = *w.s;
    PlayerSwitch(s, 9, 1, 1);
    BO(s, 1);
    const auto& pl = s.g.pl;
    EXPECT_EQ(pl.PosCode(9, 1), 1);
    EXPECT_EQ(pl.PlayerName(3, 1), "Cross, Cy");  // best OPS
    EXPECT_EQ(pl.PlayerName(4, 1), "Drake, Di");  // RBI rate of the rest
    EXPECT_EQ(pl.PlayerName(1, 1), "Avery, Al");  // steals
    const auto order = Order(s, 1);
    std::set<std::string> names(order.begin(), order.end());
    EXPECT_EQ(names.size(), 9u);
}

TEST(Platoon, PartnerReplacesStarterAgainstSameHand) {
    ManagerWorld w;
    Session& s = *w.s;
    auto& pl = s.g.pl;
    // Avery (L, CF) is platooned with Moss (S... make him R), code "1".
    pl.PlayerCol5(1, 1) = "1";
    pl.PlayerCol5(24, 1) = "1";
    pl.PlayerHand(24, 1) = "R";
    pl.PlayerHand(10, 2) = "L"; // the home starter throws left
    Platoon(s);
    EXPECT_EQ(pl.PlayerName(1, 1), "Moss, Mo");
    EXPECT_EQ(pl.PosCode(1, 1), 8);
    EXPECT_EQ(pl.PlayerName(24, 1), "Avery, Al");
    // A bench player with no list who plays third may replace a first baseman.
    ManagerWorld w2;
    Session& s2 = *w2.s;
    auto& p2 = s2.g.pl;
    p2.PlayerCol5(3, 1) = "2"; // Cross, 1B, bats L
    p2.PlayerHand(10, 2) = "L";
    p2.PlayerCol5(25, 1) = "2"; // Nash, 3B
    for (int k = 1; k <= 4; ++k) p2.PosCodeList(25, 1, k) = 0;
    Platoon(s2);
    EXPECT_EQ(p2.PlayerName(3, 1), "Nash, Ned");
    EXPECT_EQ(p2.PosCode(3, 1), 3);
}

TEST(AUTOLINEUP, KeepsEveryPositionFilledOnce) {
    for (int seed = 1; seed <= 40; ++seed) {
        ManagerWorld w;
        Session& s = *w.s;
        s.rng.Seed(seed);
        int changed = 0;
        AUTOLINEUP(s, 1, changed);
        std::multiset<int> pos;
        std::set<std::string> names;
        for (int k = 1; k <= 9; ++k) {
            pos.insert(s.g.pl.PosCode(k, 1));
            names.insert(s.g.pl.PlayerName(k, 1));
        }
        for (int p = 1; p <= 9; ++p) EXPECT_EQ(pos.count(p), 1u) << seed;
        EXPECT_EQ(names.size(), 9u);
        // Nobody lost: the 14 position players are still on the team.
        std::set<std::string> all(names);
        for (int k = 20; k <= 25; ++k) all.insert(s.g.pl.PlayerName(k, 1));
        EXPECT_EQ(all.size(), 15u);
    }
}

TEST(AUTOLINEUP, ExclusiveCandidateAndOwnPitcher) {
    ManagerWorld w;
    Session& s = *w.s;
    auto& pl = s.g.pl;
    // Only Grove plays catcher in the order; Irwin on the bench too. Giving
    // Irwin the own pitcher's name makes him (practically) never chosen.
    pl.PlayerName(20, 1) = pl.PlayerName(10, 1);
    int changedAny = 0;
    for (int i = 0; i < 30; ++i) {
        int changed = 0;
        AUTOLINEUP(s, 1, changed);
        changedAny |= changed;
        EXPECT_EQ(pl.PlayerName(7, 1), "Grove, Gus");
    }
}

struct DHCase {
    const char* rule;
    const char* league;
    const char* century;
    const char* season;
    int dhKey;
    bool visitorsHaveDH;
    bool expected;
};

TEST(SetDHRule, LettersAndSeasons) {
    const DHCase cases[] = {
        {"Y", "N", "19", "50", 0, false, true},  {"A", "N", "19", "50", 0, false, true},
        {"N", "A", "20", "10", 0, false, false}, {"H", "A", "19", "73", 0, false, false},
        {"H", "A", "19", "74", 0, false, true},  {"H", "A", "20", "05", 0, false, true},
        {"H", "N", "20", "21", 0, false, false}, {"H", "N", "20", "22", 0, false, true},
        {"H", "N", "19", "99", 0, false, false}, {"H", "F", "20", "22", 0, false, false},
        {"H", "A", "19", "90", 1, false, false}, {"H", "N", "19", "50", -1, false, true},
        {"N", "A", "19", "90", -1, false, false}, {"E", "N", "19", "50", 0, true, true},
        {"E", "A", "19", "90", 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.rule) + c.league + c.century + c.season + " key " + std::to_string(c.dhKey));
        ManagerWorld w;
        Session& s = *w.s;
        s.prefs.DHRule = c.rule;
        s.g.tm.LeagueLetter(2) = c.league;
        s.g.tm.TeamCentury(2) = c.century;
        s.g.tm.TeamName(2) = std::string(c.season) + " Homers";
        s.g.tm.TeamDHKey(2) = c.dhKey;
        s.g.tm.LeagueLetter(1) = "A"; // the visitors' league plays no part
        if (c.visitorsHaveDH) s.g.pl.PosCode(9, 1) = 10;
        SetDHRule(s);
        EXPECT_EQ(s.g.gs.DHInEffect != 0, c.expected);
        for (int t = 1; t <= 2; ++t) {
            int dh = 0, p = 0;
            for (int k = 1; k <= 9; ++k) {
                dh += s.g.pl.PosCode(k, t) == 10;
                p += s.g.pl.PosCode(k, t) == 1;
            }
            EXPECT_EQ(dh, c.expected ? 1 : 0) << t;
            EXPECT_EQ(p, c.expected ? 0 : 1) << t;
        }
    }
    // A letter that decides nothing leaves the flag.
    ManagerWorld w;
    w.s->g.gs.DHInEffect = TrueValue;
    EXPECT_TRUE(DHRuleInEffect(*w.s, "Q", true));
}

TEST(SetDHLineup, TurnsTheLowerOrderAndBringsTheFirstBenchPlayer) {
    ManagerWorld w;
    Session& s = *w.s;
    auto& pl = s.g.pl;
    const auto before = Order(s, 1);
    SetDHLineup(s, 1);
    EXPECT_EQ(pl.PlayerName(5, 1), "Irwin, Ike");
    EXPECT_EQ(pl.PosCode(5, 1), 10);
    EXPECT_EQ(pl.PlayerName(6, 1), before[4]);
    EXPECT_EQ(pl.PlayerName(9, 1), before[7]);
    EXPECT_EQ(pl.PlayerName(20, 1), "Jules, Jo");     // the bench moved up
    EXPECT_EQ(pl.PlayerName(51, 1), std::string(18, ' '));
    EXPECT_EQ(pl.PosCode(51, 1), 0);
    // Already with a designated hitter: nothing changes.
    const auto after = Order(s, 1);
    SetDHLineup(s, 1);
    EXPECT_EQ(Order(s, 1), after);
}

TEST(SetDHLineup, WithNoBenchPlayerThePitcherBats) {
    ManagerWorld w(10, 0);
    Session& s = *w.s;
    const auto before = Order(s, 1);
    SetDHLineup(s, 1);
    EXPECT_EQ(Order(s, 1), before);
    EXPECT_EQ(s.g.pl.PosCode(9, 1), 1);
    for (int k = 1; k <= 9; ++k) EXPECT_GT(s.g.pl.PlayerName(k, 1), "!");
}

TEST(SetNoDHLineup, DesignatedHitterToTheBenchPitcherNinth) {
    ManagerWorld w;
    Session& s = *w.s;
    auto& pl = s.g.pl;
    SetDHLineup(s, 1);
    // Irwin is the DH in slot 5.
    const auto withDH = Order(s, 1);
    SetNoDHLineup(s, 1);
    EXPECT_EQ(pl.PlayerName(20, 1), "Irwin, Ike");
    EXPECT_EQ(pl.PosCode(20, 1), 7);
    EXPECT_EQ(pl.PlayerName(5, 1), withDH[5]);
    EXPECT_EQ(pl.PlayerName(8, 1), withDH[8]);
    EXPECT_EQ(pl.PosCode(9, 1), 1);
    EXPECT_EQ(pl.PlayerName(9, 1), pl.PlayerName(10, 1));
    EXPECT_EQ(pl.LineupRef(9, 1), 10);
    // No pitcher and no DH: the pitcher takes slot 9.
    ManagerWorld w2;
    w2.s->g.pl.PosCode(9, 1) = 7;
    w2.s->g.pl.PlayerName(9, 1) = "Other, Oz";
    SetNoDHLineup(*w2.s, 1);
    EXPECT_EQ(w2.s->g.pl.PosCode(9, 1), 1);
    EXPECT_EQ(w2.s->g.pl.PlayerName(9, 1), "Pitch10V, P");
}

TEST(Snapshot, RestoresAfterADoubleSwitch) {
    ManagerWorld w;
    Session& s = *w.s;
    auto& pl = s.g.pl;
    InitGameLineups(s);
    EXPECT_EQ(pl.SlotCodes(1, 1), "20");
    const auto before = Order(s, 2);
    std::vector<int> pos;
    for (int k = 1; k <= 9; ++k) pos.push_back(pl.PosCode(k, 2));
    // Home team fields; its pitcher bats ninth and is due second next time.
    s.g.gs.id = 2;
    s.g.tm.NextBatter(2) = 7;
    s.g.tm.np(2) = 2;
    s.g.tm.iyp(2, 2) = 16;
    s.g.tm.CurPitcher(2) = 16;
    bool done = false;
    int bat = 0, bench = 0;
    DoubleSwitch(s, done, bat, bench);
    ASSERT_TRUE(done);
    EXPECT_EQ(bat, 9);
    EXPECT_NE(Order(s, 2), before);
    EXPECT_NE(pl.PosCode(9, 2), 1);
    EXPECT_EQ(s.tuning.DoubleSwitchCount, 1);
    pl.UsedFlag.Clear();
    RESTFRSNAP(s);
    EXPECT_EQ(Order(s, 2), before);
    for (int k = 1; k <= 9; ++k) EXPECT_EQ(pl.PosCode(k, 2), pos[k - 1]);
}

// The snapshot restored by exchanging slots one at a time: for each batting
// and bench slot, the first such slot holding its snapshot roster slot is
// exchanged with it, then the snapshot position is set.
void RestoreByExchanges(Session& s) {
    for (int team = 1; team <= 2; ++team) {
        std::vector<int> order;
        for (int j = 1; j <= 9; ++j) order.push_back(j);
        for (int j = s.g.tm.LastPitcherSlot(team) + 1; j <= MaxPlayerSlot; ++j) order.push_back(j);
        for (int j : order) {
            const SnapshotEntry e = s.mgr.LineupSnapshot(j, team);
            for (int k : order)
                if (s.g.pl.LineupRef(k, team) == e.ref) {
                    if (k != j) PlayerSwitch(s, j, k, team);
                    break;
                }
            s.g.pl.PosCode(j, team) = e.pos;
        }
    }
}

// Every slot's player, as the tables that move with him read.
std::vector<std::string> SlotContents(const Session& s) {
    const auto& pl = s.g.pl;
    std::vector<std::string> v;
    for (int t = 1; t <= 2; ++t)
        for (int k = 0; k <= MaxPlayerSlot; ++k) {
            std::string line = pl.PlayerName(k, t) + "|" + pl.PlayerHand(k, t) + "|" + pl.PlayerCol5(k, t) + "|" +
                               pl.PlayerCol81(k, t) + "|" + pl.PlayerGrade(k, t);
            for (int x : {pl.UsedFlag(k, t), pl.LineupRef(k, t), pl.PosCode(k, t), pl.SeasonAB(k, t), pl.SeasonH(k, t),
                          pl.Season2B(k, t), pl.Season3B(k, t), pl.SeasonHR(k, t), pl.SeasonBB(k, t), pl.SeasonSO(k, t),
                          pl.SeasonRBI(k, t), pl.SeasonE(k, t), pl.SeasonSB(k, t), pl.SeasonCS(k, t), pl.SeasonG(k, t),
                          pl.SpeedRating(k, t), pl.PrimaryPos(k, t)})
                line += "|" + std::to_string(x);
            for (int j = 0; j <= 4; ++j)
                line += "|" + std::to_string(pl.PosCodeList(k, t, j)) + "/" + std::to_string(pl.PosGames(k, t, j));
            v.push_back(line);
        }
    return v;
}

TEST(RESTFRSNAP, PutsEveryoneWhereTheExchangesOneByOneWould) {
    // Scrambles as games leave them: substitutions from the bench, pitchers
    // moved into the order, players swapped with empty bench slots; some with a
    // roster slot twice in the order or a snapshot player no longer there.
    // With `filled` below MaxPlayerSlot the bench ends in empty slots alike in
    // every table (as a team file leaves them), which the scrambles leave
    // alone; `blank` then makes one of them or their roster slot stand out.
    enum Blank { Alike, OneTableDiffers, OnePositionDiffers, HeldInTheOrder, RecordedOnTheBench };
    struct Case { unsigned seed; int swaps; bool twice; bool missing; bool outside; int filled = MaxPlayerSlot; Blank blank = Alike; };
    const Case cases[] = {{1, 3, false, false, false}, {2, 40, false, false, false}, {3, 12, true, false, false},
                          {4, 25, false, true, false},  {5, 60, true, true, false},   {6, 0, true, false, false},
                          {7, 30, true, false, true},   {8, 50, false, true, true},
                          {9, 20, false, false, false, 25},  {10, 0, false, false, false, 25},
                          {11, 20, false, true, false, 25, OneTableDiffers}, {12, 20, false, false, false, 25, OnePositionDiffers},
                          {13, 20, false, false, false, 25, HeldInTheOrder}, {14, 20, false, false, false, 25, RecordedOnTheBench}};
    for (const Case& c : cases) {
        ManagerWorld a, b;
        for (ManagerWorld* w : {&a, &b}) {
            Session& s = *w->s;
            for (int t = 1; t <= 2; ++t)
                for (int k = 1; k <= c.filled; ++k) {
                    // Distinct values in the columns the fixture leaves empty.
                    s.g.pl.PlayerGrade(k, t) = "G" + std::to_string(k);
                    s.g.pl.SeasonE(k, t) = k + 100 * t;
                    s.g.pl.UsedFlag(k, t) = k % 3 == 0 ? TrueValue : 0;
                    s.g.pl.PosCodeList(k, t, 4) = k;
                }
            InitGameLineups(s);
            std::mt19937 rng(c.seed);
            for (int i = 0; i < c.swaps; ++i) {
                const int t = 1 + static_cast<int>(rng() % 2);
                PlayerSwitch(s, 1 + static_cast<int>(rng() % c.filled), 1 + static_cast<int>(rng() % c.filled), t);
                s.g.pl.PosCode(1 + static_cast<int>(rng() % 9), t) = static_cast<int>(rng() % 10);
            }
            if (c.twice) s.g.pl.LineupRef(4, 1) = s.g.pl.LineupRef(22, 1);
            if (c.missing) s.mgr.LineupSnapshot(3, 2).ref = 49;
            if (c.outside) s.g.pl.LineupRef(30, 2) = 70; // a roster slot beyond the tables
            if (c.outside) s.mgr.LineupSnapshot(33, 2).ref = 70;
            if (c.blank == OneTableDiffers) s.g.pl.SeasonE(40, 1) = 7;
            if (c.blank == OnePositionDiffers) s.g.pl.PosCode(45, 2) = 3;
            if (c.blank == HeldInTheOrder) s.g.pl.LineupRef(4, 2) = 0;
            if (c.blank == RecordedOnTheBench) s.mgr.LineupSnapshot(22, 1).ref = 0;
        }
        for (int i = 0; i < 40; ++i) a.in.PushKey(13); // for the reports of unfilled positions
        RESTFRSNAP(*a.s);
        RestoreByExchanges(*b.s);
        EXPECT_EQ(SlotContents(*a.s), SlotContents(*b.s)) << "seed " << c.seed;
    }
}

TEST(IsAvailable, ByTheBattingOrderAndTheFirstBenchSlotOfTheName) {
    ManagerWorld w;
    Session& s = *w.s;
    auto& pl = s.g.pl;
    const int bench = s.g.tm.LastPitcherSlot(1) + 1;
    pl.PlayerName(bench + 4, 1) = "Jules, Jo"; // a second Jules further down the bench
    pl.UsedFlag(bench + 4, 1) = TrueValue;
    pl.PlayerName(bench + 2, 1) = "Irwin, Ike"; // and a second Irwin, in the game
    pl.UsedFlag(bench + 3, 1) = TrueValue; // Lowe has left the game
    pl.PlayerName(bench + 7, 1) = "Ghost, Gil"; // after the first unnamed bench slot
    pl.UsedFlag(bench + 7, 1) = TrueValue;
    struct Case { const char* name; bool available; };
    const Case cases[] = {
        {"Cross, Cy", false},   // bats third
        {"Cross, Cz", true},    // the same first eight letters, nobody's name
        {"Cross, C", true},     // shorter
        {"Irwin, Ike", true},   // first bench slot of his name is in the game
        {"Jules, Jo", true},    // the first Jules has not left, the second has
        {"Lowe, Lu", false},    // left the game
        {"Ghost, Gil", true},   // the search of the bench ends at its first unnamed slot
        {"Nobody, No", true},
        {"", true},
    };
    LineupNames names(s, 1);
    for (const Case& c : cases) {
        EXPECT_EQ(IsAvailable(s, c.name, 1), c.available) << c.name;
        EXPECT_EQ(names.IsAvailable(c.name), c.available) << c.name;
    }
    // An unnamed batting slot ends the search of the order as well.
    pl.PlayerName(2, 1) = "";
    EXPECT_TRUE(IsAvailable(s, "Cross, Cy", 1));
}

// The kept lists answer as a plain look through the batting order and then
// the bench: the names are drawn from a small set, so that many stand twice
// or more (in the order, on the bench, in both), and from many more than the
// lists' buckets, so that names of different keys share a bucket.
TEST(IsAvailable, AsAPlainLookThroughTheOrderAndTheBench) {
    ManagerWorld w;
    Session& s = *w.s;
    auto& pl = s.g.pl;
    const int bench = s.g.tm.LastPitcherSlot(1) + 1;
    std::vector<std::string> pool;
    for (int i = 0; i < 40; ++i) pool.push_back("Player, " + std::to_string(i)); // ten bytes or less
    pool.push_back("Player, 1 ");                                              // a longer namesake
    std::mt19937 rng(2041);
    auto plain = [&](const std::string& name) {
        for (int k = 1; k <= 9 && engine::SortsAfterBang(pl.PlayerName(k, 1)); ++k)
            if (pl.PlayerName(k, 1) == name) return false;
        for (int k = bench; k <= MaxPlayerSlot && engine::SortsAfterBang(pl.PlayerName(k, 1)); ++k)
            if (pl.PlayerName(k, 1) == name) return pl.UsedFlag(k, 1) == 0;
        return true;
    };
    for (int round = 0; round < 60; ++round) {
        for (int k = 1; k <= MaxPlayerSlot; ++k) {
            if (k >= FirstPitcherSlot && k < bench) continue;
            pl.PlayerName(k, 1) = pool[rng() % pool.size()];
            pl.UsedFlag(k, 1) = rng() % 3 == 0 ? TrueValue : 0;
        }
        // Now and then the order or the bench ends early.
        if (round % 4 == 1) pl.PlayerName(1 + static_cast<int>(rng() % 9), 1) = "";
        if (round % 4 == 2) pl.PlayerName(bench + static_cast<int>(rng() % 12), 1) = "";
        LineupNames names(s, 1);
        for (const std::string& name : pool) EXPECT_EQ(names.IsAvailable(name), plain(name)) << name << " round " << round;
        EXPECT_TRUE(names.IsAvailable("Nobody, No"));
    }
}

TEST(DoubleSwitch, OnlyWhenThePitcherIsDueSoon) {
    ManagerWorld w;
    Session& s = *w.s;
    s.g.gs.id = 2;
    s.g.tm.NextBatter(2) = 3; // next due: 4, 5, 6 -- pitcher bats ninth
    bool done = true;
    int a = 0, b = 0;
    DoubleSwitch(s, done, a, b);
    EXPECT_FALSE(done);
    // Home team in the first inning: the three who may leave are 9, 8 and 7.
    s.g.tm.NextBatter(2) = 0;
    s.g.pl.PosCode(9, 2) = 3;
    s.g.pl.PosCode(3, 2) = 1; // the pitcher's entry bats third
    s.g.pl.PlayerName(3, 2).swap(s.g.pl.PlayerName(9, 2));
    DoubleSwitch(s, done, a, b);
    ASSERT_TRUE(done);
    EXPECT_EQ(a, 3);
    EXPECT_TRUE(b >= 20 && b <= 25);
}

} // namespace
} // namespace krv::manager

namespace krv::manager {
namespace {

// The home team (in the field) had Kline bat for its pitcher in slot 9.
void KlineBattedForThePitcher(Session& s) {
    auto& pl = s.g.pl;
    s.g.gs.id = 2;
    s.g.gs.it = 1;
    s.g.tm.ComputerManaged(2) = 0;
    PlayerSwitch(s, 9, 22, 2);
    pl.PosCode(9, 2) = 1;
    pl.UsedFlag(22, 2) = TrueValue;
    pl.UsedFlag(10, 2) = TrueValue;
}

TEST(PitcherInLineupCheck, ThePersonKeepsHimAtAFieldPosition) {
    testing::ManagerWorld w;
    Session& s = *w.s;
    const char* abbrev[] = {"  ", "P ", "C ", "1B", "2B", "3B", "SS", "LF", "CF", "RF", "DH"};
    for (int i = 0; i <= 10; ++i) s.g.k.PosAbbrev[i] = abbrev[i];
    KlineBattedForThePitcher(s);
    // "y", then "p" and "DH" are asked again, then "3b".
    for (int k : {int('y'), int('p'), 13, int('D'), int('H'), 13, int('3'), int('b'), 13}) w.in.PushKey(k);
    EXPECT_FALSE(PitcherInLineupCheck(s, 9));
    EXPECT_TRUE(w.in.Showed({"You have pinch hit/run for your pitcher.",
                             "Do you want Kline [1B/3B] to remain in the game? [y/N]"}));
    EXPECT_TRUE(w.in.Showed({"Enter a position: C 1B 2B SS 3B LF CF RF"}));
    EXPECT_EQ(s.g.pl.PosCode(9, 2), 5);
    EXPECT_EQ(s.g.pl.PosCode(5, 2), 1); // Ember's place takes the new pitcher
    EXPECT_EQ(w.in.Pending(), 0u);
}

TEST(PitcherInLineupCheck, AnsweringNoLetsHimLeave) {
    testing::ManagerWorld w;
    Session& s = *w.s;
    KlineBattedForThePitcher(s);
    w.in.PushKey(13); // the default "N"
    EXPECT_FALSE(PitcherInLineupCheck(s, 9));
    EXPECT_EQ(s.g.pl.PosCode(9, 2), 1);
    // The computer is never asked.
    s.g.tm.ComputerManaged(2) = TrueValue;
    EXPECT_FALSE(PitcherInLineupCheck(s, 9));
}

TEST(PitcherInLineupCheck, WithNoRelieverAPitcherWhoBattedTakesTheMound) {
    testing::ManagerWorld w;
    Session& s = *w.s;
    auto& pl = s.g.pl;
    KlineBattedForThePitcher(s);
    // Slot 9 now holds pitcher 16 who had batted; every other pitcher is used.
    pl.PlayerName(9, 2) = pl.PlayerName(16, 2);
    for (int k = 11; k <= 19; ++k)
        if (k != 16) pl.UsedFlag(k, 2) = TrueValue;
    pl.UsedFlag(16, 2) = 0;
    s.g.tm.CurPitcher(2) = 10;
    s.g.tm.iyp(1, 2) = 10;
    s.g.tm.NoReliefFromLineup(2) = TrueValue; // a pitcher in the batting order is no reliever
    EXPECT_TRUE(PitcherInLineupCheck(s, 9)); // no question: he stays, on the mound
    EXPECT_EQ(s.g.tm.CurPitcher(2), 16);
    EXPECT_TRUE(w.in.screens.empty());
}

} // namespace
} // namespace krv::manager
