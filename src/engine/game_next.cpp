// The set-up of the next pairing: schedule and series games, the games of a
// run started from the command line, and the further games of a pairing
// that a person manages.
#include <string>

#include "console/keys.h"
#include "console/libraries.h"
#include "console/screen.h"
#include "console/stadiums.h"
#include "console/text.h"
#include "console/windows.h"
#include "engine/game_loop.h"
#include "engine/league_avg.h"
#include "engine/team_file.h"

namespace krv::engine {

namespace {

bool InTeamList(const Session& s, const std::string& file) {
    for (int k = 1; k <= s.prefs.TeamNameCount && k <= MaxTeamNames; ++k)
        if (s.prefs.TeamNameList[k] == file) return true;
    return false;
}

// Without the computer manager's rotation the first pitcher of each staff starts.
void DefaultStarters(Session& s) {
    auto& tm = s.g.tm;
    for (int t = 1; t <= 2; ++t) {
        tm.CurPitcher[t] = tm.LastPitcherSlot[t] >= FirstPitcherSlot ? FirstPitcherSlot : 0;
        tm.np[t] = 1;
        tm.iyp(1, t) = tm.CurPitcher[t];
        if (s.hooks.SetStaminaFactor) s.hooks.SetStaminaFactor(s, t);
    }
}

// Before a further game that a person manages: the chance to quit the run.
// Returns true when the person quits.
bool ManualGameWarning(Session& s) {
    const int r0 = s.ui.OriginRow, c0 = s.ui.OriginCol;
    console::DispWindow(s, r0 + 19, c0 + 21, r0 + 24, c0 + 63, s.ui.ColorWindow, "", "", 0, 0, 0);
    console::PrintAt(s, r0 + 21, c0 + 23, "The next game is \"Manually-Managed\".", s.ui.ColorText);
    console::PrintAt(s, r0 + 22, c0 + 23, "Hit \"Q\" if you would like to quit now.", s.ui.ColorText);
    const console::Key k = console::WaitKey(s);
    const int code = k.IsMouse() ? console::ClickedChar(s, k) : k.Code();
    if (code != 'Q' && code != 'q') return false;
    if (s.prefs.StatsStem > "!" && s.hooks.SaveStatsFiles) s.hooks.SaveStatsFiles(s);
    // The replay resumes at the game it did not play.
    if (s.prefs.Mode == "S" && s.hooks.WriteRestartPoint) s.hooks.WriteRestartPoint(s);
    return true;
}

} // namespace

void ShowGameNofM(Session& s) {
    const auto& sh = s.shell;
    const int n = sh.SchGamesPlayed + 1;
    int total = 0;
    bool dated = false;
    if ((sh.ScheduleInUse || sh.SeriesInUse) && sh.SimTotalGames != 0) {
        total = sh.SimTotalGames;
        dated = sh.ScheduleInUse != 0;
    } else if (sh.SlotGames != 0) {
        total = sh.SlotGames;
    } else {
        return;
    }
    const std::string text = "Game:" + console::NumText(n) + " of" + console::NumText(total) + " ";
    const int cols = s.con.Cols();
    if (GameShown(s)) {
        // Over the park photo the two texts show through holes 1 and 2.
        console::OpenTextHole(s, 1, 7, 2, 7, static_cast<int>(text.size()) + 2);
        console::PrintAt(s, 7, 2, " " + text, s.ui.ColorWindow);
        if (dated) {
            console::OpenTextHole(s, 2, 7, cols - 10, 7, cols - 3);
            console::PrintAt(s, 7, cols - 10, sh.SchDate, s.ui.ColorWindow);
        }
    } else {
        console::PrintAt(s, 1, 1, text, s.ui.ColorWindow);
        if (dated) console::PrintAt(s, 1, cols - 8, sh.SchDate, s.ui.ColorWindow);
    }
}

namespace {

// The next game's park photo (the home team's file may name another one). A
// console that can show pictures looks the photo up again even when the last
// park had none, so graphics come back with the next photo.
void ShowNextGamePhoto(Session& s) {
    if (!console::GraphicsPossible(s)) return;
    console::ClearScreen(s, s.ui.ColorField);
    console::FindStadiumPhoto(s);
    console::ShowParkPhoto(s);
}

} // namespace

Stage NextGameSetup(Session& s) {
    auto& tm = s.g.tm;
    auto& loop = s.loop;
    auto& sh = s.shell;
    ResetGameTables(s.g);
    ResetPlayerTables(s.g);
    const int previousManual = loop.ManualNextGame;
    loop.ManualNextGame = FalseValue;
    const std::string previousPhoto = tm.BackgroundPhoto;
    tm.BackgroundPhoto = s.prefs.FieldPhoto;

    if (sh.VisTeamFile.empty() || sh.HomeTeamFile.empty()) {
        if (!s.hooks.SelectTeams || !s.hooks.SelectTeams(s)) return Stage::MainMenu;
    }
    tm.TeamFile[1] = sh.VisTeamFile;
    tm.TeamFile[2] = sh.HomeTeamFile;
    ResetTeamSetUp(s.g, s.league);
    for (int it = 1; it <= 2; ++it) {
        s.g.gs.it = it;
        const TeamLoadResult r = LoadTeamDataFiles(s, it);
        if (r.ok) continue;
        s.loop.SetupFailed = TrueValue;
        if (s.prefs.StatsStem > "!" && s.hooks.SaveStatsFiles) s.hooks.SaveStatsFiles(s);
        if (s.hooks.AskReturnToMainMenu && !s.hooks.AskReturnToMainMenu(s)) loop.EndProgram = TrueValue;
        return Stage::MainMenu;
    }
    if (s.prefs.ParkEffects == "Y") ComputeTeamFactors(s);

    bool person[3] = {false, false, false};
    for (int t = 1; t <= 2; ++t) person[t] = s.prefs.TeamNameCount != 0 && InTeamList(s, tm.TeamFile[t]);

    if ((person[1] || person[2]) && sh.SchGamesPlayed > 0 && ManualGameWarning(s)) {
        loop.EndProgram = TrueValue;
        return Stage::MainMenu;
    }
    if (s.hooks.AutoPit) s.hooks.AutoPit(s);
    else DefaultStarters(s);
    if (tm.CurPitcher[1] == 0 || tm.CurPitcher[2] == 0) {
        console::ShowMessageBox(s, "No starting pitcher for " + (tm.CurPitcher[1] == 0 ? tm.TeamFile[1] : tm.TeamFile[2]) + ".");
        s.loop.SetupFailed = TrueValue;
        return Stage::MainMenu;
    }
    int changed[3] = {0, 0, 0};
    const bool listed = s.prefs.TeamNameCount > 0;
    for (int t = 1; t <= 2; ++t)
        if (tm.AutoLineupFlag[t] != 0 && !(listed && person[t]) && s.hooks.AUTOLINEUP) s.hooks.AUTOLINEUP(s, t, changed[t]);
    if (s.hooks.SetDHRule) s.hooks.SetDHRule(s);
    SetAutoRunner(s);
    if (s.hooks.Platoon) s.hooks.Platoon(s);
    for (int t = 1; t <= 2; ++t) {
        if (listed && person[t]) continue;
        const std::string& m = tm.BattingOrderMode[t];
        if ((m == "Y" || m == "F" || (m == "C" && changed[t] != 0)) && s.hooks.BO) s.hooks.BO(s, t);
    }
    if (listed && (person[1] || person[2])) {
        loop.ManualNextGame = TrueValue;
        for (int t = 1; t <= 2; ++t) {
            if (!person[t] || !s.hooks.LineUp) continue;
            int ch = 0;
            s.hooks.LineUp(s, t, ch);
        }
    }
    if (!person[1] && !person[2]) {
        // Without pauses the run goes unseen, unless a play-by-play speed was
        // asked for: then the games are shown at that speed.
        s.prefs.PopUpFlag = s.prefs.Delay == 0 && s.prefs.PauseAfterGame == "N" && s.prefs.PauseAfterDate == "N"
                                ? FalseValue
                                : TrueValue;
        if (previousManual) loop.RedrawAtStart = TrueValue;
    } else {
        s.prefs.PopUpFlag = loop.RedrawAtStart = s.prefs.AudioAnnouncer = TrueValue;
    }
    if (s.hooks.InitGameLineups) s.hooks.InitGameLineups(s);
    if (GameShown(s) && (tm.BackgroundPhoto != previousPhoto || loop.ManualNextGame != 0)) ShowNextGamePhoto(s);
    return Stage::GameStart;
}

} // namespace krv::engine
