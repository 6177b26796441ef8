// The fictional league shipped in data/: every team loads, finds its league
// line, and its figures hang together.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include "engine/league_avg.h"
#include "engine/team_file.h"
#include "platform/files.h"

namespace krv::engine {
namespace {

namespace fs = std::filesystem;

// The league tables are filled once and shared by the whole directory walk, while each team file
// is loaded into fresh GameTables. Checks on a single team sit inside the loop. Totals that only
// make sense across the league are gathered there and compared after it.
TEST(BundledLeagueTest, EveryTeamLoadsAndItsFiguresAreConsistent) {
    auto lg = std::make_unique<LeagueData>();
    const auto avg = platform::ReadTextLines(KRV_SOURCE_DIR "/tools/league_averages.txt");
    ASSERT_TRUE(avg);
    std::vector<std::string> warnings;
    for (const std::string& l : *avg) AddLeagueAverageLine(*lg, l, warnings);
    EXPECT_TRUE(warnings.empty());
    ASSERT_EQ(lg->LeagueAverageCount, 2);

    // Sets drop duplicates, so divisions counts distinct divisions per league, and teamNames ends
    // as large as the team count only if no two files carry the same name.
    std::map<std::string, std::set<std::string>> divisions; // league -> divisions
    std::set<std::string> teamNames;
    int teams = 0, twoWay = 0, platoons = 0, sharedSurnames = 0;
    int wins = 0, losses = 0;
    for (const auto& e : fs::directory_iterator(KRV_SOURCE_DIR "/data")) {
        const std::string file = e.path().filename().string();
        // The folder also holds BASEBALL.CFG, so anything without the exact, case-sensitive .DAT
        // extension is passed over.
        if (e.path().extension() != ".DAT") continue;
        SCOPED_TRACE(file);
        const std::string stem = e.path().stem().string();
        EXPECT_LE(stem.size(), 8u);
        for (char c : stem) EXPECT_TRUE(std::isupper(static_cast<unsigned char>(c)) || std::isdigit(c));

        auto g = std::make_unique<GameTables>();
        // Each file is loaded as side 1, which is why the team subscript is 1 in the checks that
        // follow.
        g->tm.TeamFile[1] = file;
        const TeamLoadResult r = LoadTeamFile(*g, *lg, {KRV_SOURCE_DIR "/data/", "", ""}, 1);
        // This must be an ASSERT, because the checks below read tables that a failed load may not
        // have filled.
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(r.warning, "");
        const TeamTables& tm = g->tm;
        const PlayerTables& pl = g->pl;
        ++teams;
        divisions[tm.LeagueLetter[1]].insert(tm.TeamCol10[1]);
        teamNames.insert(tm.TeamName[1]);
        EXPECT_EQ(tm.TeamYear[1], "2041");
        EXPECT_EQ(tm.TeamName[1].substr(0, 2), "41");
        EXPECT_EQ(lg->LeagueTeams[1], 8); // its own league line
        EXPECT_EQ(tm.ErrColumn[1], TrueValue);
        EXPECT_EQ(tm.SBColumns[1], -1);
        EXPECT_EQ(tm.RotationMode[1], TrueValue);
        EXPECT_EQ(tm.HasSaves[1], TrueValue);
        EXPECT_NE(tm.TeamColor[1], 0);
        EXPECT_GT(lg->ParkNum1[1], 0.0f);
        twoWay += tm.NoReliefFromLineup[1] == TrueValue;

        bool dh = false;
        for (int s = 1; s <= 9; ++s) dh = dh || pl.PosCode(s, 1) == 10;
        EXPECT_TRUE(dh);

        int teamW = 0, teamL = 0, teamSV = 0, starts = 0, closer = 0, starters = 0, relievers = 0;
        // Pitchers share the batters' columns: SeasonAB is read as innings, SeasonRBI as ERA x
        // 100, SeasonE as wins, SeasonSB as losses and SeasonCS as saves. A change to that mapping
        // in the loader has to be followed here.
        for (int s = FirstPitcherSlot; s <= tm.LastPitcherSlot[1]; ++s) {
            EXPECT_EQ(pl.PosCode(s, 1), 1);
            const int ip = pl.SeasonAB(s, 1), gs = pl.PosGames(s, 1, 1), g = pl.SeasonG(s, 1);
            EXPECT_GT(ip, 0);
            EXPECT_GE(pl.SeasonH(s, 1), pl.Season2B(s, 1) + pl.Season3B(s, 1) + pl.SeasonHR(s, 1));
            EXPECT_LE(gs, g);
            EXPECT_GT(pl.SeasonRBI(s, 1), 100); // ERA x 100
            teamW += pl.SeasonE(s, 1);          // wins sit in the errors column
            teamL += pl.SeasonSB(s, 1);
            teamSV += pl.SeasonCS(s, 1);
            starts += gs;
            if (pl.SeasonCS(s, 1) >= 20) ++closer;
            // A single start is enough to count as a starter, so a pitcher with 1 start in 40
            // games is not among the relievers.
            gs > 0 ? ++starters : ++relievers;
        }
        EXPECT_EQ(starts, 162);
        EXPECT_EQ(closer, 1);
        EXPECT_GE(starters, 5);
        EXPECT_GE(relievers, 5);
        // A save needs a team win and a game gives at most one, so saves can equal wins but not
        // pass them.
        EXPECT_LE(teamSV, teamW);
        // The record text must agree with the pitchers' own decisions: 90 wins and 72 losses have
        // to read "90-72".
        EXPECT_EQ(tm.TeamWLText[1], std::to_string(teamW) + "-" + std::to_string(teamL));
        EXPECT_EQ(teamW + teamL, 162);
        wins += teamW;
        losses += teamL;

        int bench = 0;
        for (int s = 1; s <= MaxPlayerSlot; ++s) {
            // Passes over empty slots and the pitchers checked above, leaving line-up slots 1 to 9
            // and the bench.
            if (pl.PlayerName(s, 1).empty() || (s >= FirstPitcherSlot && s <= tm.LastPitcherSlot[1])) continue;
            if (s > 9) ++bench;
            EXPECT_GT(pl.SeasonAB(s, 1), pl.SeasonHR(s, 1) + pl.SeasonSO(s, 1));
            // Extra-base hits are part of the hits; equality is allowed and means no singles.
            EXPECT_GE(pl.SeasonH(s, 1), pl.Season2B(s, 1) + pl.Season3B(s, 1) + pl.SeasonHR(s, 1));
            EXPECT_GE(pl.SeasonG(s, 1), pl.PosGames(s, 1, 1));
            EXPECT_GE(pl.SpeedRating(s, 1), 1);
            EXPECT_LE(pl.SpeedRating(s, 1), 9);
            // A blank mark means no platoon partner. Otherwise a regular is paired with each
            // player after the last pitcher slot who has the same mark and a different hand, so
            // two such partners count as two pairs.
            if (pl.PlayerCol5(s, 1) != " " && s <= 9)
                for (int b = tm.LastPitcherSlot[1] + 1; b <= MaxPlayerSlot; ++b)
                    if (pl.PlayerCol5(b, 1) == pl.PlayerCol5(s, 1) && pl.PlayerHand(b, 1) != pl.PlayerHand(s, 1))
                        ++platoons;
            sharedSurnames += pl.SharedSurname(s, 1) == TrueValue;
        }
        EXPECT_GE(bench, 4);
    }
    // Without this floor an empty data folder would run no loop checks at all.
    EXPECT_GE(teams, 16);
    EXPECT_EQ(teamNames.size(), static_cast<std::size_t>(teams));
    ASSERT_EQ(divisions.size(), 2u);
    for (const auto& [league, divs] : divisions) EXPECT_GE(divs.size(), 2u) << league;
    // The teams play only one another, so every win must be another team's loss; one wrong record
    // unbalances the totals.
    EXPECT_EQ(wins, losses);
    EXPECT_GE(twoWay, 1);
    // This is a league-wide total, not a check per team: a team with two pairs makes up for one
    // with none.
    EXPECT_GE(platoons, teams);
    EXPECT_GE(sharedSurnames, 2);
}

// The game reads the league lines from the shipped BASEBALL.CFG (every line in
// capitals): each bundled team must find its own line there, not the built-in
// defaults, so that its league rates and park factors apply.
TEST(BundledLeagueTest, ShippedPreferenceFileHoldsTheLeagueLines) {
    auto lg = std::make_unique<LeagueData>();
    const auto cfg = platform::ReadTextLines(KRV_SOURCE_DIR "/data/BASEBALL.CFG");
    ASSERT_TRUE(cfg);
    std::vector<std::string> warnings;
    for (std::string l : *cfg) {
        // The cast matters because toupper is undefined for negative char values other than EOF.
        for (char& c : l) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        AddLeagueAverageLine(*lg, l, warnings);
    }
    EXPECT_TRUE(warnings.empty());
    int teams = 0;
    for (const auto& e : fs::directory_iterator(KRV_SOURCE_DIR "/data")) {
        if (e.path().extension() != ".DAT") continue;
        SCOPED_TRACE(e.path().filename().string());
        auto g = std::make_unique<GameTables>();
        g->tm.TeamFile[1] = e.path().filename().string();
        ASSERT_TRUE(LoadTeamFile(*g, *lg, {KRV_SOURCE_DIR "/data/", "", ""}, 1).ok);
        // The lookup key is year followed by league letter, so year 2041 and letter A would give
        // "2041A".
        const LeagueLookup look = FindLeagueAverage(*lg, g->tm.TeamYear[1] + g->tm.LeagueLetter[1]);
        // The index is used as a subscript next, so the test must stop here if nothing was found.
        ASSERT_TRUE(look.found);
        EXPECT_EQ(lg->LeagueAverageTable[look.index].Key, g->tm.TeamYear[1]); // not a DEF line
        EXPECT_EQ(lg->LeagueTeams[1], 8);
        ++teams;
    }
    EXPECT_GE(teams, 16);
}

} // namespace
} // namespace krv::engine
