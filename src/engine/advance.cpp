/*
 * Moves the runners of one play from third base down to first, so that a base is empty before the
 * runner behind reaches it, and books the runs that result. A run updates the team, batter and
 * pitcher tables first and the pitchers of record after, since those are worked out from the new
 * score. A run that no longer counts stops the play's remaining moves.
 */
#include "engine/advance.h"

#include <cstdlib>
#include <exception>

#include "engine/announcer.h"
#include "engine/outcomes_support.h"

namespace krv::engine {
namespace {

using play::IsTrue;

// The home team already leads in the last regulation inning or later: the
// game is over and no further run counts.
bool GameAlreadyWon(const Session& s) {
    const GameState& gs = s.g.gs;
    // A home run is exempt, so all its runs count. Otherwise, at 4-4 in the last of nine innings,
    // the first run makes it 5-4 and a second is refused.
    return !IsTrue(gs.HomeRunFlag) && gs.Inning >= s.prefs.RegulationInnings && gs.it == 2 &&
           s.g.tm.Runs[1] < s.g.tm.Runs[2];
}

// Scores the runner from batting position r; false when the run does not
// count because the game is already won (Advance stops then).
bool Score(Session& s, int r) {
    if (GameAlreadyWon(s)) return false;
    GameTables& g = s.g;
    GameState& gs = g.gs;
    int it = gs.it, id = gs.id;
    ++g.tm.Runs[it];
    ++g.tm.ScoreboardRuns(it, gs.ScoreboardColumn);
    if (gs.Inning < 31) ++g.tm.RunsByInning(it, gs.Inning);
    if (!IsTrue(gs.ErrorOnPlay) && !IsTrue(gs.LineDriveFlag)) ++g.gc.GameRBI(gs.Ref, it);
    ++g.gc.GameR(g.pl.LineupRef(r, it), it);
    int charged = gs.RunnerPitcher[r];
    // A negative number marks a runner whose run is charged but not earned: -14 gives pitcher 14 a
    // run and no earned run.
    int pitcher = std::abs(charged);
    ++g.gc.GamePitR(pitcher, id);
    // Errors count as outs here: two outs and one error make 3, so the run is unearned.
    if (charged > 0 && gs.HalfErrors - gs.HalfErrors2 + gs.Outs < 3 && !IsTrue(gs.ErrorOnPlay))
        ++g.gc.GamePitER(charged, id);
    RecordOfRun(s, pitcher);
    ++gs.HalfRuns;
    if (!IsTrue(gs.HomeRunFlag) && !IsTrue(gs.ScoreAnnounced) && play::Shown(s))
        PlayMsg(s, "15", "0", "0", "07", r, it, 0, it);
    return true;
}

void AdvanceRunners(Session& s, int adv1, int adv2, int adv3) {
    GameState& gs = s.g.gs;
    if (adv3 != 0 && gs.Runner3 != 0) {
        int r = gs.Runner3;
        if (gs.Outs < 3) {
            if (!Score(s, r)) return;
        } else {
            gs.HalfLOB = 1;
        }
        gs.Runner3 = 0;
    }
    if (adv2 != 0 && gs.Runner2 != 0) {
        int r = gs.Runner2;
        if (adv2 == 1) {
            gs.Runner3 = r;
        } else if (!Score(s, r)) {
            return;
        }
        gs.Runner2 = 0;
    }
    if (adv1 != 0 && gs.Runner1 != 0) {
        int r = gs.Runner1;
        if (adv1 == 1) gs.Runner2 = r;
        else if (adv1 == 2) gs.Runner3 = r;
        else if (!Score(s, r)) return;
        gs.Runner1 = 0;
    }
}

} // namespace

void RecordOfRun(Session& s, int chargedPitcher) {
    GameTables& g = s.g;
    GameState& gs = g.gs;
    int it = gs.it, id = gs.id;
    if (g.tm.Runs[id] == g.tm.Runs[it]) {
        gs.WinTeam = gs.WinPitcher = gs.LoseTeam = gs.LosePitcher = gs.SaveTeam = gs.SavePitcher = 0;
        if (gs.SavePitcher1 != 0 || gs.SaveTeam1 != 0 || gs.SavePitcher2 != 0 || gs.SaveTeam2 != 0) {
            gs.SavePitcher1 = gs.SaveTeam1 = gs.SavePitcher2 = gs.SaveTeam2 = 0;
            if (gs.Inning > s.prefs.RegulationInnings - 3) ++g.gc.GamePitBS(gs.ip, id);
        }
    } else if (g.tm.Runs[it] - g.tm.Runs[id] == 1) {
        // Runs come one at a time, so a lead of exactly one means this run broke a tie; runs that
        // widen the lead leave the decision alone.
        gs.WinTeam = it;
        gs.WinPitcher = g.tm.CurPitcher[it];
        gs.LoseTeam = id;
        gs.LosePitcher = chargedPitcher;
    }
}

void Advance(Session& s, int adv1, int adv2, int adv3) {
    try {
        AdvanceRunners(s, adv1, adv2, adv3);
    } catch (const std::exception& e) {
        // Moves and runs booked before the failure stay; nothing is rolled back.
        play::ReportPlayError(s, "ERROR: Advance", play::ErrorNumberOf(e));
    }
}

void AnnounceCode(Session& s, int slot) {
    if (slot == 0) return;
    if (play::Shown(s)) PlayMsg(s, "15", "0", "0", "07", slot, s.g.gs.it, 0, s.g.gs.it);
    // Set even when nothing is shown, and not tied to the slot: while it holds, Score announces no
    // runner.
    s.g.gs.ScoreAnnounced = TrueValue;
}

} // namespace krv::engine
