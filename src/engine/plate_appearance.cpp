// The plate-appearance model: the batter's and the pitcher's season rates,
// combined against their league's by odds ratio, with the situational
// modifiers of the game, give one band per outcome; one draw picks the band
// and its outcome routine plays the rest.
#include "engine/plate_appearance.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "engine/announcer.h"
#include "engine/batted_ball.h"
#include "engine/outcomes.h"
#include "engine/outcomes_support.h"

namespace krv::engine {
namespace {

using play::IsTrue;

// A quotient whose divisor is zero is 0, never NaN or infinity.
float Div(float a, float b) { return b == 0.0f ? 0.0f : a / b; }

// Odds-ratio combination of a batter rate b and a pitcher rate p against the
// league rate L.
float OddsRatio(float b, float p, float L) {
    float x = Div(b * p, L);
    float y = Div((1.0f - b) * (1.0f - p), 1.0f - L);
    return Div(x, x + y);
}

// A batter's and a pitcher's rates per plate appearance / batter faced.
struct Rates {
    float b1B = 0, b2B = 0, b3B = 0, bHR = 0, bBB = 0;
    float p1B = 0, p2B = 0, p3B = 0, pHR = 0, pBB = 0;
    void ScaleBatter(float f) { b1B *= f; b2B *= f; b3B *= f; bHR *= f; bBB *= f; }
    void ScalePitcher(float f) { p1B *= f; p2B *= f; p3B *= f; pHR *= f; pBB *= f; }
};

struct Figures {
    float ab, h, d, t, hr, bb, so;
};

void SeasonLine(const PlayerTables& pl, int slot, int team, int (&line)[7]) {
    line[0] = pl.SeasonAB(slot, team);
    line[1] = pl.SeasonH(slot, team);
    line[2] = pl.Season2B(slot, team);
    line[3] = pl.Season3B(slot, team);
    line[4] = pl.SeasonHR(slot, team);
    line[5] = pl.SeasonBB(slot, team);
    line[6] = pl.SeasonSO(slot, team);
}

Figures FiguresOf(const int (&line)[7]) {
    return {static_cast<float>(line[0]), static_cast<float>(line[1]), static_cast<float>(line[2]),
            static_cast<float>(line[3]), static_cast<float>(line[4]), static_cast<float>(line[5]),
            static_cast<float>(line[6])};
}

float Platoon(Session& s) {
    const GameTables& g = s.g;
    const GameState& gs = g.gs;
    const std::string& batHand = g.pl.PlayerHand(gs.BatterSlot, gs.it);
    const char pitHand = play::UpperInitial(g.pl.PlayerHand(gs.ip, gs.id));
    // The batter's hand as written against the pitcher's upper-cased initial.
    const bool sameHand = pitHand == '\0' ? batHand.empty() : batHand.size() == 1 && batHand[0] == pitHand;
    if (SortsAfterBang(g.pl.PlayerCol5(gs.BatterSlot, gs.it)) && !sameHand) return 0.0f;
    TuningCounters& tc = s.tuning;
    if (play::TextIs(batHand, 'R')) {
        if (pitHand == 'R') { ++tc.RBatRPit; return -0.025f; }
        ++tc.RBatLPit;
        return 0.068f;
    }
    if (play::TextIs(batHand, 'L')) {
        if (pitHand == 'R') { ++tc.LBatRPit; return 0.04f; }
        ++tc.LBatLPit;
        return -0.108f;
    }
    return 0.0f;
}

float Fatigue(const Session& s) {
    const GameTables& g = s.g;
    const GameState& gs = g.gs;
    int ip = gs.ip, id = gs.id;
    if (IsTrue(g.tm.RotationMode[id]) && g.pl.SeasonG(ip, id) != 0 && g.pl.SeasonAB(ip, id) != 0) {
        float stamina = static_cast<float>(PitcherStamina(s, ip, id));
        return 0.175f * Div(static_cast<float>(g.tm.PitchCount[id]), stamina) - 0.0965f;
    }
    float outs = static_cast<float>(g.gc.GamePitOuts(ip, id));
    return (g.tm.np[id] == 1 ? 0.005f : 0.01f) * outs - 0.05f;
}

// Performance focusing: holds back a batter or pitcher who has done better
// than his real season so far and helps one who has done worse.
float PerformanceFocus(Session& s, float& hrFactor) {
    hrFactor = 1.0f;
    if (!play::TextIs(s.prefs.PerfFocus, 'Y') || !SortsAfterBang(s.prefs.StatsStem)) return 0.0f;
    const GameTables& g = s.g;
    const GameState& gs = g.gs;
    bool onBatter = s.Rnd() < 0.75;
    float ba = 0.0f, ou = 0.0f, pi = 0.0f;
    int seasonAB = g.pl.SeasonAB(gs.BatterSlot, gs.it);
    float ab = static_cast<float>(seasonAB);
    float toAB = static_cast<float>(gs.ToDateAB);
    if (onBatter && gs.ToDateAB > 0 && seasonAB / 2 < gs.ToDateAB) {
        int h = g.pl.SeasonH(gs.BatterSlot, gs.it), hr = g.pl.SeasonHR(gs.BatterSlot, gs.it);
        if (gs.ToDateH > 0 && h > 0) {
            float sr = Div(static_cast<float>(h), ab), tr = Div(static_cast<float>(gs.ToDateH), toAB);
            ba = Div(sr - tr, sr);
        }
        if (gs.ToDateHR > 0 && hr > 0) {
            float sr = Div(static_cast<float>(hr), ab), tr = Div(static_cast<float>(gs.ToDateHR), toAB);
            hrFactor += Div(sr - tr, sr);
        }
    }
    if (IsTrue(s.prefs.BatterOveruse) && gs.ToDateAB != 0 && seasonAB < 350 && 1.5f * ab < toAB)
        ou = std::clamp(0.5f * (Div(ab, toAB) - 1.0f), -0.25f, 0.25f);
    if (!onBatter) {
        // Season-to-date figures are kept by roster slot.
        int ref = g.pl.LineupRef(gs.ip, gs.id);
        float simIP = s.stats.sim.SimPitIP(ref, gs.id);
        int simH = s.stats.sim.SimPitH(ref, gs.id);
        float innings = static_cast<float>(g.pl.SeasonAB(gs.ip, gs.id));
        if (simIP > innings / 2.0f && simH != 0) {
            float sr = Div(static_cast<float>(g.pl.SeasonH(gs.ip, gs.id)), innings);
            float tr = Div(static_cast<float>(simH), simIP);
            pi = Div(sr - tr, sr);
        }
    }
    return ba + ou + pi;
}

float GradeFactor(const std::string& grade) {
    // grade >= "A", byte by byte as the string comparison.
    if (grade.empty() || static_cast<unsigned char>(grade[0]) < 'A') return 1.0f;
    int g = 74 - static_cast<unsigned char>(play::UpperInitial(grade));
    if (g < 1) g = 1;
    g -= 4;
    return g >= 1 ? static_cast<float>(g) : 1.0f / static_cast<float>(2 + std::abs(g));
}

// Weighted bases per out of a league's totals.
float LeagueEnvironment(const Session& s, int k) {
    const TeamTables& tm = s.g.tm;
    float wb = WeightedBases(static_cast<float>(tm.NormH[k]), static_cast<float>(tm.Norm2B[k]),
                             static_cast<float>(tm.Norm3B[k]), static_cast<float>(tm.NormHR[k]),
                             static_cast<float>(tm.NormBB[k]));
    return Div(wb, 3.0f * static_cast<float>(tm.NormPA[k]));
}

// Era normalisation: the ratio of the league environments each side is
// scaled by, when it is scaled.
EraScaling NormalisationRatios(const Session& s) {
    const GameState& gs = s.g.gs;
    const std::string& era = s.prefs.EraNorm;
    bool named = s.league.NormLeagueHRRate > 0.0f;
    using play::TextIs;
    EraScaling out;
    if ((gs.it == 1 && TextIs(era, 'H')) || (gs.it == 2 && TextIs(era, 'V')) || TextIs(era, 'B') || named) {
        out.normBat = 1;
        out.ratioBat = FloatBits(Div(LeagueEnvironment(s, named ? 3 : gs.id), LeagueEnvironment(s, gs.it)));
    }
    if ((gs.it == 2 && TextIs(era, 'H')) || (gs.it == 1 && TextIs(era, 'V')) || TextIs(era, 'B') || named) {
        out.normPit = 1;
        out.ratioPit = FloatBits(Div(LeagueEnvironment(s, named ? 3 : gs.it), LeagueEnvironment(s, gs.id)));
    }
    return out;
}

void Normalise(const EraScaling& era, const Figures& bat, const Figures& pit, Rates& r) {
    if (era.normBat) {
        float ratio = BitsFloat(era.ratioBat);
        r.ScaleBatter(Div(ratio * (bat.ab + bat.bb), ratio * (bat.bb + bat.h) + (bat.ab - bat.h)));
    }
    if (era.normPit) {
        float ratio = BitsFloat(era.ratioPit);
        float bf0 = EstBattersFaced(pit.ab, pit.h, pit.bb, pit.so);
        float bf1 = EstBattersFaced(pit.ab, std::nearbyint(ratio * pit.h), std::nearbyint(ratio * pit.bb), pit.so);
        r.ScalePitcher(ratio * Div(bf0, bf1));
    }
}

PairInputs PairInputsOf(const Session& s, float hrFactor, const EraScaling& era) {
    const GameTables& g = s.g;
    const GameState& gs = g.gs;
    const int it = gs.it, id = gs.id;
    PairInputs in;
    SeasonLine(g.pl, gs.BatterSlot, it, in.bat);
    SeasonLine(g.pl, gs.ip, id, in.pit);
    in.grade = FloatBits(GradeFactor(g.pl.PlayerGrade(gs.BatterSlot, it)));
    in.speed = FloatBits(g.tm.TeamAvgSpeed[it]);
    in.hrFactor = FloatBits(hrFactor);
    in.dh = IsTrue(gs.DHInEffect) ? 1 : 0;
    in.hrKnown = IsTrue(g.tm.PitcherHRKnown[id]) ? 1 : 0;
    in.liBat = g.tm.LeagueIndex[it];
    in.liPit = g.tm.LeagueIndex[id];
    in.era = era;
    in.share2B = FloatBits(g.tm.HitShare2B[id]);
    in.share3B = FloatBits(g.tm.HitShare3B[id]);
    in.shareHR = FloatBits(g.tm.HitShareHR[id]);
    in.rateBB = FloatBits(g.tm.LeagueBBRate[id]);
    in.rate1B = FloatBits(g.tm.League1BRate[id]);
    in.rate2B = FloatBits(g.tm.League2BRate[id]);
    in.rate3B = FloatBits(g.tm.League3BRate[id]);
    in.rateHR = FloatBits(g.tm.LeagueHRRate[id]);
    return in;
}

// The odds ratios of single, double, triple and home run against the
// fielding team's league rates.
std::array<float, 4> HitOdds(const Rates& r, float l1B, float l2B, float l3B, float lHR) {
    return {OddsRatio(r.b1B, r.p1B, l1B), OddsRatio(r.b2B, r.p2B, l2B), OddsRatio(r.b3B, r.p3B, l3B),
            OddsRatio(r.bHR, r.pHR, lHR)};
}

struct PairRates {
    Rates r;
    float hbp, hitsPerPA;
};

// The season rates of the pair.
PairRates WorkOutRates(const PairInputs& in) {
    const Figures b = FiguresOf(in.bat);
    const Figures p = FiguresOf(in.pit);
    float bf = EstBattersFaced(p.ab, p.h, p.bb, p.so);
    if (bf == 0.0f) bf = 1.0f;
    float hbp = 0.05f * Div(p.bb, bf) * BitsFloat(in.grade);
    float spd = BitsFloat(in.speed);
    float extra = spd > 3.5f ? 0.015f * spd - 0.049f : 0.0035f;
    float pa = b.bb + b.ab + b.ab * (extra + hbp);
    if (pa == 0.0f) pa = 1.0f;

    Rates r;
    float ph = Div(p.h, bf);
    r.bHR = std::max(0.001f, BitsFloat(in.hrFactor) * b.hr / pa);
    r.pHR = std::max(0.0015f, in.hrKnown ? p.hr / bf : BitsFloat(in.shareHR) * ph);
    r.b3B = std::max(0.001f, b.t / pa);
    r.p3B = std::max(0.001f, p.t > 0 ? p.t / bf : BitsFloat(in.share3B) * ph);
    r.b2B = std::max(0.001f, b.d / pa);
    r.p2B = std::max(0.001f, p.d > 0 ? p.d / bf : BitsFloat(in.share2B) * ph);
    r.b1B = (b.h - b.d - b.t - b.hr) / pa;
    r.p1B = ph - (r.p3B + r.p2B + r.pHR);
    r.bBB = (in.dh ? 0.961f : 0.943f) * b.bb / pa;
    r.pBB = p.bb / bf;

    if (in.liPit != in.liBat) {
        float f = 1.0f + (Div(static_cast<float>(in.liBat), static_cast<float>(in.liPit)) - 1.0f) / 2.0f;
        r.ScaleBatter(f);
        r.ScalePitcher(f);
    }
    Normalise(in.era, b, p, r);

    return {r, hbp, b.h / pa};
}

// The rates' odds ratios against the league.
PairBands PairBandsOf(const PairInputs& in) {
    const PairRates work = WorkOutRates(in);
    const Rates& r = work.r;
    PairBands out;
    out.hbp = work.hbp;
    out.walk = OddsRatio(r.bBB, r.pBB, BitsFloat(in.rateBB));
    out.hit = HitOdds(r, BitsFloat(in.rate1B), BitsFloat(in.rate2B), BitsFloat(in.rate3B), BitsFloat(in.rateHR));
    return out;
}

// The at-bats and hits of both season lines (innings and hits of the
// pitcher) tell most pairs apart.
std::uint32_t PairHash(const PairInputs& in) { return MixHash(in.bat[0], in.bat[1], in.pit[0], in.pit[1]); }

#ifdef KRV_CHECKED
[[noreturn]] void StalePairBands(const GameState& gs) {
    std::fprintf(stderr, "PlateAppearanceBands: kept rates of batter slot %d of team %d against pitcher slot %d differ\n",
                 gs.BatterSlot, gs.it, gs.ip);
    std::abort();
}
#endif

// A pair met before, in another game or after a substitution: the rates
// are remembered with everything they are worked out from. Out of line, so
// that the common case (the batter's kept rates hold) stays small.
[[gnu::noinline]] PairBands KeepPairBands(const Session& s, const PairInputs& in, const PairBasis& basis,
                                          Kept<PairBasis, PairBands>& kept) {
    kept.Keep(basis, s.g.memo.pairs.Get(PairHash(in), in, PairBandsOf));
    return kept.value;
}

// The batting slot's kept rates are of another pitcher or revision (his first
// time up in a game, a new pitcher): the rates will be looked up by their
// inputs, and their place in the table is fetched now, while the situational
// factors of the plate appearance are worked out.
void PrefetchNewPair(const Session& s) {
    const GameTables& g = s.g;
    const GameState& gs = g.gs;
    const PairBasis& kept = g.memo.pairKept(gs.BatterSlot, gs.it).basis;
    if (kept.SameSides(g.LineupRevision[static_cast<std::size_t>(gs.it)],
                       g.LineupRevision[static_cast<std::size_t>(gs.id)], gs.ip))
        return;
    const PlayerTables& pl = g.pl;
    g.memo.pairs.Prefetch(MixHash(pl.SeasonAB(gs.BatterSlot, gs.it), pl.SeasonH(gs.BatterSlot, gs.it),
                                  pl.SeasonAB(gs.ip, gs.id), pl.SeasonH(gs.ip, gs.id)));
}

// Asked every plate appearance, mostly for the pair of the one before: the
// rates of the batting slot are kept while the basis holds.
PairBands PairBandsFor(const Session& s, float hrFactor, const EraScaling& era) {
    const GameTables& g = s.g;
    const GameState& gs = g.gs;
    const std::uint64_t revBat = g.LineupRevision[static_cast<std::size_t>(gs.it)];
    const std::uint64_t revPit = g.LineupRevision[static_cast<std::size_t>(gs.id)];
    const int dh = IsTrue(gs.DHInEffect) ? 1 : 0;
    const std::uint32_t hr = FloatBits(hrFactor);
    Kept<PairBasis, PairBands>& kept = g.memo.pairKept(gs.BatterSlot, gs.it);
    // Compared part by part: a basis built whole first would be read back
    // from memory in wider pieces than its parts were written, which stalls.
    const PairBasis& b = kept.basis;
    const bool holds =
        kept.filled && b.SameSides(revBat, revPit, gs.ip) && b.dh == dh && b.hrFactor == hr && b.era == era;
    const PairBands bands = holds ? kept.value
                                  : KeepPairBands(s, PairInputsOf(s, hrFactor, era),
                                                  PairBasis{revBat, revPit, gs.ip, dh, hr, era}, kept);
#ifdef KRV_CHECKED
    const PairBands fresh = PairBandsOf(PairInputsOf(s, hrFactor, era));
    if (std::memcmp(&bands, &fresh, sizeof bands) != 0) StalePairBands(gs);
#endif
    return bands;
}

bool AfterHomeRun(const Session& s) {
    const ScoreCard& c = s.card;
    return c.Count > 0 && std::string_view(c.Entry[c.Count].text).starts_with("HR");
}

void PlayHomeRun(Session& s) {
    GameState& gs = s.g.gs;
    int speed = s.g.pl.SpeedRating(gs.BatterSlot, gs.it);
    gs.RunningHomeRun = s.Rnd() < 0.01 * speed - 0.05 ? TrueValue : FalseValue;
    if (gs.Inning >= s.prefs.RegulationInnings && gs.it == 2 && RunnersOn(s) + s.g.tm.Runs[2] > s.g.tm.Runs[1])
        gs.RunningHomeRun = FalseValue;
    gs.HitType = 4;
    HomeRun(s);
    gs.RunningHomeRun = FalseValue;
}

} // namespace

OutcomeBands PlateAppearanceBands(Session& s) {
    GameTables& g = s.g;
    GameState& gs = g.gs;
    TuningCounters& tc = s.tuning;
    const int it = gs.it, id = gs.id, ip = gs.ip;
    const bool dh = IsTrue(gs.DHInEffect);
    PrefetchNewPair(s);

    float batFactor = 1.0f, walkFactor = 1.0f;
    batFactor += Platoon(s);
    if (play::UpperInitial(s.prefs.ParkEffects) == 'Y') batFactor += g.tm.ParkFactor1[it] + g.tm.ParkFactor2[id];
    if (s.prefs.HomeFieldFactor != 0) batFactor += it == 2 ? 0.03f : -0.9444f * 0.03f;
    if (IsTrue(g.req.ReqInfieldIn)) { batFactor += 0.2f; ++tc.Tight; }
    else { batFactor -= 0.004f; ++tc.NonTight; }
    batFactor += Fatigue(s);
    int rest = g.pl.RestDays(ip, id);
    if (rest < 0) batFactor += static_cast<float>(-rest) / 3.0f;
    float hrFactor = 1.0f;
    batFactor += PerformanceFocus(s, hrFactor);
    batFactor = std::clamp(batFactor, 0.0f, 2.0f);

    const EraScaling era = NormalisationRatios(s);
    const PairBands pair = PairBandsFor(s, hrFactor, era);
    float hbp = pair.hbp;
    const bool afterHR = AfterHomeRun(s);
    const float w = pair.walk;
    std::array<float, 4> hit = pair.hit;
    const bool pitchAround = IsTrue(g.req.ReqPitchAround);
    if (pitchAround || afterHR) {
        ++tc.WalkAdj;
        walkFactor = pitchAround ? 1.5f : 1.1f;
        float w1 = std::fabs(1.0f - hbp - w) < 0.001f ? 0.3f : w;
        const PairRates work = WorkOutRates(PairInputsOf(s, hrFactor, era));
        float hb = work.hitsPerPA;
        float hitScale = hb > 0.0f ? (hb + w1 - walkFactor * w1) / hb : 1.0f;
        if (hitScale <= 0.1f) { hitScale = 0.1f; ++tc.PitchAroundMin; }
        else if (hitScale >= 1.0f) { hitScale = 1.0f; ++tc.PitchAroundMax; }
        else ++tc.PitchAroundNorm;
        Rates r = work.r;
        r.b1B *= hitScale;
        r.b2B *= hitScale;
        r.b3B *= hitScale;
        r.bHR *= hitScale;
        hit = HitOdds(r, g.tm.League1BRate[id], g.tm.League2BRate[id], g.tm.League3BRate[id], g.tm.LeagueHRRate[id]);
        if (afterHR && hbp < 0.04f) hbp = 0.04f;
    } else {
        ++tc.NoWalkAdj;
    }
    const float s1 = hit[0], s2 = hit[1], s3 = hit[2], s4 = hit[3];
    batFactor += dh ? 0.012f : 0.023f;
    float d = 1.0f - batFactor;

    float brk1 = walkFactor * w;
    float brk2 = brk1 + hbp;
    float brk3 = brk2 + (1.0f - d * g.tm.HitShare1B[id]) * s1;
    float brk4 = brk3 + (1.0f - d * g.tm.HitShare2B[id]) * s2;
    float brk5 = brk4 + (1.0f - d * g.tm.HitShare3B[id]) * s3;
    float brk6 = brk5 + (1.0f - d * g.tm.HitShareHR[id]) * s4;
    if (brk6 > 0.8f) ++tc.BrkPt6Over08;
    if (brk6 > 1.0f) ++tc.BrkPt6Over10;
    ++tc.TotMatchUps;
    return {{brk1, brk2, brk3, brk4, brk5, brk6}, pitchAround || afterHR};
}

void PlateAppearance(Session& s) {
    const OutcomeBands bands = PlateAppearanceBands(s);
    GameTables& g = s.g;
    GameState& gs = g.gs;
    const int it = gs.it, id = gs.id;
    const float brk1 = bands.BrkPt[0], brk2 = bands.BrkPt[1], brk3 = bands.BrkPt[2], brk4 = bands.BrkPt[3],
                brk5 = bands.BrkPt[4], brk6 = bands.BrkPt[5];
    gs.HitType = 0;
    float u = static_cast<float>(s.Rnd());
    int pitchIndex = s.RandomInt(10);
    if (IsTrue(g.req.ReqHitAndRun) && u < brk6 && play::Shown(s)) PlayMsg(s, "25", "0", "0", "02", 0, it, 0, it);

    const ConstTables& k = g.k;
    int& pitches = g.tm.PitchCount[id];
    if (u > brk6) {
        OUTorERR(s);
        pitches += play::TextIs(gs.ScoreNotation, 'K') ? k.PitchesK[pitchIndex] : k.PitchesOut[pitchIndex];
        return;
    }
    if (u > brk5) PlayHomeRun(s);
    else if (u > brk4) { gs.HitType = 3; Triple(s); }
    else if (u > brk3) { gs.HitType = 2; Double(s); }
    else if (u > brk2) { gs.HitType = 1; ThrowsOnHit(s); }
    else if (u > brk1) HitByPitch(s);
    else {
        if (bands.walkAdjusted) ++s.tuning.PAWalks;
        BaseOnBalls(s);
        pitches += k.PitchesBB[pitchIndex];
        return;
    }
    pitches += k.PitchesHit[pitchIndex];
}

} // namespace krv::engine
