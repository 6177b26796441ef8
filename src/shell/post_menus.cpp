/*
 * Runs the menu bars shown after a game and after a simulation, and the question asked when the
 * user quits during a game. A key or click becomes an upper-case code, PostGameKey filters it,
 * SharedMenuKey serves the reports, and what remains decides where the program goes. That decision
 * travels mostly in the flags of s.loop, with the return value only saying whether the run
 * continues. ResetSession wipes the names and counters of the run, so statistics and the restart
 * point have to be written before it.
 */
#include "shell/post_menus.h"

#include <string>

#include "console/keys.h"
#include "console/libraries.h"
#include "console/screen.h"
#include "console/text.h"
#include "console/windows.h"
#include "shell/handoffs.h"
#include "shell/season.h"
#include "shell/setup_forms.h"
#include "shell/standings.h"

namespace krv::shell {
namespace {

// A stem of blanks counts as none, because a blank sorts below "!".
bool StatsKept(const Session& s) { return !s.prefs.StatsStem.empty() && s.prefs.StatsStem > "!"; }

void SaveStats(Session& s) {
    if (StatsKept(s) && s.hooks.SaveStatsFiles) s.hooks.SaveStatsFiles(s);
}

void CloseGameResult(Session& s) {
    if (s.loop.GameResultOpen && s.hooks.CloseGameResultFile) s.hooks.CloseGameResultFile(s);
    // Cleared even when no hook is set, so the several exit paths can each call this and only the
    // first one closes the file.
    s.loop.GameResultOpen = FalseValue;
}

// A key of a menu bar: a click on the last row counts as the character
// under the pointer (the cell blinks); a click elsewhere counts as nothing.
int MenuBarKey(Session& s) {
    s.con.Present();
    const console::Key k = console::WaitKey(s);
    if (k.IsMouse()) {
        // A click sends a press and a release; only the press may count. The 0 returned is refused
        // by PostGameKey, so the menu simply waits on.
        if (k.MouseKind() == console::MouseRelease || k.row != s.con.Rows()) return 0;
        console::BlinkCells(s, k.row, k.col, 1, 2, 100, 0);
        const int c = console::ClickedChar(s, k);
        return c >= 'a' && c <= 'z' ? c - 32 : c;
    }
    const int c = k.Code();
    return c >= 'a' && c <= 'z' ? c - 32 : c;
}

// The box score in the viewer.
void ShowBoxScore(Session& s) {
    if (s.hooks.BoxScore) s.hooks.BoxScore(s);
    console::PushScreen(s);
    // The path is joined without a separator, which relies on EndFolder having ended WritePath
    // with a backslash or left it empty. Without a BoxScore hook the viewer is still opened on
    // that file name.
    ViewTextFile(s, s.prefs.WritePath + "~BOX.PRN");
    console::PopScreen(s);
}

void ShowStandingsScreen(Session& s) {
    // Unlike the box score, this does not save the screen and restore it, so the menu bar is wiped
    // too and has to be drawn again at the end.
    console::ClearScreen(s, s.ui.ColorWindow);
    Standings(s, true);
    DrawMenuBar(s, 1);
}

void StatsReportOrNotice(Session& s) {
    if (StatsKept(s)) {
        StatisticsReport(s);
        return;
    }
    console::Button(s, s.ui.OriginRow + 18, s.ui.OriginCol + 15, s.ui.ColorMsgBox,
                    " You didn't specify a statistics file during setup. ", 0);
    // Must come before the sleep, so that the notice is visible during its 2 seconds.
    s.con.Present();
    s.clock.SleepMs(2000);
}

// B, C, R, S and D, shared by both menu bars. FALSE for any other key.
bool SharedMenuKey(Session& s, int key) {
    // Letters must already be upper case, as MenuBarKey returns them. A true result tells the menu
    // to wait for the next key.
    switch (key) {
    case 'B': ShowBoxScore(s); return true;
    case 'C':
        if (s.hooks.ShowScoreCard) s.hooks.ShowScoreCard(s);
        return true;
    case 'R': ShowStandingsScreen(s); return true;
    case 'S': StatsReportOrNotice(s); return true;
    case 'D': ShowDocumentation(s); return true;
    default: return false;
    }
}

bool AskYesNoButton(Session& s, int row, int col, int answerCol, int attr, const std::string& text,
                    const std::string& def) {
    console::Button(s, row, col, attr, text, 0);
    // answerCol is a screen column, not an offset, and has to be changed together with the text.
    // For the 30-character main menu question it is col + 28, the middle of the three blanks at
    // the end.
    s.con.SetCursor(row, answerCol);
    return console::AskYesNo(s, s.ui.ColorInputFg, s.ui.ColorInputBg, s.ui.ColorFormFg, s.ui.ColorFormBg, def) == "Y";
}

// The game counters move past the game just played, and a schedule replay
// leaves its restart point and its place in the schedule's list.
void InterruptRun(Session& s) {
    ShellState& sh = s.shell;
    // Both counters must move before the restart point is written, or it would still stand at the
    // game that was just finished.
    sh.SlotGameNo += 1;
    sh.SchGamesPlayed += 1;
    if (sh.ScheduleInUse) WriteRestartPoint(s);
}

// After a single game: "Play again with same teams?". Returns 1 to play
// again, 0 for the main menu, -1 to show the menu bar again (F3).
int PlayAgain(Session& s) {
    CloseGameResult(s);
    console::PushScreen(s);
    std::string answer;
    const int key = YesNoOptions(s, answer);
    if (key == console::KeyF3) {
        console::PopScreen(s);
        return -1;
    }
    if (answer == "Y") {
        if (s.hooks.RESTFRSNAP) s.hooks.RESTFRSNAP(s);
        ResetPlayerTables(s.g);
        // A new seed from the clock, so the replay does not depend on where the last game left the
        // random numbers.
        s.rng.Seed(platform::Random::StartSeed(s.clock.SecondsSinceMidnight()));
        s.g.tm.ComputerManaged[1] = s.g.tm.ComputerManaged[2] = FalseValue;
        console::PopScreen(s);
        if (s.ui.GraphicsOn == TrueValue) {
            console::CloseTextHole(s, console::MessageBoxHole);
            console::GfxWindowMode0(s);
        }
        s.con.CopyPage(0, 1);
        // This flag, not the return value, is what tells a replay from a return to the main menu:
        // PostGameMenu returns false for both.
        s.loop.ReplayPairing = TrueValue;
        return 1;
    }
    ResetSession(s);
    console::PopScreen(s);
    return 0;
}

} // namespace

bool PostGameKey(int key) {
    const std::string keys = "BCNRSDQ ";
    // The range test protects the cast: a code of 322 would shrink to 66, which is "B", and pass
    // as a menu letter.
    return key == console::KeyEsc || key == console::KeyEnter || (key > 0 && key < 256 && keys.find(static_cast<char>(key)) != std::string::npos);
}

// Save statistics and write the restart point before calling this: it clears StatsStem, the
// schedule name and the game counters that they depend on.
void ResetSession(Session& s) {
    ShellState& sh = s.shell;
    Prefs& p = s.prefs;
    GameLoopState& loop = s.loop;
    CloseGameResult(s);
    sh.LastStandingsDate = "qwertyui";
    sh.ScheduleInUse = sh.SeriesInUse = FalseValue;
    loop.QuitAfterGame = loop.PausePending = loop.ManualNextGame = FalseValue;
    loop.BackToMenu = loop.ReplayPairing = FalseValue;
    sh.SlotGames = sh.SlotGameNo = sh.SchGamesPlayed = sh.SimTotalGames = 0;
    p.CmdLineGame = FalseValue;
    sh.VisTeamFile.clear();
    sh.HomeTeamFile.clear();
    s.g.tm.TeamFolder[1].clear(); // the team pickers' folders
    s.g.tm.TeamFolder[2].clear();
    p.StatsStem.clear();
    p.BoxScoreFile.clear();
    p.ScoreCardFile.clear();
    p.LineScoreFile.clear();
    sh.SchFile.clear();
    sh.SerFile.clear();
    sh.SerLines.clear();
    sh.SerNext = 0;
    sh.SchRecords.clear();
    sh.SchFilter1.clear();
    sh.SchFilter2.clear();
    sh.SchFilter3.clear();
    sh.SchFilter4.clear();
    sh.SchDate.clear();
    // Only the settings of one side are emptied along with these. The "Both" versions, such as
    // AutoLineupBoth, stay and take effect again at the next ParseOptions.
    for (std::string* v : {&p.EraNorm, &p.VisStarter, &p.HomeStarter, &p.AutoLineupVis, &p.AutoLineupHome,
                           &p.BattingOrderVis, &p.BattingOrderHome, &p.VisAutoManaged, &p.HomeAutoManaged,
                           &p.RotationFlagVis, &p.RotationFlagHome})
        v->clear();
    p.PauseAfterGame = p.PauseAfterDate = "N";
    s.g.tm.BackgroundPhoto = p.FieldPhoto;
    sh.StandingsTable.assign(1, StandingsRecord{});
    sh.StandingsCount = 0;
    s.stats.HighlightList.clear();
    s.g.tm.AutoLineupFlag[1] = s.g.tm.AutoLineupFlag[2] = FalseValue;
    p.TeamNameList.Clear();
    // The count goes to 0 together with the list, since the lookups trust it and read entries 1 to
    // TeamNameCount.
    p.TeamNameCount = 0;
}

void ProgramExit(Session& s) {
    CloseGameResult(s);
    if (s.ui.GraphicsOn != TrueValue) {
        s.ui.CurrentFg = 7;
        s.ui.CurrentBg = 0;
    }
}

// Returns true after a reset for the main menu, false after marking the program to end. The
// default is "N", so accepting it ends the program.
bool AskReturnToMainMenu(Session& s) {
    const int r0 = s.ui.OriginRow, c0 = s.ui.OriginCol;
    if (AskYesNoButton(s, r0 + 17, c0 + 25, c0 + 53, s.ui.ColorWindow, " Return to Main Menu? [y/N]   ", "N")) {
        ResetSession(s);
        return true;
    }
    s.loop.EndProgram = TrueValue;
    return false;
}

void QuitPending(Session& s) {
    const int r0 = s.ui.OriginRow, c0 = s.ui.OriginCol;
    int key = 0;
    // No question is asked here: the game plays on to its end, and PostGameMenu then sees
    // QuitAfterGame and asks whether to continue.
    if (s.shell.ScheduleInUse && !s.prefs.PopUpFlag) {
        s.loop.QuitAfterGame = TrueValue;
        console::Button(s, r0 + 2, c0 + 33, s.ui.ColorMsgBox, " Quit Pending ", 0);
        return;
    }
    if (s.shell.ScheduleInUse) {
        console::PopUp(s, r0 + 18, c0 + 5,
                       console::QuoteFix(" Hit 'Q' again to CANCEL this game NOW; any other to finish this game. "),
                       s.ui.ColorMsgBox, 0, key);
        if (key == 'Q' || key == 'q') {
            SaveStats(s);
            // The counters are not advanced as in InterruptRun, because this game was cancelled
            // and has not been completed.
            WriteRestartPoint(s);
            s.loop.EndProgram = TrueValue;
            return;
        }
        s.loop.QuitAfterGame = TrueValue;
        return;
    }
    console::PopUp(s, r0 + 18, c0 + 9, console::QuoteFix(" Hit 'Q' again to Quit; 'N' for Main Menu; otherwise continue "),
                   s.ui.ColorMsgBox, 0, key);
    if (key >= 'a' && key <= 'z') key -= 32;
    if (key != 'Q' && key != 'N') return;
    SaveStats(s);
    if (key == 'Q') {
        s.loop.EndProgram = TrueValue;
        return;
    }
    ResetSession(s);
    // Has to follow ResetSession, which sets BackToMenu to false.
    s.loop.BackToMenu = TrueValue;
}

// Returns true when the run should go on with its next game, false when it is over or abandoned.
bool PostGameMenu(Session& s) {
    GameLoopState& loop = s.loop;
    const int r0 = s.ui.OriginRow, c0 = s.ui.OriginCol;
    DrawMenuBar(s, 1);
    for (;;) {
        const int k = MenuBarKey(s);
        // The order matters: SharedMenuKey acts on the key as well as testing it, so it may only
        // see keys that PostGameKey let through.
        if (!PostGameKey(k) || SharedMenuKey(s, k)) continue;
        if (k == 'Q') {
            // One of these flags means a run stopped between games, so its place is recorded.
            // After a single game there is nothing to resume.
            if (loop.ManualNextGame || loop.QuitAfterGame || loop.PausePending) InterruptRun(s);
            SaveStats(s);
            AskReturnToMainMenu(s);
            return false;
        }
        // N, Esc, Enter or blank.
        if (loop.PausePending) {
            loop.PausePending = FalseValue;
            loop.RedrawAtStart = TrueValue;
            return true;
        }
        if (loop.ManualNextGame || loop.QuitAfterGame) {
            if (!AskYesNoButton(s, r0 + 17, c0 + 20, c0 + 60, s.ui.ColorMsgBox,
                                " Want to continue the Simulation? [Y/n]   ", "Y")) {
                // Before the reset, which would turn ScheduleInUse off and zero the counters,
                // leaving no restart point to write.
                InterruptRun(s);
                ResetSession(s);
                return false;
            }
            loop.QuitAfterGame = FalseValue;
            loop.RedrawAtStart = TrueValue;
            return true;
        }
        // A single game is over. A game started from the command line ends
        // the program here, as it always has.
        if (!s.shell.MenuRun) return false;
        const int again = PlayAgain(s);
        if (again < 0) {
            DrawMenuBar(s, 1);
            continue;
        }
        return false;
    }
}

void PostSimulationMenu(Session& s) {
    DrawMenuBar(s, 1);
    for (;;) {
        const int k = MenuBarKey(s);
        // Enter passes PostGameKey but is ignored here, so it cannot clear the session; Esc, blank
        // or "N" does that.
        if (!PostGameKey(k) || SharedMenuKey(s, k) || k == console::KeyEnter) continue;
        if (k == 'Q') {
            AskReturnToMainMenu(s);
            return;
        }
        ResetSession(s); // N, Esc or blank
        return;
    }
}

} // namespace krv::shell
