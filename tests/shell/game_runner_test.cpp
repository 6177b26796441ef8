#include <gtest/gtest.h>

#include "engine/game_fixture.h"
#include "engine/scoreboard.h"
#include "engine/team_fixture.h"
#include "platform/files.h"
#include "shell/game_runner.h"

namespace krv::shell {
namespace {

struct RunnerFixture : test::GameFixture {
    test::TempDir dir{"runner"};
    RunnerFixture() {
        test::TeamBuilder vis, home;
        vis.header = test::Header("A", "E", "2026", "26 Otters");
        home.header = test::Header("A", "E", "2026", "26 Herons");
        dir.Write("VIS.DAT", vis.Lines());
        dir.Write("HOM.DAT", home.Lines());
        s->prefs.DataPath = dir.Path();
        s->prefs.WritePath = dir.Path();
        s->prefs.CmdLineGame = TrueValue;
        s->prefs.LineScoreFile = "LINES.TXT";
        s->prefs.DHRule = "N";
        s->shell.VisTeamFile = "VIS";
        s->shell.HomeTeamFile = "HOM";
    }
};

// Through the game set-up (a command-line game) and through the next-game
// set-up (both teams computer-managed), twice each with the same seed.
TEST(GameRunner, PlaysAGameFromTeamFilesAndAppendsItsLineScore) {
  for (const int cmdLine : {TrueValue, FalseValue}) {
    std::vector<std::string> first;
    for (int run = 0; run < 2; ++run) {
        RunnerFixture f;
        f.s->prefs.CmdLineGame = cmdLine;
        f.s->rng.Seed(77);
        f.in.PushKeys(" "); // leaves the post-game menu
        ASSERT_EQ(RunGames(*f.s), 0);
        EXPECT_EQ(f.s->g.tm.TeamName[1].substr(0, 9), "26 Otters");
        EXPECT_NE(f.s->g.gs.WinningTeam, 0);
        // The standings took the game.
        EXPECT_EQ(f.s->shell.StandingsCount, 2);
        const auto lines = platform::ReadTextLines(f.dir.Path() + "LINES.TXT");
        ASSERT_TRUE(lines);
        ASSERT_EQ(lines->size(), 4u);
        EXPECT_EQ((*lines)[2], engine::LineScore(*f.s, 1));
        EXPECT_EQ((*lines)[3], engine::LineScore(*f.s, 2));
        if (run == 0) first = *lines;
        else EXPECT_EQ(std::vector<std::string>(lines->begin() + 1, lines->end()),
                       std::vector<std::string>(first.begin() + 1, first.end()));
    }
  }
}

TEST(GameRunner, AMissingTeamFileEndsTheRunWithItsMessage) {
    RunnerFixture f;
    f.s->shell.HomeTeamFile = "NOSUCH";
    f.in.PushKeys("\n\n\n");
    EXPECT_EQ(RunGames(*f.s), 1); // the run stops on an error: its status says so
    EXPECT_FALSE(platform::FileExists(f.dir.Path() + "LINES.TXT"));
}

// Before a further game that a person manages, "Q" ends the run and any
// other key goes on to the game.
TEST(GameRunner, ManuallyManagedNextGameOffersToQuit) {
    for (const char key : {'q', 'x'}) {
        RunnerFixture f;
        auto& s = *f.s;
        s.prefs.CmdLineGame = FalseValue;
        s.prefs.TeamNameList[1] = "VIS";
        s.prefs.TeamNameCount = 1;
        s.shell.SchGamesPlayed = 1;
        f.in.PushKey(key);
        const engine::Stage next = engine::RunStage(s, engine::Stage::NextGameSetup);
        EXPECT_TRUE(f.con.Get(s.ui.OriginRow + 21, s.ui.OriginCol + 23).ch == 'T');
        if (key == 'q') {
            EXPECT_EQ(next, engine::Stage::MainMenu);
            EXPECT_NE(s.loop.EndProgram, 0);
        } else {
            EXPECT_EQ(next, engine::Stage::GameStart);
            EXPECT_NE(s.loop.ManualNextGame, 0);
        }
    }
}

// In a schedule replay, "Q" there keeps a restart point at the game not
// played, as Q in the post-game menu does, so it is neither lost nor played
// twice when the replay starts again.
TEST(GameRunner, QuitBeforeAManuallyManagedScheduleGameLeavesARestartPoint) {
    RunnerFixture f;
    auto& s = *f.s;
    InstallShellGameHooks(s);
    s.prefs.CmdLineGame = FalseValue;
    s.prefs.Mode = "S";
    s.prefs.StatsStem = "RUN";
    s.shell.SchFile = "X.SCH";
    s.shell.ScheduleInUse = TrueValue;
    s.shell.SchDate = "04/02/41";
    s.shell.SchSlot = 3;
    s.shell.SlotGames = 1;
    s.prefs.TeamNameList[1] = "VIS";
    s.prefs.TeamNameCount = 1;
    s.shell.SchGamesPlayed = 5;
    f.in.PushKey('q');
    EXPECT_EQ(engine::RunStage(s, engine::Stage::NextGameSetup), engine::Stage::MainMenu);
    const auto res = platform::ReadTextLines(f.dir.Path() + "RUN.RES");
    ASSERT_TRUE(res);
    const std::string rec = (*res)[0];
    EXPECT_EQ(rec.substr(12, 8), "04/02/41");
    EXPECT_EQ(rec[20], 3);  // the slot of the game to play
    EXPECT_EQ(rec[22], 0);  // none of its games played
    EXPECT_EQ(rec[26], 5);  // games played in the run
}

} // namespace
} // namespace krv::shell
