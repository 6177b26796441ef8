#include "engine/arithmetic.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/season_lookup.h"

namespace krv::engine {
namespace {

TEST(ArithmeticTest, WorkedExamples) {
    EXPECT_FLOAT_EQ(EstBattersFaced(200, 180, 60, 150), 835.5f);
    EXPECT_FLOAT_EQ(WeightedBases(150, 30, 5, 20, 60), 256.0f);
}

struct Tables : ::testing::Test {
    std::unique_ptr<GameTables> g = std::make_unique<GameTables>();
    PlayerTables& p = g->pl;

    void Line(int slot, int ab, int h, int bb, int so, int games, int starts = 0, int d = 0, int t = 0, int hr = 0) {
        p.SeasonAB(slot, 1) = ab, p.SeasonH(slot, 1) = h, p.SeasonBB(slot, 1) = bb, p.SeasonSO(slot, 1) = so;
        p.SeasonG(slot, 1) = games, p.PosGames(slot, 1, 1) = starts;
        p.Season2B(slot, 1) = d, p.Season3B(slot, 1) = t, p.SeasonHR(slot, 1) = hr;
    }
};

using ArithmeticTables = Tables;

TEST_F(ArithmeticTables, OnBasePlusSlugging) {
    Line(3, 500, 150, 60, 80, 140, 0, 30, 5, 20);
    // (150 + 60) / 560 + (150 + 30 + 10 + 60) / 500
    EXPECT_FLOAT_EQ(CalcOPS(*g, 3, 1), 0.375f + 0.5f);
    Line(4, 0, 0, 5, 0, 3);
    EXPECT_EQ(CalcOPS(*g, 4, 1), 0.0f);
}

TEST_F(ArithmeticTables, PitchLimits) {
    g->tm.PitchFactor[1] = 2.5f;
    g->tm.np[1] = 1;
    // Season pitches: 5 x 150 + 5.3 x 60 + 3.4 x (4 + 180) + 3.3 x 450 = 3178.6 -> 3179.
    Line(10, 200, 180, 60, 150, 30, 30);
    EXPECT_EQ(PitcherStamina(*g, 10, 1, "Y"), 106); // P / 30
    // 10 starts in 40 games, starting today: 100.
    Line(11, 120, 110, 40, 100, 40, 10);
    EXPECT_EQ(PitcherStamina(*g, 11, 1, "Y"), 100);
    // 20 starts in 30 games: P 2444, relief innings 17 -> round(2167 / 20) = 108.
    Line(12, 150, 140, 50, 120, 30, 20);
    EXPECT_EQ(PitcherStamina(*g, 12, 1, "Y"), 108);
    // The same pitcher in relief: more than 66 % starts gives 70.
    g->tm.np[1] = 2;
    EXPECT_EQ(PitcherStamina(*g, 12, 1, "Y"), 70);
    // 10 starts in 40 games in relief: P 1671, starting innings 53 -> round(785 / 30) = 26.
    Line(13, 100, 90, 40, 90, 40, 10);
    EXPECT_EQ(PitcherStamina(*g, 13, 1, "Y"), 26);
    // No games: 115; a tiny line still gets 15.
    Line(14, 1, 0, 0, 0, 0);
    EXPECT_EQ(PitcherStamina(*g, 14, 1, "Y"), 115);
    Line(15, 1, 0, 0, 1, 5);
    EXPECT_EQ(PitcherStamina(*g, 15, 1, "Y"), 15);

    // A dead-ball staff (1.5 games per start): every limit 1.15 times larger with "Y".
    g->tm.PitchFactor[1] = 1.5f;
    g->tm.np[1] = 1;
    EXPECT_EQ(PitcherStamina(*g, 11, 1, "Y"), 115);
    EXPECT_EQ(PitcherStamina(*g, 11, 1, "N"), 100);
    EXPECT_EQ(PitcherStamina(*g, 10, 1, "Y"), 122); // 106 x 1.15 = 121.9

    // Limits are remembered: another line moved into slot 10 (a substitution,
    // which moves the team's revision on) gives that line's limit, and a
    // changed season line its new one.
    g->tm.PitchFactor[1] = 2.5f;
    g->tm.np[1] = 2;
    Line(10, 100, 90, 40, 90, 40, 10);
    ++g->LineupRevision[1];
    EXPECT_EQ(PitcherStamina(*g, 10, 1, "Y"), 26);
    p.SeasonG(10, 1) = 25; // round(785 / 15) = 52
    ++g->LineupRevision[1];
    EXPECT_EQ(PitcherStamina(*g, 10, 1, "Y"), 52);
}

// A kept limit follows what it is kept by: the number of pitchers used (the
// first of the game or not), the dead-ball setting, the staff's pitch factor
// and the revision; the other team's revision leaves it alone. The season
// line of the first pitcher is put back after a substitution: found again by
// its inputs, the same limit.
TEST_F(ArithmeticTables, KeptPitchLimitsFollowTheirBasis) {
    g->tm.PitchFactor[1] = 2.5f;
    g->tm.np[1] = 1;
    Line(12, 150, 140, 50, 120, 30, 20);
    EXPECT_EQ(PitcherStamina(*g, 12, 1, "Y"), 108);
    g->tm.np[1] = 2;
    EXPECT_EQ(PitcherStamina(*g, 12, 1, "Y"), 70);
    g->tm.np[1] = 1;
    EXPECT_EQ(PitcherStamina(*g, 12, 1, "Y"), 108);
    g->tm.PitchFactor[1] = 1.5f;
    EXPECT_EQ(PitcherStamina(*g, 12, 1, "Y"), 124); // 108 x 1.15 = 124.2
    EXPECT_EQ(PitcherStamina(*g, 12, 1, "N"), 108);
    g->tm.PitchFactor[1] = 2.5f;
    ++g->LineupRevision[2];
    EXPECT_EQ(PitcherStamina(*g, 12, 1, "Y"), 108);
    Line(12, 100, 90, 40, 90, 40, 10);
    ++g->LineupRevision[1];
    EXPECT_EQ(PitcherStamina(*g, 12, 1, "Y"), 100); // 10 starts in 40 games, starting today
    Line(12, 150, 140, 50, 120, 30, 20);
    ++g->LineupRevision[1];
    EXPECT_EQ(PitcherStamina(*g, 12, 1, "Y"), 108);
}

#ifdef KRV_CHECKED
using ArithmeticTablesDeathTest = Tables;

// A season line changed without moving the revision on stops a checked build.
TEST_F(ArithmeticTablesDeathTest, AKeptPitchLimitThatDiffersStopsACheckedBuild) {
    g->tm.PitchFactor[1] = 2.5f;
    g->tm.np[1] = 1;
    Line(12, 150, 140, 50, 120, 30, 20);
    EXPECT_EQ(PitcherStamina(*g, 12, 1, "Y"), 108);
    p.SeasonG(12, 1) = 25;
    EXPECT_DEATH(PitcherStamina(*g, 12, 1, "Y"), "PitcherStamina: the kept pitch limit of slot 12 of team 1");
}
#endif

// A pitching season table with the given keys (already in order) and a sentinel.
SeasonTable PitchingTable(const std::vector<std::string>& keys) {
    SeasonTable t(PitcherRecLen, PitcherTableStep);
    t.capacity = static_cast<int>(keys.size()) + 1;
    t.bytes.assign(static_cast<std::size_t>(t.capacity + 1) * PitcherRecLen, 0);
    for (std::size_t i = 0; i < keys.size(); ++i) PutText(t.Rec(static_cast<int>(i) + 1), keys[i], StatKeyLen);
    PutText(t.Rec(t.capacity), std::string(StatKeyLen, 'Z'), StatKeyLen);
    t.Set(0, StatCountOffset, t.capacity);
    return t;
}

TEST_F(ArithmeticTables, PitcherSeasonToDateLine) {
    auto stats = std::make_unique<StatsData>();
    g->tm.LeagueLetter[1] = "A";
    g->tm.TeamName[1] = "41 Otters   ";
    p.RosterName(12, 1) = "Quist, Amos";
    p.LineupRef(12, 1) = 12;
    const std::string key = SeasonKey("A", "41 Otters", "Quist, Amos");
    ASSERT_EQ(key.size(), 29u);
    stats->PitcherStatTable = PitchingTable({SeasonKey("A", "41 Otters", "Abel, Cy"), key});
    SeasonTable& t = stats->PitcherStatTable;
    t.Set(2, pit::W, 7), t.Set(2, pit::L, 4), t.Set(2, pit::G, 15);
    t.Set(2, pit::IPWhole, 50), t.Set(2, pit::IPOuts, 1), t.Set(2, pit::ER, 20);

    PitcherLine none = PitcherStatLine(*g, *stats, "", 1, 12);
    EXPECT_EQ(none.wins + none.losses + none.games, 0);
    EXPECT_EQ(none.era, 0.0f);

    PitcherLine l = PitcherStatLine(*g, *stats, "SEASON", 1, 12);
    EXPECT_EQ(l.wins, 7);
    EXPECT_EQ(l.losses, 4);
    EXPECT_EQ(l.games, 15);
    EXPECT_NEAR(l.era, 9.0f * 20.0f / (50.0f + 1.0f / 3.0f), 1e-4f);

    t.Set(2, pit::IPWhole, 1), t.Set(2, pit::IPOuts, 0);
    EXPECT_FLOAT_EQ(PitcherStatLine(*g, *stats, "SEASON", 1, 12).era, 99.9f);
    t.Set(2, pit::IPWhole, 0), t.Set(2, pit::IPOuts, 2);
    EXPECT_EQ(PitcherStatLine(*g, *stats, "SEASON", 1, 12).era, 0.0f);

    p.RosterName(12, 1) = "Nobody, Here";
    EXPECT_EQ(PitcherStatLine(*g, *stats, "SEASON", 1, 12).games, 0);
}

// Fielding: the fielding team is 1; a league striking out in 25.04 % of its
// outs gives the weight 1.0.
struct Fielding : Tables {
    Fielding() {
        g->gs.id = 1;
        g->tm.ErrColumn[1] = TrueValue;
        g->tm.LeagueKRate[1] = 0.2504f;
    }
    void Listed(int slot, std::initializer_list<std::pair<int, int>> list) {
        int k = 1;
        for (auto [games, pos] : list) p.PosGames(slot, 1, k) = games, p.PosCodeList(slot, 1, k++) = pos;
    }
    void Player(int slot, int pos, int errors, int games) {
        p.PosCode(slot, 1) = p.PrimaryPos(slot, 1) = pos;
        p.LineupRef(slot, 1) = slot;
        p.SeasonE(slot, 1) = errors;
        p.SeasonG(slot, 1) = games;
        p.SeasonAB(slot, 1) = 500;
    }
};

TEST_F(Fielding, PercentagesFromErrorsAndChances) {
    Player(10, 1, 3, 30);
    EXPECT_FLOAT_EQ(FieldingPct(*g, 10), 0.952f);

    // A shortstop, 150 games: 15 errors in 720 chances.
    Player(6, 6, 15, 150);
    Listed(6, {{150, 6}});
    EXPECT_NEAR(FieldingPct(*g, 6), 1.0f - 15.0f / 720.0f, 1e-6f);
    g->gs.DHInEffect = TrueValue; // the weight grows by 0.06
    EXPECT_NEAR(FieldingPct(*g, 6), 1.0f - 15.0f / (1.06f * 720.0f), 1e-6f);
    g->gs.DHInEffect = FalseValue;

    // 100 games at short and 50 at second, now playing second: .9843 over the
    // mix's league .9722, carried to second base's .981 by odds ratio.
    Player(4, 4, 12, 150);
    Listed(4, {{100, 6}, {50, 4}});
    EXPECT_NEAR(FieldingPct(*g, 4), 0.989315f, 1e-5f);
    EXPECT_NEAR(AdjustFieldingPct(*g, 4, 0.9843137f, 1.0f), 0.989315f, 1e-5f);

    // No listed positions: the games and the position played give the chances.
    Player(8, 8, 5, 100);
    EXPECT_NEAR(FieldingPct(*g, 8), 1.0f - 5.0f / 245.0f, 1e-6f);
    // Kept within .800 .. .999.
    Player(9, 9, 0, 100);
    EXPECT_FLOAT_EQ(FieldingPct(*g, 9), 0.999f);
    Player(7, 7, 90, 100);
    EXPECT_FLOAT_EQ(FieldingPct(*g, 7), 0.8f);
}

TEST_F(Fielding, DefenceValueWithoutAnErrorsColumn) {
    g->tm.ErrColumn[1] = FalseValue;
    Player(2, 2, 975, 120);
    Listed(2, {{120, 2}});
    EXPECT_NEAR(FieldingPct(*g, 2), 0.975f * 0.955f, 1e-6f);
    Player(5, 5, 960, 120);
    EXPECT_NEAR(FieldingPct(*g, 5), 0.960f * 1.008f, 1e-6f);
}

TEST_F(Fielding, OutOfPosition) {
    // A shortstop at second keeps his percentage, by his listed positions or
    // by the position he brought; a catcher at short loses a quarter.
    Player(6, 6, 15, 150);
    Listed(6, {{140, 6}, {10, 4}});
    p.PosCode(6, 1) = 4;
    EXPECT_GT(FieldingPct(*g, 6), 0.9f);

    Player(5, 6, 15, 150);
    p.PosCode(5, 1) = 4;
    EXPECT_NEAR(FieldingPct(*g, 5), 1.0f - 15.0f / (150 * 5.7f), 1e-6f);

    Player(2, 2, 6, 120);
    const float atCatcher = FieldingPct(*g, 2);
    p.PosCode(2, 1) = 6;
    const float atShort = FieldingPct(*g, 2);
    EXPECT_NEAR(atShort, 0.75f * std::clamp(1.0f - 6.0f / (120 * 4.8f), 0.8f, 0.999f), 1e-6f);
    EXPECT_LT(atShort, 0.8f);
    EXPECT_GT(atCatcher, atShort);

    // Listed positions decide when there are any: a shortstop who lists only
    // short is out of position at first base.
    Player(3, 6, 15, 150);
    Listed(3, {{150, 6}});
    p.PosCode(3, 1) = 3;
    EXPECT_LT(FieldingPct(*g, 3), 0.76f);
}

// A fielding percentage is kept per team and slot: every change to what it is
// worked out from gives the value of tables that never kept one, to the bit.
TEST_F(Fielding, AKeptPercentageFollowsWhatItIsWorkedOutFrom) {
    auto fresh = [&](int slot) {
        auto alone = std::make_unique<GameTables>(*g);
        alone->memo = EngineMemo{};
        return FieldingPct(*alone, slot);
    };
    auto same = [&](int slot) { return FloatBits(FieldingPct(*g, slot)) == FloatBits(fresh(slot)); };
    // A second baseman who also plays short, in slot 4 of both teams.
    for (int t : {1, 2}) {
        p.PosCode(4, t) = p.PrimaryPos(4, t) = 4;
        p.LineupRef(4, t) = 4;
        p.SeasonG(4, t) = 150;
        p.PosGames(4, t, 1) = 100, p.PosCodeList(4, t, 1) = 6;
        p.PosGames(4, t, 2) = 50, p.PosCodeList(4, t, 2) = 4;
    }
    p.SeasonE(4, 1) = 12, p.SeasonE(4, 2) = 30;
    g->tm.ErrColumn[2] = TrueValue;
    g->tm.LeagueKRate[2] = 0.2504f;
    const float first = FieldingPct(*g, 4);
    ASSERT_TRUE(same(4));

    // What the managers change moves the team's LineupRevision on; then the
    // slot's own figures decide whether the kept value still holds.
    auto announced = [&] { ++g->LineupRevision[1]; };
    struct Change {
        const char* what;
        std::function<void()> make;
        bool moves; // the value differs from the one before
    };
    const Change changes[] = {
        {"the position he plays", [&] { p.PosCode(4, 1) = 6; }, true},
        {"back at second", [&] { p.PosCode(4, 1) = 4; }, true},
        {"the DH rule", [&] { g->gs.DHInEffect = TrueValue; }, true},
        {"the league's strike-outs", [&] { g->tm.LeagueKRate[1] = 0.21f; }, true},
        {"no errors column", [&] { g->tm.ErrColumn[1] = FalseValue; }, true},
        {"the errors column again", [&] { g->tm.ErrColumn[1] = TrueValue; }, true},
        {"the other team in the field", [&] { g->gs.id = 2; }, true},
        {"back to the first team", [&] { g->gs.id = 1; }, true},
        {"a change elsewhere in the team", announced, false},
        {"the games at his second position", [&] { p.PosGames(4, 1, 2) = 80, announced(); }, true},
        {"another player in the slot", [&] {
             p.SeasonE(4, 1) = 3, p.PosGames(4, 1, 1) = 20, p.PosCodeList(4, 1, 2) = 5;
             announced();
         }, true},
        {"a table reset and a line without listed positions", [&] {
             ResetGameTables(*g);
             p.PosCode(4, 1) = p.PrimaryPos(4, 1) = 4, p.SeasonE(4, 1) = 9, p.SeasonG(4, 1) = 150;
         }, true},
        {"the games he played", [&] { p.SeasonG(4, 1) = 100, announced(); }, true},
        {"his own position on the roster", [&] { p.PrimaryPos(4, 1) = 2, announced(); }, true},
        {"another roster slot", [&] { p.LineupRef(4, 1) = 7, p.PrimaryPos(7, 1) = 4, announced(); }, true},
        {"no games: the at-bats count", [&] { p.SeasonG(4, 1) = 0, p.SeasonAB(4, 1) = 420, announced(); }, true},
    };
    float before = first;
    for (const Change& c : changes) {
        c.make();
        EXPECT_TRUE(same(4)) << c.what;
        const float now = FieldingPct(*g, 4);
        EXPECT_EQ(now != before, c.moves) << c.what;
        before = now;
    }
}

// A fielder's percentage is also found by everything it is worked out from:
// met again in another batting slot (another game), he gets his own value,
// and a fielder whose inputs differ in one cell gets his.
TEST_F(Fielding, APercentageFoundByItsInputsBelongsToThoseInputs) {
    auto fresh = [&](int slot) {
        auto alone = std::make_unique<GameTables>(*g);
        alone->memo = EngineMemo{};
        return FieldingPct(*alone, slot);
    };
    // Each is the player of roster slot 20, in the batting slot s.
    constexpr int roster = 20;
    auto base = [&](int s) {
        g->gs.DHInEffect = FalseValue;
        g->tm.ErrColumn[1] = TrueValue;
        g->tm.LeagueKRate[1] = 0.2504f;
        Player(s, 4, 12, 150);
        Listed(s, {{90, 4}, {40, 6}, {15, 5}, {5, 3}});
        p.LineupRef(s, 1) = roster;
        p.PrimaryPos(roster, 1) = 4;
    };
    auto unlisted = [&](int s, int primary) {
        base(s);
        Listed(s, {{0, 0}, {0, 0}, {0, 0}, {0, 0}});
        p.PrimaryPos(roster, 1) = primary;
    };
    struct Fielder {
        const char* what;
        std::function<void(int)> make;
    };
    const Fielder fielders[] = {
        {"a second baseman of four positions", base},
        {"the games at his fourth position", [&](int s) { base(s), p.PosGames(s, 1, 4) = 6; }},
        {"his fourth position", [&](int s) { base(s), p.PosCodeList(s, 1, 4) = 7; }},
        {"his errors", [&](int s) { base(s), p.SeasonE(s, 1) = 13; }},
        {"at short", [&](int s) { base(s), p.PosCode(s, 1) = 6; }},
        {"the DH rule", [&](int s) { base(s), g->gs.DHInEffect = TrueValue; }},
        {"the league's strike-outs", [&](int s) { base(s), g->tm.LeagueKRate[1] = 0.2f; }},
        {"no errors column", [&](int s) { base(s), g->tm.ErrColumn[1] = FalseValue; }},
        {"no listed positions", [&](int s) { unlisted(s, 4); }},
        {"no listed positions, a catcher on the roster", [&](int s) { unlisted(s, 2); }},
        {"no listed positions, fewer games", [&](int s) { unlisted(s, 4), p.SeasonG(s, 1) = 90; }},
        {"no games: the at-bats count", [&](int s) { unlisted(s, 4), p.SeasonG(s, 1) = 0, p.SeasonAB(s, 1) = 300; }},
    };
    const int count = static_cast<int>(std::size(fielders));
    std::vector<std::uint32_t> first;
    for (int i = 0; i < count; ++i) {
        const int slot = 2 + i % 7;
        fielders[i].make(slot);
        ++g->LineupRevision[1];
        const std::uint32_t bits = FloatBits(FieldingPct(*g, slot));
        EXPECT_EQ(bits, FloatBits(fresh(slot))) << fielders[i].what;
        for (std::size_t k = 0; k < first.size(); ++k)
            EXPECT_NE(bits, first[k]) << fielders[i].what << " against " << fielders[k].what;
        first.push_back(bits);
    }
    // The same fielders again, the other way round and in other slots.
    for (int i = count - 1; i >= 0; --i) {
        const int slot = 8 - i % 7;
        fielders[i].make(slot);
        ++g->LineupRevision[1];
        EXPECT_EQ(FloatBits(FieldingPct(*g, slot)), first[static_cast<std::size_t>(i)]) << fielders[i].what;
        EXPECT_EQ(FloatBits(fresh(slot)), first[static_cast<std::size_t>(i)]) << fielders[i].what;
    }
}

#ifdef KRV_CHECKED
// A change to a fielder's figures that moves no LineupRevision stops a
// checked build instead of leaving the play to an out-of-date percentage.
using FieldingDeathTest = Fielding;
TEST_F(FieldingDeathTest, AnUnannouncedChangeStopsACheckedBuild) {
    Player(6, 6, 15, 150);
    Listed(6, {{100, 6}, {50, 4}});
    FieldingPct(*g, 6);
    p.SeasonE(6, 1) = 2;
    EXPECT_DEATH(FieldingPct(*g, 6), "without a new LineupRevision");
}
#endif

TEST_F(ArithmeticTables, RunnersPlayersAndPositions) {
    GameState gs;
    EXPECT_EQ(RunnersOn(gs), 0);
    gs.Runner1 = 4, gs.Runner3 = 2;
    EXPECT_EQ(RunnersOn(gs), 2);

    p.PlayerName(1, 1) = "Abel, Cy", p.PosCode(1, 1) = 8;
    p.PlayerName(2, 1) = "Brand, Dell", p.PosCode(2, 1) = 6;
    p.PlayerName(4, 1) = "Coyle, Ezra"; // after the empty slot 3
    EXPECT_EQ(FindPlayer(*g, 1, 51, 1, "Brand, Dell", 0), 2);
    EXPECT_EQ(FindPlayer(*g, 1, 51, 1, "Brand, Dell", 6), 2);
    EXPECT_EQ(FindPlayer(*g, 1, 51, 1, "Brand, Dell", 4), 0);
    EXPECT_EQ(FindPlayer(*g, 1, 51, 1, "Coyle, Ezra", 0), 0); // the empty name ends the search
    EXPECT_EQ(FindPlayer(*g, 4, 51, 1, "Coyle, Ezra", 0), 4);
    EXPECT_EQ(FindPlayer(*g, 1, 1, 1, "Brand, Dell", 0), 0);

    p.PosCodeList(2, 1, 1) = 6, p.PosCodeList(2, 1, 3) = 4;
    EXPECT_EQ(CanPlayPos(*g, 4, 2, 1), TrueValue);
    EXPECT_EQ(CanPlayPos(*g, 5, 2, 1), FalseValue);
}

} // namespace
} // namespace krv::engine
