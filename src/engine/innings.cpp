// Innings and half-innings: the end-of-game test before each inning, the
// opening of each half-inning (pitcher check, first pitch, automatic runner)
// and the end of each plate appearance (walk-off, third out, summary).
#include <string>

#include "console/libraries.h"
#include "console/screen.h"
#include "console/sound_effects.h"
#include "console/text.h"
#include "console/windows.h"
#include "engine/announcer.h"
#include "engine/game_calls.h"
#include "engine/game_loop.h"
#include "engine/player_panels.h"
#include "engine/scoreboard.h"

namespace krv::engine {

namespace {

std::string TrimRight(std::string t) {
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
}

void Say(Session& s, int team, std::string text) { AddPlayText(s, team, text); }

bool HomeTrails(const Session& s) { return s.g.tm.Runs[2] < s.g.tm.Runs[1]; }
bool VisitorsTrail(const Session& s) { return s.g.tm.Runs[1] < s.g.tm.Runs[2]; }
bool InLastInnings(const Session& s) { return s.g.gs.Inning >= s.prefs.RegulationInnings; }

// The batting position of team id that holds position 1 but not the pitcher
// on the mound (a pinch hitter or runner batted or ran for him); 0 when none.
int PitcherPlaceTaken(const Session& s, int id) {
    const auto& pl = s.g.pl;
    const int mound = s.g.tm.iyp(s.g.tm.np[id], id);
    for (int k = 1; k <= 9; ++k)
        if (pl.PosCode(k, id) == 1 && pl.PlayerName(k, id) != pl.PlayerName(mound, id)) return k;
    return 0;
}

// The computer may make the player in the pitcher's place the pitcher when he
// is himself on the staff. Returns true when he became the pitcher.
bool ComputerKeepsAsPitcher(Session& s, int id, int pos) {
    if (s.g.tm.ComputerManaged[id] == 0 || !s.hooks.Bullpen) return false;
    const int j = calls::FindPlayer(s, FirstPitcherSlot, s.g.tm.LastPitcherSlot[id], id, s.g.pl.PlayerName(pos, id));
    if (j == 0 || s.g.pl.SeasonG(j, id) <= 0) return false;
    int count = 0, last = 0;
    if (s.hooks.CountRelievers) s.hooks.CountRelievers(s, id, count, last);
    const bool fresh = s.Rnd() < 0.5 && s.g.pl.PosGames(j, id, 1) < 0.26 * s.g.pl.SeasonG(j, id);
    if (!(fresh || count < 3)) return false;
    int np = j;
    s.hooks.Bullpen(s, np, id, j, FalseValue);
    return true;
}

// The pitcher check of the fielding team at the start of its half-inning.
void PitcherCheck(Session& s) {
    auto& gs = s.g.gs;
    const int id = gs.id;
    s.loop.NewPitcherAnnounce = FalseValue;
    const int pos = PitcherPlaceTaken(s, id);
    if (pos != 0 && ComputerKeepsAsPitcher(s, id, pos)) return;
    int mustEnter = pos != 0 ? TrueValue : FalseValue;
    if (s.hooks.PitcherInLineupCheck) {
        s.hooks.PitcherInLineupCheck(s, pos, mustEnter);
        // The person may have made the player the pitcher, or kept him at a
        // field position so that another batting place now holds position 1.
        mustEnter = PitcherPlaceTaken(s, id) != 0 ? TrueValue : FalseValue;
    }
    if (mustEnter == 0) return;
    s.loop.NewPitcherAnnounce = TrueValue;
    int newPitcher = 0;
    const int warmup = s.prefs.WarmupRule;
    if (s.g.tm.ComputerManaged[id] == 0 && warmup != 0) {
        bool warming = false;
        for (int p = FirstPitcherSlot; p <= s.g.tm.LastPitcherSlot[id]; ++p)
            if (s.g.pl.WarmUp(p, id) > 0 && s.g.pl.UsedFlag(p, id) == 0 && p != s.g.tm.CurPitcher[id]) warming = true;
        if (!warming) s.prefs.WarmupRule = FalseValue;
    }
    if (s.hooks.Bullpen) s.hooks.Bullpen(s, newPitcher, id, 0, FalseValue);
    s.prefs.WarmupRule = warmup;
    if (newPitcher == 0) {
        if (s.g.tm.ComputerManaged[id] != 0 && s.hooks.Bullpen) console::ShowMessageBox(s, "AutoManager is out of pitchers!");
        s.loop.NewPitcherAnnounce = FalseValue;
        return;
    }
    if (s.g.tm.ComputerManaged[id] == 0 && gs.DHInEffect == 0) gs.NewPitcherPending = TrueValue;
    s.loop.DefenceChanged = TrueValue;
    s.g.gc.GameFieldE(newPitcher, id, 1) = 1;
    calls::AddScoreCardEntry(s, gs.it, newPitcher, "A", "[Relief] ");
}

// The anthems of the two clubs, each until a key or its end, under a prompt
// in the second-to-last row.
void PlayAnthems(Session& s) {
    const int row = s.con.Rows() - 2, left = s.ui.OriginCol + 24, right = s.ui.OriginCol + 59;
    console::OpenTextHole(s, 30, row, left, row, right);
    std::string saved;
    console::SaveScreenRect(s, saved, row, left, row, right);
    console::PrintAt(s, row, left, "Click or hit any key to continue...", s.ui.ColorMsgBox);
    for (const std::string& file : console::AnthemFiles(s.g.tm.TeamName[1], s.g.tm.TeamName[2]))
        console::PlayAnthemUntilKey(s, file);
    console::RestoreRect(s, saved, row, left, row, right);
    console::CloseTextHole(s, 30);
}

// Before the first pitch: the anthems and the first-pitch sound with sound
// effects on, a plain announcement otherwise.
void FirstPitchCeremony(Session& s) {
    ScoreBoard(s, false, false);
    if (s.prefs.Delay == 0) return;
    const bool sound = console::SoundEffectsOn(s);
    ClearPlayText(s);
    Say(s, s.g.gs.it, sound ? "Our National Anthem..." : "We're set for the first pitch...");
    ShowPlayText(s, true, false);
    s.clock.SleepMs(sound ? 1000 : 1500);
    if (!sound || !Paced(s)) return;
    PlayAnthems(s);
    s.clock.SleepMs(1000);
    console::PlayWav(s, "4540.wav");
    s.clock.SleepMs(1000);
}

void AnnounceNewPitcher(Session& s) {
    auto& gs = s.g.gs;
    ClearPlayText(s);
    Say(s, gs.id, "Now pitching for '" + TrimRight(s.g.tm.TeamName[gs.id]) + ":");
    PlayMsg(s, "13", "0", "0", "29", gs.ip, gs.id, 0, 0);
    ShowPlayText(s, true, false);
    PauseDelay(s, 1500);
}

// Extra innings under the automatic-runner rule start with the batter who
// made (or was at bat for) the last out of the team's previous inning on second.
void PlaceAutomaticRunner(Session& s) {
    auto& gs = s.g.gs;
    auto& tm = s.g.tm;
    const int it = gs.it;
    int pos = tm.NextBatter[it];
    if (pos < 1 || pos > 9) pos = 9;
    gs.Runner2 = pos;
    gs.RunnerPitcher[pos] = -gs.ip;
    gs.HalfStartRuns = tm.Runs[it];
    calls::AddScoreCardEntry(s, it, s.g.pl.LineupRef(pos, it), " ", "Auto-R");
    if (GameShown(s) && Paced(s) && s.prefs.AudioAnnouncer != 0) {
        ClearPlayText(s);
        Say(s, it, "Automatic runner, " + console::ShortName(s.g, pos, it) + " is on second.");
        ShowPlayText(s, true, false);
        ClearPlayText(s);
        s.clock.SleepMs(2000);
    }
}

void ShowInningSummary(Session& s) {
    auto& gs = s.g.gs;
    const int r0 = s.ui.OriginRow, c0 = s.ui.OriginCol;
    std::string saved;
    console::SaveScreenRect(s, saved, r0 + 7, c0 + 30, r0 + 19, c0 + 53);
    console::DispWindow(s, r0 + 7, c0 + 30, r0 + 19, c0 + 53, s.ui.ColorWindow, "Inning Summary", "", 0, 0, 0);
    InningSummary(s, r0 + 9, c0 + 34);
    ClearPlayText(s);
    Say(s, gs.it, HalfInningLine(gs, s.con.Cols() - 44));
    ShowPlayText(s, true, false);
    PauseDelay(s, 1000);
    console::RestoreRect(s, saved, r0 + 7, c0 + 30, r0 + 19, c0 + 53);
}

} // namespace

Stage InningEndTest(Session& s) {
    auto& gs = s.g.gs;
    if (gs.Inning > s.prefs.RegulationInnings && HomeTrails(s)) {
        gs.Inning -= 1;
        return Stage::GameOver;
    }
    if (gs.Inning > MaxGameInnings)
        StopStuckGame(s, "still tied after " + std::to_string(MaxGameInnings) + " innings (can either team score?)");
    gs.it = 1;
    return Stage::HalfInningLoop;
}

Stage HalfInningLoop(Session& s) {
    auto& gs = s.g.gs;
    auto& tm = s.g.tm;
    auto& loop = s.loop;
    if (gs.it > 2) {
        gs.Inning += 1;
        return Stage::InningEndTest;
    }
    if (InLastInnings(s) && VisitorsTrail(s) && gs.it == 2) return Stage::GameOver;

    loop.HalfInningCode = gs.it + 10 * gs.Inning;
    tm.PitcherBatted[gs.it] = FalseValue;
    gs.BatterContinues = FalseValue;
    loop.RepeatLastRequests = FalseValue;
    loop.PassesThisHalf = 0;
    ResetBallCount(s.g);
    ClearPlayText(s);
    gs.HalfRuns = gs.HalfHits = gs.HalfErrors = gs.HalfErrors2 = gs.Outs = 0;
    gs.Runner1 = gs.Runner2 = gs.Runner3 = gs.HalfLOB = 0;
    gs.RunnerPitcher.Clear();
    ShowHalfInningPanels(s);

    gs.ScoreboardColumn = ScoreboardColumnOf(gs.Inning);
    if (gs.ScoreboardColumn == 1 && gs.it == 1) {
        if (!loop.ScoreboardCleared) {
            tm.ScoreboardRuns.Clear();
            loop.ScoreboardCleared = TrueValue;
        }
    } else if (gs.ScoreboardColumn != 1) {
        loop.ScoreboardCleared = FalseValue;
    }

    gs.id = 3 - gs.it;
    gs.ip = tm.CurPitcher[gs.id];
    if (gs.Inning == 1 && gs.Outs == 0 && calls::RunnersOn(s) == 0)
        calls::AddScoreCardEntry(s, gs.it, gs.ip, "A", "[Starter] ");
    PitcherCheck(s);
    gs.ip = tm.CurPitcher[gs.id];
    ShowFieldersTakingField(s);

    if (gs.Inning == 1 && gs.it == 1 && GameShown(s) && !loop.AnthemPlayed) FirstPitchCeremony(s);
    loop.AnthemPlayed = TrueValue;
    if (loop.NewPitcherAnnounce && GameShown(s) && Paced(s)) AnnounceNewPitcher(s);
    if (GameShown(s) && Paced(s) && s.hooks.DefCheck) s.hooks.DefCheck(s, s.prefs.OutOfPositionMsg);
    if (gs.AutoRunnerInEffect != 0 && gs.Inning > s.prefs.RegulationInnings) PlaceAutomaticRunner(s);
    return Stage::HalfInningEnd;
}

Stage HalfInningEnd(Session& s) {
    auto& gs = s.g.gs;
    auto& tm = s.g.tm;
    if (s.prefs.Delay == 0) s.prefs.SoundOn = FalseValue;
    else if (s.prefs.DisplayFatigue == "Y" && GameShown(s)) PitchCountPercentText(s);
    if (InLastInnings(s) && VisitorsTrail(s) && gs.it == 2) return Stage::GameOver;
    if (gs.Outs <= 2) {
        if (++s.loop.PassesThisHalf > MaxPassesPerHalf)
            StopStuckGame(s, "the half-inning made no progress: " + std::to_string(MaxPassesPerHalf) +
                                 " passes without a third out");
        return Stage::AtBatLoop;
    }
    gs.HalfLOB += calls::RunnersOn(s);
    tm.TeamLOB[gs.it] += gs.HalfLOB;
    if (GameShown(s) && Paced(s)) ShowInningSummary(s);
    gs.it += 1;
    return Stage::HalfInningLoop;
}

} // namespace krv::engine
