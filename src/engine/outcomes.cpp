// Walks, hit batters, singles and the batter safe on an error.
#include "engine/outcomes.h"

#include <algorithm>

#include "console/sound_effects.h"
#include "engine/advance.h"
#include "engine/announcer.h"
#include "engine/batted_ball.h"
#include "engine/outcomes_support.h"

namespace krv::engine {
namespace {

using play::IsTrue;
using play::Msg;
using play::Say;

// Runners forced along by a batter put on first.
void ForcedAdvance(Session& s) {
    const GameState& gs = s.g.gs;
    if (gs.Runner1 == 0) return;
    // The three numbers are the bases taken by the runners on first, second and third. With men on
    // first and third only the first moves, so the call is 1, 0, 0 and the man on third stays.
    if (gs.Runner2 != 0 && gs.Runner3 != 0) Advance(s, 1, 1, 1);
    else if (gs.Runner2 != 0) Advance(s, 1, 1, 0);
    else Advance(s, 1, 0, 0);
}

// Call this after the runners have moved: it overwrites Runner1. RunnerPitcher ties the batter to
// the pitcher who put him on, by batting position.
void BatterToFirst(Session& s) {
    GameState& gs = s.g.gs;
    gs.Runner1 = gs.BatterSlot;
    gs.RunnerPitcher[gs.BatterSlot] = gs.ip;
}

using play::Speed;

} // namespace

void BaseOnBalls(Session& s) {
    GameTables& g = s.g;
    GameState& gs = g.gs;
    const bool intentional = IsTrue(g.req.ReqIntentWalk);
    play::Sfx(s, console::SfxPitchEnd);
    Msg(s, "18", "0", "0", intentional ? "02" : "01", gs.BatterSlot, gs.it);
    ForcedAdvance(s);
    BatterToFirst(s);
    // A walk is not an at-bat, hence the -1.
    play::AddAB(s, -1);
    // The left and right split must go up together with the total below, or the two stop agreeing.
    if (play::PitcherLeft(s)) ++g.gc.GameBBvsL(gs.Ref, gs.it); else ++g.gc.GameBBvsR(gs.Ref, gs.it);
    ++g.gc.GameBB(gs.Ref, gs.it);
    ++g.gc.GamePitBB(gs.ip, gs.id);
    gs.ScoreNotation = intentional ? "Int BB" : "BB";
}

void HitByPitch(Session& s) {
    GameTables& g = s.g;
    GameState& gs = g.gs;
    play::Sfx(s, console::SfxPitchEnd);
    Msg(s, "29", "0", "0", "16", gs.BatterSlot, gs.it);
    Msg(s, "29", "0", "0", "17", gs.BatterSlot, gs.it);
    ForcedAdvance(s);
    BatterToFirst(s);
    play::AddAB(s, -1);
    ++g.gc.GameHBP(gs.Ref, gs.it);
    ++g.gc.GamePitHB(gs.ip, gs.id);
    gs.ScoreNotation = "HBP";
    // Each hit batter appends a pair to the fielding team's list, pitcher first and then batter; a
    // reader has to take them in that order.
    g.tm.HBPList[gs.id] += play::Two(gs.ip) + play::Two(gs.Ref);
    ++s.tuning.HBP;
}

// Only clean hits come here; a batter safe on an error adds nothing to these counts.
void CreditHit(Session& s) {
    GameTables& g = s.g;
    GameState& gs = g.gs;
    ++g.gc.GamePitH(gs.ip, gs.id);
    ++g.gc.GameH(gs.Ref, gs.it);
    if (play::PitcherLeft(s)) ++g.gc.GameHvsL(gs.Ref, gs.it); else ++g.gc.GameHvsR(gs.Ref, gs.it);
    ++g.tm.Hits[gs.it];
    ++gs.HalfHits;
}

// Stepping NextBatter back makes the same man bat again, and BatterContinues marks the turn as
// unfinished.
void UncountBatter(Session& s) {
    GameState& gs = s.g.gs;
    gs.BatterContinues = TrueValue;
    --s.g.tm.NextBatter[gs.it];
    play::AddAB(s, -1);
}

namespace {

// a1 and a2 are the bases to be taken by the runners on first and second, one each unless a
// decision changes them. r1 and r2 are their chances of being thrown out, in percent.
struct SingleState {
    bool infieldSingle = false, wild = false, throwHome = false;
    int a1 = 1, a2 = 1, r2 = 0, r1 = 0;
    bool throwTo3rd = false, concede = false, gamble = false;
};

// Where a clean single goes and how the announcer calls it.
void PlaceSingle(Session& s, SingleState& st) {
    GameState& gs = s.g.gs;
    const int it = gs.it, id = gs.id, bat = gs.BatterSlot;
    float pull = PullFactor(s);
    // Six singles in ten go through the air to a fielder; the rest start as ground balls.
    if (s.Rnd() < 0.6) {
        gs.WhoAPos = FlyBallFielder(s, pull);
        // The fielder must be chosen before this return, because the later steps need him even
        // when nothing is shown. The random draws below are for the call alone, so shown and
        // unshown games use up different numbers of draws.
        if (!play::Shown(s)) return;
        int f = FielderSlot(s, gs.WhoAPos);
        if (s.Rnd() < 0.1) {
            console::SfxBatB(s);
            Msg(s, "07", "0", "1", "02", 0, id);
            Msg(s, "07", "0", "2", "02", f, id);
            Msg(s, "07", "0", "3", "02", 0, id);
            Msg(s, "29", "0", "0", "15", 0, id);
            Msg(s, "29", "0", "0", "09", bat, it);
        } else {
            console::SfxBatE(s);
            std::string p = play::Digit(gs.WhoAPos), d = play::Two(s.RandomInt(4));
            Msg(s, "12", p, "1", d, 0, id);
            if (d == "02") Msg(s, "12", p, "2", d, bat, it); else Msg(s, "12", p, "2", d, f, id);
            Msg(s, "12", p, "3", d, bat, it);
        }
        return;
    }
    gs.WhoAPos = GroundBallFielder(s, pull);
    std::string p = play::Digit(gs.WhoAPos);
    double r = s.Rnd();
    int f = FielderSlot(s, gs.WhoAPos);
    // One ground ball in four stays in the infield, and so does every one to the pitcher or
    // catcher.
    if (s.Rnd() < 0.25 || p == "1" || p == "2") {
        st.wild = false;
        if (gs.WhoAPos != 3) {
            float fp = FieldingPct(s, f);
            // The throw goes wild in 35 percent of the fielder's failures: at .960 the limit is
            // .960 + .65 * .040 = .986, a chance of 1.4 percent. The first baseman is left out.
            st.wild = s.Rnd() > fp + 0.65 * (1.0 - fp);
        }
        if (play::Shown(s)) {
            std::string d = r < 0.15 ? "01" : (r < 0.30 ? "02" : "04");
            if (p == "1") d = "04";
            if (d == "04") console::SfxGroundA(s); else console::SfxGroundB(s);
            Msg(s, "03", p, "1", d, 0, id);
            Msg(s, "03", p, "2", d, f, id);
            Msg(s, "03", p, "3", d, f, id);
            Msg(s, "23", "0", "0", "01", 0, it);
            if (st.wild) {
                Say(s, id, "Wild throw! Into the dugout!");
                if (RunnersOn(s) > 0) Say(s, it, "Everybody gets an extra base!");
                Say(s, it, "The hitter will wind up on second.");
                Say(s, it, "Score that one: a hit and an error.");
            } else {
                Msg(s, "23", "0", "0", "02", 0, it);
            }
        }
        // WhoAPos keeps the infielder here, since ThrowsOnHit charges a wild throw to that
        // position.
        st.infieldSingle = true;
        return;
    }
    std::string d;
    if (play::Shown(s)) {
        d = r < 0.5 ? "01" : "02";
        console::SfxGroundB(s);
        Msg(s, "03", p, "1", d, 0, id);
        if (s.Rnd() < 0.6) Msg(s, "22", "0", "0", "00", f, id);
        ShowPlayText(s, true, true);
        s.clock.SleepMs(1000);
        ClearPlayText(s);
        Msg(s, "29", "0", "0", "09", bat, it);
    }
    bool middle = (p == "4" && d == "01") || (p == "6" && d == "02");
    // The ball is through, so the outfielder takes over WhoAPos; the runners' odds and the later
    // throw and error steps read it.
    gs.WhoAPos = OutfielderBehind(gs.WhoAPos, middle);
}

// Runs that would score leave the batting team behind (k runs).
int RunsAhead(const Session& s) { return s.g.tm.Runs[s.g.gs.id] - s.g.tm.Runs[s.g.gs.it]; }

// Asked only when the runs about to score still leave the batting team behind. With a man on
// second alone, 3 to 5 qualifies (1 + 3 < 5), but 4 to 5 does not.
void DefenceDecision(Session& s, SingleState& st) {
    const GameState& gs = s.g.gs;
    int k = gs.Runner3 != 0 ? 2 : 1;
    if (gs.Runner2 == 0 || !(k + s.g.tm.Runs[gs.it] < s.g.tm.Runs[gs.id])) return;
    if (gs.Runner1 != 0) {
        bool yes;
        if (play::PersonFields(s)) {
            play::ShowAndPause(s, false, 1200);
            yes = play::AskYes(s, 10, 25, " Defense: Throw to 3rd? [y/N] ");
        } else {
            // The computer goes for third when the runner on first is slow, or when the one on
            // second is more than a point faster than he is.
            yes = Speed(s, gs.Runner1) < 4 || Speed(s, gs.Runner2) > Speed(s, gs.Runner1) + 1;
        }
        // Throwing to third gives up the plate, so the runner from second gets two bases with r2
        // still 0.
        if (yes) { st.throwTo3rd = true; st.a2 = 2; }
        return;
    }
    bool yes;
    if (play::PersonFields(s)) {
        play::ShowAndPause(s, false, 1200);
        yes = play::AskYes(s, 10, 16,
                           gs.Runner3 == 0 ? " Defense: Concede run / Hold batter on 1st? [y/N] "
                                           : " Defense: Concede runs / Hold batter on 1st? [y/N] ");
    } else {
        yes = Speed(s, gs.BatterSlot) > 7 || Speed(s, gs.Runner2) > 6;
    }
    if (yes) { st.concede = true; st.a2 = 2; }
}

// Returns true when the runner on first's decision is to be skipped.
bool RunnerOnSecondDecision(Session& s, SingleState& st) {
    const GameState& gs = s.g.gs;
    if (gs.Runner2 == 0 || st.throwTo3rd || st.concede) return false;
    int k = gs.Runner3 != 0 ? 2 : 1;
    // The chance in percent, never above 98. Speed 5 with two outs and a draw of 7 gives 20 + 60 +
    // 12 + 7 - 7 = 92, so r2 becomes 8.
    int c2 = std::min(98, 4 * Speed(s, gs.Runner2) + 60 + (gs.Outs == 2 ? 12 : 0) + 7 - s.RandomInt(13));
    if (play::PersonBats(s)) {
        play::ShowAndPause(s, false, 1200);
        if (play::AskYes(s, 10, 22, " Score runner from 2nd? [y/N]  (" + FormatInt(c2, "##") + "%)")) {
            st.a2 = 2;
            st.r2 = 100 - c2;
        }
        return false;
    }
    // The computer wants better odds the fewer outs there are, as a runner held at third may still
    // score later.
    int t = gs.Outs == 0 ? 80 : (gs.Outs == 1 ? 72 : 68);
    int behind = RunsAhead(s);
    // With two outs it takes even odds if these runs would tie the game or put the team one ahead.
    if (gs.Outs == 2 && (behind == k || behind == k - 1)) t = 50;
    if (c2 >= t) {
        st.a2 = 2;
        st.r2 = 100 - c2;
        // A send that poor draws the throw home, so the runner on first goes along to third at a
        // fixed risk of 3 percent, and his own decision is skipped.
        if (t == 50 && c2 < 79) {
            st.gamble = true;
            st.a1 = 2;
            st.r1 = 3;
            return true;
        }
    }
    return false;
}

void RunnerOnFirstDecision(Session& s, SingleState& st) {
    const GameState& gs = s.g.gs;
    if (gs.Runner1 == 0) return;
    // The man ahead stops at third, so this runner cannot go past second.
    if (gs.Runner2 != 0 && st.a2 == 1) { st.a1 = 1; return; }
    // A ball to left field leaves a short throw to third and costs 8 points; one to right field
    // adds 8.
    int field = gs.WhoAPos == 7 ? -8 : (gs.WhoAPos == 9 ? 8 : 0);
    // Speed 5 with one out, a ball to right and a draw of 8 gives 20 + 52 + 8 + 9 - 8 = 81. That
    // beats the limit of 70, so he goes, with r1 at 19.
    int c1 = std::min(98, 4 * Speed(s, gs.Runner1) + 52 + (gs.Outs == 2 ? 12 : 0) - (st.throwTo3rd ? 20 : 0) +
                              field + 9 - s.RandomInt(15));
    if (play::PersonBats(s)) {
        play::ShowAndPause(s, false, 1200);
        if (play::AskYes(s, 10, 26, " Go 1st-to-3rd? [y/N]  (" + FormatInt(c1, "##") + "%)")) {
            st.a1 = 2;
            st.r1 = 100 - c1;
        }
        return;
    }
    // With two outs the limit is highest, since third base gains least over second then.
    int t = gs.Outs == 0 ? 88 : (gs.Outs == 1 ? 70 : 92);
    if (c1 >= t) {
        st.a1 = 2;
        st.r1 = 100 - c1;
    }
}

void RunnerDecisions(Session& s, SingleState& st) {
    const bool hitRun = IsTrue(s.g.req.ReqHitAndRun);
    // On a hit-and-run the runners are already moving, so luck replaces the questions: both take
    // two bases in 33 percent of infield singles and 90 percent of the others, with no risk set.
    // Any other infield single moves them one base.
    if (hitRun || st.infieldSingle) {
        if (hitRun && st.infieldSingle) {
            if (s.Rnd() < 0.33) st.a1 = st.a2 = 2;
        } else if (hitRun) {
            if (s.Rnd() < 0.9) st.a1 = st.a2 = 2;
        }
        return;
    }
    // The defence decides first, because both runner decisions read throwTo3rd and concede.
    DefenceDecision(s, st);
    if (RunnerOnSecondDecision(s, st)) return;
    RunnerOnFirstDecision(s, st);
}

void Throws(Session& s, SingleState& st) {
    GameState& gs = s.g.gs;
    if (play::Shown(s)) {
        if (gs.Runner3 != 0) AnnounceCode(s, gs.Runner3);
        if (st.gamble)
            Say(s, gs.it, "They'll gamble to score " + LastName(s.g.pl.PlayerName(gs.Runner2, gs.it)) + "...");
    }
    if (gs.Runner1 != 0 || gs.Runner2 != 0) THROWOUT(s, st.a1, st.a2, st.r2, st.r1, st.throwTo3rd, st.concede);
    // Stays true only if the runner from second was sent home against a throw and nobody was
    // retired; ThrowsOnHit uses it to let the batter move up.
    st.throwHome = st.a2 == 2 && gs.RetiredRunnerRef == 0 && !st.concede;
}

// A late, close game: the batter may try to stretch the single.
void StretchToDouble(Session& s) {
    GameTables& g = s.g;
    GameState& gs = g.gs;
    int k = gs.Runner3 != 0 ? 2 : 1;
    int behind = RunsAhead(s);
    // Offered only to a person, with the batter on first, second base empty and the score close.
    // In a nine-inning game it starts with the sixth inning.
    if (!play::PersonBats(s) || gs.Runner1 != gs.BatterSlot || gs.Runner2 != 0 ||
        !(gs.Inning > s.prefs.RegulationInnings - 4) || !(behind == k || behind == k - 1))
        return;
    play::ShowAndPause(s, false, 1200);
    // Speed 5 gives 55 percent.
    int cs = 5 * Speed(s, gs.Runner1) + 30;
    if (!play::AskYes(s, 10, 23, " Stretch hit to a double? [y/N]  (" + FormatInt(cs, "##") + "%)")) return;
    Msg(s, "31", "0", "0", "09", gs.Runner1, gs.it);
    if (s.Rnd() < cs / 100.0) {
        // CreditHit has already counted the hit, so only the double columns go up, and not at all
        // when the batter reached on an error.
        if (!IsTrue(gs.ErrorOnPlay)) {
            ++g.gc.Game2B(gs.Ref, gs.it);
            if (play::PitcherLeft(s)) ++g.gc.Game2BvsL(gs.Ref, gs.it); else ++g.gc.Game2BvsR(gs.Ref, gs.it);
            ++g.gc.GamePit2B(gs.ip, gs.id);
            gs.ScoreNotation = "2B";
        }
        gs.Runner2 = gs.BatterSlot;
        gs.Runner1 = 0;
        Msg(s, "15", "0", "0", "09", gs.Runner2, gs.it);
        Msg(s, "31", "0", "0", "11", gs.Runner2, gs.it);
        return;
    }
    ++g.gc.GamePitOuts(gs.ip, gs.id);
    Msg(s, "14", "0", "0", "02", gs.Runner1, gs.it);
    // Taken before Runner1 is cleared below, as it needs his batting position.
    gs.RetiredRunnerRef = g.pl.LineupRef(gs.Runner1, gs.it);
    // The second baseman covers on a ball from left field, otherwise the shortstop: "7-4" or
    // "9-6".
    int cover = gs.WhoAPos == 7 ? 4 : 6;
    play::AAt(s, gs.WhoAPos);
    play::POAt(s, cover);
    gs.ScoreNotation2 = play::Digit(gs.WhoAPos) + "-" + play::Digit(cover);
    gs.ScoreNotation3 = "2";
    gs.Runner1 = 0;
    // ThrowsOnHit has already added the out of an earlier throw, so this one must be counted here.
    ++gs.Outs;
}

} // namespace

// Plays out both the clean single and the batter safe on an error: find the fielder, decide,
// throw, move the runners, then put the batter on first. An error with a fixed advance skips the
// decisions and the throw.
void ThrowsOnHit(Session& s) {
    GameTables& g = s.g;
    GameState& gs = g.gs;
    SingleState st;
    const bool onError = IsTrue(gs.ErrorOnPlay);
    bool toAdvance = false;
    if (onError) {
        console::SfxGroundB(s);
        if (IsTrue(gs.ErrAdvanceOne)) { st.a1 = st.a2 = 1; toAdvance = true; }
        else if (IsTrue(gs.ErrAdvanceTwo)) { st.a1 = st.a2 = 2; toAdvance = true; }
        else {
            // The fielder who missed the ball is kept in PrevWhoAPos before the outfielder behind
            // him replaces him.
            gs.PrevWhoAPos = gs.WhoAPos;
            gs.WhoAPos = OutfielderBehind(gs.WhoAPos, false);
        }
    } else {
        PlaceSingle(s, st);
    }
    if (!toAdvance) {
        RunnerDecisions(s, st);
        Throws(s, st);
    }

    Advance(s, st.a1, st.a2, 1);
    if (gs.RetiredRunnerRef != 0) ++gs.Outs;
    // Must follow Advance, which would otherwise take the batter for the runner on first.
    BatterToFirst(s);

    if (onError) {
        // A minus sign marks a runner who did not earn his base; PlaceAutomaticRunner in
        // innings.cpp stores its runner the same way.
        gs.RunnerPitcher[gs.BatterSlot] = -gs.RunnerPitcher[gs.BatterSlot];
        if (IsTrue(gs.ErrAdvanceOne) || IsTrue(gs.ErrAdvanceTwo)) return;
    } else {
        CreditHit(s);
        gs.ScoreNotation = "1B";
        if (st.infieldSingle) {
            if (st.wild) {
                play::ChargeError(s, FielderSlot(s, gs.WhoAPos), gs.WhoAPos, true);
                gs.ErrorOnPlay = TrueValue;
                // This second advance has to come after BatterToFirst, so that the batter moves to
                // second with the others. ErrorOnPlay is set just around it, so the hit stays a
                // hit; a shortstop's wild throw reads "1B/E-6".
                Advance(s, 1, 1, 1);
                gs.ErrorOnPlay = FalseValue;
                gs.ScoreNotation += "/E-" + play::Digit(gs.WhoAPos);
            }
            return;
        }
    }

    // The batter takes second behind a throw to another base, provided it is empty. At speed 6 he
    // needs a draw of 7 or more.
    if ((gs.RetiredRunnerRef > 0 || st.throwHome) && gs.Runner2 == 0 &&
        s.RandomInt(10) + Speed(s, gs.Runner1) > 12) {
        gs.Runner2 = gs.Runner1;
        gs.Runner1 = 0;
        Say(s, gs.it, "Runner moves up on the throw.");
        return;
    }
    // A runner was thrown out, so the fielder made the play and gets no error roll.
    if (gs.RetiredRunnerRef > 0) return;
    FieldError(s, gs.WhoAPos);
    // The batter may stretch his hit only when the fielder handled the ball cleanly.
    if (gs.FieldErrorFlag == 0) StretchToDouble(s);
}

} // namespace krv::engine
