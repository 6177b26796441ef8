// The lines of the team listings: batters with their right/left splits,
// pitchers, fielders and the totals of teams and leagues. Numbers are right-
// aligned by their masks; the columns are those of the listing headers.
#include <cmath>

#include "console/text.h"
#include "records/report_line.h"
#include "records/stats_report_parts.h"

namespace krv::records::report {

namespace {

// A mask's length is the width of its column. Totals mostly use a mask one place wider than the
// player lines for the same column, which leaves room for larger sums while the last digits stay
// aligned.
const std::string M4 = "####", M5 = "#####", M6 = "######", M7 = "#######", M8 = "########";
const std::string Avg = "#.###", Pct1 = "##0.#", HrPct = "#0.#", Rc = "#0.##", Era = "#0.###";

// The name up to its first ","; the listed name when it has none.
std::string Surname(const std::string& name, int width) {
    // Without a comma the fallback is the first 15 characters, the same cut the listing shows at
    // the left.
    const std::size_t c = name.find(',');
    const std::string s = c == std::string::npos ? name.substr(0, 15) : name.substr(0, c);
    return console::LeftAlign(s, width);
}

// The rate columns shared by the batter line and the batting totals.
void BatRateColumns(ReportLine& l, const BatRates& r) {
    // Int is given the column of the last digit, Dec the column of the first character: the
    // five-place SB% at 130 fills 130 to 134, and the next whole number ends at 140.
    l.Dec(130, r.SBPct, Pct1).Dec(148, r.OBP, Avg).Dec(154, r.SLG, Avg).Dec(160, r.HRPct, HrPct);
    l.Dec(165, r.OPS, Avg).Dec(171, r.TAvg, Avg).Dec(177, r.RC27, Rc);
}

// The rate columns shared by the pitcher line and the pitching totals.
void PitRateColumns(ReportLine& l, const PitRates& r) {
    l.Dec(41, r.ERA, Era).Dec(128, r.SO9, Rc);
    l.Dec(134, r.AVG, Avg).Dec(140, r.SLG, Avg).Dec(146, r.OBP, Avg).Dec(152, r.OPS, Avg);
}

// Hits, runs, earned runs, home runs, hit batters, walks and strike-outs of
// the pitching totals, with the innings.
void PitTotalColumns(ReportLine& l, const PitFigures& p, const PitRates& r) {
    // Kept apart from PitcherLine because totals use wider masks; the rate columns are the same
    // for both.
    l.Dec(70, r.IP, "#######.#");
    l.Int(85, p.H, M7).Int(92, p.R, M7).Int(99, p.ER, M7).Int(106, p.HR, M7);
    l.Int(112, p.HB, M6).Int(119, p.BB, M7).Int(126, p.SO, M7);
    PitRateColumns(l, r);
}

} // namespace

// Expects counts, not rates, and derives the rates itself, so the line agrees with its own
// figures.
std::string BatterLine(const std::string& name, char hand, const BatFigures& b) {
    const BatRates r = RatesOf(b);
    ReportLine l(195);
    l.At(1, name.substr(0, 15)).At(17, std::string(1, hand));
    // A batter without at-bats gets a blank average, which sets him apart from a hitless one with
    // 0.000.
    if (b.AB > 0) l.Dec(19, r.AVG, Avg);
    l.Int(30, b.G, M6).Int(37, b.AB, M6).Int(44, b.R, M6).Int(51, b.H, M6).Int(58, r.TB, M6);
    l.Int(64, b.D2, M5).Int(70, b.T3, M5).Int(77, b.HR, M6).Int(84, b.RBI, M6);
    l.Int(90, b.SH, M5).Int(96, b.SF, M5).Int(102, b.HBP, M5).Int(109, b.BB, M6).Int(116, b.SO, M6);
    l.Int(122, b.SB, M5).Int(128, b.CS, M5).Int(140, b.GIDP, M5).Int(146, b.E, M5);
    BatRateColumns(l, r);
    l.At(183, Surname(name, 12));
    return l.Text();
}

// The sides take their at-bats, hits, walks and strike-outs from the record, but hit-by-pitches
// are read only as a player total and have to be apportioned. With 4 in 400 at-bats, a side with
// 100 at-bats gets 1. Each side is rounded by itself, so the shares need not add up to the total:
// 1 split over two equal sides rounds 0.5 to 0 twice.
std::vector<std::string> SplitLines(const SeasonFile& f, int rec) {
    struct Split {
        const char* label;
        int ab, h, d2, t3, hr, bb, so;
    };
    const Split splits[] = {{"  .vs RHP", bat::ABvsR, bat::HvsR, bat::D2vsR, bat::T3vsR, bat::HRvsR, bat::BBvsR,
                             bat::SOvsR},
                            {"  .vs LHP", bat::ABvsL, bat::HvsL, bat::D2vsL, bat::T3vsL, bat::HRvsL, bat::BBvsL,
                             bat::SOvsL}};
    const int playerAB = f.Get(rec, bat::AB), playerHBP = f.Get(rec, bat::HBP);
    std::vector<std::string> out;
    for (const Split& sp : splits) {
        BatFigures b;
        b.AB = f.Get(rec, sp.ab), b.H = f.Get(rec, sp.h), b.D2 = f.Get(rec, sp.d2), b.T3 = f.Get(rec, sp.t3);
        b.HR = f.Get(rec, sp.hr), b.BB = f.Get(rec, sp.bb), b.SO = f.Get(rec, sp.so);
        // The split's share of the hit-by-pitches, by its share of the at-bats.
        const int share = (playerHBP == 0 || playerAB == 0)
                              ? 0
                              : static_cast<int>(std::nearbyint(static_cast<double>(playerHBP) * b.AB / playerAB));
        b.HBP = share;
        // RatesOf leaves the on-base percentage at 0 without at-bats. It is computed again below
        // so that a side with walks alone still gets one: 2 walks in 0 at-bats give 1.000,
        // provided the player has at-bats on the other side.
        BatRates r = RatesOf(b);
        const int onBaseDiv = b.AB + b.BB + share;
        r.OBP = (playerAB == 0 || onBaseDiv == 0) ? 0.0f
                                                  : static_cast<float>(b.H + b.BB + share) / static_cast<float>(onBaseDiv);
        // Has to follow the new on-base percentage, since the OPS from RatesOf was built on the
        // old one.
        r.OPS = r.SLG + r.OBP;
        ReportLine l(170);
        l.At(1, sp.label);
        // A side without a hit leaves its average blank, even when it has at-bats.
        if (r.AVG > 0) l.Dec(19, r.AVG, Avg);
        l.Int(37, b.AB, M6).Int(51, b.H, M6).Int(58, r.TB, M6).Int(64, b.D2, M5).Int(70, b.T3, M5);
        l.Int(77, b.HR, M6).Int(109, b.BB, M6).Int(116, b.SO, M6);
        l.Dec(148, r.OBP, Avg).Dec(154, r.SLG, Avg).Dec(160, r.HRPct, HrPct).Dec(165, r.OPS, Avg);
        out.push_back(l.Text());
    }
    return out;
}

// The average has four decimals here, against three for a player. The league flag only widens the
// at-bats, the largest count on the line.
std::string BatTotalsLine(const std::string& label, const BatFigures& b, bool league) {
    const BatRates r = RatesOf(b);
    ReportLine l(185);
    l.At(1, label).Dec(20, r.AVG, ".####");
    l.Int(37, b.AB, league ? M8 : M7).Int(44, b.R, M7).Int(51, b.H, M7).Int(58, r.TB, M7);
    l.Int(77, b.HR, M7).Int(84, b.RBI, M7).Int(109, b.BB, M7).Int(116, b.SO, M7);
    l.Int(64, b.D2, M6).Int(70, b.T3, M6).Int(90, b.SH, M6).Int(96, b.SF, M6).Int(102, b.HBP, M6);
    l.Int(122, b.SB, M6).Int(128, b.CS, M6).Int(140, b.GIDP, M6).Int(146, b.E, M6);
    BatRateColumns(l, r);
    return l.Text();
}

std::string PitcherLine(const std::string& name, char hand, const PitFigures& p) {
    const PitRates r = PitcherRates(p);
    ReportLine l(175);
    l.At(1, name.substr(0, 15)).At(17, std::string(1, hand));
    l.Int(22, p.W, M5).Int(28, p.L, M5).Int(34, p.S, M5).Int(39, p.BS, M4);
    l.Int(52, p.G, M5).Int(58, p.GS, M5).Int(64, p.CG, M5).Int(69, p.ShO, M4);
    // PitcherRates raises innings to 0.1 for a pitcher without an out, so values under 0.3 are
    // printed as 0.0. A single out is 0.33 and prints unchanged.
    l.Dec(71, r.IP < 0.3f ? 0.0f : r.IP, "######.#");
    l.Int(85, p.H, M6).Int(92, p.R, M6).Int(99, p.ER, M6).Int(106, p.HR, M6);
    l.Int(112, p.HB, M5).Int(119, p.BB, M6).Int(126, p.SO, M6);
    PitRateColumns(l, r);
    l.At(158, Surname(name, 15));
    return l.Text();
}

// Uses TotalRates, so zero innings divide by 0.33 and not by the 0.1 of a single pitcher. Games
// and starts are not shown for a team.
std::string PitTotalsLine(const std::string& label, const PitFigures& p) {
    ReportLine l(175);
    l.At(1, label);
    l.Int(22, p.W, M6).Int(28, p.L, M6).Int(34, p.S, M6).Int(39, p.BS, M5);
    l.Int(64, p.CG, M6).Int(69, p.ShO, M5);
    PitTotalColumns(l, p, TotalRates(p));
    return l.Text();
}

// Wins, losses, saves and BS are left out, so their columns stay blank under the summary's
// headings.
std::string LeaguePitLine(char letter, const PitFigures& p) {
    ReportLine l(175);
    l.At(1, "LEAGUE PIT.:").At(14, std::string(1, letter));
    l.Int(64, p.CG, M5).Int(69, p.ShO, M5);
    PitTotalColumns(l, p, TotalRates(p));
    return l.Text();
}

// Sums all ten positions, one more than the nine that FieldingDetailLines breaks out, so the
// detail lines need not add up to the player's line.
FldFigures FielderFigures(const SeasonFile& f, int rec) {
    FldFigures t;
    for (int p = 1; p <= 10; ++p) t += PositionFigures(f, rec, p);
    return t;
}

FldFigures PositionFigures(const SeasonFile& f, int rec, int pos) {
    FldFigures t;
    t.E = f.Get(rec, fld::Errors(pos)), t.A = f.Get(rec, fld::Assists(pos)), t.PO = f.Get(rec, fld::Putouts(pos));
    return t;
}

namespace {

void FieldingColumns(ReportLine& l, const FldFigures& t) {
    l.Int(102, t.E, M7).Int(110, t.A, M7).Int(118, t.PO, M7).Dec(120, t.Pct(), "#.####");
}

} // namespace

// Position p has its games end at column 7 * p + 22, from 29 for position 1 to 92 for position 10.
// A position without games gets "-" in the column of the last digit.
std::string FielderLine(const SeasonFile& f, int rec) {
    const std::string name = f.Player(rec);
    ReportLine l(143);
    l.At(1, name.substr(0, 15)).Int(22, f.Get(rec, fld::G), M6);
    for (int p = 1; p <= 10; ++p) {
        const int games = f.Get(rec, fld::Apps(p));
        if (games == 0) l.At(7 * p + 22, "-");
        else l.Int(7 * p + 22, games, M6);
    }
    FieldingColumns(l, FielderFigures(f, rec));
    l.At(128, Surname(name, 15));
    return l.Text();
}

// Counts the positions first and returns nothing for fewer than two, as a single one has nothing
// to break down. Position 10 does not count: a player with games only at 3 and 10 gets no detail
// lines.
std::vector<std::string> FieldingDetailLines(const SeasonFile& f, int rec) {
    // Indexed by position number; the empty first entry stands in for position 0, which the loops
    // do not use.
    static const char* const Abbrev[] = {"", "P ", "C ", "1B", "2B", "3B", "SS", "LF", "CF", "RF"};
    int played = 0;
    for (int p = 1; p <= 9; ++p) played += f.Get(rec, fld::Apps(p)) > 0 ? 1 : 0;
    std::vector<std::string> out;
    if (played < 2) return out;
    for (int p = 1; p <= 9; ++p) {
        const int games = f.Get(rec, fld::Apps(p));
        if (games == 0) continue;
        ReportLine l(126);
        // The same column formula as in FielderLine puts the games right below that position's
        // figure in the player's line.
        l.At(4, Abbrev[p]).Int(7 * p + 22, games, M6);
        FieldingColumns(l, PositionFigures(f, rec, p));
        out.push_back(l.Text());
    }
    return out;
}

std::string FldTotalsLine(const std::string& label, const FldFigures& t) {
    ReportLine l(143);
    l.At(1, label);
    FieldingColumns(l, t);
    return l.Text();
}

} // namespace krv::records::report
