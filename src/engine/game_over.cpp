// Game over: the pitchers of record, the game's files and the standings;
// then the next game of the run or the ballgame-over window.
#include <string>

#include "console/screen.h"
#include "console/text.h"
#include "console/windows.h"
#include "engine/arithmetic.h"
#include "engine/announcer.h"
#include "engine/game_loop.h"
#include "engine/scoreboard.h"
#include "engine/scorecard.h"
#include "platform/files.h"

namespace krv::engine {

namespace {


std::string TrimRight(std::string t) {
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
}

// Prepares the same two teams for another game without loading their files again. The order
// matters: the line-ups are restored first, then the pitchers are set, then the automatic line-ups
// run, because their changed flags feed the batting-order step. The copies for the box score are
// taken last, when the line-ups have settled.
void RestartPairing(Session& s) {
    auto& tm = s.g.tm;
    if (s.hooks.RESTFRSNAP) s.hooks.RESTFRSNAP(s);
    ResetPlayerTables(s.g);
    if (s.hooks.AutoPit) {
        s.hooks.AutoPit(s);
    } else {
        // Without the rotation the starters of the team files pitch again.
        for (int t = 1; t <= 2; ++t) {
            tm.CurPitcher[t] = tm.LastPitcherSlot[t] >= FirstPitcherSlot ? FirstPitcherSlot : 0;
            // The pitcher list has to begin again with the starter, since SettlePitchersOfRecord
            // reads the starter from entry 1 and the finisher from entry np.
            tm.np[t] = 1;
            tm.iyp(1, t) = tm.CurPitcher[t];
        }
    }
    int changed[3] = {0, 0, 0};
    for (int t = 1; t <= 2; ++t)
        if (tm.AutoLineupFlag[t] != 0 && s.hooks.AUTOLINEUP) s.hooks.AUTOLINEUP(s, t, changed[t]);
    if (s.g.gs.DHInEffect == 0 && s.hooks.PitcherSlots) s.hooks.PitcherSlots(s);
    if (s.hooks.Platoon) s.hooks.Platoon(s);
    for (int t = 1; t <= 2; ++t) {
        // Modes "Y" and "F" get a new batting order every game; "C" gets one only when AUTOLINEUP
        // reported a change for this team.
        const std::string& m = tm.BattingOrderMode[t];
        if ((m == "Y" || m == "F" || (m == "C" && changed[t] != 0)) && s.hooks.BO) s.hooks.BO(s, t);
    }
    // The box score's starting line-ups are this game's; the pairing's
    // snapshot that RESTFRSNAP restores stays the one of the first game.
    s.mgr.LineupSnapshot0.Clear();
    for (int t = 1; t <= 2; ++t)
        for (int k = 0; k <= MaxPlayerSlot; ++k)
            s.mgr.LineupSnapshot0(k, t) = SnapshotEntry{s.g.pl.LineupRef(k, t), s.g.pl.PosCode(k, t)};
    if (s.hooks.LineupToStr) {
        s.hooks.LineupToStr(s);
    } else {
        // Without the hook the codes are rebuilt here from the nine batting slots of each team,
        // and cleared first so that none of the last game's remain.
        s.g.pl.SlotCodes.Clear();
        for (int t = 1; t <= 2; ++t)
            for (int k = 1; k <= 9; ++k) AddSlotCode(s, k, t, s.g.pl.LineupRef(k, t));
    }
}

} // namespace

void PauseDelay(Session& s, int msPerDelay) {
    if (s.prefs.Delay > 0) s.clock.SleepMs(msPerDelay * s.prefs.Delay);
}

void SettlePitchersOfRecord(Session& s) {
    auto& gs = s.g.gs;
    auto& tm = s.g.tm;
    const int w = tm.Runs[1] < tm.Runs[2] ? 2 : 1;
    gs.WinningTeam = w;
    // The last pitcher in the winner's list is the one who finished the game, and the only
    // candidate for a save below.
    const int finisher = tm.iyp(tm.np[w], w);
    // The starter who leaves before five innings gives up the win to the
    // second pitcher, when there was one; this is settled first, so that the
    // pitcher who ends up with the win is never also given the save.
    if (gs.WinPitcher != 0 && gs.WinPitcher == tm.iyp(1, w) && tm.np[w] >= 2 &&
        s.g.gc.GamePitOuts(gs.WinPitcher, w) < 15 && tm.iyp(2, w) != 0)
        gs.WinPitcher = tm.iyp(2, w);
    // Suppose a starter holding the win got 12 outs and the second pitcher finished. The win has
    // just moved to the second pitcher, so he equals the finisher here and no save is given.
    if (gs.WinPitcher != finisher && finisher != 0) {
        const int outs = s.g.gc.GamePitOuts(finisher, w);
        const bool save1 = gs.SavePitcher1 == finisher && gs.SaveTeam1 == w;
        const bool save2 = gs.SavePitcher2 == finisher && gs.SaveTeam2 == w && outs > 2;
        // Either save mark must name both this pitcher and this team. The second also needs at
        // least three outs, a full inning, while nine outs, three innings, earn the save without a
        // mark.
        if (save1 || save2 || outs > 8) {
            gs.SaveTeam = w;
            gs.SavePitcher = finisher;
        }
    }
}

void WriteLineScoreFile(Session& s) {
    const std::string& name = s.prefs.LineScoreFile;
    // This comparison turns away an empty name and one that begins with a space, which both mean
    // that no file is kept.
    if (!(name > "!")) return;
    // A name that is not plain is refused before the path is built, so the output stays inside the
    // write folder.
    if (!platform::IsPlainName(name)) {
        console::ShowMessageBox(s, "Line-score file " + name + " must be a name inside the output folder.");
        return;
    }
    const std::string date = s.shell.SchDate > "!" ? " " + s.shell.SchDate : std::string(10, '-') + " ";
    std::vector<std::string> lines;
    // The count of games played is not raised until NextGameDecision, so one is added here: after
    // two finished games this one is numbered 3.
    lines.push_back(s.clock.DateText() + " " + s.clock.TimeText() + "  #" + console::NumText(s.shell.SchGamesPlayed + 1) +
                    " " + std::string(41, '-') + date);
    const std::string one = LineScore(s, 1), two = LineScore(s, 2);
    // The heading is nine characters wide and is pushed right to stand over the last nine columns;
    // a line score of 45 characters puts 36 spaces before it.
    lines.push_back(std::string(one.size() > 9 ? one.size() - 9 : 0, ' ') + "  R  H  E");
    lines.push_back(one);
    lines.push_back(two);
    const std::string path = platform::ResolvePath(s.prefs.WritePath, name);
    // The last argument asks for appending, so the games of a run collect in one file. A failed
    // write is reported, and the game still goes on.
    if (!platform::WriteTextLines(path, lines, true))
        console::ShowMessageBox(s, "Could not write the line-score file " + name + ".");
}

// The score card of the game, appended to the score-card file when one is set.
void WriteScoreCardFile(Session& s) {
    const std::string& name = s.prefs.ScoreCardFile;
    if (!(name > "!")) return;
    if (!platform::IsPlainName(name)) {
        console::ShowMessageBox(s, "Score-card file " + name + " must be a name inside the output folder.");
        return;
    }
    const std::vector<std::string> lines = ScoreCardText(s);
    if (!platform::WriteTextLines(platform::ResolvePath(s.prefs.WritePath, name), lines, true))
        console::ShowMessageBox(s, "Could not write the score-card file " + name + ".");
}

Stage GameOver(Session& s) {
    auto& gs = s.g.gs;
    auto& tm = s.g.tm;
    auto& loop = s.loop;
    auto& tun = s.tuning;
    if (s.prefs.DebugOption == "Y") {
        for (int t = 1; t <= 2; ++t) {
            tun.TeamSpeedSum += tm.TeamAvgSpeed[t];
            tun.TeamSpeedCount += 1;
            for (int k = 0; k <= MaxPlayerSlot; ++k)
                for (int p = 1; p <= 9; ++p) {
                    tun.AssistsByPosition[p] += s.g.gc.GameFieldA(k, t, p);
                    tun.PutoutsByPosition[p] += s.g.gc.GameFieldPO(k, t, p);
                }
        }
    }
    tun.DoublePlayCount += tm.DoublePlays[1] + tm.DoublePlays[2];
    for (int t = 1; t <= 2; ++t) {
        // The pitcher still in at the end is marked as used before the statistics hooks run.
        const int last = tm.iyp(tm.np[t], t);
        s.g.pl.UsedFlag(last, t) = TrueValue;
    }
    // Has to come before the highlights, statistics and files below, which can then find the
    // winning team, win and save in the game state.
    SettlePitchersOfRecord(s);
    if (s.hooks.FindHighlights) s.hooks.FindHighlights(s);
    const std::string& mode = s.prefs.Mode;
    loop.PausePending = ((mode == "E" || mode == "T") && s.prefs.Delay > 0) || s.prefs.PauseAfterGame == "Y";
    // The last-game mark is used up here, so it causes one pause and not another after the next
    // game.
    if (s.prefs.PauseAfterDate == "Y" && s.shell.LastGameOfDate) {
        loop.PausePending = TrueValue;
        s.shell.LastGameOfDate = FalseValue;
    }
    if (loop.PausePending) loop.PausePending = TrueValue;
    if (StatsKept(s)) {
        if (s.hooks.AccumulateGameStats) s.hooks.AccumulateGameStats(s);
        // Apart from mode "M", these are the cases that stop at the ballgame-over window below, so
        // the statistics are on disk before a person can leave. In an unattended run they are only
        // accumulated at this point.
        if (mode == "M" || loop.ManualNextGame || loop.QuitAfterGame || loop.PausePending) {
            if (s.hooks.SaveStatsFiles) s.hooks.SaveStatsFiles(s);
            loop.SavedSinceGameStart = TrueValue;
        }
    }
    WriteLineScoreFile(s);
    if (s.hooks.StarBoxAndBoxScoreFiles) s.hooks.StarBoxAndBoxScoreFiles(s);
    WriteScoreCardFile(s);
    if (s.hooks.RecordStandings) s.hooks.RecordStandings(s, tm.Runs[1], tm.Runs[2]);
    if (tm.Runs[1] == 0 || tm.Runs[2] == 0) tun.ShutoutCount += 1;
    if (!GameShown(s) && s.hooks.AutoStandings) s.hooks.AutoStandings(s);
    loop.GamesPlayedInProcess += 1;
    (void)gs;
    if (loop.PausePending || loop.ManualNextGame || loop.QuitAfterGame) return Stage::BallgameOver;
    return Stage::NextGameDecision;
}

// Counts the finished game and chooses what follows: another game of the pairing, the next series
// line, the next scheduled game, or the end. It is entered straight from GameOver in an unattended
// run, or from BallgameOver once the menu chooses to go on, so each game is counted once.
Stage NextGameDecision(Session& s) {
    auto& sh = s.shell;
    if (sh.SlotGames <= 0) return Stage::BallgameOver;
    sh.SlotGameNo += 1;
    sh.SchGamesPlayed += 1;
    // With SlotGames at 3, a count of 1 or 2 plays the pairing again, and 3 falls through to the
    // series and schedule.
    if (sh.SlotGameNo < sh.SlotGames) {
        // A game that a person manages takes the full set-up, which offers the quit question and
        // the line-up windows; RestartPairing has neither.
        if (s.loop.ManualNextGame) return Stage::NextGameSetup;
        RestartPairing(s);
        return Stage::GameStart;
    }
    if (sh.SeriesInUse) {
        sh.SlotGameNo = 0;
        // Each series line is applied as options before the set-up, which then reads the teams and
        // settings from the session.
        if (std::string line; sh.NextSeriesLine(line)) {
            if (s.hooks.ApplyOptionLine) s.hooks.ApplyOptionLine(s, line);
            return Stage::NextGameSetup;
        }
        sh.SeriesInUse = FalseValue;
        return Stage::SimulationEnd;
    }
    if (sh.ScheduleInUse) {
        sh.SlotGameNo = 0;
        // Cleared so that the last pairing cannot be played again by mistake; the hook is expected
        // to name the next one, and NextGameSetup asks for teams when either name is still empty.
        sh.VisTeamFile.clear();
        sh.HomeTeamFile.clear();
        if (s.hooks.NextScheduledGame && s.hooks.NextScheduledGame(s)) return Stage::NextGameSetup;
        return Stage::SimulationEnd;
    }
    // A multi-game run between two teams ends like the other simulations, so
    // its statistics are saved and "/X:Y" ends the program.
    if (sh.SlotGames > 1 || s.prefs.Mode == "T") return Stage::SimulationEnd;
    return Stage::BallgameOver;
}

Stage BallgameOver(Session& s) {
    auto& loop = s.loop;
    // A winner outside 1 and 2 falls back to 1, as the value is used to index the team names.
    const int w = s.g.gs.WinningTeam >= 1 && s.g.gs.WinningTeam <= 2 ? s.g.gs.WinningTeam : 1;
    // On a screen of 25 rows and 80 columns this gives row 12 and column 21, so the window spans
    // columns 16 to 65. It grows by one row when the ENTER line is needed.
    const int r = s.con.Rows() / 2, c = s.con.Cols() / 2 - 19;
    const bool paused = loop.PausePending || loop.ManualNextGame;
    if (GameShown(s)) {
        console::DispWindow(s, r - 1, c - 5, paused ? r + 4 : r + 3, c + 44, s.ui.ColorWindow, "", "", 0, 0, 0);
        console::PrintAt(s, r, c + 10, "That's the ballgame!", s.ui.ColorText);
        console::PrintAt(s, r + 1, c + 10, "WINNER: '" + s.g.tm.TeamName[w], s.ui.ColorWindow);
        console::PrintAt(s, r + 2, c, "Select an Option from the Menu Bar below.", s.ui.ColorText);
        if (paused) console::PrintAt(s, r + 3, c, "Hit ENTER to continue your simulation.", s.ui.ColorText);
    }
    if (s.prefs.SoundOn != 0) {
        ClearPlayText(s);
        std::string a = "That's the ballgame!", b = TrimRight(s.g.tm.TeamName[w]) + " takes this one.";
        AddPlayText(s, s.g.gs.id, a);
        AddPlayText(s, s.g.gs.id, b);
        ShowPlayText(s, true, false);
    }
    if (StatsKept(s) && loop.GameResultOpen) {
        if (s.hooks.CloseGameResultFile) s.hooks.CloseGameResultFile(s);
        // With the flag down, GameStart opens the file again if the menu goes on to another game.
        loop.GameResultOpen = FalseValue;
    }
    // Only a true answer from the menu continues the run; with no menu set, the game ends at the
    // main menu.
    if (s.hooks.PostGameMenu && s.hooks.PostGameMenu(s)) return Stage::NextGameDecision;
    return Stage::MainMenu;
}

Stage SimulationEnd(Session& s) {
    // The result file is closed before the end-of-simulation hook runs, so the hook does not find
    // it still open.
    if (s.loop.GameResultOpen) {
        if (s.hooks.CloseGameResultFile) s.hooks.CloseGameResultFile(s);
        s.loop.GameResultOpen = FalseValue;
    }
    if (s.hooks.SimulationEnd) s.hooks.SimulationEnd(s);
    return Stage::MainMenu;
}

} // namespace krv::engine
