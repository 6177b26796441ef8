/*
 * Runs the steps around a batter: picking him, introducing him, resetting the flags of the pass
 * and handling keys during the wait. NextBatterStep must come before PassStart, which introduces
 * whoever is in BatterSlot. The state is held in the session, where KeepPlayText, BatterContinues
 * and RepeatLastRequests carry a decision from one pass into the next. Screens such as the box
 * score and the standings are reached through s.hooks, and a hook that is not set is skipped.
 */
#include "engine/at_bat.h"

#include <cmath>
#include <string>

#include "console/keys.h"
#include "console/libraries.h"
#include "console/screen.h"
#include "console/stadiums.h"
#include "console/text.h"
#include "console/windows.h"
#include "engine/arithmetic.h"
#include "engine/announcer.h"
#include "engine/game_calls.h"
#include "engine/game_loop.h"
#include "engine/person_keys.h"
#include "engine/player_panels.h"
#include "engine/scoreboard.h"

namespace krv::engine {

namespace {

// Takes the text by value because AddPlayText needs a string it may re-word; literals and joined
// temporaries could not be passed to it directly.
void Say(Session& s, int team, std::string text) { AddPlayText(s, team, text); }

bool BothComputer(const Session& s) { return s.g.tm.ComputerManaged[1] != 0 && s.g.tm.ComputerManaged[2] != 0; }
bool OptionsAllowed(const Session& s) { return s.prefs.NoOptionsOption != "Y"; }

// The standings screen in place of the game screen and back ("T" at Delay 0).
void SwitchStandingsMode(Session& s) {
    if (GameShown(s) && (s.prefs.PauseAfterDate == "Y" || s.prefs.PauseAfterGame == "Y")) {
        int key = 0;
        console::PopUp(s, s.ui.OriginRow + 12, s.ui.OriginCol + 10, "Can't switch to Standings Mode if either 'PauseAfter' = Y",
                       s.ui.ColorMsgBox, 0, key);
        return;
    }
    // Flipped before GameShown is asked again, so the lines below draw the mode just entered.
    s.prefs.PopUpFlag = s.prefs.PopUpFlag != 0 ? FalseValue : TrueValue;
    if (!GameShown(s) && s.ui.GraphicsOn == TrueValue) console::GfxWindowMode0(s);
    console::ClearScreen(s, s.ui.ColorField);
    if (!GameShown(s)) {
        if (s.hooks.Standings) s.hooks.Standings(s, false);
    } else {
        if (console::GraphicsPossible(s) && s.g.tm.BackgroundPhoto > "!") console::FindStadiumPhoto(s);
        console::ShowParkPhoto(s);
        ScoreBoard(s, true, true);
        console::RevealPhoto(s);
    }
}

}

void AfterOptionsForm(Session& s) {
    if (!GameShown(s) || s.prefs.ChoosePhotoRequest != "Y") return;
    if (console::ChooseParkPhoto(s)) {
        console::ClearScreen(s, s.ui.ColorField);
        ScoreBoard(s, true, true);
        console::RevealPhoto(s);
    }
}

namespace {

// A key of the wait: a click on the last row stands for the character under it.
std::optional<int> KeyOf(Session& s, const console::Key& k) {
    // Clicks above the last row yield no key, and the wait then merely pauses.
    if (k.IsMouse()) {
        if (k.row != s.con.Rows()) return std::nullopt;
        return console::ClickedChar(s, k);
    }
    int code = k.Code();
    // Typed letters become capitals ('q', 113, becomes 'Q', 81), so the key switch needs no
    // lower-case cases.
    if (code >= 'a' && code <= 'z') code -= 32;
    return code;
}

void ComputerLoopKey(Session& s, int key) {
    // Remembered before the key is handled, since the options form may change Delay.
    const int delaySeen = s.prefs.Delay;
    switch (key) {
    case 'O':
        if (OptionsAllowed(s) && s.hooks.QuickPlayOptions) {
            s.hooks.QuickPlayOptions(s);
            AfterOptionsForm(s);
        }
        break;
    case 'R':
        if (s.shell.StandingsCount > 0 && s.hooks.Standings) s.hooks.Standings(s, true);
        break;
    case 'B':
        if (s.hooks.BoxScore) s.hooks.BoxScore(s);
        break;
    case 'C':
        if (s.hooks.ShowScoreCard) s.hooks.ShowScoreCard(s);
        break;
    case 'Q':
        if (OptionsAllowed(s) && s.hooks.QuitPending) s.hooks.QuitPending(s);
        break;
    case 'T':
        if (s.prefs.Delay == 0) SwitchStandingsMode(s);
        break;
    default:
        break;
    }
    // Brings the game screen back when Delay has risen from 0, say to 3 in the options form, or
    // when a pause after games or dates is set while no game is shown.
    if ((s.prefs.Delay > 0 && delaySeen == 0) ||
        (!GameShown(s) && (s.prefs.PauseAfterGame == "Y" || s.prefs.PauseAfterDate == "Y"))) {
        s.prefs.PopUpFlag = TrueValue;
        console::ClearScreen(s, s.ui.ColorField);
        ScoreBoard(s, true, true);
    }
}

} // namespace

void PitchCountPercentText(Session& s) {
    const int id = s.g.gs.id;
    // Any other id names neither team, and nothing is printed.
    if (id < 1 || id > 2) return;
    const int pct = PitchCountPercent(s, id);
    // Six columns fit "(100%)"; the padding lets a shorter text such as "(5%)" wipe out a longer
    // one before it.
    console::PrintAt(s, s.con.Rows(), s.con.Cols() - 17, console::LeftAlign("(" + std::to_string(pct) + "%)", 6),
                     s.ui.ColorAnnouncer);
}

void NextBatterStep(Session& s) {
    auto& gs = s.g.gs;
    auto& tm = s.g.tm;
    int& nb = tm.NextBatter[gs.it];
    // nb refers to the team's own counter, so the step is stored there. Slot 9 wraps to 1, and a
    // counter still at 0 also starts at 1.
    nb = nb >= 9 ? 1 : nb + 1;
    gs.BatterSlot = nb;
    if (!s.loop.RepeatLastRequests) s.g.req.ReqInfieldIn = FalseValue;
    s.loop.KeepPlayText = FalseValue;
    gs.HomeRunFlag = gs.ErrorOnPlay = gs.LineDriveFlag = gs.FieldErrorFlag = gs.ErrAdvanceOne = gs.ErrAdvanceTwo = FalseValue;
    // Taken anew for this batter, so it holds his team's runs as he comes up.
    gs.HalfStartRuns = tm.Runs[gs.it];
}

void ComputeToDateFigures(Session& s) {
    auto& loop = s.g.gs;
    // Zeroed before the early return, so no figures of the previous batter survive when statistics
    // are not kept.
    loop.ToDateAB = loop.ToDateH = loop.ToDateHR = 0;
    if (!StatsKept(s)) return;
    auto& gs = s.g.gs;
    gs.Ref = s.g.pl.LineupRef(gs.BatterSlot, gs.it);
    int ab = 0, h = 0, hr = 0;
    if (s.hooks.SeasonToDate) s.hooks.SeasonToDate(s, gs.it, gs.Ref, ab, h, hr);
    // Adds today's game to the season figure: 100 at-bats before today and 3 today give 103.
    // Without the hook, today's figures stand alone.
    loop.ToDateAB = ab + s.g.gc.GameAB(gs.Ref, gs.it);
    loop.ToDateH = h + s.g.gc.GameH(gs.Ref, gs.it);
    loop.ToDateHR = hr + s.g.gc.GameHR(gs.Ref, gs.it);
}

// Expects gs.Ref to belong to the batter already; PassStart sets it before calling.
void IntroduceBatter(Session& s) {
    auto& gs = s.g.gs;
    const int it = gs.it;
    if (gs.BatterContinues != 0) {
        PlayMsg(s, "00", "0", "0", "33", gs.BatterSlot, it, 0, 0);
        return;
    }
    PlayMsg(s, "00", "0", "0", "01", gs.BatterSlot, it, 0, 0);
    // When lines are being kept from before, the summary of his day is left out.
    if (s.loop.KeepPlayText) return;
    const auto& gc = s.g.gc;
    const int ref = gs.Ref;
    const int ab = gc.GameAB(ref, it), h = gc.GameH(ref, it), rbi = gc.GameRBI(ref, it), hr = gc.GameHR(ref, it);
    const std::string name = console::LastName(s.g.pl.PlayerName(gs.BatterSlot, it));
    using console::NumText;
    if (ab > 0) {
        // Being hitless is worth its own line from the third at-bat on; 0 for 2 is reported by the
        // ordinary line below.
        if (h == 0 && ab > 2) {
            Say(s, it, name + "'s hitless in" + NumText(ab) + " tries.");
        } else {
            const std::string tail = rbi == 1 ? " with an RBI." : rbi > 1 ? " with" + NumText(rbi) + " RBI's!" : ".";
            Say(s, it, name + "'s" + NumText(h) + " for" + NumText(ab) + tail);
        }
        if (hr == 1) Say(s, it, s.Rnd() < 0.7 ? "And a Home Run!" : "Including a Homer!");
        else if (hr > 1) Say(s, it, "And" + NumText(hr) + " Home Runs!");
    } else if (StatsKept(s) && s.hooks.SimStreak) {
        // Asked when he has no at-bat yet today. A streak of 3 passes in silence, one of 4 is
        // announced.
        const int streak = s.hooks.SimStreak(s, it, ref);
        if (streak > 3) Say(s, it, "He's got a" + NumText(streak) + "-game Hitting Streak.");
    }
}

void PassStart(Session& s) {
    auto& gs = s.g.gs;
    auto& req = s.g.req;
    auto& loop = s.loop;
    ShowPlayerPanels(s);
    gs.Ref = s.g.pl.LineupRef(gs.BatterSlot, gs.it);
    if (GameShown(s)) {
        ScoreBoard(s, false, false);
        // Kept lines stay in the queue, are shown together with this pass's lines and are then
        // cleared below.
        if (!loop.KeepPlayText) ClearPlayText(s);
        const bool person = s.g.tm.ComputerManaged[1] == 0 || s.g.tm.ComputerManaged[2] == 0;
        if (Paced(s) || person) IntroduceBatter(s);
        ShowPlayText(s, true, false);
        ClearPlayText(s);
        if (s.prefs.Delay != 0 && loop.KeepPlayText) s.clock.SleepMs(500);
        ShowBatterHand(s);
    }
    // Set again because the display calls above work on the same session and may leave another
    // value in gs.Ref.
    gs.Ref = s.g.pl.LineupRef(gs.BatterSlot, gs.it);
    gs.WhoAPos = gs.PrevWhoAPos = gs.RetiredRunnerRef = 0;
    // KeepPlayText, and BatterContinues just below, are read by the introduction above, so
    // clearing them earlier would change what it says.
    loop.KeepPlayText = gs.ScoreAnnounced = loop.BoxScoreRequest = loop.DocRequest = loop.ScoreCardRequest = FalseValue;
    gs.BatterContinues = FalseValue;
    req.ReqPinchHit = req.ReqPinchRun = req.ReqCallBullpen = req.ReqIntentWalk = req.ReqVisitMound = req.ReqSubstitute =
        req.ReqSwapPositions = FalseValue;
    // These five requests survive into the new pass when the last ones are to be repeated; those
    // cleared above never do.
    if (!loop.RepeatLastRequests)
        req.ReqPitchOut = req.ReqPitchAround = req.ReqBunt = req.ReqSteal = req.ReqHitAndRun = FalseValue;
    // Copied after the reset, so the Prev values match what this pass starts with.
    loop.PrevPitchOut = req.ReqPitchOut;
    loop.PrevPitchAround = req.ReqPitchAround;
    loop.PrevBunt = req.ReqBunt;
    loop.PrevSteal = req.ReqSteal;
    loop.PrevHitAndRun = req.ReqHitAndRun;
    req.ReqViewLineup = req.ReqViewOpponent = FalseValue;
}

bool WaitBetweenPitches(Session& s) {
    // With a person managing either team, the result comes from PersonKeyLoop and may be false.
    // The path for two computer managers always returns true.
    if (!BothComputer(s)) return PersonKeyLoop(s);
    const auto k = console::PollKey(s);
    if (!k) {
        PauseDelay(s, 1000);
        return true;
    }
    // Handling a key is followed by a pause of 800 instead of 1000, and so is a click that yields
    // no key.
    if (const auto key = KeyOf(s, *k)) ComputerLoopKey(s, *key);
    PauseDelay(s, 800);
    return true;
}

} // namespace krv::engine
