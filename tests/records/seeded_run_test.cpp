// A seeded unattended run of several games between two bundled teams with a
// statistics stem: the set the run leaves behind keeps its invariants.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "engine/game_loop.h"
#include "engine/league_avg.h"
#include "manager/lineup_checks.h"
#include "platform/files.h"
#include "records/hooks_install.h"
#include "records/stats_files.h"
#include "records_fixture.h"

namespace krv::records::testing {
namespace {

// Fixture that plays a seeded run from set-up to saved statistics. It fills the session with two
// teams, league averages and preferences, installs the hooks, loads the set, steps the stage
// machine to its end and saves. The hooks and the load must come before the first stage, so that
// the games are recorded into loaded tables.
class SeededRunTest : public RecordsTest {
protected:
    // Plays n computer-managed games of the two teams in quick play.
    void Run(int n, unsigned seed) {
        const fs::path data = fs::path(KRV_SOURCE_DIR) / "data";
        std::vector<std::string> teams;
        for (const auto& e : fs::directory_iterator(data))
            if (e.path().extension() == ".DAT") teams.push_back(e.path().stem().string());
        // Directory order is unspecified, so the sort is what gives the same pair of teams, and
        // with the seed the same games, on every machine.
        std::sort(teams.begin(), teams.end());
        if (teams.size() < 2) GTEST_SKIP() << "no bundled teams";
        auto& ss = *s;
        ResetGameTables(ss.g);
        ResetPlayerTables(ss.g);
        ss.rng.Seed(seed);
        const auto lines = platform::ReadTextLines(std::string(KRV_SOURCE_DIR) + "/tools/league_averages.txt");
        std::vector<std::string> warnings;
        // A missing averages file is tolerated, and the collected warnings are not checked.
        if (lines)
            for (const auto& l : *lines)
                if (engine::IsLeagueAverageLine(l)) engine::AddLeagueAverageLine(ss.league, l, warnings);
        ss.prefs.DataPath = data.string() + "/";
        ss.prefs.Delay = 0;
        ss.prefs.PopUpFlag = 0;
        ss.prefs.Mode = "T";
        ss.prefs.CmdLineGame = TrueValue;
        ss.prefs.DHRule = "N";
        ss.prefs.StarBoxFile = "STARBOX.TXT";
        ss.prefs.BoxScoreFile = "BOX.TXT";
        ss.g.tm.ComputerManaged[1] = ss.g.tm.ComputerManaged[2] = TrueValue;
        // Index 1 is the visiting side and index 2 the home side.
        ss.g.tm.TeamFile[1] = ss.shell.VisTeamFile = teams[0];
        ss.g.tm.TeamFile[2] = ss.shell.HomeTeamFile = teams[1];
        ss.shell.SlotGames = n;
        InstallHooks(ss);
        // The line-up snapshot and histories the box score and the roll-up read.
        ss.hooks.InitGameLineups = manager::InitGameLineups;
        ss.hooks.RESTFRSNAP = manager::RESTFRSNAP;
        ss.hooks.PitcherSlots = manager::PitcherSlots;
        ASSERT_EQ(LoadStatsFiles(ss), LoadResult::Loaded);
        engine::Stage st = engine::Stage::GameSetup;
        // The guard turns a stage cycle that never ends into a failure. All three end stages leave
        // the loop, but just SimulationEnd passes the check after it.
        for (int guard = 0; st != engine::Stage::SimulationEnd && st != engine::Stage::BallgameOver &&
                            st != engine::Stage::MainMenu;
             ++guard) {
            ASSERT_LT(guard, 10000000);
            st = engine::RunStage(ss, st);
        }
        // A run of several games between two teams ends as a simulation.
        ASSERT_EQ(st, engine::Stage::SimulationEnd);
        ASSERT_TRUE(SaveStatsFiles(ss));
    }
};

TEST_F(SeededRunTest, RunLeavesASoundStatisticsSet) {
    constexpr int N = 6;
    Run(N, 20261219);
    // A failed ASSERT or a GTEST_SKIP inside Run returns from Run alone, so the test has to stop
    // itself here before it reads files that may not exist.
    if (HasFatalFailure() || IsSkipped()) return;

    const auto sts = FileBytes(P("SEASON.STS"));
    ASSERT_EQ(sts.size(), static_cast<std::size_t>(N * GameResultRecLen));
    std::map<std::string, std::pair<int, int>> fromResults; // runs and hits by team
    for (int g = 0; g < N; ++g)
        for (int side : {0, 34}) {
            // A result record holds two sides, the second 34 bytes after the first. Within a side
            // the team name is at 2, runs at 14 and hits at 18, so the second side's runs are at
            // 48.
            const unsigned char* r = sts.data() + g * GameResultRecLen + side;
            auto& tot = fromResults[std::string(reinterpret_cast<const char*>(r + 2), 12)];
            tot.first += GetLE32(r + 14);
            tot.second += GetLE32(r + 18);
        }

    std::map<std::string, std::pair<int, int>> fromBatters;
    int wins = 0, losses = 0;
    for (auto [ext, len] : {std::pair{".STB", BatterRecLen}, {".STP", PitcherRecLen}, {".STF", FielderRecLen}}) {
        SCOPED_TRACE(ext);
        const auto b = FileBytes(P(std::string("SEASON") + ext));
        ASSERT_EQ(b.size() % static_cast<std::size_t>(len), 0u);
        const int records = static_cast<int>(b.size() / len);
        // The count takes in the closing sentinel but not the file's first record. With three
        // players n is 4 and the file has five records: players in 2 to 4, the sentinel in 5.
        const int n = GetLE32(b.data() + StatCountOffset);
        ASSERT_EQ(records, n + 1);
        // Record numbers start at 1, hence the subtraction.
        auto key = [&](int fileRec) { return std::string(reinterpret_cast<const char*>(b.data()) + (fileRec - 1) * len, 29); };
        for (int r = 3; r <= n + 1; ++r) EXPECT_LT(key(r - 1), key(r));
        EXPECT_EQ(key(n + 1), std::string(29, 'Z'));
        for (int r = 2; r <= n; ++r) {
            const unsigned char* rec = b.data() + (r - 1) * len;
            if (len == BatterRecLen) {
                // The 12 team characters follow the one league letter of the key, which makes them
                // comparable with the names in the results file.
                auto& tot = fromBatters[std::string(reinterpret_cast<const char*>(rec + 1), 12)];
                tot.first += GetLE32(rec + bat::R);
                tot.second += GetLE32(rec + bat::H);
            } else if (len == PitcherRecLen) {
                wins += GetLE32(rec + pit::W);
                losses += GetLE32(rec + pit::L);
            }
        }
    }
    // Comparing whole maps also fails when a team appears on one side alone, not just when runs or
    // hits differ.
    EXPECT_EQ(fromBatters, fromResults);
    // Each game credits one winning and one losing pitcher, so both sums equal the number of
    // games.
    EXPECT_EQ(wins, N);
    EXPECT_EQ(losses, N);
    EXPECT_TRUE(fs::exists(P("BOX.TXT")));
    if (std::getenv("KRV_KEEP_BOX")) fs::copy_file(P("BOX.TXT"), std::getenv("KRV_KEEP_BOX"), fs::copy_options::overwrite_existing);

    // Loading and saving again with no game in between changes no byte.
    const std::vector<std::vector<unsigned char>> before = {FileBytes(P("SEASON.STB")), FileBytes(P("SEASON.STP")),
                                                            FileBytes(P("SEASON.STF")), FileBytes(P("SEASON.STS"))};
    // Taken before the session is replaced, because the new one does not carry over the run's
    // count.
    const int played = s->shell.SchGamesPlayed;
    s = NewSession();
    s->shell.SchGamesPlayed = played;
    ASSERT_EQ(LoadStatsFiles(*s), LoadResult::Loaded);
    ASSERT_TRUE(SaveStatsFiles(*s));
    const std::vector<std::vector<unsigned char>> after = {FileBytes(P("SEASON.STB")), FileBytes(P("SEASON.STP")),
                                                           FileBytes(P("SEASON.STF")), FileBytes(P("SEASON.STS"))};
    EXPECT_EQ(before, after);
}

} // namespace
} // namespace krv::records::testing
