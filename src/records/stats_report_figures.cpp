// Figures of the season files and the rates the report prints: batting
// average, slugging, on-base, total average, runs created per 27 outs, the
// pitchers' ERA and opponents' rates, and fielding percentage. Every rate
// whose divisor is zero is 0.
#include <algorithm>
#include <cmath>

#include "records/stats_report_parts.h"

namespace krv::records::report {

namespace {

float Div(float a, float b) { return b != 0 ? a / b : 0.0f; }
float F(int n) { return static_cast<float>(n); }

} // namespace

// A trailing partial record is dropped by the division, and recLen must not be zero. In a file of
// 50 records whose header counts 49, records 2 to 49 are players and 50 is the sentinel. An empty
// file gives a Last() of 1, below First(), so a loop from one to the other does not run.
SeasonFile::SeasonFile(std::vector<unsigned char> bytes, int recLen) : bytes_(std::move(bytes)), recLen_(recLen) {
    const int records = static_cast<int>(bytes_.size() / static_cast<std::size_t>(recLen_));
    const int counted = records >= 1 ? GetLE32(bytes_.data() + StatCountOffset) : 0;
    // The header counts the records after it, the sentinel included; the
    // player records end before the sentinel and never past the file's end.
    last_ = std::max(1, std::min(records - 1, counted));
}

// Adds counts only. The rates of a sum have to be computed afresh by RatesOf from the summed
// counts, since averages cannot be added.
BatFigures& BatFigures::operator+=(const BatFigures& o) {
    G += o.G, AB += o.AB, R += o.R, H += o.H, D2 += o.D2, T3 += o.T3, HR += o.HR, RBI += o.RBI, BB += o.BB;
    SO += o.SO, SB += o.SB, CS += o.CS, E += o.E, HBP += o.HBP, GIDP += o.GIDP, SF += o.SF, SH += o.SH;
    return *this;
}

// Get does no range check, so rec has to lie within First() to Last().
BatFigures BatterFigures(const SeasonFile& f, int rec) {
    auto v = [&](int off) { return f.Get(rec, off); };
    BatFigures b;
    b.G = v(bat::G), b.AB = v(bat::AB), b.R = v(bat::R), b.H = v(bat::H), b.D2 = v(bat::D2), b.T3 = v(bat::T3);
    b.HR = v(bat::HR), b.RBI = v(bat::RBI), b.BB = v(bat::BB), b.SO = v(bat::SO), b.SB = v(bat::SB);
    b.CS = v(bat::CS), b.E = v(bat::E), b.HBP = v(bat::HBP), b.GIDP = v(bat::GIDP), b.SF = v(bat::SF);
    b.SH = v(bat::SH);
    return b;
}

// With 500 AB, 150 H, 30 D2, 5 T3, 20 HR, 50 BB and nothing else, chances are 550, outs 350, tb
// 250, a 200 and b 263. That creates 95.6 runs, or 7.38 per 27 outs. A batter without outs gets 0,
// not the cap.
float RC27(int AB, int H, int D2, int T3, int HR, int BB, int HBP, int SH, int SF, int SB, int CS, int GIDP) {
    const int chances = AB + BB + HBP + SH + SF;
    if (chances == 0) return 0;
    const int outs = AB - H + CS + SH + SF + GIDP;
    if (outs <= 0) return 0;
    const float tb = F(H + D2 + 2 * T3 + 3 * HR);
    const float a = F(H + BB + HBP - CS - GIDP);
    const float b = tb + 0.26f * F(BB + HBP) + 0.52f * F(SH + SF + SB);
    const float created = a * b / F(chances);
    return std::min(27.0f * created / F(outs), 99.99f);
}

BatRates RatesOf(const BatFigures& b) {
    BatRates r;
    // H already counts every hit once, so extra-base hits add only their further bases: a single,
    // a double, a triple and a homer give 4 + 1 + 2 + 3 = 10.
    r.TB = b.H + b.D2 + 2 * b.T3 + 3 * b.HR;
    if (b.AB > 0) {
        r.AVG = Div(F(b.H), F(b.AB));
        r.SLG = Div(F(r.TB), F(b.AB));
        r.HRPct = 100.0f * Div(F(b.HR), F(b.AB));
        r.OBP = Div(F(b.H + b.BB + b.HBP), F(b.AB + b.BB + b.HBP));
    }
    r.OPS = r.SLG + r.OBP;
    r.SBPct = b.SB > 0 ? 100.0f * Div(F(b.SB), F(b.SB + b.CS)) : 0.0f;
    // Sacrifices and double plays are left out of these outs, unlike those in RC27.
    const int outs = b.AB - b.H + b.CS;
    r.TAvg = outs > 0 ? F(r.TB + b.BB + b.HBP + b.SB) / F(outs) : 0.0f;
    r.RC27 = RC27(b.AB, b.H, b.D2, b.T3, b.HR, b.BB, b.HBP, b.SH, b.SF, b.SB, b.CS, b.GIDP);
    return r;
}

PitFigures& PitFigures::operator+=(const PitFigures& o) {
    G += o.G, GS += o.GS, CG += o.CG, ShO += o.ShO, IPWhole += o.IPWhole, IPOuts += o.IPOuts, R += o.R, ER += o.ER;
    H += o.H, D2 += o.D2, T3 += o.T3, HR += o.HR, BB += o.BB, HB += o.HB, SO += o.SO, W += o.W, L += o.L, S += o.S;
    BS += o.BS, BF += o.BF;
    return *this;
}

PitFigures PitcherFigures(const SeasonFile& f, int rec) {
    auto v = [&](int off) { return f.Get(rec, off); };
    PitFigures p;
    p.G = v(pit::G), p.GS = v(pit::GS), p.CG = v(pit::CG), p.ShO = v(pit::ShO), p.IPWhole = v(pit::IPWhole);
    p.IPOuts = v(pit::IPOuts), p.R = v(pit::R), p.ER = v(pit::ER), p.H = v(pit::H), p.D2 = v(pit::D2);
    p.T3 = v(pit::T3), p.HR = v(pit::HR), p.BB = v(pit::BB), p.HB = v(pit::HB), p.SO = v(pit::SO), p.W = v(pit::W);
    p.L = v(pit::L), p.S = v(pit::S), p.BS = v(pit::BS), p.BF = v(pit::BF);
    return p;
}

namespace {

// Divides by ip unchecked, so both callers raise zero innings first.
PitRates RatesAt(const PitFigures& p, float ip) {
    PitRates r;
    r.IP = ip;
    r.ERA = std::min(9.0f * F(p.ER) / ip, 99.99f);
    r.SO9 = F(p.SO) / (ip / 9.0f);
    // PitFigures has no count of sacrifices, so they stay among these at-bats.
    const int atBats = p.BF - p.BB - p.HB;
    if (atBats > 0) {
        r.AVG = F(p.H) / F(atBats);
        r.SLG = F(p.H + p.D2 + 2 * p.T3 + 3 * p.HR) / F(atBats);
    }
    r.OBP = Div(F(p.H + p.BB + p.HB), F(p.BF));
    r.OPS = r.SLG + r.OBP;
    return r;
}

} // namespace

// The floor only touches a pitcher without an out, as one out is already 0.33 innings. One earned
// run then gives 9 / 0.1 = 90, and two reach the 99.99 cap.
PitRates PitcherRates(const PitFigures& p) { return RatesAt(p, std::max(p.Innings(), 0.1f)); }

PitRates TotalRates(const PitFigures& p) {
    const float ip = p.Innings();
    return RatesAt(p, ip == 0 ? 0.33f : ip);
}

FldFigures& FldFigures::operator+=(const FldFigures& o) {
    E += o.E, A += o.A, PO += o.PO;
    return *this;
}

float FldFigures::Pct() const {
    const int chances = PO + A + E;
    return chances == 0 ? 1.0f : F(PO + A) / F(chances);
}

// For 162 games this asks 494 plate appearances (494.1) and 146 innings (145.8). Without games
// batting falls to 0, but pitching stays at 1, so a pitcher without an out cannot qualify.
Requirements TitleRequirements(int mostGames) {
    Requirements r;
    r.batting = static_cast<int>(std::nearbyint(3.05 * mostGames));
    r.pitching = std::max(1, static_cast<int>(std::nearbyint(0.9 * mostGames)));
    return r;
}

std::string LeagueName(char letter) {
    switch (letter) {
    case 'A': return "A.L.";
    case 'N': return "N.L.";
    case 'F': return "Federal";
    default: return std::string(1, letter);
    }
}

} // namespace krv::records::report
