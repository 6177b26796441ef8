/*
 * Checks how the league-average lines of the configuration are read and what is worked out from
 * them: a team's rates, the normalisation figures and the park factors. A line goes through
 * AddLeagueAverageLine into LeagueData; SetTeamLeagueRates and ApplyLeagueNorms then look it up
 * there and write to GameTables, so lines must be added first. ComputeTeamFactors needs no line,
 * just the park numbers and LeagueTeams, which its test sets by hand.
 */
#include "engine/league_avg.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/team_fixture.h"

namespace krv::engine {
namespace {

// A league-average line with its numbers at their columns.
std::string AvgLine(const std::string& key, int ip, int h, int d, int t, int hr, int bb, int so, int teams,
                    int strength) {
    using test::At;
    using test::Num;
    // The figures are six wide and start seven columns apart, 11, 18, 25 and so on, which leaves a
    // blank between them; strength alone is three wide, at 74.
    std::string l = key;
    l = At(l, 11, Num(ip, 6));
    l = At(l, 18, Num(h, 6));
    l = At(l, 25, Num(d, 6));
    l = At(l, 32, Num(t, 6));
    l = At(l, 39, Num(hr, 6));
    l = At(l, 46, Num(bb, 6));
    l = At(l, 53, Num(so, 6));
    l = At(l, 60, Num(teams, 6));
    return At(l, 74, Num(strength, 3));
}

// GoogleTest builds a new fixture for every test, so the warnings start empty; within one test
// they pile up over the calls.
struct LeagueTest : ::testing::Test {
    std::unique_ptr<GameTables> g = std::make_unique<GameTables>();
    std::unique_ptr<LeagueData> lg = std::make_unique<LeagueData>();
    std::vector<std::string> warnings;
};

TEST_F(LeagueTest, ReadsALineIntoRatesPerBatterFaced) {
    // BF = 20000 + 8000 + 20000 + 0.99 x (3 x 21000 - 20000) = 90570
    const LeagueLineResult r = ParseLeagueAverageLine(AvgLine("2026A", 21000, 20000, 4000, 400, 2600, 8000, 20000, 16, 0));
    ASSERT_TRUE(r.isLeagueLine);
    EXPECT_TRUE(r.warnings.empty());
    const LeagueAverageRecord& a = r.record;
    EXPECT_EQ(a.Key, "2026");
    EXPECT_EQ(a.League, "A");
    EXPECT_FLOAT_EQ(a.WalkRate, 8000.0f / 90570.0f);
    // Strikeouts are divided by outs here, 3 x 21000 = 63000, not by batters faced.
    EXPECT_FLOAT_EQ(a.KPerOut, 20000.0f / 63000.0f);
    EXPECT_FLOAT_EQ(a.KRate, 20000.0f / 90570.0f);
    // Singles are the hits left after the others: 20000 - 4000 - 400 - 2600 = 13000.
    EXPECT_FLOAT_EQ(a.SingleRate, 13000.0f / 90570.0f);
    EXPECT_FLOAT_EQ(a.DoubleRate, 4000.0f / 90570.0f);
    EXPECT_FLOAT_EQ(a.TripleRate, 400.0f / 90570.0f);
    EXPECT_FLOAT_EQ(a.HomeRunRate, 2600.0f / 90570.0f);
    EXPECT_EQ(a.Teams, 16);
    EXPECT_EQ(a.Strength, 100); // 0 reads as 100
    EXPECT_EQ(a.IP, 21000);
    EXPECT_EQ(a.Walks, 8000);
}

TEST_F(LeagueTest, WhichLinesAreLeagueLinesAndTheirWarnings) {
    EXPECT_TRUE(IsLeagueAverageLine("DEF A      1"));
    EXPECT_TRUE(IsLeagueAverageLine("1927A"));
    EXPECT_FALSE(IsLeagueAverageLine("192A"));
    EXPECT_FALSE(IsLeagueAverageLine("HILITE"));
    EXPECT_FALSE(AddLeagueAverageLine(*lg, "DELAY=3", warnings));
    EXPECT_EQ(lg->LeagueAverageCount, 0);

    // A zero total and innings far from the hits: both warnings, stored anyway.
    ASSERT_TRUE(AddLeagueAverageLine(*lg, AvgLine("1901N", 40000, 20000, 0, 400, 100, 6000, 3000, 8, 90), warnings));
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0], "Warning: Problem with League Average data in|Line 1901N of BASEBALL.CFG!");
    EXPECT_EQ(warnings[1], "Warning: Possible problem with League Average data|Line 1901N of BASEBALL.CFG! Please check.");
    EXPECT_EQ(lg->LeagueAverageCount, 1);
    EXPECT_EQ(lg->LeagueAverageTable[1].Strength, 90);

    // An empty line of figures: the rates are 0, never NaN.
    const LeagueLineResult z = ParseLeagueAverageLine("1902N");
    EXPECT_EQ(z.record.WalkRate, 0.0f);
    EXPECT_EQ(z.record.KPerOut, 0.0f);
}

TEST_F(LeagueTest, The301stLineOverwritesTheLastEntry) {
    for (int i = 0; i < 302; ++i)
        AddLeagueAverageLine(*lg, AvgLine(std::to_string(1700 + i) + "A", 1000, 1000, 100, 10, 10, 300, 500, 8, 100),
                             warnings);
    // The keys run from 1700 to 2001. Entry 300 first takes 1999, then 2000 and 2001 in turn,
    // while 1998 in entry 299 stays.
    EXPECT_EQ(lg->LeagueAverageCount, 300);
    EXPECT_EQ(lg->LeagueAverageTable[299].Key, "1998");
    EXPECT_EQ(lg->LeagueAverageTable[300].Key, "2001");
}

TEST_F(LeagueTest, TeamRatesFromItsLineTheLeagueDefaultOrTheBuiltInDefaults) {
    AddLeagueAverageLine(*lg, AvgLine("2026A", 21000, 20000, 4000, 400, 2600, 8000, 20000, 16, 105), warnings);
    AddLeagueAverageLine(*lg, AvgLine("DEF N", 20000, 19000, 3800, 380, 2400, 7000, 19000, 12, 0), warnings);

    g->tm.TeamYear[1] = "2026", g->tm.LeagueLetter[1] = "A";
    SetTeamLeagueRates(*g, *lg, 1);
    EXPECT_FLOAT_EQ(g->tm.LeagueBBRate[1], 8000.0f / 90570.0f);
    EXPECT_EQ(g->tm.LeagueIndex[1], 105);
    EXPECT_EQ(lg->LeagueTeams[1], 16);
    EXPECT_EQ(g->tm.NormPA[1], 21000);
    // Hit shares: singles 13000 of 20000 hits.
    EXPECT_FLOAT_EQ(g->tm.HitShare1B[1], 0.65f);
    EXPECT_FLOAT_EQ(g->tm.HitShareHR[1], 0.13f);

    g->tm.TeamYear[2] = "1950", g->tm.LeagueLetter[2] = "N";
    SetTeamLeagueRates(*g, *lg, 2);
    EXPECT_EQ(lg->LeagueTeams[2], 12);
    EXPECT_EQ(g->tm.NormH[2], 19000);

    // League F has neither a line nor a default, so the built-in figures apply, with a strength of
    // 100 and 0 teams.
    g->tm.LeagueLetter[2] = "F";
    SetTeamLeagueRates(*g, *lg, 2);
    EXPECT_FLOAT_EQ(g->tm.LeagueBBRate[2], 0.0815f);
    EXPECT_FLOAT_EQ(g->tm.LeagueKRate[2], 0.23f);
    EXPECT_FLOAT_EQ(g->tm.LeagueKperPA[2], 0.14f);
    EXPECT_FLOAT_EQ(g->tm.League1BRate[2], 0.1575f);
    EXPECT_EQ(lg->LeagueTeams[2], 0);
    EXPECT_EQ(g->tm.LeagueIndex[2], 100);
    EXPECT_EQ(g->tm.NormBB[2], 9847);
    EXPECT_FLOAT_EQ(g->tm.HitShare1B[2] + g->tm.HitShare2B[2] + g->tm.HitShare3B[2] + g->tm.HitShareHR[2], 1.0f);
}

TEST_F(LeagueTest, NormalisationLeagueOfTheEraOption) {
    AddLeagueAverageLine(*lg, AvgLine("1927A", 11001, 12024, 2261, 610, 439, 4018, 3341, 8, 100), warnings);
    ApplyLeagueNorms(*g, *lg, "1927A");
    EXPECT_GT(lg->NormLeagueHRRate, 0.0f);
    // Slot 3, behind the two teams, holds the norms of the chosen league.
    EXPECT_EQ(g->tm.NormPA[3], 11001);
    EXPECT_EQ(g->tm.NormHR[3], 439);
    // Five characters naming no line and no league default: no named league.
    ApplyLeagueNorms(*g, *lg, "1927X");
    EXPECT_EQ(lg->NormLeagueHRRate, 0.0f);
    // Sets the rate above 0 again; otherwise the check after "H" would pass on the 0 left by the
    // call before.
    ApplyLeagueNorms(*g, *lg, "1927A");
    ApplyLeagueNorms(*g, *lg, "H");
    EXPECT_EQ(lg->NormLeagueHRRate, 0.0f);
}

TEST_F(LeagueTest, ParkFactors) {
    // 14 teams, own park 1.1, playing in a home park of 1.1:
    // 2 / (1.1 + 12.9 / 13) x 1.1 - 1 = 0.0515
    lg->LeagueTeams[1] = lg->LeagueTeams[2] = 14;
    // 12.9 is 14 - 1.1, the sum left for the other 13 parks when the league averages 1.
    lg->ParkNum1[1] = 1.1f, lg->ParkNum1[2] = 1.1f, lg->GamePark1 = 1.1f;
    lg->ParkNum2[1] = 1.0f, lg->ParkNum2[2] = 1.0f, lg->GamePark2 = 1.0f;
    ComputeTeamFactors(*g, *lg);
    EXPECT_NEAR(g->tm.ParkFactor1[1], 0.0515f, 0.0001f);
    EXPECT_NEAR(g->tm.ParkFactor1[2], 0.0515f, 0.0001f);
    EXPECT_NEAR(g->tm.ParkFactor2[1], 0.0f, 1e-6f); // neutral parks: no effect

    // Only one team file with "PE=": neither team gets a factor.
    ResetParkTables(*g, *lg);
    lg->ParkNum1[2] = 1.2f, lg->GamePark1 = 1.2f;
    ComputeTeamFactors(*g, *lg);
    EXPECT_EQ(g->tm.ParkFactor1[1], 0.0f);
    EXPECT_EQ(g->tm.ParkFactor1[2], 0.0f);

    // A team whose league line gives one team or none keeps its factor.
    lg->ParkNum1[1] = 0.9f;
    lg->LeagueTeams[1] = 1;
    ComputeTeamFactors(*g, *lg);
    EXPECT_EQ(g->tm.ParkFactor1[1], 0.0f);
    // Team 2 still has its 14 teams and now an opponent with a park number: 2 / (1.2 + 12.8 / 13)
    // x 1.2 - 1 is about 0.0986.
    EXPECT_NE(g->tm.ParkFactor1[2], 0.0f);
}

} // namespace
} // namespace krv::engine
