#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "engine/game_loop.h"
#include "engine/scoreboard.h"
#include "engine/game_fixture.h"
#include "platform/files.h"

namespace krv::engine {
namespace {

using test::GameFixture;

TEST(GameLoop, HomeTeamAheadAfterTopOfNinthSkipsBottomAndShowsDash) {
    GameFixture f;
    auto& s = *f.s;
    // Eight scoreless innings, then the home team's lead-off homer in the 8th... bottom 8th.
    f.Outs(3 * 15);          // innings 1..7 both halves and the top of the 8th
    f.script.push_back('H'); // bottom 8th
    f.Outs(3 + 3);           // rest of bottom 8th, top of 9th
    f.PlayGame();
    EXPECT_EQ(s.g.gs.Inning, 9);
    EXPECT_EQ(s.g.tm.Runs[2], 1);
    EXPECT_EQ(s.g.gs.WinningTeam, 2);
    const std::string home = LineScore(s, 2);
    EXPECT_EQ(home, "26 Homers    000 000 01-   1  1  0");
    EXPECT_EQ(LineScore(s, 1), "26 Visitors  000 000 000   0  0  0");
    EXPECT_EQ(f.plateAppearances, 52);
}

TEST(GameLoop, VisitorsAheadAfterNineEndsAtStartOfTenthShowingNine) {
    GameFixture f;
    auto& s = *f.s;
    f.script.push_back('H');
    f.Outs(2 + 3 * 17); // nothing more happens
    f.PlayGame();
    EXPECT_EQ(s.g.gs.Inning, 9);
    EXPECT_EQ(s.g.gs.WinningTeam, 1);
    EXPECT_EQ(LineScore(s, 1), "26 Visitors  100 000 000   1  1  0");
    EXPECT_EQ(LineScore(s, 2), "26 Homers    000 000 000   0  0  0");
}

TEST(GameLoop, WalkOffHomeRunInEleventhEndsTheGameAtOnce) {
    GameFixture f;
    auto& s = *f.s;
    f.Outs(3 * 20);          // ten scoreless innings
    f.Outs(3);               // top of the 11th
    f.script.push_back('H'); // bottom of the 11th: walk-off
    f.Outs(10);              // never used
    f.PlayGame();
    EXPECT_EQ(s.g.gs.Inning, 11);
    EXPECT_EQ(s.g.tm.Runs[2], 1);
    EXPECT_EQ(s.g.gs.Outs, 0);
    EXPECT_EQ(f.script.size(), 10u);
    // The eleventh inning uses the first board column again.
    EXPECT_EQ(s.g.tm.ScoreboardRuns(2, 1), 1);
    EXPECT_EQ(s.g.tm.RunsByInning(2, 11), 1);
}

TEST(GameLoop, AutomaticRunnerOnSecondInExtraInnings) {
    GameFixture f;
    auto& s = *f.s;
    s.prefs.AutoRunnerRule = "Y";
    SetAutoRunner(s);
    ASSERT_NE(s.g.gs.AutoRunnerInEffect, 0);
    // Visitors: innings 1..8 in order (24 outs: batter 6 makes the last out
    // of the 8th); in the 9th batters 7, 8 make outs and the third out is
    // made on the bases while batter 9 is up, so he is taken back.
    f.script.clear();
    for (int i = 1; i <= 8; ++i) f.Outs(6);
    f.Outs(2);
    f.script.push_back('B');
    f.Outs(3); // home 9th
    // The 10th: the automatic runner is batter 8 (the last out at the plate);
    // batter 9 leads off. Three outs, then home three outs; then the 11th
    // with a visitors' homer scoring two.
    f.Outs(6);
    f.script.push_back('H');
    f.Outs(3);
    f.Outs(3);
    int runnerSeen10 = -1, pitcherMark = 0, runnerSeen11 = -1;
    engine::Stage st = engine::Stage::GameStart;
    while (st != engine::Stage::BallgameOver && st != engine::Stage::MainMenu) {
        const engine::Stage next = engine::RunStage(s, st);
        if (st == engine::Stage::HalfInningLoop && next == engine::Stage::HalfInningEnd && s.g.gs.it == 1) {
            if (s.g.gs.Inning == 10) {
                runnerSeen10 = s.g.gs.Runner2;
                pitcherMark = s.g.gs.RunnerPitcher[s.g.gs.Runner2];
            }
            if (s.g.gs.Inning == 11) runnerSeen11 = s.g.gs.Runner2;
        }
        st = next;
    }
    EXPECT_EQ(runnerSeen10, 8);
    EXPECT_EQ(pitcherMark, -10);
    EXPECT_EQ(runnerSeen11, 2); // the 10th: 9, 1, 2 made the outs
    EXPECT_EQ(s.g.tm.Runs[1], 2);
    EXPECT_EQ(s.g.gs.WinningTeam, 1);
    EXPECT_EQ(s.g.gs.Inning, 11);
}

TEST(GameLoop, OutOnBasesWithLeadOffUpGivesNinthBatterAsAutomaticRunner) {
    GameFixture f;
    auto& s = *f.s;
    s.prefs.AutoRunnerRule = "Y";
    SetAutoRunner(s);
    // Visitors: 8 innings of 3 outs = 24 batters (batter 6 last); 9th: 7, 8, 9
    // out, so batter 1 would lead off the 10th... make the 9th end with an out
    // on the bases while batter 1 is up instead: 7, 8 out, 9 singles, then 'B'.
    for (int i = 1; i <= 8; ++i) f.Outs(6);
    f.Outs(2);
    f.script.push_back('S');
    f.script.push_back('B');
    f.Outs(3); // home 9th
    f.Outs(6); // the 10th
    f.Outs(6); // the 11th... until a score; random afterwards
    int runnerSeen10 = -1;
    engine::Stage st = engine::Stage::GameStart;
    while (st != engine::Stage::BallgameOver && st != engine::Stage::MainMenu) {
        const engine::Stage next = engine::RunStage(s, st);
        if (st == engine::Stage::HalfInningLoop && next == engine::Stage::HalfInningEnd && s.g.gs.it == 1 &&
            s.g.gs.Inning == 10)
            runnerSeen10 = s.g.gs.Runner2;
        st = next;
    }
    EXPECT_EQ(runnerSeen10, 9);
}

// At the start of its half-inning in the field, a computer team whose
// pitcher's batting place went to a player who is himself on the staff may
// keep him as the pitcher: a reliever (few games started for his games) on a
// coin flip, anyone when fewer than three relievers are left. Saves play no part.
TEST(GameLoop, PitcherCheckKeepsAPinchHitterFromTheStaffByHisStarts) {
    const struct {
        const char* who;
        int games, started, saves, relievers;
        double draw;
        bool kept;
    } cases[] = {
        {"reliever", 40, 0, 0, 5, 0.3, true},
        {"reliever, coin lost", 40, 0, 0, 5, 0.7, false},
        {"closer with many saves", 60, 0, 30, 5, 0.3, true},
        {"starter without saves", 32, 30, 0, 5, 0.3, false},
        {"starter, starts just under 0.26 of games", 40, 10, 0, 5, 0.3, true},
        {"starter, bullpen nearly empty", 32, 30, 0, 2, 0.7, true},
    };
    for (const auto& c : cases) {
        GameFixture f;
        auto& s = *f.s;
        auto& pl = s.g.pl;
        // The home team's ninth place went to a pinch hitter who is reliever slot 12.
        pl.PlayerName(9, 2) = pl.PlayerName(12, 2);
        pl.SeasonG(12, 2) = c.games, pl.PosGames(12, 2, 1) = c.started, pl.SeasonCS(12, 2) = c.saves;
        std::vector<int> presets;
        s.hooks.CountRelievers = [&c](Session&, int, int& count, int& last) { count = c.relievers, last = 14; };
        s.hooks.Bullpen = [&presets](Session&, int& np, int, int preset, int) {
            presets.push_back(preset);
            np = preset != 0 ? preset : 11;
        };
        s.g.gs.Inning = 2;
        s.g.gs.it = 1;
        s.rng.Script({c.draw});
        ASSERT_EQ(HalfInningLoop(s), Stage::HalfInningEnd) << c.who;
        // Kept: he is made the pitcher; otherwise a new pitcher is called for.
        EXPECT_EQ(presets, std::vector<int>{c.kept ? 12 : 0}) << c.who;
    }
}

TEST(GameLoop, RunsByInningBeyondTheTableNeverWriteOutside) {
    GameFixture f;
    auto& s = *f.s;
    f.Outs(3 * 2 * 31); // 31 scoreless innings
    f.Outs(3);          // top of the 32nd
    f.script.push_back('H');
    EXPECT_NO_THROW(f.PlayGame());
    EXPECT_EQ(s.g.gs.Inning, 32);
    EXPECT_EQ(s.g.tm.Runs[2], 1);
    EXPECT_EQ(LineScore(s, 2), "26 Homers      1  1  0");
}

// Every loop of a game is bounded: a game that cannot go on stops with a
// message naming the teams and the state instead of spinning.
TEST(GameLoop, AGameThatCannotGoOnStopsAndSaysWhere) {
    struct Case {
        const char* what;
        std::function<void(GameFixture&)> arrange;
        const char* why;
    };
    const Case cases[] = {
        // A computer manager that asks for a pinch hitter before every pitch
        // while none can come in (the bench is empty): the request is served,
        // changes nothing, and the pass starts again.
        {"a request served in a circle",
         [](GameFixture& f) {
             f.s->hooks.Manage = [](Session& ss, int&, int&, int&) {
                 if (ss.g.gs.Inning == 8 && ss.g.gs.it == 2) ss.g.req.ReqPinchHit = TrueValue;
             };
             f.s->hooks.PinchH = [](Session&, int& slot) { slot = 0; };
             f.Outs(3 * 15);
         },
         "passes without a pitch"},
        // Plate appearances that end without an out, a run or a runner.
        {"a half-inning that never ends",
         [](GameFixture& f) { f.s->loop.PlateAppearanceOverride = [](Session&) {}; },
         "the half-inning made no progress"},
        // Nobody can score: every plate appearance an out, for ever.
        {"a tie that never ends",
         [](GameFixture& f) { f.s->loop.PlateAppearanceOverride = [&f](Session& ss) { f.Out(ss); }; },
         "still tied after 99 innings"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameFixture f;
        c.arrange(f);
        std::string message;
        try {
            f.PlayGame();
        } catch (const GameStuck& e) {
            message = e.what();
        }
        EXPECT_EQ(message.rfind("the game 26 Visitors at 26 Homers cannot go on (inning ", 0), 0u) << message;
        EXPECT_NE(message.find(c.why), std::string::npos) << message;
    }
    // Where it stopped: the state is named.
    GameFixture f;
    cases[0].arrange(f);
    try {
        f.PlayGame();
    } catch (const GameStuck& e) {
        EXPECT_EQ(std::string(e.what()),
                  "the game 26 Visitors at 26 Homers cannot go on (inning 8, bottom, 0 outs, bases empty, score 0-0, "
                  "batting: Player4H): 1000 passes without a pitch: the managers' requests change nothing (no pinch "
                  "hitter, runner or pitcher can come in?)");
    }
}

struct RecordCase {
    const char* what;
    int starterOuts, secondOuts;
    int np;
    int winPitcher;     // as the run bookkeeping left it
    int save1Pitcher;   // save situation 1 of the winners
    int save2Pitcher;
    int expectWin, expectSave;
};

TEST(GameLoop, PitchersOfRecord) {
    const RecordCase cases[] = {
        {"starter with 14 outs loses the win to the second pitcher", 14, 13, 2, 10, 0, 0, 11, 0},
        {"starter with 15 outs keeps it; finisher in save situation 1 saves", 15, 12, 2, 10, 11, 0, 10, 11},
        {"the second pitcher who takes the win is never also given the save", 14, 13, 2, 10, 11, 0, 11, 0},
        {"complete game of 12 outs keeps the win", 12, 0, 1, 10, 0, 0, 10, 0},
        {"finisher with 9 outs saves in any situation", 18, 9, 2, 10, 0, 0, 10, 11},
        {"finisher with 3 outs saves only in situation 2", 24, 3, 2, 10, 0, 11, 10, 11},
        {"finisher with 3 outs and no situation gets nothing", 24, 3, 2, 10, 0, 0, 10, 0},
    };
    for (const auto& c : cases) {
        GameFixture f;
        auto& s = *f.s;
        auto& tm = s.g.tm;
        tm.Runs[1] = 2;
        tm.Runs[2] = 5;
        tm.np[2] = c.np;
        tm.iyp(1, 2) = 10;
        if (c.np >= 2) tm.iyp(2, 2) = 11;
        s.g.gc.GamePitOuts(10, 2) = c.starterOuts;
        s.g.gc.GamePitOuts(11, 2) = c.secondOuts;
        s.g.gs.WinTeam = 2;
        s.g.gs.WinPitcher = c.winPitcher;
        if (c.save1Pitcher) {
            s.g.gs.SavePitcher1 = c.save1Pitcher;
            s.g.gs.SaveTeam1 = 2;
        }
        if (c.save2Pitcher) {
            s.g.gs.SavePitcher2 = c.save2Pitcher;
            s.g.gs.SaveTeam2 = 2;
        }
        SettlePitchersOfRecord(s);
        EXPECT_EQ(s.g.gs.WinningTeam, 2) << c.what;
        EXPECT_EQ(s.g.gs.WinPitcher, c.expectWin) << c.what;
        EXPECT_EQ(s.g.gs.SavePitcher, c.expectSave) << c.what;
        EXPECT_NE(s.g.gs.WinPitcher, s.g.gs.SavePitcher) << c.what;
    }
}

TEST(GameLoop, RuleDefaultsFollowTheHomeTeam) {
    struct Case { const char* league; const char* century; const char* name; const char* dh; const char* ar; };
    const Case cases[] = {
        {"A", "19", "73 Sox", "N", "N"}, {"A", "19", "74 Sox", "Y", "N"}, {"N", "20", "21 Cubs", "N", "N"},
        {"N", "20", "22 Cubs", "Y", "Y"}, {"A", "20", "23 Sox", "Y", "Y"}, {"F", "20", "25 Feds", "N", "N"},
    };
    for (const auto& c : cases) {
        GameFixture f;
        auto& s = *f.s;
        s.g.tm.LeagueLetter[2] = c.league;
        s.g.tm.TeamCentury[2] = c.century;
        s.g.tm.TeamName[2] = c.name;
        EXPECT_EQ(LeagueDHRule(s), c.dh) << c.name;
        EXPECT_EQ(AutoRunnerDefault(s), c.ar) << c.name;
        s.prefs.Mode = "S";
        EXPECT_EQ(LeagueDHRule(s), "H");
        EXPECT_EQ(AutoRunnerDefault(s), "H");
    }
}

TEST(GameLoop, LineScoreFileIsAppendedAndRepeatsWithTheSameSeed) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("krv_ls_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::vector<std::string> scores;
    for (int run = 0; run < 2; ++run) {
        GameFixture f;
        auto& s = *f.s;
        s.prefs.WritePath = dir.string();
        s.prefs.LineScoreFile = "LINES.TXT";
        s.rng.Seed(4242);
        EXPECT_EQ(f.PlayGame(), Stage::BallgameOver);
        scores.push_back(LineScore(s, 1) + "|" + LineScore(s, 2));
    }
    EXPECT_EQ(scores[0], scores[1]);
    const auto lines = platform::ReadTextLines(platform::ResolvePath(dir.string(), "LINES.TXT"));
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 8u);
    EXPECT_EQ((*lines)[0].substr(0, 31), "04-01-2026 13:05:00  # 1 ------");
    EXPECT_EQ((*lines)[1].substr((*lines)[1].size() - 9), "  R  H  E");
    EXPECT_EQ((*lines)[2] + "|" + (*lines)[3], scores[0]);
    fs::remove_all(dir);
}

TEST(GameLoop, RefusesLineScoreFileOutsideTheOutputFolder) {
    GameFixture f;
    auto& s = *f.s;
    s.prefs.LineScoreFile = "../LINES.TXT";
    s.prefs.WritePath = "/nonexistent";
    f.in.PushKeys("\n");
    EXPECT_NO_THROW(WriteLineScoreFile(s));
    EXPECT_FALSE(std::filesystem::exists("/LINES.TXT"));
}

// Several hundred seeded games: the counts agree after every half-inning and
// every game, and the end-of-game rules hold.
TEST(GameLoop, SeededGamesKeepTheirCountsConsistent) {
    long totalRuns = 0, totalHalves = 0;
    for (int game = 0; game < 300; ++game) {
        GameFixture f;
        auto& s = *f.s;
        s.rng.Seed(1000 + game);
        s.prefs.AutoRunnerRule = game % 2 ? "Y" : "N";
        SetAutoRunner(s);
        int halfStartRuns = 0;
        Stage st = Stage::GameStart;
        while (st != Stage::BallgameOver && st != Stage::MainMenu) {
            const int it = s.g.gs.it;
            const Stage next = RunStage(s, st);
            if (st == Stage::HalfInningLoop && next == Stage::HalfInningEnd) halfStartRuns = s.g.tm.Runs[it];
            if (st == Stage::HalfInningEnd && next == Stage::HalfInningLoop) {
                ++totalHalves;
                ASSERT_EQ(s.g.gs.Outs, 3);
                ASSERT_EQ(s.g.gs.HalfRuns, s.g.tm.Runs[it] - halfStartRuns);
            }
            st = next;
        }
        auto& tm = s.g.tm;
        ASSERT_NE(tm.Runs[1], tm.Runs[2]);
        for (int t = 1; t <= 2; ++t) {
            int sum = 0, playerHits = 0;
            for (int i = 1; i <= MaxInningKept; ++i) sum += tm.RunsByInning(t, i);
            for (int k = 0; k <= MaxPlayerSlot; ++k) playerHits += s.g.gc.GameH(k, t);
            if (s.g.gs.Inning <= MaxInningKept) {
                ASSERT_EQ(sum, tm.Runs[t]);
            }
            ASSERT_EQ(playerHits, tm.Hits[t]);
            totalRuns += tm.Runs[t];
        }
        const int w = s.g.gs.WinningTeam;
        ASSERT_TRUE(w == 1 || w == 2);
        ASSERT_GT(tm.Runs[w], tm.Runs[3 - w]);
        ASSERT_NE(s.g.gs.WinPitcher, 0);
        ASSERT_NE(s.g.gs.WinPitcher, s.g.gs.SavePitcher);
        ASSERT_GE(s.g.gs.Inning, s.prefs.RegulationInnings);
        if (w == 2) {
            // The home team won: either it led when its last half was skipped, or
            // it went ahead in its last half (the walk-off), by the last run.
            ASSERT_TRUE(s.g.gs.it == 2);
        }
    }
    // About 0.27 singles and 0.05 homers per plate appearance with no walks:
    // a plausible scoring range per team and game.
    const double perTeam = totalRuns / 600.0;
    EXPECT_GT(perTeam, 1.0);
    EXPECT_LT(perTeam, 12.0);
    EXPECT_GT(totalHalves, 300 * 16);
}

} // namespace
} // namespace krv::engine

namespace krv::engine {
namespace {

std::string RowText(const test::GameFixture& f, int row, int from, int to) {
    std::string t;
    for (int c = from; c <= to; ++c) t += static_cast<char>(f.con.Get(row, c).ch);
    return t;
}

// With Delay 1 the game is shown: the scoreboard is drawn, the play lines are
// paced, and a key between pitches is served ("Q" asks through the shell).
TEST(GameLoop, PacedGameShowsTheBoardAndServesTheQuitKey) {
    test::GameFixture f;
    auto& s = *f.s;
    s.prefs.Delay = 1;
    s.prefs.PopUpFlag = TrueValue;
    s.loop.RedrawAtStart = TrueValue;
    int quitAsked = 0;
    s.hooks.QuitPending = [&quitAsked](Session&) { ++quitAsked; };
    f.in.PushTypedAheadKey('q');
    f.Outs(3 * 17);
    f.script.push_back('H');
    f.PlayGame();
    EXPECT_EQ(quitAsked, 1);
    EXPECT_EQ(RowText(f, 2, 15, 33), "1 2 3 4 5 6 7 8 9 1");
    EXPECT_EQ(RowText(f, 4, 2, 10), "26 Homers");
    // A second of pause per pitch at least, and the inning summaries.
    EXPECT_GT(f.clock.sleptMs, 54 * 1000);
    EXPECT_EQ(s.g.gs.WinningTeam, 2);
}

// A quick game (Delay 0) never sleeps.
TEST(GameLoop, QuickPlayNeverPauses) {
    test::GameFixture f;
    f.s->rng.Seed(9);
    f.PlayGame();
    EXPECT_EQ(f.clock.sleptMs, 0);
}

} // namespace
} // namespace krv::engine

namespace krv::engine {
namespace {

// A two-team run of three games: games 2 and 3 restore the line-ups, start
// from fresh per-game tables and are numbered in the line-score file.
TEST(GameLoop, ThreeGamesOfAPairingRestoreLineupsAndStartFresh) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("krv_run3_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    test::GameFixture f;
    auto& s = *f.s;
    s.rng.Seed(31);
    s.prefs.Mode = "T";
    s.prefs.WritePath = dir.string();
    s.prefs.LineScoreFile = "LINES.TXT";
    s.shell.SlotGames = 3;
    int restored = 0;
    std::vector<int> runsAtStart;
    s.hooks.RESTFRSNAP = [&restored](Session&) { ++restored; };
    s.hooks.Platoon = [&runsAtStart](Session& ss) { runsAtStart.push_back(ss.g.tm.Runs[1] + ss.g.tm.Runs[2]); };
    EXPECT_EQ(RunGameLoop(s, Stage::GameStart), Stage::MainMenu);
    EXPECT_EQ(s.loop.GamesPlayedInProcess, 3);
    EXPECT_EQ(restored, 2);
    EXPECT_EQ(runsAtStart, (std::vector<int>{0, 0}));
    EXPECT_EQ(s.shell.SchGamesPlayed, 3);
    const auto lines = platform::ReadTextLines(platform::ResolvePath(dir.string(), "LINES.TXT"));
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 12u);
    EXPECT_NE((*lines)[0].find("  # 1 "), std::string::npos);
    EXPECT_NE((*lines)[4].find("  # 2 "), std::string::npos);
    EXPECT_NE((*lines)[8].find("  # 3 "), std::string::npos);
    // The box score's starting line-up is the last game's.
    EXPECT_EQ(s.mgr.LineupSnapshot0(9, 1).pos, 1);
    fs::remove_all(dir);
}

} // namespace
} // namespace krv::engine
