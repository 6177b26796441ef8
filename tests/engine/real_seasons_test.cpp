// Loads the real seasons' team files where they are present beside the
// checkout (they are never part of the project).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/league_avg.h"
#include "engine/team_file.h"
#include "platform/files.h"

namespace krv::engine {
namespace {

namespace fs = std::filesystem;

// Tries two places relative to the source folder and takes the first that holds at least one of
// the two seasons. An empty path means neither does, and the test is then skipped, not failed.
fs::path RealSeasons() {
    for (const char* rel : {"/../shared/data", "/../../shared/data"}) {
        fs::path p = fs::path(KRV_SOURCE_DIR + std::string(rel));
        if (fs::is_directory(p / "2023") || fs::is_directory(p / "1927")) return p;
    }
    return {};
}

TEST(RealSeasonsTest, EveryTeamLoadsWithItsLeagueLine) {
    const fs::path root = RealSeasons();
    if (root.empty()) GTEST_SKIP() << "no real seasons beside the checkout";
    int teams = 0;
    for (const char* season : {"1927", "2023"}) {
        const fs::path dir = root / season;
        if (!fs::is_directory(dir)) continue;
        // A new table for each season keeps the averages of 1927 from being used for the teams of
        // 2023.
        auto lg = std::make_unique<LeagueData>();
        std::vector<std::string> warnings;
        const auto cfg = platform::ReadTextLines((dir / "LEAGUES.CFG").string());
        ASSERT_TRUE(cfg);
        // The league lines must be in place before the first team is loaded, because LoadTeamFile
        // takes its league figures from this table.
        for (const std::string& l : *cfg) AddLeagueAverageLine(*lg, l, warnings);
        EXPECT_TRUE(warnings.empty());
        for (const auto& e : fs::directory_iterator(dir)) {
            if (e.path().extension() != ".DAT") continue;
            SCOPED_TRACE(e.path().filename().string());
            // Fresh tables for each file, so that no value checked below can be left over from the
            // team before.
            auto g = std::make_unique<GameTables>();
            g->tm.TeamFile[2] = e.path().filename().string();
            const TeamLoadResult r = LoadTeamFile(*g, *lg, {dir.string() + "/", "", ""}, 2);
            ASSERT_TRUE(r.ok) << r.error;
            EXPECT_EQ(r.warning, "");
            EXPECT_EQ(g->tm.TeamYear[2], season);
            EXPECT_GT(lg->LeagueTeams[2], 1); // its own line, not the defaults
            EXPECT_GT(g->tm.LastPitcherSlot[2], 9);
            EXPECT_LE(g->tm.LastPitcherSlot[2], MaxPitcherSlot);
            EXPECT_GE(g->tm.TeamAvgSpeed[2], 1.0f);
            for (int s = 1; s <= MaxPlayerSlot; ++s) {
                const int rating = g->pl.SpeedRating(s, 2);
                // Slots with a position code of 1 or less are passed over; their speed rating need
                // not lie within 1 to 9.
                if (g->pl.PosCode(s, 2) > 1) {
                    EXPECT_GE(rating, 1);
                    EXPECT_LE(rating, 9);
                }
            }
            ++teams;
        }
    }
    // Without this a season folder holding no .DAT file would pass with nothing tested.
    EXPECT_GT(teams, 0);
}

} // namespace
} // namespace krv::engine
