// The second half of a pass of the at-bat loop: the computer manager, the
// requests served before the pitch, and the pitch itself.
#include <string>

#include "console/keys.h"
#include "console/menu_bar.h"
#include "console/screen.h"
#include "console/sound_effects.h"
#include "console/text.h"
#include "engine/announcer.h"
#include "engine/at_bat.h"
#include "engine/game_calls.h"
#include "engine/game_loop.h"
#include "engine/person_keys.h"
#include "engine/player_panels.h"
#include "engine/scoreboard.h"

namespace krv::engine {

namespace {

void Say(Session& s, int team, std::string text) { AddPlayText(s, team, text); }

// Only the first letter counts, in either case; an empty hand is taken as right-handed.
bool PitcherThrowsLeft(const Session& s) {
    const std::string& h = s.g.pl.PlayerHand(s.g.gs.ip, s.g.gs.id);
    return !h.empty() && (h[0] == 'L' || h[0] == 'l');
}

void CountAtBat(Session& s) {
    auto& gs = s.g.gs;
    s.g.gc.GameAB(gs.Ref, gs.it) += 1;
    if (PitcherThrowsLeft(s)) s.g.gc.GameABvsL(gs.Ref, gs.it) += 1;
    else s.g.gc.GameABvsR(gs.Ref, gs.it) += 1;
}

// Shared by the intentional walk and by a fourth ball from wild pitches and pitch-outs. The ball
// count is reset here so that the next batter starts from none.
void BallFour(Session& s) {
    calls::BaseOnBalls(s);
    s.g.gc.GamePitBF(s.g.gs.ip, s.g.gs.id) += 1;
    ResetBallCount(s.g);
}

// The computer manager and the exclusions between the offence requests.
void ComputerManager(Session& s) {
    auto& req = s.g.req;
    auto& loop = s.loop;
    // Nothing here puts the delay back afterwards, and a zero delay also switches off the long
    // foul in NormalPitch.
    if (!GameShown(s)) s.prefs.Delay = 0;
    // Cleared on each pass so that ServeRequest cannot act on a slot the manager chose for an
    // earlier one.
    loop.PinchSlot = loop.NewPitcher = loop.RunnerPos = 0;
    // Remembered before the manager runs, so that a walk request he withdraws can be counted
    // below.
    const int intentWalk = req.ReqIntentWalk;
    // Set by Pickoff after a throw that sent the runner back: the manager is not asked again, and
    // the requests of the interrupted pitch stand for one more pass.
    if (loop.RepeatLastRequests) {
        loop.RepeatLastRequests = FalseValue;
    } else if ((s.g.tm.ComputerManaged[1] != 0 || s.g.tm.ComputerManaged[2] != 0) && s.hooks.Manage) {
        s.hooks.Manage(s, loop.PinchSlot, loop.NewPitcher, loop.RunnerPos);
    }
    if (intentWalk && !req.ReqIntentWalk) s.tuning.LostIWalkCount += 1;
    // A request whose Prev flag is down counts as new and drops the other two, so a newer wish
    // replaces an older one. The bunt is tested first: if bunt and steal are both new, the steal
    // is cleared here and its own test no longer applies.
    if (req.ReqBunt && !loop.PrevBunt) req.ReqSteal = req.ReqHitAndRun = FalseValue;
    if (req.ReqSteal && !loop.PrevSteal) req.ReqHitAndRun = req.ReqBunt = FalseValue;
    if (req.ReqHitAndRun && !loop.PrevHitAndRun) req.ReqSteal = req.ReqBunt = FalseValue;
    s.g.gs.PitchRoll4 = s.RandomInt(4);
    if (req.ReqInfieldIn && GameShown(s) && Paced(s)) {
        PlayMsg(s, "01", "0", "0", "20", 0, s.g.gs.id, 0, 0);
        ShowPlayText(s, true, false);
        PauseDelay(s, 800);
        ClearPlayText(s);
    }
}

// With the warm-up rule, a person whose pinch hitter or runner took the
// pitcher's place needs someone throwing: the newcomer himself when he is on
// the staff (he pitches next), otherwise a reliever he starts now.
void NextPitcherAfterPinch(Session& s, int battingPos) {
    const int it = s.g.gs.it;
    if (s.prefs.WarmupRule == 0 || s.g.tm.ComputerManaged[it] != 0 || s.g.pl.PosCode(battingPos, it) != 1) return;
    // The line-up slot and the staff slot are different numbers, so the newcomer is looked up by
    // name among the pitcher slots; 0 means he is not on the staff.
    const int p = calls::FindPlayer(s, FirstPitcherSlot, s.g.tm.LastPitcherSlot[it], it, s.g.pl.PlayerName(battingPos, it));
    if (p != 0) {
        s.g.pl.WarmUp(p, it) = 1;
        s.g.tm.CurPitcher[it] = p;
    } else if (s.hooks.WarmUpBullpen) {
        s.hooks.WarmUpBullpen(s);
    }
}

// Serves the first pending request; true when one was served (the pass then
// starts again for the same batter).
bool ServeRequest(Session& s) {
    // The order of the tests is the priority. Each branch lowers its own flag before it returns,
    // even when the hook changed nothing, because a flag left up would be served again on the next
    // pass and no pitch would follow.
    auto& req = s.g.req;
    auto& loop = s.loop;
    auto& gs = s.g.gs;
    auto& tm = s.g.tm;
    if (loop.DocRequest) {
        if (s.hooks.ShowDoc) s.hooks.ShowDoc(s);
        loop.DocRequest = FalseValue;
        return true;
    }
    if (loop.ScoreCardRequest) {
        if (s.hooks.ShowScoreCard) s.hooks.ShowScoreCard(s);
        loop.ScoreCardRequest = FalseValue;
        return true;
    }
    if (loop.BoxScoreRequest) {
        if (s.hooks.BoxScore) s.hooks.BoxScore(s);
        loop.BoxScoreRequest = FalseValue;
        return true;
    }
    if (req.ReqCallBullpen) {
        ShowPitchCount(s, gs.it);
        console::ClearKeyboard(s);
        int none = 0;
        if (s.hooks.Bullpen) s.hooks.Bullpen(s, none, gs.it, 0, TrueValue);
        req.ReqCallBullpen = FalseValue;
        return true;
    }
    if (req.ReqVisitMound) {
        if (tm.ComputerManaged[gs.id] == 0) {
            ShowPitchCount(s, gs.id);
            console::ClearKeyboard(s);
        }
        // Kept for the message about the pitcher who leaves, since gs.ip is overwritten below.
        const int old = gs.ip;
        int np = loop.NewPitcher;
        if (s.hooks.Bullpen) s.hooks.Bullpen(s, np, gs.id, 0, FalseValue);
        req.ReqVisitMound = FalseValue;
        // A zero after the hook means a visit without a change; the request is used up all the
        // same.
        if (np == 0) return true;
        // np only tells that a change was made; the pitcher himself is read from CurPitcher, so
        // the hook must have set it by now.
        gs.ip = tm.CurPitcher[gs.id];
        gs.NewPitcherPending = TrueValue;
        calls::AddScoreCardEntry(s, gs.it, gs.ip, "A", "[Relief] ");
        int done = 0, batSlot = 0, benchSlot = 0;
        // Only a computer manager tries a double switch, and only without a designated hitter,
        // when the pitcher has a place in the batting order.
        if (tm.ComputerManaged[gs.id] != 0 && s.prefs.NoDoubleSwitch == 0 && gs.DHInEffect == 0 && s.hooks.DoubleSwitch) {
            const int stamina = calls::PitcherStamina(s, gs.ip, gs.id);
            bool tryIt;
            // Leading off the ninth the new pitcher needs a stamina of at least 22 and then an
            // even chance. At other times a stamina above 32 is enough by itself, and a lower one
            // leaves an even chance. So a stamina of 20 never leads to a try in that ninth-inning
            // case, but does half the time in the sixth.
            if (gs.Inning == 9 && gs.Outs == 0) tryIt = stamina >= 22 && s.Rnd() < 0.5;
            else tryIt = stamina > 32 || s.Rnd() < 0.5;
            if (tryIt) s.hooks.DoubleSwitch(s, done, batSlot, benchSlot);
        }
        if (GameShown(s) && Paced(s)) {
            PlayMsg(s, "01", "0", "0", "26", old, gs.id, 0, 0);
            PlayMsg(s, "02", "0", "0", "26", gs.ip, gs.id, 0, 0);
            ShowPlayText(s, true, false);
            PauseDelay(s, 800);
            if (done) {
                PlayMsg(s, "04", "0", "0", "20", 0, gs.id, 0, 0);
                PlayMsg(s, "05", "0", "0", "20", batSlot, gs.id, benchSlot, gs.id);
                ShowPlayText(s, true, false);
                PauseDelay(s, 800);
            }
        }
        ShowSubstitution(s, true);
        loop.DefenceChanged = TrueValue;
        // Marks the new pitcher at position 1 at once, because MarkPositions passes over pitchers.
        s.g.gc.GameFieldE(gs.ip, gs.id, 1) = 1;
        return true;
    }
    if (req.ReqPinchRun) {
        int slot = loop.PinchSlot, pos = loop.RunnerPos;
        if (s.hooks.PinchR) s.hooks.PinchR(s, slot, pos);
        req.ReqPinchRun = FalseValue;
        ShowSubstitution(s, false);
        // Without a runner or a valid line-up place no substitution is recorded, but the request
        // has been used up.
        if (slot == 0 || pos < 1 || pos > 9) return true;
        if (Paced(s)) {
            PlayMsg(s, "03", "0", "0", "27", 0, gs.it, 0, 0);
            PlayMsg(s, "04", "0", "0", "27", pos, gs.it, slot, gs.it);
            loop.KeepPlayText = TrueValue;
        }
        loop.OffenceSubstituted = TrueValue;
        // Index 12 marks a pinch runner, as index 11 marks a pinch hitter further down; both share
        // the table with the fielding positions.
        s.g.gc.GameFieldE(s.g.pl.LineupRef(pos, gs.it), gs.it, 12) = 1;
        s.tuning.PinchRunCount += 1;
        NextPitcherAfterPinch(s, pos);
        return true;
    }
    // One pinch hitter per batter: the flag stays up until AfterPitch sees the turn at bat end,
    // and a further request is passed over until then.
    if (req.ReqPinchHit && !loop.PinchHitThisBatter) {
        int slot = loop.PinchSlot;
        if (s.hooks.PinchH) s.hooks.PinchH(s, slot);
        req.ReqPinchHit = FalseValue;
        ShowSubstitution(s, false);
        if (slot == 0) return true;
        if (Paced(s)) {
            PlayMsg(s, "01", "0", "0", "27", 0, gs.it, 0, 0);
            PlayMsg(s, "02", "0", "0", "27", slot, gs.it, gs.BatterSlot, gs.it);
            loop.KeepPlayText = TrueValue;
        }
        loop.PinchHitThisBatter = TrueValue;
        loop.OffenceSubstituted = TrueValue;
        s.g.gc.GameFieldE(s.g.pl.LineupRef(gs.BatterSlot, gs.it), gs.it, 11) = 1;
        NextPitcherAfterPinch(s, gs.BatterSlot);
        return true;
    }
    if (req.ReqSubstitute) {
        int changed = 0;
        console::PushScreen(s);
        if (s.hooks.LineUp) s.hooks.LineUp(s, gs.id, changed);
        console::PopScreen(s);
        req.ReqSubstitute = FalseValue;
        // Raised even when nothing changed, which does no harm: MarkPositions fills only entries
        // that are still zero.
        loop.DefenceChanged = TrueValue;
        if (GameShown(s)) {
            ScoreBoard(s, true, true);
            console::MenuBar(s, 0);
        }
        ShowSubstitution(s, true);
        if (changed) {
            PlayMsg(s, "01", "0", "0", "28", 0, gs.id, 0, 0);
            loop.KeepPlayText = TrueValue;
        }
        return true;
    }
    if (req.ReqViewLineup || req.ReqViewOpponent) {
        // When both views are asked for, the first one wins and both flags are lowered together.
        const int team = req.ReqViewLineup ? 2 : 1;
        if (s.hooks.ViewLineup) s.hooks.ViewLineup(s, team);
        req.ReqViewLineup = req.ReqViewOpponent = FalseValue;
        return true;
    }
    if (req.ReqSwapPositions) {
        console::PushScreen(s);
        if (s.hooks.DefPositions) s.hooks.DefPositions(s, 3, gs.id);
        console::PopScreen(s);
        req.ReqSwapPositions = FalseValue;
        ShowSubstitution(s, true);
        loop.DefenceChanged = TrueValue;
        return true;
    }
    return false;
}

// Marks each line-up player at the position he now holds. Only a zero entry becomes 1, so a value
// already there survives repeated calls. Pitchers and codes outside 0 to 12 are skipped, which
// also keeps the index within the range used here.
void MarkPositions(Session& s, int team) {
    for (int k = 1; k <= 9; ++k) {
        const int p = s.g.pl.PosCode(k, team);
        if (p == 1 || p < 0 || p > 12) continue;
        auto& e = s.g.gc.GameFieldE(s.g.pl.LineupRef(k, team), team, p);
        if (e == 0) e = 1;
    }
}

void PositionMarks(Session& s) {
    auto& loop = s.loop;
    // Runs only once no request is left to serve, so several changes in a row are marked together
    // in their final form.
    if (loop.DefenceChanged) {
        MarkPositions(s, s.g.gs.id);
        loop.DefenceChanged = FalseValue;
    }
    // In a new half inning the team that batted before is in the field, so its pinch hitters and
    // runners are marked now at the positions they took.
    if (loop.HalfInningCode != loop.LastMarkedHalf) {
        if (loop.OffenceSubstituted) {
            MarkPositions(s, s.g.gs.id);
            // A pinch hitter already announced for the first batter of this half belongs to the
            // team now at bat. The flag then stays up, so that his team is marked when it takes
            // the field.
            if (!loop.PinchHitThisBatter) loop.OffenceSubstituted = FalseValue;
        }
        loop.LastMarkedHalf = loop.HalfInningCode;
    }
}

// Builds the lines before a pitch from separate rolls, so none, some or all of the optional ones
// appear. The last line is always added, and its wording depends on whether anything stands before
// it.
void Atmosphere(Session& s) {
    auto& gs = s.g.gs;
    ClearPlayText(s);
    if (s.Rnd() < 0.3) PlayMsg(s, "00", "1", "0", "32", gs.ip, gs.id, 0, 0);
    const int n = calls::RunnersOn(s);
    if (s.Rnd() < 0.2) {
        if (n == 1) PlayMsg(s, "01", "2", "0", "32", gs.ip, gs.id, 0, 0);
        else if (n > 1) PlayMsg(s, "02", "2", "0", "32", gs.ip, gs.id, 0, 0);
    }
    if (s.Rnd() < 0.2) PlayMsg(s, n > 0 ? "01" : "02", "3", "0", "32", gs.ip, gs.id, 0, 0);
    PlayMsg(s, PlayTextCount(s) > 0 ? "01" : "02", "4", "0", "32", gs.ip, gs.id, 0, 0);
    ShowPlayText(s, true, false);
    PauseDelay(s, 450);
}

void RunnersMoveMessage(Session& s) {
    if (!Paced(s)) return;
    PlayMsg(s, calls::RunnersOn(s) > 1 ? "05" : "04", "0", "0", "31", 0, s.g.gs.id, 0, 0);
}

void WildPitch(Session& s) {
    auto& gs = s.g.gs;
    if (Paced(s)) PlayMsg(s, "08", "0", "0", "29", 0, gs.id, 0, 0);
    RunnersMoveMessage(s);
    if (console::SoundEffectsOn(s) && s.Rnd() < 0.33) {
        s.clock.SleepMs(1000);
        console::PlayWav(s, "15533.wav");
    }
    // The flag is up only while the runners advance and is lowered before anything else is
    // recorded.
    gs.ErrorOnPlay = TrueValue;
    calls::Advance(s, 1, 1, 1);
    gs.ErrorOnPlay = FalseValue;
    calls::AddScoreCardEntry(s, gs.it, 0, "5", "WP");
    // Slots are appended as two digits each, so 7 is stored as 07 and the list can be split by
    // width.
    s.g.tm.WildPitchList[gs.id] += console::ZeroPad(std::to_string(gs.ip), 2);
    s.tuning.WildPitchCount += 1;
    gs.WildPitchBalls += 1;
    // Wild pitches and pitch-outs share one ball count. Two pitch-outs and a second wild pitch
    // make 4, which is a walk; with 3 or fewer the same batter stays up.
    if (gs.PitchOutBalls + gs.WildPitchBalls > 3) BallFour(s);
    else calls::UncountBatter(s);
}

void PassedBall(Session& s) {
    auto& gs = s.g.gs;
    if (Paced(s)) {
        Say(s, gs.id, "The pitch gets by the catcher...");
        Say(s, gs.id, "That will be a passed ball!");
    }
    RunnersMoveMessage(s);
    gs.ErrorOnPlay = TrueValue;
    calls::Advance(s, 1, 1, 1);
    gs.ErrorOnPlay = FalseValue;
    calls::AddScoreCardEntry(s, gs.it, 0, "5", "PB");
    const int c = calls::FielderSlot(s, 2);
    // Without a catcher in the field the entry is 00, which keeps the two-digit spacing of the
    // list.
    s.g.tm.PassedBallList[gs.id] += console::ZeroPad(std::to_string(c ? s.g.pl.LineupRef(c, gs.id) : 0), 2);
    s.tuning.PassedBallCount += 1;
    calls::UncountBatter(s);
}

void PickoffOut(Session& s) {
    auto& gs = s.g.gs;
    // Taken before first base is emptied, because the message and the score card still need him.
    const int runner = gs.Runner1;
    if (Paced(s)) {
        Say(s, gs.id, "Throw to first...");
        PlayMsg(s, "07", "0", "0", "31", runner, gs.it, 0, 0);
        PlayMsg(s, "00", "0", "0", "40", 0, gs.id, 0, 0);
    }
    gs.Runner1 = 0;
    calls::AddScoreCardEntry(s, gs.it, s.g.pl.LineupRef(runner, gs.it), "1", "1-3 PkOff");
    gs.Outs += 1;
    s.g.gc.GamePitOuts(gs.ip, gs.id) += 1;
    s.g.gc.GameFieldA(gs.ip, gs.id, 1) += 1;
    // The putout is credited only when somebody is found at first base; the pitcher gets his out
    // and his assist in either case.
    const int first = calls::FielderSlot(s, 3);
    if (first) s.g.gc.GameFieldPO(s.g.pl.LineupRef(first, gs.id), gs.id, 3) += 1;
    calls::UncountBatter(s);
}

// Pickoff attempt on the runner on first; true when a throw was made.
bool Pickoff(Session& s) {
    auto& gs = s.g.gs;
    // Drawn before the tests, so each call uses up one random number even when no throw is
    // possible. That keeps the number of draws independent of the bases.
    const double r = s.Rnd();
    if (gs.Runner1 == 0 || gs.Runner2 != 0) return false;
    if (std::abs(s.g.tm.Runs[1] - s.g.tm.Runs[2]) >= 3) return false;
    const int speed = s.g.pl.SpeedRating(gs.Runner1, gs.it);
    if (speed <= 4) return false;
    // One roll decides both outcomes. With a speed of 8 the runner is out below 0.004, goes back
    // from there up to 0.2, and above that there is no throw. Speeds of 4 or less, a runner on
    // second or a lead of three runs have already ruled it out.
    if (speed * 0.0005 > r) {
        PickoffOut(s);
        return true;
    }
    if (speed * 0.025 > r) {
        if (Paced(s)) {
            Say(s, gs.id, "Throw to first, the runner back...");
            ShowPlayText(s, true, false);
            ClearPlayText(s);
        }
        calls::UncountBatter(s);
        // Tells ComputerManager to leave the requests alone on the next pass, so a steal or bunt
        // planned before the throw is still on.
        s.loop.RepeatLastRequests = TrueValue;
        return true;
    }
    return false;
}

// The batter misses while the runner is going. If the strike-out makes the third out there is no
// play on the runner; otherwise the steal is played and the turn at bat is closed here.
void HitAndRunStrikeOut(Session& s) {
    auto& gs = s.g.gs;
    calls::StrikeOut(s);
    s.g.gc.GamePitBF(gs.ip, gs.id) += 1;
    if (gs.Outs < 3) {
        // Cleared first so that a 90 found afterwards can only come from STEAL; it turns the
        // strike-out into a double play.
        gs.PlayCode = 0;
        calls::STEAL(s);
        if (gs.PlayCode == 90) {
            gs.ScoreNotation += " DP";
            s.g.tm.DoublePlays[gs.id] += 1;
            gs.PlayCode = 0;
        }
        // Set after STEAL, so that AfterPitch writes the strike-out to the score card and ends the
        // turn whatever the steal left in the flag.
        gs.BatterContinues = FalseValue;
        int& nb = s.g.tm.NextBatter[gs.it];
        // The batting order runs from 1 to 9 and then starts again at 1.
        nb = nb >= 9 ? 1 : nb + 1;
        CountAtBat(s);
    }
}

// The chance that the batter misses on a hit-and-run.
double MissChance(const Session& s) {
    // Combines the strike-out rates of batter and pitcher relative to the league, in the manner of
    // the log5 formula. With both at 0.30 and the league at 0.20, x is 0.45, the other term 0.49 /
    // 0.8 = 0.6125 and the result about 0.42. Against a pitcher of league rate the batter's own
    // rate comes out.
    const auto& pl = s.g.pl;
    const auto& gs = s.g.gs;
    const int b = gs.BatterSlot, it = gs.it, p = gs.ip, id = gs.id;
    const double bkDen = pl.SeasonAB(b, it) + 1.09 * pl.SeasonBB(b, it);
    const double bk = bkDen > 0 ? pl.SeasonSO(b, it) / bkDen : 0;
    const double bf = calls::EstBattersFaced(pl.SeasonAB(p, id), pl.SeasonH(p, id), pl.SeasonBB(p, id), pl.SeasonSO(p, id));
    const double pk = bf > 0 ? pl.SeasonSO(p, id) / bf : 0;
    const double lk = s.g.tm.LeagueKperPA[id];
    // Both lk and 1 - lk are divisors below, so a league rate outside the open range from 0 to 1
    // gives no chance of a miss.
    if (lk <= 0 || lk >= 1) return 0;
    const double x = pk / lk * bk;
    const double den = x + (1 - pk) * (1 - bk) / (1 - lk);
    return den > 0 ? x / den : 0;
}

// goOn tells ThrowPitch whether the batter still gets a normal pitch. It becomes true only when
// the runner stays and no pitch-out was called; in the other cases the play is over here.
void Steal(Session& s, bool pitchOut, bool& goOn) {
    auto& gs = s.g.gs;
    goOn = false;
    // The runner furthest along is the one charged with the attempt: third base first, then
    // second, then first.
    const int lead = gs.Runner3 ? gs.Runner3 : gs.Runner2 ? gs.Runner2 : gs.Runner1;
    if (lead) {
        s.g.tm.TeamStealAttempts[gs.it] += 1;
        s.g.tm.RunnerStealAttempts(s.g.pl.LineupRef(lead, gs.it), gs.it) += 1;
    }
    // The roll comes first in the condition, so a random number is drawn even when the bases are
    // empty.
    if (s.Rnd() < 0.12 && lead) {
        if (Paced(s)) PlayMsg(s, "14", "0", "0", "31", gs.Runner1, gs.it, 0, 0);
        if (pitchOut) {
            console::SfxPitchEnd(s);
            calls::UncountBatter(s);
        } else {
            goOn = true;
        }
        return;
    }
    console::SfxPitchEnd(s);
    calls::STEAL(s);
}

void LongFoul(Session& s) {
    auto& gs = s.g.gs;
    const std::string& bats = s.g.pl.PlayerHand(gs.BatterSlot, gs.it);
    int fielder;
    // The foul goes to the batter's pull side: left field (7) for a right-handed batter, right
    // field (9) for a left-handed one. Any other value is treated as a switch hitter, who bats
    // right against a left-handed pitcher.
    if (bats == "R") fielder = 7;
    else if (bats == "L") fielder = 9;
    else fielder = PitcherThrowsLeft(s) ? 7 : 9;
    if (s.Rnd() < 0.15) fielder = fielder == 7 ? 9 : 7;
    console::SfxLongDrive(s);
    PlayMsg(s, "01", "1", "0", "09", calls::FielderSlot(s, fielder), gs.id, 0, 0);
    PlayMsg(s, s.Rnd() < 0.1 ? "02" : "01", "2", "0", "09", 0, gs.id, 0, 0);
    Say(s, gs.it, "Foul ball!");
    calls::UncountBatter(s);
}

// Counts down the warm-up of persons' pitchers, one step for each plate appearance that
// NormalPitch lets through. Bunts, steals and pitches that get away do not move it.
void WarmUpCounts(Session& s) {
    if (s.prefs.WarmupRule == 0) return;
    auto& pl = s.g.pl;
    const int id = s.g.gs.id, it = s.g.gs.it;
    for (int p = FirstPitcherSlot; p <= MaxPitcherSlot; ++p) {
        if (s.g.tm.ComputerManaged[id] == 0 && pl.WarmUp(p, id) > 0) {
            // Reaching zero turns a negative RestDays positive again, so 3 stored as -3 becomes 3
            // once the count runs out.
            if (--pl.WarmUp(p, id) == 0 && pl.RestDays(p, id) < 0) pl.RestDays(p, id) = -pl.RestDays(p, id);
        }
        // While his team bats, a pitcher's count stops at 2: from 5 it goes to 4, 3 and 2, and the
        // last two steps wait until the team is in the field.
        if (s.g.tm.ComputerManaged[it] == 0 && pl.WarmUp(p, it) > 2) --pl.WarmUp(p, it);
    }
}

void NormalPitch(Session& s) {
    auto& gs = s.g.gs;
    auto& pl = s.g.pl;
    if (calls::RunnersOn(s) > 0) {
        // One roll serves both tests below: under wp it is a wild pitch, between wp and wp + pb a
        // passed ball. Separate rolls would change the odds.
        const double r = s.Rnd();
        const float bf = calls::EstBattersFaced(pl.SeasonAB(gs.ip, gs.id), pl.SeasonH(gs.ip, gs.id), pl.SeasonBB(gs.ip, gs.id),
                                                pl.SeasonSO(gs.ip, gs.id));
        const float lbb = s.g.tm.LeagueBBRate[gs.id];
        // The pitcher's walk rate relative to the league scales a base chance of 0.017: at twice
        // the league rate it is 0.034, and a runner on third halves that to 0.017. Missing figures
        // give no wild pitch.
        double wp = bf > 0 && lbb > 0 ? pl.SeasonBB(gs.ip, gs.id) / bf / lbb * 0.017 : 0;
        if (gs.Runner3) wp /= 2;
        if (wp > r) {
            WildPitch(s);
            return;
        }
        const int c = calls::FielderSlot(s, 2);
        // A catcher who fields .980 lets a ball by with a chance of 0.07 * 0.02 = 0.0014.
        const double pb = 0.07 * (1 - calls::FieldingPct(s, c));
        if (pb + wp > r) {
            PassedBall(s);
            return;
        }
    }
    // The long foul is only for show and leaves the batter at the plate, so a game without delay
    // skips it together with its random draw.
    if (s.prefs.Delay != 0) {
        const int ab = pl.SeasonAB(gs.BatterSlot, gs.it);
        // A batter with 30 home runs in 500 at bats has a chance of 30 / 7500 = 0.004.
        const double chance = ab > 0 ? pl.SeasonHR(gs.BatterSlot, gs.it) / (15.0 * ab) : 0;
        if (s.Rnd() < chance) {
            LongFoul(s);
            return;
        }
    }
    WarmUpCounts(s);
    s.g.gc.GamePitBF(gs.ip, gs.id) += 1;
    calls::PlateAppearance(s);
    ResetBallCount(s.g);
    ClearBatterFromPlate(s);
}

// Plays the requests in a fixed order, and most steps return once they have settled the pass. An
// intentional walk comes before all else, so no pickoff or pitch-out can interrupt it; what falls
// through to the end is a normal pitch.
void ThrowPitch(Session& s) {
    auto& gs = s.g.gs;
    auto& req = s.g.req;
    if (req.ReqIntentWalk) {
        BallFour(s);
        return;
    }
    if (Paced(s) && GameShown(s)) Atmosphere(s);
    if (Pickoff(s)) return;
    const bool pitchOut = calls::RunnersOn(s) > 0 && req.ReqPitchOut != 0;
    if (pitchOut) {
        // Three balls are already on the count, so this pitch-out is the fourth and walks the
        // batter without being added.
        if (gs.WildPitchBalls + gs.PitchOutBalls == 3) {
            BallFour(s);
            return;
        }
        Say(s, gs.id, "Pitch Out!");
        gs.PitchOutBalls += 1;
        // With nobody going the pitch-out is just a ball and ends the pass. With a play on,
        // control goes on to that play below.
        if (!req.ReqSteal && !req.ReqBunt && !req.ReqHitAndRun) {
            console::SfxPitchEnd(s);
            Say(s, gs.it, "Runner not going...");
            if (GameShown(s)) ShowPlayText(s, true, false);
            ClearPlayText(s);
            calls::UncountBatter(s);
            return;
        }
    }
    if (req.ReqBunt) {
        calls::BUNT(s);
        ResetBallCount(s.g);
        return;
    }
    if (req.ReqSteal) {
        bool goOn = false;
        Steal(s, pitchOut, goOn);
        if (!goOn) return;
    }
    if (req.ReqHitAndRun) {
        // The batter cannot reach a pitch-out, so only the steal is played.
        if (pitchOut) {
            calls::STEAL(s);
            return;
        }
        const double p = MissChance(s);
        const double r = s.Rnd();
        // The roll falls into three bands. With p = 0.2, below 0.2 the batter strikes out, from
        // 0.2 to 0.35 he misses but stays up while the runner goes, and above that the pitch is
        // played normally.
        if (r < p) {
            HitAndRunStrikeOut(s);
            return;
        }
        if (r < p + 0.15) {
            console::SfxSwingMiss(s);
            Say(s, gs.it, "Swing and a miss....");
            calls::STEAL(s);
            return;
        }
    }
    NormalPitch(s);
}

void AfterPitch(Session& s) {
    auto& gs = s.g.gs;
    auto& loop = s.loop;
    // The score card gets the batter's line only when his turn is over; after a steal, foul or
    // pickoff that leaves him up, the pinch-hit flag has to survive as well.
    if (!gs.BatterContinues) {
        calls::AddScoreCardEntry(s, gs.it, gs.Ref, loop.PinchHitThisBatter ? "8" : " ", gs.ScoreNotation);
        if (gs.RetiredRunnerRef != 0) {
            gs.HalfStartRuns = s.g.tm.Runs[gs.it];
            calls::AddScoreCardEntry(s, gs.it, gs.RetiredRunnerRef, gs.ScoreNotation3, gs.ScoreNotation2);
            // Cleared once written, so the same runner is not entered again after the next batter.
            gs.RetiredRunnerRef = 0;
        }
        loop.PinchHitThisBatter = FalseValue;
    }
    CountAtBat(s);
    if (GameShown(s)) {
        ShowPlayText(s, true, true);
        ScoreBoard(s, false, false);
        ShowRunners(s);
    }
    PauseDelay(s, 1000);
    if (gs.HomeRunFlag && Paced(s)) calls::HomeRunBanner(s);
    gs.NewPitcherPending = FalseValue;
}

// A pass that throws no pitch: after too many in a row with nobody asked, the
// requests are being served in a circle and the game cannot go on.
void CountPassWithoutPitch(Session& s) {
    // The count is raised before the comparison, so exactly MaxPassesWithoutPitch passes are let
    // through and the next one stops the game.
    if (++s.loop.PassesWithoutPitch <= MaxPassesWithoutPitch) return;
    StopStuckGame(s, std::to_string(MaxPassesWithoutPitch) +
                         " passes without a pitch: the managers' requests change nothing (no pinch hitter, runner "
                         "or pitcher can come in?)");
}

} // namespace

// One pass for the current batter: keys, manager, requests, then the pitch. The manager runs after
// the keys so that the exclusions also cover what a person just asked for. A served request
// returns to this same stage, and only a pass that reaches ThrowPitch moves on to HalfInningEnd.
Stage Pitch(Session& s) {
    PassStart(s);
    // A person asked for keys is no circle: the count starts again.
    if (s.g.tm.ComputerManaged[1] == 0 || s.g.tm.ComputerManaged[2] == 0) s.loop.PassesWithoutPitch = 0;
    if (!WaitBetweenPitches(s)) return Stage::Pitch;
    // A quit answered between pitches stops the game before the next pitch.
    if (s.loop.EndProgram || s.loop.BackToMenu) return Stage::MainMenu;
    ComputerManager(s);
    if (ServeRequest(s)) {
        CountPassWithoutPitch(s);
        return Stage::Pitch;
    }
    s.loop.PassesWithoutPitch = 0;
    PositionMarks(s);
    ThrowPitch(s);
    AfterPitch(s);
    return Stage::HalfInningEnd;
}

// Moves to the next batter once and hands over to Pitch. Repeated passes return to Stage::Pitch
// rather than here, so serving a request does not advance the batting order.
Stage AtBatLoop(Session& s) {
    NextBatterStep(s);
    return Stage::Pitch;
}

} // namespace krv::engine
