// Extra-base hits, strike-outs and the throws on hits.
#include <algorithm>

#include "console/sound_effects.h"
#include "engine/advance.h"
#include "engine/announcer.h"
#include "engine/batted_ball.h"
#include "engine/outcomes.h"
#include "engine/outcomes_support.h"

namespace krv::engine {
namespace {

using play::IsTrue;
using play::Msg;
using play::Say;

using play::Speed;

// The announcer's variant of a ball to an outfielder.
std::string HitVariant(Session& s, int fielder) {
    if (fielder == 8) return play::Two(s.RandomInt(3));
    // One roll serves both tests: 0.5 is past 0.33 but under 0.67, giving "03" for position 7 and
    // "02" for the others. ClearBases and Double use the variant to choose whom each line names.
    double r = s.Rnd();
    if (r < 0.33) return "01";
    if (fielder == 7) return r < 0.67 ? "03" : "04";
    return r < 0.67 ? "02" : "04";
}

// Moves the batter's total, his split by pitcher's hand and the pitcher's count together. A delta
// of -1 lets StretchToTriple take a double back.
void CountDouble(Session& s, int delta) {
    GameTables& g = s.g;
    GameState& gs = g.gs;
    g.gc.Game2B(gs.Ref, gs.it) += delta;
    if (play::PitcherLeft(s)) g.gc.Game2BvsL(gs.Ref, gs.it) += delta; else g.gc.Game2BvsR(gs.Ref, gs.it) += delta;
    g.gc.GamePit2B(gs.ip, gs.id) += delta;
}

// Counts only the triple, not the hit: Triple calls CreditHit itself, and a stretched double has
// been credited already.
void CountTriple(Session& s) {
    GameTables& g = s.g;
    GameState& gs = g.gs;
    ++g.gc.Game3B(gs.Ref, gs.it);
    if (play::PitcherLeft(s)) ++g.gc.Game3BvsL(gs.Ref, gs.it); else ++g.gc.Game3BvsR(gs.Ref, gs.it);
    ++g.gc.GamePit3B(gs.ip, gs.id);
}

// Late in a close game a person may send the batter on to third.
void StretchToTriple(Session& s) {
    GameTables& g = s.g;
    GameState& gs = g.gs;
    int behind = g.tm.Runs[gs.id] - g.tm.Runs[gs.it];
    // Offered with fewer than two outs, the batter on second, third empty and his team level or
    // one run behind. With 9 regulation innings it starts in the 6th, since 6 > 9 - 4.
    if (gs.Outs >= 2 || !play::PersonBats(s) || gs.Runner2 != gs.BatterSlot || gs.Runner3 != 0 ||
        !(gs.Inning > s.prefs.RegulationInnings - 4) || !(behind == 0 || behind == 1))
        return;
    // The double is shown before the question, so the person knows what he is deciding about.
    ShowPlayText(s, true, false);
    ClearPlayText(s);
    s.clock.SleepMs(1200);
    // Percent chance of making it: speed 7 gives 5 * 7 + 30 = 65.
    int cs = 5 * Speed(s, gs.BatterSlot) + 30;
    if (!play::AskYes(s, 10, 23, " Stretch hit to a triple? [y/N]  (" + FormatInt(cs, "##") + "%)")) return;
    Msg(s, "31", "0", "0", "10", gs.Runner2, gs.it);
    Msg(s, "31", "0", "0", "06", gs.Runner2, gs.it);
    if (s.Rnd() < cs / 100.0) {
        // The double already counted becomes a triple, while the hit credited with it stays.
        CountDouble(s, -1);
        CountTriple(s);
        gs.ScoreNotation = "3B";
        gs.Runner3 = gs.BatterSlot;
        gs.Runner2 = 0;
        Msg(s, "15", "0", "0", "09", gs.Runner3, gs.it);
        Msg(s, "31", "0", "0", "11", gs.Runner3, gs.it);
        return;
    }
    // The batter keeps his double and is out at third. With the ball from position 8 the extra
    // notation is "8-5" at base "3".
    ++g.gc.GamePitOuts(gs.ip, gs.id);
    Msg(s, "14", "0", "0", "03", gs.Runner2, gs.it);
    // Read before Runner2 is cleared, because the roster slot comes from that batting slot.
    gs.RetiredRunnerRef = g.pl.LineupRef(gs.Runner2, gs.it);
    play::AAt(s, gs.WhoAPos);
    play::POAt(s, 5);
    gs.ScoreNotation2 = play::Digit(gs.WhoAPos) + "-5";
    gs.ScoreNotation3 = "3";
    gs.Runner2 = 0;
    // Added here because Double has already passed its own check of RetiredRunnerRef.
    ++gs.Outs;
}

} // namespace

// Only announces and moves nobody, so it has to run before Advance, while the bases still show who
// will score. AnnounceCode is not behind a Shown test here, so the callers make that test.
void ClearBases(Session& s, int fielderSlot) {
    GameState& gs = s.g.gs;
    const int it = gs.it, id = gs.id, bat = gs.BatterSlot;
    std::string d = HitVariant(s, gs.WhoAPos);
    Msg(s, "10", "0", "1", d, 0, it);
    // Variant "04" names the batter in the second line where the others name the fielder; in the
    // third line only "01" names the fielder.
    if (d == "04") Msg(s, "10", "0", "2", d, bat, it); else Msg(s, "10", "0", "2", d, fielderSlot, id);
    if (d == "01") Msg(s, "10", "0", "3", d, fielderSlot, id); else Msg(s, "10", "0", "3", d, bat, it);
    if (gs.Runner3 != 0) AnnounceCode(s, gs.Runner3);
    if (gs.Runner2 != 0) AnnounceCode(s, gs.Runner2);
    if (gs.Runner1 != 0) AnnounceCode(s, gs.Runner1);
}

void Triple(Session& s) {
    GameState& gs = s.g.gs;
    gs.WhoAPos = FlyBallFielder(s, PullFactor(s));
    if (play::Shown(s)) ClearBases(s, FielderSlot(s, gs.WhoAPos));
    // Three bases from first, two from second and one from third bring everyone home, leaving
    // third free for the batter.
    Advance(s, 3, 2, 1);
    play::Sfx(s, console::SfxBatE);
    Msg(s, "10", "0", "4", "00", gs.BatterSlot, gs.it);
    Msg(s, "10", "0", "5", "00", gs.BatterSlot, gs.it);
    gs.Runner3 = gs.BatterSlot;
    gs.RunnerPitcher[gs.BatterSlot] = gs.ip;
    CreditHit(s);
    CountTriple(s);
    gs.ScoreNotation = "3B";
}

// Serves both a clean double and a two-base error. On an error the fielder found earlier is kept,
// no hit is credited and the routine ends early. In both cases the order is decide, throw,
// advance, and only then put the batter on second.
void Double(Session& s) {
    GameTables& g = s.g;
    GameState& gs = g.gs;
    const int it = gs.it, id = gs.id, bat = gs.BatterSlot;
    const bool clean = !IsTrue(gs.ErrorOnPlay);
    std::string d;
    if (clean) {
        gs.WhoAPos = FlyBallFielder(s, PullFactor(s));
        if (play::Shown(s)) {
            int f = FielderSlot(s, gs.WhoAPos);
            d = HitVariant(s, gs.WhoAPos);
            Msg(s, "11", "0", "1", d, 0, it);
            if (d == "04") Msg(s, "11", "0", "2", d, bat, it); else Msg(s, "11", "0", "2", d, f, id);
            if (d == "01") Msg(s, "11", "0", "3", d, f, id); else Msg(s, "11", "0", "3", d, bat, it);
        }
    }
    play::Sfx(s, console::SfxBatE);
    // Bases to be taken by the runners from first and second, and the percent chance that the man
    // from first is put out at home.
    int a1 = 2, a2 = 2, risk = 0;
    bool gamble = false;
    if (IsTrue(g.req.ReqHitAndRun)) {
        // On a hit-and-run the runner goes home without a question, and risk stays 0.
        a1 = 3;
    } else if (gs.Runner1 != 0) {
        int field = gs.WhoAPos == 8 ? 0 : -4;
        // Percent chance of scoring from first. Speed 5, one out, a ball to position 7 and a
        // random 8 give 20 + 52 - 4 + 9 - 8 = 69, hence a risk of 31. The cap of 98 leaves at
        // least 2 percent risk.
        int c = std::min(98, 4 * Speed(s, gs.Runner1) + 52 + (gs.Outs == 2 ? 14 : 0) + field + 9 - s.RandomInt(15));
        if (play::PersonBats(s)) {
            ShowPlayText(s, true, false);
            ClearPlayText(s);
            s.clock.SleepMs(1000);
            if (play::AskYes(s, 10, 22, " Score runner from 1st? [y/N]  (" + FormatInt(c, "##") + "%)")) {
                a1 = 3;
                risk = 100 - c;
            }
        } else {
            // The computer wants a surer run with fewer outs: 85 percent with none, 72 with one,
            // 60 with two.
            int t = gs.Outs == 0 ? 85 : (gs.Outs == 1 ? 72 : 60);
            // Runs that score if everyone comes home, the man on first included. With two outs,
            // when his run would tie the game or take the lead, 50 percent is enough: with first
            // and third occupied k is 2, so being behind by 2 or 1 qualifies.
            int k = (gs.Runner2 != 0) + (gs.Runner3 != 0) + 1;
            int behind = g.tm.Runs[id] - g.tm.Runs[it];
            if (gs.Outs == 2 && (behind == k || behind == k - 1)) t = 50;
            if (c >= t) {
                a1 = 3;
                risk = 100 - c;
                // Announced only when the lowered threshold applies and the chance is under 80.
                if (t == 50 && c < 80) gamble = true;
            }
        }
    }
    if (play::Shown(s)) {
        if (gs.Runner3 != 0) AnnounceCode(s, gs.Runner3);
        if (gs.Runner2 != 0) AnnounceCode(s, gs.Runner2);
        if (gamble) Say(s, it, "They'll try to score " + LastName(g.pl.PlayerName(gs.Runner1, it)) + "...");
    }
    // The throw comes before Advance, so a runner put out is already off the bases and cannot be
    // moved home. On a double the second argument has no effect.
    if (gs.Runner1 != 0) THROWOUT(s, a1, a2, risk, 0, false, false);
    Advance(s, a1, a2, 1);
    if (clean) Msg(s, "11", "0", "4", d, bat, it);
    if (gs.RetiredRunnerRef != 0) ++gs.Outs;
    gs.Runner2 = bat;
    gs.RunnerPitcher[bat] = gs.ip;
    if (!clean) {
        // The minus sign marks a runner who reached on an error, while the size still names the
        // pitcher. StrikeOut stores a dropped third strike the same way.
        gs.RunnerPitcher[bat] = -gs.RunnerPitcher[bat];
        return;
    }
    CreditHit(s);
    CountDouble(s, 1);
    gs.ScoreNotation = "2B";
    // Once a runner has been thrown out, neither a further error nor a stretch to third is tried.
    if (gs.RetiredRunnerRef != 0) return;
    FieldError(s, gs.WhoAPos);
    if (gs.FieldErrorFlag == 0) StretchToTriple(s);
}

// Advance brings in the runners. The batter never stands on a base, so his own run is booked here
// by hand for team, inning, pitcher and batter, including his own RBI.
void HomeRun(Session& s) {
    GameTables& g = s.g;
    GameState& gs = g.gs;
    const int it = gs.it, id = gs.id, bat = gs.BatterSlot;
    gs.WhoAPos = FlyBallFielder(s, PullFactor(s));
    gs.HomeRunFlag = TrueValue;
    if (play::Shown(s)) {
        console::SfxLongDrive(s); // followed by the home-run sound of the settings
        int f = FielderSlot(s, gs.WhoAPos);
        // A running home run is told like a ball to the wall, with each runner called in;
        // otherwise three fixed lines do.
        if (IsTrue(gs.RunningHomeRun)) {
            ClearBases(s, f);
            Msg(s, "10", "0", "4", "00", bat, it);
            Msg(s, "31", "0", "0", "01", bat, it);
            Msg(s, "31", "0", "0", "06", bat, it);
            Msg(s, "15", "0", "0", "04", bat, it);
        } else {
            std::string d = s.Rnd() < 0.1 ? "02" : "01";
            Msg(s, "09", "0", "1", "01", 0, it);
            Msg(s, "09", "0", "2", d, f, id);
            Msg(s, "09", "0", "3", d, 0, id);
        }
    }
    Advance(s, 3, 2, 1);
    ++g.tm.Runs[it];
    ++gs.HalfRuns;
    ++g.tm.ScoreboardRuns(it, gs.ScoreboardColumn);
    // Runs by inning are kept only through the 30th; the team total still grows after that.
    if (gs.Inning < 31) ++g.tm.RunsByInning(it, gs.Inning);
    ++g.gc.GamePitR(gs.ip, id);
    ++g.gc.GamePitHR(gs.ip, id);
    // The run is earned while outs plus errors that cost an out stay below three. HalfErrors2
    // holds the errors left out of that sum: with 2 errors, 1 of them left out, and one out the
    // sum is 2 and the run is earned; with two outs it is not.
    if (gs.HalfErrors - gs.HalfErrors2 + gs.Outs < 3) ++g.gc.GamePitER(gs.ip, id);
    CreditHit(s);
    ++g.gc.GameR(gs.Ref, it);
    ++g.gc.GameHR(gs.Ref, it);
    if (play::PitcherLeft(s)) ++g.gc.GameHRvsL(gs.Ref, it); else ++g.gc.GameHRvsR(gs.Ref, it);
    ++g.gc.GameRBI(gs.Ref, it);
    RecordOfRun(s, gs.ip);
    gs.ScoreNotation = "HR";
    Say(s, id, "Home Run by " + FullName(g.pl.PlayerName(bat, it)));
}

// Books the complete strike-out first. If the ball then gets away, only the out, the pitcher's out
// and the catcher's putout are taken back; the strike-out itself stays for batter and pitcher.
void StrikeOut(Session& s) {
    GameTables& g = s.g;
    GameState& gs = g.gs;
    const int it = gs.it, id = gs.id;
    ++gs.Outs;
    ++g.gc.GameSO(gs.Ref, it);
    if (play::PitcherLeft(s)) ++g.gc.GameSOvsL(gs.Ref, it); else ++g.gc.GameSOvsR(gs.Ref, it);
    ++g.gc.GamePitOuts(gs.ip, id);
    ++g.gc.GamePitSO(gs.ip, id);
    play::POAt(s, 2);
    if (play::Shown(s)) {
        if (IsTrue(g.req.ReqHitAndRun)) {
            Say(s, it, "Swing and a miss!");
            Say(s, it, "Struck him out!");
            console::SfxSwingMiss(s);
        } else {
            std::string d = play::Two(s.RandomInt(2));
            Msg(s, "19", "0", "1", d, gs.BatterSlot, it);
            Msg(s, "19", "0", "2", d, gs.BatterSlot, it);
            if (d == "01") console::SfxSwingMiss(s); else console::SfxPitchEnd(s); // swinging or called
        }
    }
    gs.ScoreNotation = "K";
    if (gs.Runner1 != 0 || gs.Runner2 != 0 || gs.Runner3 != 0) return;

    // The third strike may get away from the catcher.
    double r = s.Rnd();
    const PlayerTables& pl = g.pl;
    float bf = EstBattersFaced(static_cast<float>(pl.SeasonAB(gs.ip, id)), static_cast<float>(pl.SeasonH(gs.ip, id)),
                               static_cast<float>(pl.SeasonBB(gs.ip, id)), static_cast<float>(pl.SeasonSO(gs.ip, id)));
    float walkRate = bf == 0.0f ? 0.0f : static_cast<float>(pl.SeasonBB(gs.ip, id)) / bf;
    float league = g.tm.LeagueBBRate[id];
    // A pitcher walking batters at the league rate gets 0.017 / 9, about 0.0019; twice the rate
    // doubles it. A zero league rate or no batters faced rules out a wild pitch.
    float w = league == 0.0f ? 0.0f : walkRate / league * 0.017f / 9.0f;
    int catcher = FielderSlot(s, 2);
    bool wildPitch = r < w;
    // Uses the band just above w on the same roll, so the two cannot both happen. A catcher
    // fielding 0.990 adds 0.03 * 0.01 = 0.0003.
    bool passedBall = !wildPitch && r < w + 0.03 * (1.0 - FieldingPct(s, catcher));
    if (!wildPitch && !passedBall) return;
    if (wildPitch) {
        // The list is a string that grows by two digits per event, here the pitcher's number and
        // below the catcher's roster slot.
        g.tm.WildPitchList[id] += play::Two(gs.ip);
        gs.ScoreNotation += "-DTS WP";
    } else {
        g.tm.PassedBallList[id] += play::Two(pl.LineupRef(catcher, id));
        gs.ScoreNotation += "-DTS PB";
    }
    --gs.Outs;
    --g.gc.GamePitOuts(gs.ip, id);
    play::POAt(s, 2, -1);
    Say(s, id, "The ball gets away!");
    Say(s, it, "And the batter is going to be safe at first!");
    Say(s, id, wildPitch ? "Score that one a 'wild pitch'" : "Score that one a 'passed ball'");
    gs.Runner1 = gs.BatterSlot;
    gs.RunnerPitcher[gs.BatterSlot] = -gs.ip;
}

namespace {

// Books an out at home or at third, except for gs.Outs and the emptied base: the throw routines
// clear the base, and the caller of THROWOUT adds the out. From position 8 the notation is "8-2"
// with "4", or "8-5" with "3".
void PutOut(Session& s, int runner, bool atPlate) {
    GameTables& g = s.g;
    GameState& gs = g.gs;
    ++g.gc.GamePitOuts(gs.ip, gs.id);
    Msg(s, "14", "0", "0", atPlate ? "07" : "03", runner, gs.it);
    gs.RetiredRunnerRef = g.pl.LineupRef(runner, gs.it);
    gs.ScoreNotation2 = play::Digit(gs.WhoAPos) + (atPlate ? "-2" : "-5");
    gs.ScoreNotation3 = atPlate ? "4" : "3";
    play::AAt(s, gs.WhoAPos);
    play::POAt(s, atPlate ? 2 : 5);
}

// Tries the runner from second at home, then the one from first at third, both against the same
// roll r. An out at home or a runner held ends the play before the second throw.
void ThrowsOnSingle(Session& s, int firstTry, int secondTry, int homeOutPct, int thirdOutPct, bool throwToThird,
                    bool concedeRun, double r) {
    GameTables& g = s.g;
    GameState& gs = g.gs;
    const int it = gs.it;
    // Team 2 batting in the last regulation inning or later already wins with the run from third,
    // so no throw matters.
    if (gs.Inning >= s.prefs.RegulationInnings && it == 2 && gs.Runner3 != 0 && g.tm.Runs[2] + 1 > g.tm.Runs[1])
        return;
    if (gs.Runner2 != 0) {
        int runner = gs.Runner2;
        if (secondTry != 2) {
            Msg(s, "16", "0", "0", "03", runner, it);
            return;
        }
        if (throwToThird) Msg(s, "31", "0", "0", "12", runner, it);
        else if (concedeRun) Msg(s, "31", "0", "0", "15", runner, it);
        else {
            Msg(s, "31", "0", "0", "01", runner, it);
            Say(s, it, "He is....");
        }
        // A percentage of 30 means out on any roll below 0.30.
        if (homeOutPct / 100.0 > r) {
            PutOut(s, runner, true);
            gs.Runner2 = 0;
            return;
        }
        if (!throwToThird && !concedeRun) Msg(s, "15", "0", "0", "09", runner, it);
        gs.ScoreAnnounced = TrueValue;
    }
    if (gs.Runner1 == 0) return;
    int runner = gs.Runner1;
    if (firstTry != 2) {
        Msg(s, "16", "0", "0", "02", runner, it);
        return;
    }
    Msg(s, "31", "0", "0", "02", runner, it);
    // Adds suspense to close plays: at 20 percent a roll under 0.35 gets the extra lines, but only
    // one under 0.20 is an out.
    if (thirdOutPct / 100.0 + 0.15 > r) {
        Msg(s, "31", "0", "0", "13", runner, it);
        Say(s, it, "He is...");
    }
    if (thirdOutPct / 100.0 > r) {
        PutOut(s, runner, false);
        gs.Runner1 = 0;
        return;
    }
    Msg(s, "15", "0", "0", PlayTextCount(s) > 2 ? "09" : "06", runner, it);
}

void ThrowsOnDouble(Session& s, int firstTry, int homeOutPct, double r) {
    GameTables& g = s.g;
    GameState& gs = g.gs;
    const int it = gs.it;
    if (gs.Runner1 == 0) return;
    // Runs that score ahead of the man from first. If they already win the game for team 2, he is
    // not played on.
    int ahead = (gs.Runner2 != 0) + (gs.Runner3 != 0);
    if (gs.Inning >= s.prefs.RegulationInnings && it == 2 && g.tm.Runs[2] + ahead > g.tm.Runs[1]) return;
    int runner = gs.Runner1;
    if (firstTry != 3) {
        Msg(s, "16", "0", "0", "03", runner, it);
        return;
    }
    Msg(s, "31", "0", "0", "01", runner, it);
    Say(s, it, "He is....");
    if (homeOutPct / 100.0 > r) {
        PutOut(s, runner, true);
        gs.Runner1 = 0;
        return;
    }
    Say(s, it, "SAFE!");
    gs.ScoreAnnounced = TrueValue;
}

} // namespace

void THROWOUT(Session& s, int firstTry, int secondTry, int homeOutPct, int thirdOutPct, bool throwToThird,
              bool concedeRun) {
    try {
        double r = s.Rnd();
        // 0.999 lets every runner through on a hit-and-run unless his out percentage is a full
        // 100.
        if (IsTrue(s.g.req.ReqHitAndRun)) r = 0.999;
        // Any other HitType leaves the runners and the score untouched.
        if (s.g.gs.HitType == 1) ThrowsOnSingle(s, firstTry, secondTry, homeOutPct, thirdOutPct, throwToThird, concedeRun, r);
        else if (s.g.gs.HitType == 2) ThrowsOnDouble(s, firstTry, homeOutPct, r);
    } catch (const std::exception& e) {
        play::ReportPlayError(s, "THROWOUT_Error", play::ErrorNumberOf(e));
    }
}

} // namespace krv::engine
