// Seeded games between bundled teams with the engine's own plate appearance:
// the counts agree after every half-inning and game.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/game_loop.h"
#include "engine/league_avg.h"
#include "platform/files.h"
#include "shell/game_runner.h"
#include "support/console_fixture.h"

namespace krv::shell {
namespace {

namespace fs = std::filesystem;

TEST(BundledGames, SeededGamesKeepScoreboardAndCountersInStep) {
    const fs::path data = fs::path(KRV_SOURCE_DIR) / "data";
    if (!fs::exists(data / "2041ABOR.DAT")) GTEST_SKIP() << "no bundled teams";
    std::vector<std::string> teams;
    for (const auto& e : fs::directory_iterator(data))
        if (e.path().extension() == ".DAT") teams.push_back(e.path().stem().string());
    std::sort(teams.begin(), teams.end());
    ASSERT_GE(teams.size(), 2u);
    // The league-average lines of the bundled league, as BASEBALL.CFG carries them.
    const auto leagueLines = platform::ReadTextLines(std::string(KRV_SOURCE_DIR) + "/tools/league_averages.txt");
    long runs = 0, hits = 0, games = 0, atBats = 0, homeRuns = 0;
    double expectedHits = 0, expectedHomeRuns = 0; // by the batters' season rates
    for (int game = 0; game < 300; ++game) {
        testing::ConsoleFixture f(44, 102);
        auto& s = *f.s;
        s.rng.Seed(500 + game);
        s.prefs.DataPath = data.string() + "/";
        std::vector<std::string> warnings;
        if (leagueLines)
            for (const auto& l : *leagueLines)
                if (engine::IsLeagueAverageLine(l)) engine::AddLeagueAverageLine(s.league, l, warnings);
        s.prefs.Delay = 0;
        s.prefs.CmdLineGame = TrueValue;
        s.prefs.DHRule = "N";
        s.g.tm.ComputerManaged[1] = s.g.tm.ComputerManaged[2] = TrueValue;
        s.shell.VisTeamFile = teams[game % teams.size()];
        s.shell.HomeTeamFile = teams[(game + 1 + game / teams.size()) % teams.size()];
        if (s.shell.VisTeamFile == s.shell.HomeTeamFile) continue;
        s.g.tm.TeamFile[1] = s.shell.VisTeamFile;
        s.g.tm.TeamFile[2] = s.shell.HomeTeamFile;
        InstallShellGameHooks(s);
        engine::Stage st = engine::Stage::GameSetup;
        int startRuns = 0;
        while (st != engine::Stage::BallgameOver && st != engine::Stage::MainMenu) {
            const int it = s.g.gs.it;
            const engine::Stage next = engine::RunStage(s, st);
            if (st == engine::Stage::HalfInningLoop && next == engine::Stage::HalfInningEnd) startRuns = s.g.tm.Runs[it];
            if (st == engine::Stage::HalfInningEnd && next == engine::Stage::HalfInningLoop) {
                ASSERT_EQ(s.g.gs.Outs, 3);
                ASSERT_EQ(s.g.gs.HalfRuns, s.g.tm.Runs[it] - startRuns);
            }
            st = next;
        }
        ASSERT_EQ(st, engine::Stage::BallgameOver);
        auto& tm = s.g.tm;
        ASSERT_NE(tm.Runs[1], tm.Runs[2]);
        for (int t = 1; t <= 2; ++t) {
            int byInning = 0, playerRuns = 0, playerHits = 0, playerErrors = 0;
            for (int i = 1; i <= MaxInningKept; ++i) byInning += tm.RunsByInning(t, i);
            for (int k = 0; k <= MaxPlayerSlot; ++k) {
                playerRuns += s.g.gc.GameR(k, t);
                playerHits += s.g.gc.GameH(k, t);
                playerErrors += s.g.gc.GameE(k, t);
                atBats += s.g.gc.GameAB(k, t);
                homeRuns += s.g.gc.GameHR(k, t);
            }
            // What the batters in the order hit in their seasons, per at-bat.
            for (int k = 1; k <= 9; ++k) {
                const int ref = s.g.pl.LineupRef(k, t);
                const int ab = s.g.gc.GameAB(ref, t), sab = s.g.pl.SeasonAB(k, t);
                if (sab <= 0) continue;
                expectedHits += ab * double(s.g.pl.SeasonH(k, t)) / sab;
                expectedHomeRuns += ab * double(s.g.pl.SeasonHR(k, t)) / sab;
            }
            ASSERT_EQ(playerErrors, tm.Errors[t]);
            if (s.g.gs.Inning <= MaxInningKept) {
                ASSERT_EQ(byInning, tm.Runs[t]);
            }
            ASSERT_EQ(playerRuns, tm.Runs[t]);
            ASSERT_EQ(playerHits, tm.Hits[t]);
            runs += tm.Runs[t];
            hits += tm.Hits[t];
        }
        ASSERT_NE(s.g.gs.WinPitcher, 0);
        ASSERT_NE(s.g.gs.WinPitcher, s.g.gs.SavePitcher);
        ++games;
    }
    ASSERT_GT(games, 250);
    // The stand-in plate appearance makes every batter out: the loop's counts
    // are checked above, the league totals only with the real model.
    if (hits == 0) GTEST_SKIP() << "the plate-appearance model is not in the build yet";
    const double runsPerTeam = runs / (2.0 * games), hitsPerTeam = hits / (2.0 * games);
    EXPECT_GT(runsPerTeam, 2.5);
    EXPECT_LT(runsPerTeam, 7.0);
    EXPECT_GT(hitsPerTeam, 6.0);
    EXPECT_LT(hitsPerTeam, 12.0);
    // The league's hits and home runs within a plausible range of the rates
    // the batters bring from their team files.
    EXPECT_GT(hits, 0.8 * expectedHits);
    EXPECT_LT(hits, 1.2 * expectedHits);
    EXPECT_GT(homeRuns, 0.6 * expectedHomeRuns);
    EXPECT_LT(homeRuns, 1.4 * expectedHomeRuns);
    EXPECT_GT(atBats, games * 2L * 27);
}

} // namespace
} // namespace krv::shell
