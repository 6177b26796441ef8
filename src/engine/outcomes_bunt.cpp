// Bunts: for a hit, the sacrifice, the squeeze, and their failures.
#include <algorithm>
#include <exception>

#include "console/sound_effects.h"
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

// Plays out one bunt. Run picks the fielder and then takes one path: pitchout hold, bunt hit,
// plain out, squeeze or sacrifice. The paths share fielder, cover and the game state, and each one
// that records an out also writes its own counters and notation.
struct BuntPlay {
    Session& s;
    GameTables& g;
    GameState& gs;
    int fielder = 0; // batting slot of the fielder
    // Position that takes the throw on a lead runner. It stays 0 unless a sacrifice fails that
    // way, and BUNT prints it in its error pop-up.
    int cover = 0;

    explicit BuntPlay(Session& session) : s(session), g(session.g), gs(session.g.gs) {}

    int it() const { return gs.it; }
    int id() const { return gs.id; }
    bool InfieldIn() const { return IsTrue(g.req.ReqInfieldIn); }
    bool PitchOut() const { return IsTrue(g.req.ReqPitchOut); }
    int Speed(int slot) const { return g.pl.SpeedRating(slot, gs.it); }
    void Batter(const char* c, const char* p, const char* sc, const char* d) { Msg(s, c, p, sc, d, gs.BatterSlot, it()); }
    void Fielder(const char* c, const char* p, const char* sc, const char* d) { Msg(s, c, p, sc, d, fielder, id()); }
    // Counts the out for the half inning and for the pitcher together; putouts and assists are
    // left to the caller.
    void OutRecorded() {
        ++gs.Outs;
        ++g.gc.GamePitOuts(gs.ip, id());
    }
    // Overwrites Runner1, so whoever stood on first must already have been moved or put out.
    void BatterToFirst() {
        gs.Runner1 = gs.BatterSlot;
        gs.RunnerPitcher[gs.BatterSlot] = gs.ip;
    }

    void Run() {
        // A roll of 4 goes to position 5; any other roll is the position number itself.
        gs.WhoAPos = gs.PitchRoll4 == 4 ? 5 : gs.PitchRoll4;
        fielder = FielderSlot(s, gs.WhoAPos);
        gs.ScoreNotation = play::Digit(gs.WhoAPos);
        // With a runner on third and fewer than two outs the play goes on, and Squeeze cannot
        // succeed against a pitchout. Otherwise the bunt is called off, and notation and fielder
        // are cleared because nothing happened to score.
        if (PitchOut()) {
            if (gs.Runner3 != 0 && gs.Outs < 2) {
                WithRunners();
                return;
            }
            Say(s, id(), "Pitchout!");
            Say(s, it(), "The batter pulls the bat back...");
            Say(s, it(), "And the runner holds...");
            UncountBatter(s);
            gs.ScoreNotation.clear();
            gs.WhoAPos = 0;
            return;
        }
        // A false return has changed nothing but the random sequence, so the same bunt can still
        // become an out or a sacrifice. With two outs there is nothing to sacrifice for.
        if (BuntForHit()) return;
        if (RunnersOn(s) == 0 || gs.Outs == 2) {
            BuntOut();
            return;
        }
        WithRunners();
    }

    // The chance is a - b - c. A batter of speed 7 has 0.23 with the bases empty and 0.23 - 0.15 =
    // 0.08 with runners on.
    bool BuntForHit() {
        int speed = Speed(gs.BatterSlot);
        double a, b;
        if (speed < 4) { a = 0.13; b = 0.11; }
        else if (speed <= 6) { a = 0.18; b = 0.13; }
        else if (speed <= 8) { a = 0.23; b = 0.15; }
        else { a = 0.28; b = 0.17; }
        if (RunnersOn(s) == 0) b = 0;
        // With the infield in, c exceeds a - b by 0.05, so the threshold becomes -0.05 and no roll
        // gives a hit.
        double c = InfieldIn() ? a - b + 0.05 : 0.0;
        if (!(s.Rnd() < a - b - c)) return false;
        play::Sfx(s, console::SfxBunt);
        Batter("24", "0", "0", "01");
        Batter("24", "0", "0", "02");
        Fielder("02", "4", "2", "00");
        Msg(s, "23", "0", "0", "01", 0, it());
        // The runners move first; otherwise the batter would replace the man on first before he
        // had left.
        Advance(s, 1, 1, 1);
        BatterToFirst();
        CreditHit(s);
        ++g.gc.GamePitBF(gs.ip, id());
        gs.ScoreNotation = "1B";
        return true;
    }

    void BuntOut() {
        play::Sfx(s, console::SfxBunt);
        Batter("24", "0", "0", "01");
        Batter("24", "0", "0", "02");
        Fielder("02", "4", "2", "00");
        Batter("02", "4", "3", "00");
        OutRecorded();
        play::POAt(s, 3);
        // Position 3 makes the out alone, noted 3UN without an assist. Position 5 gives 5-3 with
        // an assist.
        if (gs.WhoAPos == 3) {
            gs.ScoreNotation += "UN";
        } else {
            play::CreditA(s, fielder, gs.WhoAPos);
            gs.ScoreNotation += "-3";
        }
        ++g.gc.GamePitBF(gs.ip, id());
    }

    // Position code 1 is not enough: the roster slot must also lie in the team's range of
    // pitchers.
    bool BatterIsPitcher() const {
        int ref = g.pl.LineupRef(gs.BatterSlot, gs.it);
        return g.pl.PosCode(gs.BatterSlot, gs.it) == 1 && ref >= FirstPitcherSlot && ref <= g.tm.LastPitcherSlot[gs.it];
    }

    // Singles plus net steals per chance, relative to League1BRate. With 100 singles, 10 steals
    // and 5 times caught in 500 chances the rate is 0.21; against a league rate of 0.25 that is
    // 0.84, so 0.64, or 0.74 for a pitcher. A zero divisor ends at the floor of 0.35.
    double BuntingValue() const {
        const PlayerTables& pl = g.pl;
        int b = gs.BatterSlot, t = gs.it;
        double singles = pl.SeasonH(b, t) - pl.Season2B(b, t) - pl.Season3B(b, t) - pl.SeasonHR(b, t);
        double chances = pl.SeasonAB(b, t) + pl.SeasonBB(b, t);
        double r = chances == 0 ? 0.0 : (singles + pl.SeasonSB(b, t) - pl.SeasonCS(b, t)) / chances;
        double league = g.tm.League1BRate[t];
        double q = league == 0 ? 0.0 : r / league;
        return std::clamp(BatterIsPitcher() ? q - 0.1 : q - 0.2, 0.35, 0.85);
    }

    void WithRunners() {
        double S = BuntingValue();
        if (gs.Runner3 != 0 && SqueezeOn()) Squeeze(S);
        else Sacrifice(S);
    }

    // Only first and third occupied with second empty leaves a choice. Any other layout with a man
    // on third squeezes, so Sacrifice never meets loaded bases or a lone runner on third.
    bool SqueezeOn() {
        if (!(gs.Runner1 != 0 && gs.Runner2 == 0)) return true;
        if (!IsTrue(g.tm.ComputerManaged[it()])) return play::AskYes(s, 10, 30, " Attempt squeeze? [y/N]");
        // The next batting slot, wrapping from 9 to 1.
        int next = gs.BatterSlot % 9 + 1;
        // A runner of speed 6 goes about 67 percent of the time, and always with a pitcher up
        // next, but not against a drawn-in infield.
        bool go = s.Rnd() < Speed(gs.Runner3) / 9.0 || g.pl.PosCode(next, it()) == 1;
        return go && !InfieldIn();
    }

    void Squeeze(double S) {
        Msg(s, "24", "0", "0", "04", 0, it());
        double r = s.Rnd();
        // With S at 0.6 the squeeze works 60 percent of the time, or about 40 percent with the
        // infield in.
        bool success = !PitchOut() && (InfieldIn() ? r < 0.66 * S : r < S);
        // Kept aside because the failure path overwrites Runner3 before it looks up this man's
        // roster slot.
        int runner = gs.Runner3;
        if (success) {
            play::Sfx(s, console::SfxBunt);
            Msg(s, "24", "0", "0", "10", runner, it());
            Msg(s, "15", "0", "0", "05", runner, it());
            Advance(s, 1, 1, 1);
            Batter("02", "4", "3", "00");
            OutRecorded();
            ++g.gc.GameSH(gs.Ref, it());
            // A sacrifice is no at-bat, so the one already counted is taken back.
            play::AddAB(s, -1);
            if (gs.WhoAPos == 3) {
                gs.ScoreNotation += "-4 SQZ";
                play::POAt(s, 4);
            } else {
                gs.ScoreNotation += "-3 SQZ";
                play::CreditA(s, fielder, gs.WhoAPos);
                play::POAt(s, 3);
            }
            ++g.gc.GamePitBF(gs.ip, id());
            return;
        }
        if (PitchOut()) Say(s, id(), "They Pitchout!");
        Batter("24", "0", "0", "03");
        Msg(s, "24", "0", "0", "10", runner, it());
        Say(s, it(), "He is...OUT at the plate!");
        Msg(s, "29", "0", "0", "11", 0, id());
        OutRecorded();
        // Shift from the front, or a runner would be overwritten before he is copied. First ends
        // empty because the batter stays up.
        gs.Runner3 = gs.Runner2;
        gs.Runner2 = gs.Runner1;
        gs.Runner1 = 0;
        gs.ScoreNotation.clear();
        int ref = g.pl.LineupRef(runner, it());
        // The out belongs to the runner's entry, not the batter's, whose notation was just
        // cleared.
        AddScoreCardEntry(s, it(), ref, "4", "1-2 Bad SQZ");
        play::POAt(s, 2);
        ++g.gc.GameCS(ref, it());
        UncountBatter(s);
        gs.WhoAPos = 0;
    }

    void Sacrifice(double S) {
        play::Sfx(s, console::SfxBunt);
        Batter("24", "0", "0", "01");
        double r = s.Rnd();
        // The infield in gives a flat 0.55 whatever S is, which is more than the 0.35 of the
        // weakest bunter.
        if (InfieldIn() ? r < 0.55 : r < S) {
            ++s.tuning.SacOK;
            Batter("24", "0", "0", "02");
            Fielder("24", "0", "0", "11");
            OutRecorded();
            ++g.gc.GameSH(gs.Ref, it());
            play::AddAB(s, -1);
            Advance(s, 1, 1, 0);
            Batter("02", "4", "3", "00");
            Batter("24", "0", "0", "07");
            if (gs.WhoAPos == 3) {
                gs.ScoreNotation += "-1 SAC";
                play::CreditPO(s, gs.ip, 1);
            } else {
                gs.ScoreNotation += "-3 SAC";
                play::CreditA(s, fielder, gs.WhoAPos);
                play::POAt(s, 3);
            }
            ++g.gc.GamePitBF(gs.ip, id());
            return;
        }
        ++s.tuning.SacFail;
        OutRecorded();
        if (s.Rnd() < (InfieldIn() ? 0.9 : 0.5)) {
            std::string suffix = " FO";
            // The man from second is the lead runner and is out at third, while a man on first
            // moves to second. If position 5 had the ball, the pitcher becomes the fielder so that
            // 5 can take the throw. Runners on first and second with the ball to 3 give "3-5 FO".
            if (gs.Runner2 != 0 && gs.Runner3 == 0) {
                if (gs.Runner1 == 0) suffix = " FC";
                gs.Runner2 = gs.Runner1;
                cover = 5;
                if (gs.WhoAPos == 5) {
                    gs.WhoAPos = 1;
                    fielder = FielderSlot(s, 1);
                }
            } else {
                // Here first is occupied, alone or together with third, and that runner is forced
                // at second.
                cover = 4;
            }
            BatterToFirst();
            gs.ScoreNotation = play::Digit(gs.WhoAPos) + "-" + play::Digit(cover) + suffix;
            play::CreditA(s, fielder, gs.WhoAPos);
            play::POAt(s, cover);
            Batter("24", "0", "0", "02");
            Fielder("24", "0", "0", "11");
            Msg(s, "24", "0", "0", "06", 0, id());
            Batter("24", "0", "0", "08");
        } else {
            // The fielder makes the putout himself and no runner moves.
            play::CreditPO(s, fielder, gs.WhoAPos);
            Msg(s, "05", "0", "3", "00", 0, it());
            Fielder("24", "0", "0", "09");
        }
        ++g.gc.GamePitBF(gs.ip, id());
    }
};

} // namespace

void BUNT(Session& s) {
    // Built outside the try so that the pop-up can still read fielder and cover. Changes made
    // before a failure are not undone.
    BuntPlay play(s);
    try {
        play.Run();
    } catch (const std::exception& e) {
        int key = 0;
        console::PopUp(s, 10, 30,
                       "BUNT_Error " + std::to_string(play::ErrorNumberOf(e)) + "  wag=" + std::to_string(play.fielder) +
                           " WhoAtPos=" + std::to_string(s.g.gs.WhoAPos) + " n=" + std::to_string(play.cover),
                       s.ui.ColorMsgBox, 0, key);
    }
}

} // namespace krv::engine
