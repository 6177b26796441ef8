// Games of real teams through the game loop itself, managed by the
// computer through the installed hooks, checked before every pitch.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

#include "engine/game_loop.h"
#include "manager/hooks_install.h"
#include "manager_fixture.h"
#include "shell/game_runner.h"

namespace krv::manager {
namespace {

// Collects in left[1] and left[2] the names of players who are out of the game, and fails if one
// of them bats again. The caller keeps the sets from pitch to pitch, because a departure must be
// remembered after its slot has changed.
void CheckBeforePitch(const Session& s, std::set<std::string> (&left)[3]) {
    const auto& pl = s.g.pl;
    const auto& tm = s.g.tm;
    const bool dh = s.g.gs.DHInEffect != 0;
    for (int t = 1; t <= 2; ++t) {
        for (int k = FirstPitcherSlot; k <= MaxPlayerSlot; ++k)
            if (pl.UsedFlag(k, t) != 0 && pl.PlayerName(k, t) > "!") left[t].insert(pl.PlayerName(k, t));
        std::map<int, int> held;
        for (int k = 1; k <= 9; ++k) {
            ++held[pl.PosCode(k, t)];
            ASSERT_GT(pl.PlayerName(k, t), "!");
            ASSERT_EQ(left[t].count(pl.PlayerName(k, t)), 0u) << pl.PlayerName(k, t) << " came back";
        }
        for (int p = 2; p <= 9; ++p) ASSERT_EQ(held[p], 1) << "team " << t << " position " << p;
        ASSERT_EQ(held[10], dh ? 1 : 0);
        ASSERT_EQ(held[1], dh ? 0 : 1);
        ASSERT_EQ(tm.iyp(tm.np(t), t), tm.CurPitcher(t));
        // Checked for the fielding team alone: a pitcher who was batted for stays current, though
        // used, until his team takes the field.
        if (t == s.g.gs.id) {
            ASSERT_EQ(pl.UsedFlag(tm.CurPitcher(t), t), 0);
        }
    }
}

TEST(ManagedGameLoop, RealTeamsThroughTheGameLoop) {
    const std::filesystem::path folder = "/work/shared/data/2023";
    if (!std::filesystem::exists(folder / "2023ABAL.DAT") || !std::filesystem::exists(folder / "2023ANYA.DAT"))
        GTEST_SKIP() << "no team files of 2023";
    testing::ManagerWorld w;
    Session& s = *w.s;
    s.rng.Seed(2023);
    s.prefs.DataPath = folder.string() + "/";
    s.prefs.WritePath = ::testing::TempDir();
    s.prefs.LineScoreFile.clear();
    s.prefs.CmdLineGame = TrueValue;
    s.prefs.PopUpFlag = FalseValue;
    s.prefs.Mode = "M";
    InstallHooks(s);
    shell::InstallShellGameHooks(s);
    constexpr int kGames = 300;
    int relievers = 0;
    int pitches = 0;
    for (int game = 0; game < kGames; ++game) {
        // Alternating the rule covers line-ups with a designated hitter and with a batting
        // pitcher.
        s.prefs.DHRule = game % 2 == 0 ? "Y" : "N";
        s.prefs.Delay = 0;
        s.g.tm.TeamFile[1] = "2023ABAL";
        s.g.tm.TeamFile[2] = "2023ANYA";
        ResetGameTables(s.g);
        ResetPlayerTables(s.g);
        // New sets for each game, since everyone may play again.
        std::set<std::string> left[3];
        engine::Stage st = engine::Stage::GameSetup;
        bool started = false;
        // RunStage does one stage and returns the next. A game can also end at the main menu
        // without having begun, so started is checked afterwards.
        while (st != engine::Stage::GameOver && st != engine::Stage::MainMenu) {
            st = engine::RunStage(s, st);
            if (st == engine::Stage::GameStart) started = true;
            if (st == engine::Stage::Pitch) {
                ++pitches;
                CheckBeforePitch(s, left);
                // A failed ASSERT in the helper leaves just the helper, so the test has to stop
                // itself here.
                if (::testing::Test::HasFatalFailure()) return;
            }
        }
        ASSERT_TRUE(started);
        // np includes the starter: 4 and 3 pitchers used make 5 relievers.
        relievers += s.g.tm.np[1] + s.g.tm.np[2] - 2;
    }
    EXPECT_GT(pitches, kGames * 60);
    // The managers were at work: pitching changes and pinch hitters.
    std::printf("%d games: %d pitches, %.2f relievers a team-game, %d pinch hitters\n", kGames, pitches, relievers / (2.0 * kGames),
                s.tuning.PHitCount);
    // 300 games are 600 team-games, so this asks for more than one reliever in every two.
    EXPECT_GT(relievers, kGames);
    EXPECT_GT(s.tuning.PHitCount, 0);
}

} // namespace
} // namespace krv::manager
