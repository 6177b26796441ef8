// Stolen-base attempts: the runner who goes, the double steal, the chance
// from his record or speed, the pitcher's hand and a pitch-out, and the
// outcome (stolen base, caught stealing, the catcher's throwing error); a
// runner on third steals home by a simpler rule.
#include "engine/steal.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "console/windows.h"
#include "engine/advance.h"
#include "engine/batted_ball.h"
#include "engine/outcomes.h"
#include "engine/outcomes_support.h"
#include "engine/scorecard.h"

namespace krv::engine {
namespace {

using play::IsTrue;
using play::Msg;
using play::Say;

// One object plays one steal call. Run picks the lead runner and draws r_, then Attempt or
// StealHome settles the play, and StealHome can hand over to Attempt when only the runner on first
// goes. The Runner fields of the game state hold lineup slots, with 0 for an empty base, and the
// methods share the chosen runner and the double-steal choice through the members.
class StealPlay {
public:
    explicit StealPlay(Session& s) : s_(s), g_(s.g), gs_(s.g.gs) {}

    void Run() {
        if (RunnersOn(s_) == 0) {
            int key = 0;
            console::PopUp(s_, s_.ui.OriginRow + 18, s_.ui.OriginCol + 26, " There are no baserunners! ", s_.ui.ColorMsgBox, 2, key);
            return;
        }
        // Drawn once for the whole play: StealHome and Attempt compare the same r_, also when the
        // first passes control to the second.
        r_ = s_.Rnd();
        if (gs_.Runner3 != 0) {
            StealHome();
            return;
        }
        runner_ = gs_.Runner2 != 0 ? gs_.Runner2 : gs_.Runner1;
        toThird_ = gs_.Runner2 != 0;
        Msg(s_, "25", "0", "0", IsTrue(g_.req.ReqHitAndRun) ? "02" : "01", runner_, it());
        Attempt();
    }

private:
    Session& s_;
    GameTables& g_;
    GameState& gs_;
    double r_ = 0;
    int runner_ = 0;
    bool toThird_ = false, double_ = false;

    int it() const { return gs_.it; }
    int id() const { return gs_.id; }
    // Game statistics and the scorecard are kept by this reference, while hands, positions and
    // season figures are looked up by the slot itself.
    int Ref(int slot) const { return g_.pl.LineupRef(slot, gs_.it); }
    bool PitchOut() const { return IsTrue(g_.req.ReqPitchOut); }
    int Catcher() const { return FielderSlot(s_, 2); }
    void Card(int slot, const char* code, const std::string& text) { AddScoreCardEntry(s_, it(), Ref(slot), code, text); }
    void CreditSB(int slot) { ++g_.gc.GameSB(Ref(slot), it()); }

    // A manager at the keyboard is asked; a computer-managed team goes when a fresh draw falls
    // below the given chance.
    bool AskDoubleSteal(double computerChance) {
        if (!IsTrue(g_.tm.ComputerManaged[it()])) return play::AskYes(s_, 10, 30, " Attempt double steal? [y/N]");
        return s_.Rnd() < computerChance;
    }

    bool RunnerIsPitcher() const { return g_.pl.PosCode(runner_, it()) == 1; }

    // The chance before the pitcher and a pitch-out count. Without usable steal columns a speed
    // rating of 6 gives 0.6.
    double BaseChance() const {
        const PlayerTables& pl = g_.pl;
        const int t = it();
        if (!IsTrue(g_.tm.SBColumns[t])) return pl.SpeedRating(runner_, t) / 10.0;
        int sb = pl.SeasonSB(runner_, t);
        int cs = pl.SeasonCS(runner_, t);
        bool teamShowsCS = false;
        for (int slot = 1; slot <= 9; ++slot)
            if (pl.PosCode(slot, t) != 1 && pl.SeasonCS(slot, t) != 0) teamShowsCS = true;
        // With no caught stealing shown by the lineup's non-pitchers, the figure is estimated: 20
        // steals give 5 caught, so the chance is 20/25 = 0.8.
        if (!teamShowsCS) cs = static_cast<int>(std::nearbyint(0.27 * sb));
        int n = cs + sb;
        if (n > 10) return static_cast<double>(sb) / n;
        // Ten attempts or fewer are too thin to take at face value: 3 steals in 3 tries count as
        // 0.7, not 1.0.
        if (n > 0) return RunnerIsPitcher() ? 0.6 : std::clamp(static_cast<double>(sb) / n, 0.2, 0.7);
        return 0.6;
    }

    // Returns a multiplier for p, not a chance, and counts the case in the tuning counters, so
    // call it once per attempt.
    double Factor(double p) {
        TuningCounters& tc = s_.tuning;
        if (!PitchOut()) {
            ++tc.NoPitchOut;
            const char hand = play::UpperInitial(g_.pl.PlayerHand(gs_.ip, id()));
            bool harder = (!toThird_ && hand == 'L') || (toThird_ && hand == 'R');
            return harder ? 0.84 : 1.02;
        }
        ++tc.PitchOut;
        int band = p < 0.4 ? 0 : p < 0.5 ? 1 : p < 0.6 ? 2 : p < 0.7 ? 3 : p < 0.8 ? 4 : p < 0.9 ? 5 : 6;
        ++tc.PitchOutBand[band];
        // The division by p cancels when the caller multiplies, leaving the quadratic as the
        // chance: 0.8 becomes about 0.475. At 0.5 the curve gives about 0.32, so the two branches
        // meet, and a p of 0 is never divided by.
        return p < 0.5 ? 0.32 : (0.567 - 1.987 * p + 2.34 * p * p) / p;
    }

    void Attempt() {
        if (gs_.Runner1 != 0 && gs_.Runner2 != 0) double_ = AskDoubleSteal(0.75);
        double p = BaseChance();
        // The clamp keeps a small chance of either result, however good or bad the runner.
        p = std::clamp(Factor(p) * p, 0.02, 0.98);
        Msg(s_, "25", "0", "0", "07", Catcher(), id());
        // Noted before Advance changes the bases, because the credits and card entries below still
        // need this slot.
        const int second = double_ ? gs_.Runner1 : 0;
        if (p > r_) {
            if (RunnerIsPitcher()) ++s_.tuning.StealSucPitcher;
            Msg(s_, "25", "0", "0", "03", runner_, it());
            Msg(s_, "25", "0", "0", "04", runner_, it());
            CreditSB(runner_);
            if (second) CreditSB(second);
            // A runner going alone from second must not take the runner on first along.
            if (gs_.Runner2 != 0 && !double_) Advance(s_, 0, 1, 0);
            else Advance(s_, 1, 1, 0);
            Card(runner_, "6", "SB");
            if (second) Card(second, "6", "SB");
            ++s_.tuning.SB;
            return;
        }
        // Reached only when the steal has failed. With a team speed of 5, k is 2.2; a catcher
        // fielding 0.98 then gives t = 0.956, so a draw above that is a throwing error. The floor
        // of 0.7 limits the errors of a poor fielder.
        double k = std::max(2.0, 4.7 - g_.tm.TeamAvgSpeed[it()] / 2.0);
        double c = FieldingPct(s_, Catcher());
        double t = std::max(0.7, 1.0 - (1.0 - c) * k);
        if (s_.Rnd() > t) {
            play::ChargeError(s_, Catcher(), 2, true);
            Msg(s_, "30", "0", "0", "02", 0, id());
            Msg(s_, "30", "0", "0", "09", Catcher(), id());
            CreditSB(runner_);
            if (second) CreditSB(second);
            // Raised for this one Advance call and lowered right after, so that later plays do not
            // see it.
            gs_.ErrorOnPlay = TrueValue;
            Advance(s_, 2, 2, 1);
            gs_.ErrorOnPlay = FalseValue;
            Card(runner_, "6", "SB/E-2");
            if (second) Card(second, "6", "SB");
            ++s_.tuning.CatcherThrowErrs;
            return;
        }
        Msg(s_, "25", "0", "0", "05", runner_, it());
        ++g_.gc.GameCS(Ref(runner_), it());
        Msg(s_, "25", "0", "0", "06", Catcher(), id());
        if (toThird_) gs_.Runner2 = 0; else gs_.Runner1 = 0;
        // Runner1 is still set here only if the man caught was going to third; the trailing runner
        // then moves up to second without a steal credit.
        if (gs_.Runner1 != 0) {
            gs_.Runner2 = gs_.Runner1;
            gs_.Runner1 = 0;
        }
        play::CreditA(s_, Catcher(), 2);
        // The third baseman covers third; at second it is the second baseman for a right-handed
        // batter, otherwise the shortstop.
        int tagger = toThird_ ? 5 : (g_.pl.PlayerHand(gs_.BatterSlot, it()) == "R" ? 4 : 6);
        play::POAt(s_, tagger);
        ++gs_.Outs;
        ++g_.gc.GamePitOuts(gs_.ip, id());
        Card(runner_, toThird_ ? "3" : "2", "CS 2-" + play::Digit(tagger));
        gs_.PlayCode = 90;
        ++s_.tuning.CS;
    }

    void StealHome() {
        const int home = gs_.Runner3;
        double p = g_.pl.SpeedRating(home, it()) / 10.0;
        if (PitchOut()) p /= 2.0;
        // With first and third occupied and second empty, refusing the double steal keeps the
        // runner on third in place and sends the other one for second.
        if (gs_.Runner1 != 0 && gs_.Runner2 == 0) {
            double_ = AskDoubleSteal(0.10);
            if (!double_) {
                runner_ = gs_.Runner1;
                toThird_ = false;
                Msg(s_, "25", "0", "0", "08", runner_, it());
                Attempt();
                return;
            }
        }
        // For an even draw from 0 to 1 the chance is p - x: a rating of 9 gives 0.42 alone and
        // 0.62 in a double steal. A pitch-out halves p to 0.45, which leaves no chance alone.
        double x = double_ ? 0.28 : 0.48;
        Say(s_, it(), "The 'Steal' is on!!");
        Msg(s_, "24", "0", "0", "10", home, it());
        if (x + r_ < p) {
            Msg(s_, "15", "0", "0", "04", home, it());
            Say(s_, it(), "He stole home!!!");
            Msg(s_, "40", "0", "0", "00", 0, it());
            CreditSB(home);
            gs_.LineDriveFlag = TrueValue;
            Advance(s_, 1, 1, 1);
            gs_.LineDriveFlag = FalseValue;
            Card(home, "6", "SB");
            gs_.HalfStartRuns = g_.tm.Runs[it()];
            // Read after Advance, so these are the runners who moved up behind the steal of home,
            // each credited too.
            for (int base : {gs_.Runner3, gs_.Runner2}) {
                if (base == 0) continue;
                CreditSB(base);
                Card(base, "6", "SB");
            }
            return;
        }
        ++g_.gc.GameCS(Ref(home), it());
        Msg(s_, "14", "0", "0", "04", home, it());
        Msg(s_, "40", "0", "0", "00", 0, it());
        // The order matters: moving first to second before second to third would overwrite a
        // runner.
        gs_.Runner3 = gs_.Runner2;
        gs_.Runner2 = gs_.Runner1;
        gs_.Runner1 = 0;
        for (int base : {gs_.Runner3, gs_.Runner2})
            if (base != 0) CreditSB(base);
        play::POAt(s_, 2);
        int assist = g_.pl.PlayerHand(gs_.BatterSlot, it()) == "R" ? 4 : 6;
        play::AAt(s_, assist);
        ++gs_.Outs;
        ++g_.gc.GamePitOuts(gs_.ip, id());
        gs_.PlayCode = 90;
        Card(home, "4", "CS " + play::Digit(assist) + "-2");
    }
};

} // namespace

// Each call builds a new StealPlay, so no runner or double-steal choice carries over from an
// earlier attempt.
void STEAL(Session& s) {
    try {
        StealPlay(s).Run();
    } catch (const std::exception& e) {
        // The batter is taken back on this path too: the at-bat loop counted
        // him before the attempt, and no at-bat was made.
        play::ReportPlayError(s, "STEAL_Error", play::ErrorNumberOf(e));
    }
    // Reached also when Run returns early because the bases are empty.
    UncountBatter(s);
}

} // namespace krv::engine
