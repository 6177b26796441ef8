// Balls put in play for an out: the strike-out share, ground balls and balls
// in the air, the fielder who takes the ball and the error tests.
#include "engine/batted_ball.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "console/sound_effects.h"
#include "engine/advance.h"
#include "engine/announcer.h"
#include "engine/outcomes.h"
#include "engine/outcomes_support.h"
#include "engine/scorecard.h"

namespace krv::engine {
namespace {

using play::IsTrue;
using play::Msg;
using play::Say;

// Rates of the strike-out share are kept strictly inside (0, 1), so no
// combination of them divides zero by zero.
float OpenUnit(float x) { return std::clamp(x, 0.001f, 0.999f); }

// Strike-outs per out recorded by the current pitcher.
float PitcherKRate(const Session& s) {
    // SeasonAB of a pitcher is multiplied by three to give outs, so 200 with 180 strike-outs
    // yields 180 / 600 = 0.30. A pitcher without a record returns 0 here; StrikeOutShare lifts
    // that to 0.001, and PullFactor turns it into its upper limit.
    const GameState& gs = s.g.gs;
    float outs = 3.0f * static_cast<float>(s.g.pl.SeasonAB(gs.ip, gs.id));
    return outs == 0.0f ? 0.0f : static_cast<float>(s.g.pl.SeasonSO(gs.ip, gs.id)) / outs;
}

// A rate of zero or less falls back to 0.239, which also keeps the division in PullFactor away
// from zero.
float LeagueK(const Session& s) {
    float L = s.g.tm.LeagueKRate[s.g.gs.id];
    return L > 0.0f ? L : 0.239f;
}

// Combines the batter's and the pitcher's strike-out rates by odds, measured against the league
// rate. A pitcher at the league rate leaves the batter's own share unchanged. With k = 0.30, b =
// 0.20 and L = 0.24, a is 0.25, the other term is 0.737, and the share comes to about 0.253.
float StrikeOutShare(const Session& s) {
    const GameState& gs = s.g.gs;
    const PlayerTables& pl = s.g.pl;
    int ab = pl.SeasonAB(gs.BatterSlot, gs.it), h = pl.SeasonH(gs.BatterSlot, gs.it);
    // The batter's rate is per out, not per at-bat. When at-bats equal hits, as with no at-bats at
    // all, there are no outs to divide by and 0.25 stands in.
    float b = ab == h ? 0.25f : static_cast<float>(pl.SeasonSO(gs.BatterSlot, gs.it)) / static_cast<float>(ab - h);
    b = OpenUnit(b);
    float k = OpenUnit(PitcherKRate(s));
    float L = OpenUnit(LeagueK(s));
    float a = (k / L) * b;
    return a / (a + (1.0f - k) * (1.0f - b) / (1.0f - L));
}

float GroundDivisor(const Session& s) {
    const GameTables& g = s.g;
    const GameState& gs = g.gs;
    if (!IsTrue(g.tm.RotationMode[gs.id]) || g.pl.SeasonG(gs.ip, gs.id) == 0 || g.pl.SeasonAB(gs.ip, gs.id) == 0)
        return 1.85f;
    int stamina = PitcherStamina(s, gs.ip, gs.id);
    // A stamina of zero cannot be a divisor, so such a pitcher counts as fully tired.
    if (stamina <= 0) return 2.2f;
    // A tiring pitcher gives up more balls in the air. The divisor starts at 1.70, is 1.95 once
    // the pitch count equals the stamina, and reaches the cap at twice the stamina.
    float f = 1.85f + 0.25f * static_cast<float>(g.tm.PitchCount[gs.id]) / static_cast<float>(stamina) - 0.15f;
    return std::min(f, 2.2f);
}

// Leaves ErrorOnPlay set on return, unlike FieldError, which puts the old value back. WhoAPos must
// already hold the fielder's position.
void ChargeFieldingError(Session& s, int slot) {
    s.g.gs.ErrorOnPlay = TrueValue;
    play::ChargeError(s, slot, s.g.gs.WhoAPos, false);
}

// Picks the infielder, then makes one fielding test. A clean play goes to Ground; an error is
// charged and told, and ThrowsOnHit takes over.
void GroundBall(Session& s, float pull) {
    GameState& gs = s.g.gs;
    const int id = gs.id;
    gs.WhoAPos = GroundBallFielder(s, pull);
    int slot = gs.WhoAPos == 1 ? gs.ip : FielderSlot(s, gs.WhoAPos);
    // The pitcher is tested with the league's rate for position 1, the other infielders with their
    // own.
    float rate = gs.WhoAPos == 1 ? s.g.k.LeagueFieldPct[1] : FieldingPct(s, slot);
    std::string p = play::Digit(gs.WhoAPos);
    // The factor 0.98 makes grounders harder than the bare rate says: 0.970 becomes 0.951, an
    // error on about one ball in twenty.
    if (s.Rnd() <= 0.98 * rate) {
        gs.ScoreNotation = p;
        Ground(s);
        ++s.g.gc.GamePitOuts(gs.ip, id);
        return;
    }
    ChargeFieldingError(s, slot);
    Msg(s, "02", p, "1", "00", slot, id);
    // PitchRoll4 picks both the wording and the advance flag. A 1 is tested first, so it sets
    // ErrAdvanceTwo for the pitcher and catcher too; their other errors set ErrAdvanceOne. For the
    // rest, 3 or 4 sets ErrAdvanceOne and other rolls set neither flag.
    int roll = gs.PitchRoll4;
    if (roll == 1) {
        if (p == "3") Say(s, id, "He flips to the pitcher covering...");
        else Msg(s, "02", p, "2", "00", slot, id);
        Msg(s, "30", "0", "0", "02", slot, id);
        gs.ErrAdvanceTwo = TrueValue;
    } else if (p == "1" || p == "2") {
        Msg(s, "21", p, "0", "00", slot, id);
        gs.ErrAdvanceOne = TrueValue;
    } else if (roll == 3 || roll == 4) {
        Msg(s, "21", p, "0", "01", slot, id);
        gs.ErrAdvanceOne = TrueValue;
    } else {
        Msg(s, "21", p, "0", "02", slot, id);
    }
    Msg(s, "30", "0", "0", "09", slot, id);
    gs.ScoreNotation = "E-" + p;
    ThrowsOnHit(s);
}

// Starts from an outfield direction and turns roughly a quarter of the balls into infield pop-ups
// or liners on that side. No branch returns 1, so the pitcher takes no ball in the air.
int AirFielder(Session& s, float pull) {
    double r2 = s.Rnd();
    int o = FlyBallFielder(s, pull);
    if (o == 7) return r2 > 0.24 ? 7 : 7 - s.RandomInt(2);
    if (o == 8) {
        // This 5% window for the catcher lies inside the range of the next test, so it has to come
        // first.
        if (r2 > 0.47 && r2 < 0.52) return 2;
        if (r2 > 0.20) return 8;
        return r2 > 0.10 ? 6 : 4;
    }
    return r2 > 0.24 ? 9 : 5 - s.RandomInt(2);
}

// Settles the fielder, the kind of ball and its depth before the catch test, because the announcer
// lines come in that order. A catch ends in FLY; a drop ends as an infield fly, a foul error or a
// play with runners moving.
void AirBall(Session& s, float pull) {
    GameTables& g = s.g;
    GameState& gs = g.gs;
    const int it = gs.it, id = gs.id;
    bool foul = false;
    gs.WhoAPos = AirFielder(s, pull);
    const int pos = gs.WhoAPos;
    const int slot = FielderSlot(s, pos);
    const std::string p = play::Digit(pos);
    gs.LineDriveFlag = FalseValue;
    const bool infield = pos < 7;
    if (infield) {
        double r3 = s.Rnd();
        if (r3 < 0.10 && pos != 2) {
            Msg(s, "04", "0", "0", "00", slot, id);
            play::Sfx(s, console::SfxBatD);
            // Half of the infield liners, or all of them on a hit-and-run, may become a double
            // play in FLY.
            if (r3 < 0.05 || IsTrue(g.req.ReqHitAndRun)) gs.LineDriveFlag = TrueValue;
        } else {
            play::Sfx(s, console::SfxBatA);
            Msg(s, "05", "0", "1", "00", 0, it);
            Msg(s, "05", "0", "2", "00", slot, id);
            double r4 = s.Rnd();
            // Foul pop-ups exist for the corner infielders and the catcher alone; liners and
            // outfield balls stay fair.
            foul = ((pos == 3 || pos == 5) && r4 < 0.30) || (pos == 2 && r4 < 0.70);
            if (foul) Msg(s, "29", "0", "0", "20", slot, id);
        }
    }
    float rate = FieldingPct(s, slot);
    bool longDrive = s.Rnd() < 0.11;
    bool quickDeep = false;
    std::string variant;
    bool sureCatch = false;
    if (!infield) {
        if (s.Rnd() < 0.06) {
            if (play::Shown(s)) {
                console::SfxLongDrive(s);
                Msg(s, "09", "0", "1", "01", slot, id);
                Msg(s, "09", "0", "2", s.Rnd() < 0.10 ? "02" : "01", slot, id);
            }
            variant = "01";
            // This 6% of outfield balls skips the catch test. Both depth flags are set, so the
            // ball counts as deep in shown and in quick play.
            longDrive = quickDeep = sureCatch = true;
        } else {
            // FLY gets the same variant for the closing lines, so the beginning and end of the
            // call belong together.
            variant = s.Rnd() < 0.5 ? "01" : "02";
            if (play::Shown(s)) {
                if (longDrive) {
                    if (variant == "01") console::SfxLongDrive(s); else console::SfxBatB(s);
                    Msg(s, "07", "0", "1", variant, slot, id);
                    Msg(s, "07", "0", "2", variant, slot, id);
                    Msg(s, "07", "0", "3", variant, slot, id);
                } else {
                    console::SfxBatC(s);
                    Msg(s, "06", "0", "1", "00", slot, id);
                    Msg(s, "06", "0", "2", "00", slot, id);
                }
            } else {
                quickDeep = s.Rnd() < 0.38;
            }
        }
    }
    if (!sureCatch) {
        double x = s.Rnd();
        // Infielders get their rate raised by 3%, capped just under 1: 0.96 becomes 0.989.
        // Outfielders get back 40% of their misses: 0.98 becomes 0.988.
        bool made = infield ? x <= std::min(1.03 * rate, 0.99999) : x <= rate + 0.4 * (1.0 - rate);
        if (!made) {
            // Reached when the catch has failed: with first and second occupied and fewer than two
            // outs, the batter is out anyway, no error is charged and the runners stay.
            if (infield && !foul && gs.Runner1 != 0 && gs.Runner2 != 0 && gs.Outs < 2) {
                Msg(s, "30", "0", "0", "01", slot, id);
                Say(s, id, "Infield fly rule is in effect! (No error)");
                Say(s, id, "Batter is declared out! No advance...");
                gs.ScoreNotation = "I-FLY-" + p;
                ++gs.Outs;
                ++g.gc.GamePitOuts(gs.ip, id);
                return;
            }
            ChargeFieldingError(s, slot);
            Msg(s, "30", "0", "0", "01", slot, id);
            Msg(s, "30", "0", "0", "09", slot, id);
            gs.ScoreNotation = "E-" + p;
            // A dropped foul moves no runner. It gets its scorecard entry and returns before
            // ThrowsOnHit or Double can run.
            if (foul) {
                AddScoreCardEntry(s, it, g.pl.LineupRef(gs.BatterSlot, it), " ", gs.ScoreNotation + " (Foul)");
                UncountBatter(s);
                return;
            }
            // Sound effects are off for the rest of such a play.
            int sound = s.prefs.SoundOn;
            s.prefs.SoundOn = FalseValue;
            if (infield) {
                gs.ErrAdvanceOne = TrueValue;
                ThrowsOnHit(s);
            } else {
                Double(s);
            }
            s.prefs.SoundOn = sound;
            return;
        }
    }
    // Must be set before FLY, which appends to it, for example " DP!" or " SACF".
    gs.ScoreNotation = p + (foul ? " (Foul)" : "");
    play::CreditPO(s, slot, pos);
    FLY(s, IsTrue(gs.LineDriveFlag), longDrive, quickDeep, variant);
    // Counts the catch itself. FLY adds to GamePitOuts just for a second out on the same play.
    ++g.gc.GamePitOuts(gs.ip, id);
}

// One draw decides the play: below K a strike-out, up to T a grounder, above it a ball in the air.
// With K = 0.25 and a divisor of 1.85, T is 0.655.
void PlayOut(Session& s) {
    GameTables& g = s.g;
    float K = StrikeOutShare(s);
    float T = K + (1.0f - K) / GroundDivisor(s);
    double r;
    if (!IsTrue(g.req.ReqHitAndRun)) {
        r = s.Rnd();
        if (r < K) {
            StrikeOut(s);
            return;
        }
    } else {
        // A hit-and-run rules out the strike-out by drawing from the range above K. With K = 0.25,
        // n is 750, and draws of 1 to 750 give r from 0.999 down to 0.250.
        int n = static_cast<int>(std::nearbyint(1000.0f * (1.0f - K)));
        r = (1000.0 - s.RandomInt(n)) / 1000.0;
        PlayMsg(s, "25", "0", "0", "02", 0, g.gs.it, 0, g.gs.it);
    }
    float pull = PullFactor(s);
    if (r <= T) GroundBall(s, pull);
    else AirBall(s, pull);
}

} // namespace

void OUTorERR(Session& s) {
    try {
        // An exception is reported and ends the play here; changes already made to the session are
        // not rolled back.
        PlayOut(s);
    } catch (const std::exception& e) {
        play::ReportPlayError(s, "OUTorERR_Error", play::ErrorNumberOf(e));
    }
}

float PullFactor(const Session& s) {
    const GameState& gs = s.g.gs;
    // High values lean toward third base and left field. A pitcher at the league strike-out rate
    // gives 0.58, one at twice that rate is held at 0.38.
    float f = std::clamp(0.9f - 0.32f * (PitcherKRate(s) / LeagueK(s)), 0.38f, 0.78f);
    const std::string& hand = s.g.pl.PlayerHand(gs.BatterSlot, gs.it);
    // Left-handed batters mirror the value, so 0.58 becomes 0.42. Switch hitters count as
    // left-handed against a right-handed pitcher.
    if (play::TextIs(hand, 'L')) return 1.0f - f;
    const bool switchHitter = play::TextIs(hand, 'B') || play::TextIs(hand, 'S');
    if (switchHitter && play::UpperInitial(s.g.pl.PlayerHand(gs.ip, gs.id)) == 'R') return 1.0f - f;
    return f;
}

int GroundBallFielder(Session& s, float pull) {
    // Two draws are added to the pull, the second with twice the spread. A pull of 0.58 with draws
    // of 11 and 61 gives 0.68, then 0.48, which goes to the second baseman.
    float a = pull + static_cast<float>(21 - s.RandomInt(41)) / 100.0f;
    float b = a + static_cast<float>(41 - s.RandomInt(81)) / 100.0f;
    if (b > 0.78f) return 5;
    if (b > 0.51f) return 6;
    if (b > 0.26f) return 4;
    if (b > 0.18f) return 1;
    if (b > 0.16f) return 2;
    return 3;
}

int FlyBallFielder(Session& s, float pull) {
    // A single draw here: a pull of 0.58 and a draw of 30 give 0.64, a ball to centre.
    float c = pull + static_cast<float>(36 - s.RandomInt(71)) / 100.0f;
    if (c > 0.66f) return 7;
    if (c > 0.32f) return 8;
    return 9;
}

int OutfielderBehind(int pos, bool centre) {
    if (centre) return 8;
    switch (pos) {
    case 5: case 6: return 7;
    case 1: case 2: return 8;
    case 3: case 4: return 9;
    default: return pos;
    }
}

int FielderSlot(const Session& s, int pos) {
    const GameState& gs = s.g.gs;
    if (pos == 1) return gs.ip;
    // Slot 9 is not searched but assumed, so a position nobody holds also returns 9.
    for (int slot = 1; slot <= 8; ++slot)
        if (s.g.pl.PosCode(slot, gs.id) == pos) return slot;
    return 9;
}

void FieldError(Session& s, int pos) {
    GameState& gs = s.g.gs;
    // Cleared first, so the early return below leaves no flag from an earlier play.
    gs.FieldErrorFlag = 0;
    int slot = FielderSlot(s, pos);
    float rate = FieldingPct(s, slot);
    // Half of the fielder's misses are forgiven: a rate of 0.98 gives an error on 1% of hits.
    if (s.Rnd() < rate + 0.5 * (1.0 - rate)) return;
    gs.FieldErrorFlag = TrueValue;
    int at = (pos >= 0 && pos <= 10) ? pos : 0;
    play::ChargeError(s, slot, at, true);
    if (play::Shown(s)) {
        Msg(s, "30", "0", "0", s.Rnd() < 0.5 ? "03" : "04", slot, gs.id);
        Msg(s, "31", "0", "0", RunnersOn(s) > 1 ? "05" : "04", 0, gs.it);
    }
    // ErrorOnPlay is raised just while the runners take their extra base, then restored, so the
    // hit itself is not marked as an error.
    int before = gs.ErrorOnPlay;
    gs.ErrorOnPlay = TrueValue;
    Advance(s, 1, 1, 1);
    gs.ErrorOnPlay = before;
    gs.ScoreNotation += "/E-" + play::Digit(pos);
}

} // namespace krv::engine
