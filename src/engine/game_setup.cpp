// Game set-up (the manual single game and the two-team run) and the start of
// every game.
#include <string>

#include "console/keys.h"
#include "console/menu_bar.h"
#include "console/screen.h"
#include "console/stadiums.h"
#include "console/text.h"
#include "console/windows.h"
#include "engine/game_calls.h"
#include "engine/game_loop.h"
#include "engine/league_avg.h"
#include "engine/scoreboard.h"
#include "engine/team_file.h"

namespace krv::engine {

namespace {

std::string SeasonOf(const Session& s, int t) { return s.g.tm.TeamName[t].substr(0, 2); }

// Tests the first character of Mode against a set of letters, so "SE" matches either mode; an
// empty Mode matches nothing.
bool ModeIs(const Session& s, const char* letters) {
    return !s.prefs.Mode.empty() && std::string(letters).find(s.prefs.Mode[0]) != std::string::npos;
}

// The rules that a home team of 2022 or later brings.
bool ModernHomeTeam(const Session& s) {
    const auto& tm = s.g.tm;
    // Seasons are compared as two-character text, so the century has to be tested as well: "22" in
    // century "20" passes, while "95" in century "19" is also above "21" and must not.
    return (tm.LeagueLetter[2] == "A" || tm.LeagueLetter[2] == "N") && tm.TeamCentury[2] == "20" && SeasonOf(s, 2) > "21";
}

// Sets the current pitcher and restarts the team's pitcher list with him as its only entry. The
// stamina hook comes last because it is given only the team and has to find the new pitcher in the
// session.
void PlaceStarter(Session& s, int team, int slot) {
    auto& tm = s.g.tm;
    tm.CurPitcher[team] = slot;
    tm.np[team] = 1;
    tm.iyp(1, team) = slot;
    if (s.hooks.SetStaminaFactor) s.hooks.SetStaminaFactor(s, team);
}

// The starter of team k in a manual game: the n-th pitcher of the staff when
// the team's starter option names n, else the person's pick for a team he
// manages (a computer-managed team starts the first pitcher of its staff).
int ManualStarter(Session& s, int k) {
    const std::string& option = k == 1 ? s.prefs.VisStarter : s.prefs.HomeStarter;
    const int last = s.g.tm.LastPitcherSlot[k];
    // Only digits and spaces with at least one digit get through, since std::stoi throws when it
    // finds no number. Other text counts as no choice.
    if (!option.empty() && option.find_first_not_of("0123456789 ") == std::string::npos &&
        option.find_first_of("0123456789") != std::string::npos) {
        // The staff follows the nine batting slots, so option 3 means slot 12. A number beyond the
        // staff gives 0, which GameSetup takes as no starter.
        const int slot = 9 + std::stoi(option);
        return slot >= FirstPitcherSlot && slot <= last ? slot : 0;
    }
    // Stays 0 when the hook picks nobody, and that is returned as no starter.
    int pitcher = 0;
    if (s.g.tm.ComputerManaged[k] == 0 && s.hooks.SelectStarter) {
        s.hooks.SelectStarter(s, k, 4, pitcher);
        return pitcher;
    }
    return last >= FirstPitcherSlot ? FirstPitcherSlot : 0;
}

// The hook's answer is final, even when it is 0; the first pitcher of the staff is used only when
// there is no hook, and an empty staff gives 0.
int RotationStarter(Session& s, int k) {
    int pitcher = 0;
    if (s.hooks.PickRotation) {
        s.hooks.PickRotation(s, k, pitcher);
        return pitcher;
    }
    return s.g.tm.LastPitcherSlot[k] >= FirstPitcherSlot ? FirstPitcherSlot : 0;
}

// A yes/no question in a small window of the layout; returns "Y" or "N".
std::string AskRule(Session& s, int top, const std::string& text, int answerCol, const std::string& def) {
    const int r0 = s.ui.OriginRow, c0 = s.ui.OriginCol;
    console::DispWindow(s, r0 + top, c0 + 22, r0 + top + 2, c0 + 56, s.ui.ColorWindow, "", "", 0, 0, 0);
    console::PrintAt(s, r0 + top + 1, c0 + 23, text, s.ui.ColorWindow);
    s.con.SetCursor(r0 + top + 1, c0 + answerCol);
    const std::string a = console::AskYesNo(s, s.ui.ColorInputFg, s.ui.ColorInputBg, s.ui.ColorFormFg, s.ui.ColorFormBg, def);
    // Reduces the reply to a capital letter, because the rules are later compared with "Y" and "N"
    // exactly.
    return a == "Y" || a == "y" ? "Y" : "N";
}

bool PersonManages(const Session& s, int t) { return s.g.tm.ComputerManaged[t] == 0; }

void PersonLineups(Session& s) {
    if (!s.hooks.LineUp) return;
    for (int t = 1; t <= 2; ++t) {
        if (!PersonManages(s, t)) continue;
        // A team with an automatic line-up is left alone unless the person's line-up window is
        // forced.
        if (s.g.tm.AutoLineupFlag[t] != 0 && s.prefs.ForceLineup == 0) continue;
        // The line-up window again for as long as the question is cancelled.
        int key = 0;
        std::string answer;
        do {
            int changed = 0;
            s.hooks.LineUp(s, t, changed);
            // Both are reset on every pass: without the question hook the key stays 0 and the loop
            // ends, and an answer from a cancelled pass is not carried over.
            key = 0;
            answer = "N";
            if (s.hooks.AskDefChange) s.hooks.AskDefChange(s, key, answer);
        } while (key == console::KeyF3);
        if (answer == "Y" && s.hooks.DefPositions) s.hooks.DefPositions(s, 4, t);
    }
    s.con.SetCursor(1, 1);
    s.con.SetCursorVisible(false);
}

// The window that waits for a key before the first pitch of a manual game.
void BeginWindow(Session& s) {
    const int r0 = s.ui.OriginRow, c0 = s.ui.OriginCol;
    // Full menus are the default; they are turned off below only when two people play and want to
    // hide their choices.
    s.loop.FullStrategyMenus = TrueValue;
    std::string visKey = "V", homeKey = "H";
    console::DispWindow(s, r0 + 14, c0 + 7, r0 + 22, c0 + 77, s.ui.ColorWindow, "", "", 0, 0, 0);
    int row = 15;
    if (PersonManages(s, 1) && PersonManages(s, 2)) {
        console::PrintAt(s, r0 + 15, c0 + 9, "The computer is not managing either team.", s.ui.ColorWindow);
        console::PrintAt(s, r0 + 16, c0 + 9, "Are there two players involved here?", s.ui.ColorWindow);
        console::PrintAt(s, r0 + 17, c0 + 9, "[i.e., do you need to conceal your strategy?] [y/N] ", s.ui.ColorWindow);
        s.con.SetCursor(r0 + 17, c0 + 61);
        const std::string a = console::AskYesNo(s, s.ui.ColorInputFg, s.ui.ColorInputBg, s.ui.ColorFormFg, s.ui.ColorFormBg, "N");
        if (a == "Y" || a == "y") {
            s.loop.FullStrategyMenus = FalseValue;
            visKey = "S";
            homeKey = "5";
        }
        // The question took rows 15 to 17, so the hints start at 18. With two managers they fill
        // 18 and 19 and the tip lands on 21, still inside the window that ends at 22; with one
        // manager the hint is on 15 and the tip on 17.
        row = 18;
    }
    if (PersonManages(s, 1))
        console::PrintAt(s, r0 + row++, c0 + 9, "Visiting team: Press \"" + visKey + "\" to pop up Strategy window.", s.ui.ColorWindow);
    if (PersonManages(s, 2))
        console::PrintAt(s, r0 + row++, c0 + 9, "Home team    : Press \"" + homeKey + "\" to pop up Strategy window.", s.ui.ColorWindow);
    ++row;
    console::PrintAt(s, r0 + row, c0 + 9, "Tip: Click on any empty area on the bottom row of screen to pitch.", s.ui.ColorWindow);
    console::PrintAt(s, r0 + 22, c0 + 28, std::string(1, char(180)) + " Hit/Click Any Key to Begin " + std::string(1, char(195)),
                     s.ui.ColorWindow);
    s.con.SetCursor(1, 1);
    s.con.SetCursorVisible(false);
    console::ShowParkPhoto(s);
    // The key itself is not looked at, so whichever is pressed starts the game.
    console::GetKey(s);
}

// The home park's photo behind a single game (the home team's file may have
// named it). A photo left from the menu is hidden first, so that a game
// without one is drawn in text mode.
void FindGamePhoto(Session& s) {
    console::HidePhoto(s);
    const std::string& photo = s.g.tm.BackgroundPhoto;
    // A screen of 25 rows or 80 columns gets no photo, and neither does a team whose photo name is
    // blank or says there is none. Since the old photo is already hidden, these games are drawn as
    // text.
    const bool small = s.con.Rows() == 25 || s.con.Cols() == 80;
    if (small || photo <= "!" || console::UpperCase(photo) == console::NoStadium) return;
    // The notice is for a person waiting at the screen; a game between two computer managers skips
    // it.
    if (PersonManages(s, 1) || PersonManages(s, 2))
        console::PrintAt(s, s.ui.OriginRow + 17, s.ui.OriginCol + 20, " One moment please, stretching photograph... ",
                         s.ui.ColorWindow);
    console::FindStadiumPhoto(s);
}

} // namespace

std::string LeagueDHRule(const Session& s) {
    // Modes "S" and "E" get "H", which leaves the choice to the home team of each game instead of
    // fixing it for the whole run.
    if (ModeIs(s, "SE")) return "H";
    const auto& tm = s.g.tm;
    const std::string season = SeasonOf(s, 2);
    if (tm.LeagueLetter[2] == "A")
        return (tm.TeamCentury[2] == "19" && season > "73") || tm.TeamCentury[2] == "20" ? "Y" : "N";
    if (tm.LeagueLetter[2] == "N") return tm.TeamCentury[2] == "20" && season > "21" ? "Y" : "N";
    return "N";
}

std::string AutoRunnerDefault(const Session& s) {
    if (ModeIs(s, "SE")) return "H";
    return ModernHomeTeam(s) ? "Y" : "N";
}

// Turns the rule into the flag for this game. "H" is worked out from the home team, so it has to
// run again after new teams are loaded, as NextGameSetup does. A rule other than the four letters
// leaves the flag unchanged.
void SetAutoRunner(Session& s) {
    const std::string& rule = s.prefs.AutoRunnerRule;
    auto& flag = s.g.gs.AutoRunnerInEffect;
    if (rule == "Y" || rule == "A") flag = TrueValue;
    else if (rule == "N") flag = FalseValue;
    else if (rule == "H") flag = ModernHomeTeam(s) ? TrueValue : FalseValue;
}

// Loads both teams, settles starters, rules and line-ups, then splits: mode "T" becomes a run with
// both teams computer-managed, while other modes prepare a single game and may wait for a key. The
// teams must be loaded first, because the starters and the rule defaults are read from their data.
Stage GameSetup(Session& s) {
    auto& tm = s.g.tm;
    // A copy is kept because a team with its own folder overwrites the data path while it loads.
    const std::string keptPath = s.prefs.DataPath;
    ResetTeamSetUp(s.g, s.league);
    for (int it = 1; it <= 2; ++it) {
        s.g.gs.it = it;
        if (!tm.TeamFolder[it].empty()) s.prefs.DataPath = tm.TeamFolder[it];
        const TeamLoadResult r = LoadTeamDataFiles(s, it);
        // Put back before the result is tested, so neither the second team nor a failed set-up
        // inherits the first team's folder.
        s.prefs.DataPath = keptPath;
        if (!r.ok) {
            s.prefs.DataPath = keptPath;
            s.loop.SetupFailed = TrueValue;
            return Stage::MainMenu;
        }
    }
    if (s.prefs.ParkEffects == "Y") ComputeTeamFactors(s);
    s.prefs.DataPath = keptPath;

    for (int k = 1; k <= 2; ++k) {
        int slot = 0;
        if (ModeIs(s, "M")) {
            slot = ManualStarter(s, k);
        } else {
            slot = RotationStarter(s, k);
            // Starter options apply to manual games only; they are emptied here so that they do
            // not linger in the session.
            s.prefs.VisStarter.clear();
            s.prefs.HomeStarter.clear();
        }
        // No starter for either team hands over to NextGameSetup, which loads the teams afresh and
        // chooses the pitchers in its own way.
        if (slot == 0) return Stage::NextGameSetup;
        PlaceStarter(s, k, slot);
    }

    if (ModeIs(s, "T") && s.hooks.SimulationOptions) s.hooks.SimulationOptions(s);
    if (!ModeIs(s, "T")) {
        const std::string dh = LeagueDHRule(s);
        // A person is asked, with the league's default offered as the answer. A game started from
        // the command line is not interrupted: a rule it was given stands, and only an empty one
        // takes the default.
        if (s.prefs.CmdLineGame == 0) s.prefs.DHRule = AskRule(s, 13, " Use Designated Hitter? [y/N] ", 53, dh);
        else if (s.prefs.DHRule.empty()) s.prefs.DHRule = dh;
        const std::string ar = AutoRunnerDefault(s);
        if (s.prefs.CmdLineGame == 0) {
            s.prefs.AutoRunnerRule = AskRule(s, 15, " Use Automatic Runner? [Y/N] ", 52, ar);
            s.clock.SleepMs(50);
        } else if (s.prefs.AutoRunnerRule.empty()) {
            s.prefs.AutoRunnerRule = ar;
        }
    }
    // From here the order counts: the rules are put into effect first, then the platoon and the
    // person's changes, and InitGameLineups comes last so that it works on the final line-ups.
    if (s.hooks.SetDHRule) s.hooks.SetDHRule(s);
    SetAutoRunner(s);
    if (s.hooks.Platoon) s.hooks.Platoon(s);
    PersonLineups(s);
    if (s.hooks.InitGameLineups) s.hooks.InitGameLineups(s);

    if (ModeIs(s, "T")) {
        if (s.hooks.SetBothAutoManaged) s.hooks.SetBothAutoManaged(s);
        else tm.ComputerManaged[1] = tm.ComputerManaged[2] = TrueValue;
        s.prefs.SoundOn = FalseValue;
        if (s.hooks.MoreSimulationOptions) {
            s.con.CopyPage(0, 1);
            s.hooks.MoreSimulationOptions(s);
        }
        ApplyLeagueNorms(s);
        s.loop.RedrawAtStart = TrueValue;
        // Set after the option hooks, so a delay or pause chosen there counts. The run goes
        // undrawn only when Delay is 0 and both pauses are "N".
        s.prefs.PopUpFlag = s.prefs.Delay == 0 && s.prefs.PauseAfterGame == "N" && s.prefs.PauseAfterDate == "N"
                                ? FalseValue
                                : TrueValue;
        return Stage::GameStart;
    }
    if (s.prefs.CmdLineGame == 0) {
        // A manual delay below 2 is replaced by 3, while 2 and above are kept. This precedes the
        // manager options, so a change made there is not overwritten.
        s.prefs.Delay = s.prefs.ManualDelay < 2 ? 3 : s.prefs.ManualDelay;
        if (s.hooks.ManagerOptions) {
            s.con.CopyPage(0, 1);
            s.hooks.ManagerOptions(s);
        }
    }
    FindGamePhoto(s);
    ApplyLeagueNorms(s);
    s.loop.RedrawAtStart = TrueValue;
    s.prefs.PopUpFlag = TrueValue;
    // Nobody is there to press a key, so the opening window is skipped; the photo it would have
    // shown is shown here.
    if (s.prefs.CmdLineGame != 0 || (tm.ComputerManaged[1] != 0 && tm.ComputerManaged[2] != 0)) {
        console::ShowParkPhoto(s);
        return Stage::GameStart;
    }
    BeginWindow(s);
    return Stage::GameStart;
}

// The common start of every game, whether it comes from a first set-up, the next pairing or a
// repeat of the same one. It therefore resets what the last game may have left behind: the saved
// mark, rest days, batting places, inning and display flags.
Stage GameStart(Session& s) {
    auto& tm = s.g.tm;
    auto& pl = s.g.pl;
    auto& loop = s.loop;
    if (GameShown(s) && s.ui.GraphicsOn == TrueValue) console::CloseTextHoles(s);
    loop.SavedSinceGameStart = FalseValue;
    pl.RestDays.Clear();
    if (!s.prefs.StatsStem.empty() && s.prefs.StatsStem > "!") {
        for (int t = 1; t <= 2; ++t)
            if (s.hooks.LoadSIMData) s.hooks.LoadSIMData(s, t);
        // Opened once and left open over the games of a run; BallgameOver or SimulationEnd closes
        // it and lowers the flag.
        if (!loop.GameResultOpen && s.hooks.OpenGameResultFile) {
            s.hooks.OpenGameResultFile(s);
            loop.GameResultOpen = TrueValue;
        }
    }
    // With a list of managed teams, each game first returns to the silent simulation settings,
    // since the last one may have been managed by a person. A listed team then switches to manual
    // delay and, unless the option is "N", sound. One listed team is enough to slow the whole
    // game.
    if (s.prefs.TeamNameCount > 0) {
        s.prefs.SoundOn = FalseValue;
        s.prefs.Delay = loop.SimDelay;
        for (int t = 1; t <= 2; ++t) {
            bool listed = false;
            for (int k = 1; k <= s.prefs.TeamNameCount && k <= MaxTeamNames; ++k)
                if (s.prefs.TeamNameList[k] == tm.TeamFile[t]) listed = true;
            if (!listed) continue;
            tm.ComputerManaged[t] = FalseValue;
            s.prefs.Delay = s.prefs.ManualDelay;
            if (s.prefs.SoundOption != "N") s.prefs.SoundOn = TrueValue;
        }
    }
    // Must follow the block above, which may have set a delay; at 0 the pauses of an unseen game
    // do nothing.
    if (!GameShown(s)) s.prefs.Delay = 0;
    if (loop.RedrawAtStart) {
        // The request is used up at once, so later games of the same pairing are not cleared and
        // redrawn unless it is raised again.
        loop.RedrawAtStart = FalseValue;
        console::ClearScreen(s, s.ui.ColorField);
        if (GameShown(s)) {
            s.g.gs.it = 1;
            ScoreBoard(s, true, true);
        }
    }
    if (GameShown(s)) console::MenuBar(s, 0);
    // Over a photo this opens text holes of its own, so it has to come after the old holes were
    // closed at the top.
    if (s.shell.SlotGames != 0 || s.shell.SimTotalGames != 0) ShowGameNofM(s);
    if (GameShown(s)) console::RevealPhoto(s);
    tm.NextBatter.Clear();
    s.g.gs.Inning = 1;
    loop.AnthemPlayed = FalseValue;
    loop.ScoreboardCleared = FalseValue;
    for (int id = 1; id <= 2; ++id) {
        calls::AddScoreCardEntry(s, 0, 0, "X", "~Lineup: " + tm.TeamName[id]);
        for (int pos = 1; pos <= 9; ++pos) {
            const int ref = pl.LineupRef(pos, id);
            const int p = pl.PosCode(pos, id);
            // Codes 0 to 12 get a score-card entry, but the abbreviation is read only up to 11, so
            // 12 is entered with empty text. Other codes are left out.
            if (p >= 0 && p <= 12) {
                // Records the player at his position under his roster reference, not his batting
                // slot. The pitcher is passed over because he is marked after the loop from
                // CurPitcher, which also works when he does not bat.
                if (p != 1) s.g.gc.GameFieldE(ref, id, p) = 1;
                calls::AddScoreCardEntry(s, id, ref, "0", p <= 11 ? s.g.k.PosAbbrev[p] : "");
            }
        }
        s.g.gc.GameFieldE(tm.CurPitcher[id], id, 1) = 1;
    }
    return Stage::InningEndTest;
}

} // namespace krv::engine
