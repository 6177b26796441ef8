// The end of each league in the report: the batting, pitching and fielding
// summaries by team, each sorted by its telling column, and the leader lists
// that the team pass filled, two lists side by side per block.
#include <algorithm>

#include "console/text.h"
#include "records/report_line.h"
#include "records/stats_report_parts.h"

namespace krv::records::report {

namespace {

// Has to stay above any real ERA or OPS, so that the first qualifying pitchers displace it, and
// above the 99999 by which IsShown tells unused Ops entries.
constexpr double LowStart = 99999.99; // first value of the lists where lower is better

// Decides both when an entry counts as filled and how its value is formatted: Count as a whole
// number, the others with decimals.
enum class Shown { Count, Rate, Era, Ops };

// Column and mask belong together: values of left lists end at column 36 and those of right lists
// at 77. For example ".###" starts at 33 and "######" at 31. Changing a mask's length means moving
// its column.
struct LeaderFormat {
    const char* mask;
    int col;
    Shown shown;
};

// Indexed by LeaderId.
constexpr LeaderFormat Formats[LeaderCount] = {
    {".###", 33, Shown::Rate},     {"######", 72, Shown::Count}, {"######", 31, Shown::Count},
    {"######", 72, Shown::Count},  {"######", 31, Shown::Count}, {"######", 72, Shown::Count},
    {"######", 31, Shown::Count},  {"######", 72, Shown::Count}, {"######", 31, Shown::Count},
    {".###", 74, Shown::Rate},     {"#.###", 32, Shown::Rate},   {"#0.##", 73, Shown::Rate},
    {"######.#", 29, Shown::Rate}, {"######", 72, Shown::Count}, {"#0.##", 32, Shown::Era},
    {"######", 72, Shown::Count},  {"######", 31, Shown::Count}, {"######", 72, Shown::Count},
    {"######", 31, Shown::Count},  {"#.###", 73, Shown::Ops},
};

// Count and Rate lists start at 0, so unused entries fail the test, as does a real value of 0. An
// ERA of 0.00 is a valid leading value, so that list looks for a key instead.
bool IsShown(const LeaderList& l, int i, Shown how) {
    switch (how) {
    case Shown::Count: return l.value[i] > 0;
    case Shown::Rate: return l.value[i] > 0.001;
    case Shown::Era: return !l.key[i].empty();
    case Shown::Ops: return l.value[i] < 99999;
    }
    return false;
}

// Writes entry i of a list at the key column keyCol; false when it is not shown.
bool PutEntry(ReportLine& line, const LeaderList& l, LeaderId id, int i, int keyCol) {
    // The id picks the value's column while the caller gives the key's column, so both have to
    // mean the same half of the line.
    const LeaderFormat& f = Formats[id];
    if (!IsShown(l, i, f.shown)) return false;
    line.At(keyCol, l.key[i]);
    const std::string mask = f.mask;
    const std::string v = f.shown == Shown::Count ? console::FormatInt(static_cast<int>(l.value[i]), mask)
                                                  : console::FormatDec(static_cast<float>(l.value[i]), mask);
    line.At(f.col, v);
    return true;
}

// One header line spans both lists, and the two share the rows below it.
struct Block {
    std::string header;
    LeaderId left, right;
};

// Walks both lists row by row. They may be filled to different depths, so a row is written while
// either side has an entry, and the other half then stays blank.
void WriteBlocks(ReportFile& out, const LeagueState& lg, const std::vector<Block>& blocks) {
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        if (b > 0) out.Blank();
        out.Put(blocks[b].header);
        for (int i = 0; i < LeaderEntries; ++i) {
            ReportLine line(80);
            const bool left = PutEntry(line, lg.leaders[blocks[b].left], blocks[b].left, i, 1);
            const bool right = PutEntry(line, lg.leaders[blocks[b].right], blocks[b].right, i, 41);
            if (left || right) out.Put(line.Text());
        }
    }
}

// A heading between two rules of `=`.
void Banner(ReportFile& out, const std::string& heading, std::size_t rule) {
    out.Blank(3);
    out.Put(std::string(rule, '='));
    out.Put(heading);
    out.Put(std::string(rule, '='));
    out.Blank();
}

// Each pair names a list with a left-hand column in Formats first and one with a right-hand column
// second. Swapping a pair would print the values in the wrong half. The required figures in the
// headings are those that decided who qualified.
void WriteLeaders(ReportFile& out, const LeagueState& lg, const Requirements& req) {
    const std::string name = LeagueName(lg.letter);
    Banner(out, "League Batting Leaders - " + name, 29);
    WriteBlocks(out, lg,
                {{"Batting Avg (Based on " + console::FormatInt(req.batting, "#####") +
                      " PA) ====    Runs ================================",
                  LAvg, LRuns},
                 {"Hits ===============================    Home Runs ===========================", LHits, LHomeRuns},
                 {"Doubles ============================    Triples =============================", LDoubles,
                  LTriples},
                 {"RBI ================================    Walks ===============================", LRbi, LWalks},
                 {"Stolen Bases =======================    On-Base Pct. ========================", LStolen,
                  LOnBase},
                 {"Slugging ===========================    Runs Created Per 27 Outs ============", LSlugging,
                  LRunsCreated}});
    Banner(out, "League Pitching Leaders - " + name, 30);
    WriteBlocks(out, lg,
                {{"Innings ============================    Wins ================================", LInnings, LWins},
                 {"ERA (Based on " + console::FormatInt(req.pitching, "#####") +
                      " Inn) ===========    Strike Outs =========================",
                  LEra, LStrikeOuts},
                 {"Saves ==============================    Complete Games ======================", LSaves,
                  LComplete},
                 {"ShutOuts ===========================    OPS (OBP + Slug.) ===================", LShutOuts,
                  LOppOps}});
}

// The lines in byte order of columns first..first+5, descending or ascending;
// lines with equal columns keep their order.
std::vector<std::string> SortedBy(std::vector<std::string> lines, int first, bool descending) {
    // Comparing text gives numeric order because the numbers are right-aligned: a blank sorts
    // before a digit, so "  95" comes before " 102". A line too short to reach the column yields
    // an empty key, which sorts last descending and first ascending.
    const auto at = static_cast<std::size_t>(first - 1);
    auto col = [at](const std::string& l) { return l.size() > at ? l.substr(at, 6) : std::string(); };
    std::stable_sort(lines.begin(), lines.end(), [&](const std::string& a, const std::string& b) {
        return descending ? col(a) > col(b) : col(a) < col(b);
    });
    return lines;
}

} // namespace

// The extern declaration in stats_report_parts.h gives this constant external linkage; a
// namespace-level const would otherwise be private to its source file. The column positions match
// those in BatterLine, so the two change together.
const char* const BattingHeader =
    "Name                Avg      G     AB   Runs   Hits     TB    2B    3B     HR    RBI    SH    SF    HB     BB"
    "     SO    SB    CS   SB%  GIDP   ERR    OB   Slg   HR   OPS  TAvg RC/27";
// Printed on the line above the pitching headings to mark average, slugging, on-base and OPS as
// the opponents'.
const char* const OppHeader =
    "                                                                                                              "
    "                         Opp   Opp   Opp   Opp";

// Fills the list with the worst value for its direction, so that Offer needs no separate count of
// used entries.
LeaderList::LeaderList(bool lower) : lowerIsBetter(lower) { value.fill(lower ? LowStart : 0.0); }

// The last entry is the worst, so one comparison decides whether v enters. If a full list runs 40,
// 38 down to 30, an offer of 39 replaces the 30 and climbs to second place. A value equal to the
// last entry is refused, so among ties the earlier offer stays ahead.
void LeaderList::Offer(double v, const std::string& k, bool qualifies) {
    const int last = LeaderEntries - 1;
    const bool better = lowerIsBetter ? v < value[last] : v > value[last];
    if (!better || !qualifies) return;
    value[last] = v;
    key[last] = k;
    // The new entry moves up past every entry it beats; equal values keep their order.
    for (int i = last; i > 0; --i) {
        const bool before = lowerIsBetter ? value[i] < value[i - 1] : value[i] > value[i - 1];
        if (!before) break;
        std::swap(value[i], value[i - 1]);
        std::swap(key[i], key[i - 1]);
    }
}

// The lists are appended in LeaderId order, which lets the id serve as index. Only the ERA and
// opponents' OPS lists rank low values first.
LeagueState::LeagueState(char league) : letter(league) {
    for (int i = 0; i < LeaderCount; ++i) leaders.emplace_back(i == LEra || i == LOppOps);
}

// Counting lists are open to every batter, while rate lists need enough plate appearances, so that
// 2 hits in 3 at-bats cannot lead the averages. Sacrifices do not count towards the requirement.
void LeagueState::OfferBatter(const BatFigures& b, const std::string& key, const Requirements& req) {
    const BatRates r = RatesOf(b);
    const bool q = b.AB + b.BB + b.HBP >= req.batting;
    const std::pair<LeaderId, double> counts[] = {{LRuns, b.R},   {LHits, b.H},   {LHomeRuns, b.HR},
                                                  {LDoubles, b.D2}, {LTriples, b.T3}, {LRbi, b.RBI},
                                                  {LWalks, b.BB}, {LStolen, b.SB}};
    for (const auto& [id, v] : counts) leaders[id].Offer(v, key, true);
    const std::pair<LeaderId, double> rates[] = {{LAvg, r.AVG}, {LOnBase, r.OBP}, {LSlugging, r.SLG},
                                                 {LRunsCreated, r.RC27}};
    for (const auto& [id, v] : rates) leaders[id].Offer(v, key, q);
}

// The innings list and the qualification use the true innings, whereas the rates come from
// PitcherRates with its floor of 0.1.
void LeagueState::OfferPitcher(const PitFigures& p, const std::string& key, const Requirements& req) {
    const PitRates r = PitcherRates(p);
    const bool q = p.Innings() >= static_cast<float>(req.pitching);
    const std::pair<LeaderId, double> counts[] = {{LInnings, p.Innings()}, {LWins, p.W},  {LStrikeOuts, p.SO},
                                                  {LSaves, p.S},          {LComplete, p.CG}, {LShutOuts, p.ShO}};
    for (const auto& [id, v] : counts) leaders[id].Offer(v, key, true);
    leaders[LEra].Offer(r.ERA, key, q);
    leaders[LOppOps].Offer(r.OPS, key, q);
}

// The batting and pitching totals appear only with the listings, but the fielding total is always
// written. The leader lists come last and need all of the league's players to have been offered
// before.
void WriteLeagueEnd(ReportFile& out, const LeagueState& lg, bool listings, bool leaders, const Requirements& req) {
    const std::string letter(1, lg.letter);
    out.Blank(3);
    out.Put("LEAGUE BATTING SUMMARY BY TEAM");
    out.Blank();
    out.Put("Team                Avg            AB   Runs   Hits     TB    2B    3B     HR    RBI    SH    SF    HB     BB"
            "     SO    SB    CS   SB%  GIDP   ERR    OB   Slg   HR   OPS  TAvg RC/27");
    // Columns 39 to 44 hold the runs, so the highest-scoring team comes first.
    for (const std::string& l : SortedBy(lg.batSummary, 39, true)) out.Put(l);
    if (listings) {
        out.Blank();
        out.Put(BatTotalsLine("LEAGUE BAT.: " + letter, lg.bat, true));
    }

    out.Blank(3);
    out.Put("LEAGUE PITCHING SUMMARY BY TEAM");
    out.Blank();
    out.Put(OppHeader);
    out.Put("Name                 W     L     S   BS    ERA                CG  ShO     Inns   Hits   Runs   ERun     HR"
            "    HB     BB     SO  SO/9   Avg   Slg    OB   OPS");
    // Columns 87 to 92 hold the runs allowed, so the team that gave up the fewest comes first.
    for (const std::string& l : SortedBy(lg.pitSummary, 87, false)) out.Put(l);
    if (listings) {
        out.Blank();
        out.Put(LeaguePitLine(lg.letter, lg.pit));
    }

    out.Blank(3);
    out.Put("LEAGUE FIELDING SUMMARY BY TEAM");
    out.Blank();
    out.Put("Team               Errs   Assts     POs   Pct%");
    FldFigures sum;
    std::vector<std::string> lines;
    // The total is summed from the same entries that are listed, and its percentage is computed
    // from the sums rather than averaged over the teams.
    for (const auto& [line, f] : lg.fldSummary) {
        lines.push_back(line);
        sum += f;
    }
    // Column 41 starts the fielding percentage, whose mask is exactly the six characters compared.
    for (const std::string& l : SortedBy(lines, 41, true)) out.Put(l);
    ReportLine total(46);
    total.Int(23, sum.E, "#######").Int(31, sum.A, "#######").Int(39, sum.PO, "#######").Dec(41, sum.Pct(), "#.####");
    out.Put(total.Text());

    if (leaders) WriteLeaders(out, lg, req);
}

} // namespace krv::records::report
