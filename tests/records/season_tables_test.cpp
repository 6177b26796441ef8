#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "records/season_tables.h"

namespace krv::records {
namespace {

SeasonTable NewBatters() {
    SeasonTable t(BatterRecLen, BatterTableStep);
    CreateEmptyTable(t);
    return t;
}

TEST(SeasonTableTest, NewTableHoldsOnlyTheSentinel) {
    SeasonTable t = NewBatters();
    EXPECT_EQ(t.Count(), 1);
    EXPECT_EQ(t.capacity, BatterTableStep);
    EXPECT_EQ(t.Key(1), std::string(29, 'Z'));
    const int e = FindOrInsert(t, PlayerKey("A", "27Yankees", "Ruth, Babe"), 'L');
    EXPECT_EQ(e, 1);
    EXPECT_EQ(t.Count(), 2);
    EXPECT_EQ(t.Key(2), std::string(29, 'Z'));
    EXPECT_EQ(t.Text(1, 0, 30), "A27Yankees   Ruth, Babe      L");
}

// The word-wise key order is the byte order of std::string_view::compare:
// every length up to a whole key, a difference at every place (high bytes
// included: they sort after the low ones), and one text the start of the other.
TEST(SeasonTableTest, KeyOrderIsTheByteOrder) {
    const auto sign = [](int c) { return (c > 0) - (c < 0); };
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> byte(0, 255);
    for (std::size_t n = 0; n <= StatKeyLen; ++n) {
        std::string a(n, ' ');
        for (char& c : a) c = static_cast<char>(byte(rng));
        for (std::size_t at = 0; at < n; ++at)
            for (int to : {0, 1, 0x7f, 0x80, 0xff, byte(rng)}) {
                std::string b = a;
                b[at] = static_cast<char>(to);
                ASSERT_EQ(sign(KeyOrder(a, b)), sign(std::string_view(a).compare(b))) << n << " at " << at << " " << to;
                ASSERT_EQ(sign(KeyOrder(b, a)), sign(std::string_view(b).compare(a))) << n << " at " << at << " " << to;
            }
        EXPECT_EQ(KeyOrder(a, a), 0);
        const std::string longer = a + "x";
        EXPECT_LT(KeyOrder(a, longer), 0) << n;
        EXPECT_GT(KeyOrder(longer, a), 0) << n;
    }
}

TEST(SeasonTableTest, KeysStaySortedAndDistinct) {
    SeasonTable t = NewBatters();
    const std::string keys[] = {PlayerKey("N", "27Pirates", "Waner, Paul"), PlayerKey("A", "27Yankees", "Ruth, Babe"),
                                PlayerKey("A", "27Athletics", "Ruth, Babe"), PlayerKey("N", "27Yankees", "Ruth, Babe"),
                                PlayerKey("A", "27Yankees", "Gehrig, Lou")};
    for (const auto& k : keys) FindOrInsert(t, k, 'R');
    EXPECT_EQ(t.Count(), 6);
    for (int i = 2; i <= t.Count(); ++i) EXPECT_LT(t.Key(i - 1), t.Key(i));
    // The same player, team and league always maps to one record.
    const int again = FindOrInsert(t, keys[1], 'R');
    EXPECT_EQ(t.Count(), 6);
    EXPECT_EQ(t.Key(again), keys[1]);
}

// A counter at the top of its type stays there: wrapped round it would be
// saved as a negative figure.
TEST(SeasonTableTest, CountersStopAtTheTopOfTheirType) {
    SeasonTable t = NewBatters();
    const int e = FindOrInsert(t, PlayerKey("A", "27Yankees", "Ruth, Babe"), 'L');
    constexpr int top = std::numeric_limits<int>::max();
    t.Set(e, bat::AB, top - 2);
    t.Add(e, bat::AB, 5);
    EXPECT_EQ(t.Get(e, bat::AB), top);
    t.Add(e, bat::AB, -1);
    EXPECT_EQ(t.Get(e, bat::AB), top - 1);
    t.Set(e, bat::SO, std::numeric_limits<int>::min() + 1);
    t.Add(e, bat::SO, -3);
    EXPECT_EQ(t.Get(e, bat::SO), std::numeric_limits<int>::min());
}

TEST(SeasonTableTest, SearchEdges) {
    SeasonTable t = NewBatters();
    const std::string b = PlayerKey("A", "T", "B");
    FindOrInsert(t, b, 'R');
    EXPECT_EQ(FindStat(t, b).found, 1);
    EXPECT_EQ(FindStat(t, PlayerKey("A", "T", "A")).pos, 1);
    // Case matters: "b" sorts after "B" (league letters are upper case, so
    // every key still sorts before the sentinel).
    const FindResult lower = FindStat(t, PlayerKey("A", "T", "b"));
    EXPECT_EQ(lower.found, 0);
    EXPECT_EQ(lower.pos, 2);
    // An unpadded key never matches.
    EXPECT_EQ(FindStat(t, "AT").found, 0);
}

TEST(SeasonTableTest, HintsAreTakenOnlyWhileTheyHoldTheKey) {
    SeasonTable t = NewBatters();
    const std::string ruth = PlayerKey("A", "27Yankees", "Ruth, Babe");
    int hint = 0;
    ASSERT_EQ(FindOrInsertHinted(t, ruth, 'L', hint), 1);
    EXPECT_EQ(hint, 1);
    t.Set(1, bat::HR, 60);
    // Inserts before him move his record; a stale hint or one outside the
    // table costs a search and still finds him.
    FindOrInsert(t, PlayerKey("A", "27Athletics", "Cobb, Ty"), 'L');
    FindOrInsert(t, PlayerKey("A", "27Browns", "Sisler, George"), 'L');
    for (int stale : {1, 0, -3, 3, 4, 9999}) {
        SCOPED_TRACE(stale);
        hint = stale;
        const int e = FindStatHinted(t, ruth, hint);
        EXPECT_EQ(e, 3);
        EXPECT_EQ(hint, 3);
        EXPECT_EQ(t.Get(e, bat::HR), 60);
        hint = stale;
        EXPECT_EQ(FindOrInsertHinted(t, ruth, 'L', hint), 3);
    }
    EXPECT_EQ(t.Count(), 4);
    // A player not in the table: found nowhere, inserted once.
    int none = 2;
    EXPECT_EQ(FindStatHinted(t, PlayerKey("N", "27Cubs", "Wilson, Hack"), none), 0);
    EXPECT_EQ(FindOrInsertHinted(t, PlayerKey("N", "27Cubs", "Wilson, Hack"), 'R', none), 4);
    EXPECT_EQ(t.Count(), 5);
    EXPECT_EQ(t.Key(5), std::string(29, 'Z'));
}

// A player without a record leaves a hint of where his key belongs. Whatever
// changes the table before he is looked up again (his record inserted by
// another look-up, others inserted before or after him, the table loaded
// afresh), the hinted look-ups give what the plain ones give, and an insert
// through the hint keeps the keys in order with his key once.
TEST(SeasonTableTest, HintsOfAbsentKeysFollowEveryChangeOfTheTable) {
    const auto key = [](const char* name) { return PlayerKey("A", "27Yankees", name); };
    const std::string dugan = key("Dugan, Joe");
    struct Change {
        const char* what;
        std::function<void(SeasonTable&)> apply;
    };
    const Change changes[] = {
        {"nothing", [](SeasonTable&) {}},
        {"his record inserted", [&](SeasonTable& t) { FindOrInsert(t, dugan, 'R'); }},
        {"one inserted before him", [&](SeasonTable& t) { FindOrInsert(t, key("Combs, Earle"), 'L'); }},
        {"one inserted just after him", [&](SeasonTable& t) { FindOrInsert(t, key("Durst, Cedric"), 'L'); }},
        {"one inserted after all", [&](SeasonTable& t) { FindOrInsert(t, key("Ruth, Babe"), 'L'); }},
        {"two inserted around him",
         [&](SeasonTable& t) {
             FindOrInsert(t, key("Dugan, Jim"), 'R');
             FindOrInsert(t, key("Dugan, Joey"), 'R');
         }},
        {"loaded afresh with him first",
         [&](SeasonTable& t) {
             SeasonTable other = NewBatters();
             FindOrInsert(other, dugan, 'R');
             FindOrInsert(other, key("Gehrig, Lou"), 'L');
             LoadTableBytes(t, TableFileBytes(other));
         }},
        {"loaded afresh without him",
         [&](SeasonTable& t) {
             SeasonTable other = NewBatters();
             FindOrInsert(other, key("Zachary, Tom"), 'L');
             LoadTableBytes(t, TableFileBytes(other));
         }},
        {"emptied", [](SeasonTable& t) { CreateEmptyTable(t); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        SeasonTable t = NewBatters();
        for (const char* name : {"Bengough, Benny", "Collins, Pat", "Gehrig, Lou", "Lazzeri, Tony"})
            FindOrInsert(t, key(name), 'R');
        int hint = 0;
        ASSERT_EQ(FindStatHinted(t, dugan, hint), 0);
        ASSERT_LT(hint, 0);
        EXPECT_EQ(FindStatHinted(t, dugan, hint), 0); // the hint holds
        c.apply(t);
        int again = hint;
        EXPECT_EQ(FindStatHinted(t, dugan, again), FindStat(t, dugan).found);
        const int count = t.Count();
        const bool present = FindStat(t, dugan).found > 0;
        const int e = FindOrInsertHinted(t, dugan, 'R', hint);
        EXPECT_EQ(t.Key(e), dugan);
        EXPECT_EQ(t.Count(), present ? count : count + 1);
        for (int i = 2; i <= t.Count(); ++i) EXPECT_LT(t.Key(i - 1), t.Key(i));
        EXPECT_EQ(hint, e);
    }
}

// From any hint at all, in or outside the table, the hinted look-up finds
// what the binary search finds, and the hinted insert puts a new key where
// the plain insert would.
TEST(SeasonTableTest, HintedLookUpsAgreeWithTheSearchFromEveryHint) {
    SeasonTable t = NewBatters();
    const auto key = [](int i) { return PlayerKey("A", "Team" + std::to_string(i % 7), "P" + std::to_string(1000 + i)); };
    for (int i = 0; i < 120; i += 2) FindOrInsert(t, key((i * 37) % 120), 'R'); // even players, mixed order
    const int n = t.Count();
    for (int i = 0; i < 120; ++i) {
        const std::string k = key(i);
        const FindResult plain = FindStat(t, k);
        for (int from = -n - 2; from <= n + 2; ++from) {
            int hint = from;
            ASSERT_EQ(FindStatHinted(t, k, hint), plain.found) << k << " from " << from;
            ASSERT_EQ(hint, plain.found > 0 ? plain.found : -plain.pos) << k << " from " << from;
        }
    }
    for (int from : {-5, 0, 3, 40, 9999}) {
        SCOPED_TRACE(from);
        SeasonTable a = t, b = t;
        int hint = from;
        const int e = FindOrInsertHinted(a, key(51), 'L', hint);
        EXPECT_EQ(e, FindOrInsert(b, key(51), 'L'));
        EXPECT_EQ(a.bytes, b.bytes);
    }
}

TEST(SeasonTableTest, FullTableGrowsByOneStepAndKeepsRecords) {
    SeasonTable t(PitcherRecLen, PitcherTableStep);
    CreateEmptyTable(t);
    for (int i = 0; i < PitcherTableStep - 1; ++i) {
        const int e = FindOrInsert(t, PlayerKey("A", "Team", "P" + std::to_string(10000 + i)), 'R');
        t.Set(e, pit::W, i);
    }
    ASSERT_EQ(t.Count(), PitcherTableStep);
    EXPECT_EQ(t.capacity, PitcherTableStep);
    FindOrInsert(t, PlayerKey("A", "Team", "P99999"), 'R');
    EXPECT_EQ(t.capacity, 2 * PitcherTableStep);
    EXPECT_EQ(t.Count(), PitcherTableStep + 1);
    EXPECT_EQ(t.Get(FindStat(t, PlayerKey("A", "Team", "P10123")).found, pit::W), 123);
    EXPECT_EQ(t.Key(t.Count()), std::string(29, 'Z'));
}

TEST(SeasonTableTest, LoadedTableCapacityFollowsTheFileLength) {
    SeasonTable t = NewBatters();
    for (int i = 0; i < 3; ++i) FindOrInsert(t, PlayerKey("A", "T", std::to_string(i)), 'R');
    const auto bytes = TableFileBytes(t);
    ASSERT_EQ(bytes.size(), 5u * BatterRecLen);
    SeasonTable u(BatterRecLen, BatterTableStep);
    LoadTableBytes(u, bytes);
    EXPECT_EQ(u.capacity, BatterTableStep);
    EXPECT_EQ(TableFileBytes(u), bytes);
}

// The look-ups of a team's players answer from what they found before while
// the team's records are unchanged. Whatever changes the table between two
// rounds of look-ups, every answer is the binary search's.
TEST(TeamLookupTest, AnswersFollowEveryChangeOfTheTable) {
    const engine::SeasonKeyBuffer yankees("A", "27Yankees", "");
    const auto key = [](const char* team, const std::string& name) { return PlayerKey("A", team, name); };
    struct Change {
        const char* what;
        std::function<void(StatsData&, std::vector<std::string>&)> apply;
    };
    const Change changes[] = {
        {"nothing", [](StatsData&, std::vector<std::string>&) {}},
        {"another team's player inserted before the team",
         [&](StatsData& st, std::vector<std::string>&) { FindOrInsert(st.BatterStatTable, key("27Athletics", "Cobb, Ty"), 'L'); }},
        {"another team's player inserted after the team",
         [&](StatsData& st, std::vector<std::string>&) { FindOrInsert(st.BatterStatTable, key("27Zephyrs", "Ames, Al"), 'L'); }},
        {"a player without a record given one elsewhere",
         [&](StatsData& st, std::vector<std::string>&) { FindOrInsert(st.BatterStatTable, key("27Yankees", "Dugan, Joe"), 'R'); }},
        {"a player off the roster inserted among the team's",
         [&](StatsData& st, std::vector<std::string>&) { FindOrInsert(st.BatterStatTable, key("27Yankees", "Durst, Cedric"), 'L'); }},
        {"reloaded with as many records, other players",
         [&](StatsData& st, std::vector<std::string>&) {
             SeasonTable other = NewBatters();
             for (const char* name : {"Bengough, Benny", "Dugan, Joe", "Koenig, Mark", "Meusel, Bob"})
                 FindOrInsert(other, key("27Yankees", name), 'R');
             ASSERT_EQ(other.Count(), st.BatterStatTable.Count());
             LoadTableBytes(st.BatterStatTable, TableFileBytes(other));
         }},
        {"emptied and created afresh",
         [](StatsData& st, std::vector<std::string>&) {
             st.ClearTables();
             CreateEmptyTable(st.BatterStatTable);
         }},
        {"a player renamed in his slot",
         [](StatsData&, std::vector<std::string>& roster) { roster[2] = "Gehrig, Henry"; }},
        {"a slot given the name of another",
         [](StatsData&, std::vector<std::string>& roster) { roster[4] = roster[1]; }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        StatsData st;
        CreateEmptyTable(st.BatterStatTable);
        std::vector<std::string> roster = {"", "Combs, Earle", "Gehrig, Lou", "Dugan, Joe", "Ruth, Babe", "Lazzeri, Tony"};
        for (const char* name : {"Combs, Earle", "Gehrig, Lou", "Ruth, Babe"})
            FindOrInsert(st.BatterStatTable, key("27Yankees", name), 'R');
        FindOrInsert(st.BatterStatTable, key("27Browns", "Sisler, George"), 'L');
        const auto check = [&](TeamLookup& lookup) {
            for (int ref = 1; ref < static_cast<int>(roster.size()); ++ref)
                EXPECT_EQ(lookup.Find(roster[ref], ref), FindStat(st.BatterStatTable, key("27Yankees", roster[ref])).found)
                    << roster[ref];
        };
        TeamLookup before(st, st.BatterStatTable, yankees);
        check(before);
        check(before); // answered from the first round
        c.apply(st, roster);
        TeamLookup after(st, st.BatterStatTable, yankees);
        check(after);
        check(before); // a look-up kept while the table changed
        // An insert through the look-up keeps the keys in order and the
        // answers of the other slots right.
        const int e = after.FindOrInsert(st.BatterStatTable, "Koenig, Mark", 6, 'R');
        roster.push_back("Koenig, Mark");
        EXPECT_EQ(st.BatterStatTable.Key(e), key("27Yankees", "Koenig, Mark"));
        for (int i = 2; i <= st.BatterStatTable.Count(); ++i)
            EXPECT_LT(st.BatterStatTable.Key(i - 1), st.BatterStatTable.Key(i));
        check(after);
    }
}

// Long random runs of look-ups, inserts through look-ups (one by one and
// several at once) and around them, renames and reloads, on three neighbouring teams: after every step each
// slot's answer is the binary search's, and the table holds the same bytes
// as one kept with plain inserts.
TEST(TeamLookupTest, RandomChangesNeverGiveAWrongRecord) {
    std::mt19937 rng(2041);
    const auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const char* teams[] = {"Bears", "Cubs", "Cubz"};
    const auto name = [&](int i) { return "P" + std::to_string(100 + i); };
    StatsData st;
    CreateEmptyTable(st.PitcherStatTable);
    SeasonTable plain(PitcherRecLen, PitcherTableStep);
    CreateEmptyTable(plain);
    std::vector<std::vector<std::string>> rosters(3, std::vector<std::string>(12));
    for (auto& roster : rosters)
        for (auto& n : roster) n = name(pick(40));
    std::vector<TeamLookup> kept;
    for (const char* team : teams) kept.emplace_back(st, st.PitcherStatTable, engine::SeasonKeyBuffer("N", team, ""));
    for (int step = 0; step < 3000; ++step) {
        const int t = pick(3), ref = pick(12);
        const std::string key = PlayerKey("N", teams[t], rosters[t][ref]);
        switch (pick(7)) {
        case 6: { // a roll-up's new players all at once, some listed twice with another hand
            std::vector<TeamLookup::Wanted> players;
            for (int i = pick(6); i >= 0; --i) {
                const int r = pick(12);
                const char hand = pick(2) == 0 ? 'L' : 'R';
                players.push_back({&rosters[t][r], r, hand});
                FindOrInsert(plain, PlayerKey("N", teams[t], rosters[t][r]), hand);
            }
            std::vector<int> records(players.size());
            kept[t].InsertMissing(st.PitcherStatTable, players, records);
            for (std::size_t i = 0; i < players.size(); ++i)
                ASSERT_EQ(st.PitcherStatTable.Key(records[i]), PlayerKey("N", teams[t], *players[i].name)) << i;
            break;
        }
        case 0:
        case 1: {
            const int e = kept[t].FindOrInsert(st.PitcherStatTable, rosters[t][ref], ref, 'R');
            ASSERT_EQ(st.PitcherStatTable.Key(e), key);
            FindOrInsert(plain, key, 'R');
            break;
        }
        case 2: {
            const std::string other = PlayerKey("N", teams[pick(3)], name(pick(60)));
            FindOrInsert(st.PitcherStatTable, other, 'R');
            FindOrInsert(plain, other, 'R');
            break;
        }
        case 3: rosters[t][ref] = name(pick(40)); break;
        case 4:
            if (pick(10) == 0) { // the set read again from disk, as saved or with other players
                SeasonTable other(PitcherRecLen, PitcherTableStep);
                CreateEmptyTable(other);
                const int n = pick(2) == 0 ? 0 : pick(30);
                for (int i = 0; i < n; ++i) FindOrInsert(other, PlayerKey("N", teams[pick(3)], name(pick(60))), 'R');
                if (n > 0) plain = other;
                LoadTableBytes(st.PitcherStatTable, TableFileBytes(plain));
            }
            break;
        default: {
            TeamLookup fresh(st, st.PitcherStatTable, engine::SeasonKeyBuffer("N", teams[t], ""));
            ASSERT_EQ(fresh.Find(rosters[t][ref], ref), FindStat(st.PitcherStatTable, key).found);
        }
        }
        ASSERT_EQ(TableFileBytes(st.PitcherStatTable), TableFileBytes(plain)) << "step " << step;
        for (int u = 0; u < 3; ++u)
            for (int r = 0; r < 12; ++r)
                ASSERT_EQ(kept[u].Find(rosters[u][r], r),
                          FindStat(st.PitcherStatTable, PlayerKey("N", teams[u], rosters[u][r])).found)
                    << "step " << step << " team " << u << " slot " << r;
    }
}

} // namespace
} // namespace krv::records
