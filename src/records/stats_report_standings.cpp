// The first sections of the report: the team table built from the game
// results, the standings with home and road splits and games behind, the
// league and grand totals, the highlights of the simulation and the hitting
// streaks in progress.
#include <algorithm>
#include <unordered_map>

#include "console/text.h"
#include "records/report_line.h"
#include "records/stats_paths.h"
#include "records/stats_report_parts.h"

namespace krv::records::report {

namespace {

// Each mask is as long as the step to its column from the one before: position 47 follows 41 with
// M6, and 54 follows 47 with M7.
const std::string M6 = "######", M7 = "#######";

// The figures of one side of a game result (offset 0 visitors, 34 home).
struct Side {
    char league, division;
    std::string team;
    int runs, hits, errors, lob, dp;
};

// A side takes 34 bytes: league, division, a 12-byte team name and five 4-byte numbers, the last
// at offset 30. The name keeps its padding, and ReadTeamTable looks teams up by those exact 12
// characters.
Side ReadSide(const unsigned char* rec, int at) {
    const auto* p = rec + at;
    return {static_cast<char>(p[0]), static_cast<char>(p[1]), std::string(reinterpret_cast<const char*>(p + 2), 12),
            GetLE32(p + 14), GetLE32(p + 18), GetLE32(p + 22), GetLE32(p + 26), GetLE32(p + 30)};
}

// Called twice per game with the sides swapped, so one side's runs scored become the other's runs
// against. Each result goes into the overall figures and into exactly one of the home and road
// splits.
void AddSide(TeamEntry& e, const Side& own, const Side& other, bool home, bool won) {
    e.RS += own.runs, e.RA += other.runs, e.H += own.hits, e.E += own.errors, e.LOB += own.lob, e.DP += own.dp;
    (won ? e.W : e.L) += 1;
    if (home) {
        e.homeRS += own.runs, e.homeRA += other.runs;
        (won ? e.homeW : e.homeL) += 1;
    } else {
        e.roadRS += own.runs, e.roadRA += other.runs;
        (won ? e.roadW : e.roadL) += 1;
    }
}

// Winning percentage x 1000 rounded to the nearest whole number (halves up),
// as four digits; "0000" for a team without decisions.
std::string PercentKey(int w, int l) {
    // Widened before the sum and the product, so that large counts cannot overflow an int.
    const long long g = static_cast<long long>(w) + l;
    if (g <= 0 || w < 0) return "0000";
    // Adding g, half the divisor, rounds halves up: 2-1 gives 4003 / 6 = 667, so "0667"; 1-15
    // gives 2016 / 32 = 63 where the exact value is 62.5.
    const long long k = (2000LL * w + g) / (2 * g);
    return console::ZeroPad(std::to_string(k), 4);
}

// Both forms are five characters wide: "0667" becomes " .667" and "1000" becomes "1.000".
std::string PctText(const std::string& key) { return key == "1000" ? "1.000" : " ." + key.substr(1); }

float PerGame(int runs, int games) { return games > 0 ? static_cast<float>(runs) / static_cast<float>(games) : 0.0f; }

// The arguments are wins minus losses, and half their gap is the games behind: a leader at 10-5
// (+5) and a team at 8-6 (+2) give d = 3, shown as "1.5". Order is by percentage, so a team below
// the leader can have the larger difference; with d at -2 or less the column stays blank.
std::string GamesBehind(int leaderDiff, int diff, bool first) {
    const int d = leaderDiff - diff;
    const int whole = d / 2;
    const double half = d / 2.0;
    std::string t;
    if (first || (whole == 0 && half < 0.002)) t = "    -";
    else if (whole < 0) t = "    ";
    else t = std::to_string(whole);
    // Adds the half only for an odd positive gap; d = 1 gives "0.5". For a negative gap, half is
    // never above whole, because the integer division drops the fraction towards zero.
    if (half - 0.002 > whole) t += ".5";
    return console::RightAlign(t, 5);
}

// The columns after games behind, shared by team and total lines.
void FigureColumns(ReportLine& l, const TeamEntry& e) {
    l.Int(41, e.homeW, M6).Int(47, e.homeL, M6).Int(54, e.homeRS, M7).Int(61, e.homeRA, M7);
    l.Int(67, e.roadW, M6).Int(73, e.roadL, M6).Int(80, e.roadRS, M7).Int(87, e.roadRA, M7);
    l.Int(96, e.RS, M7).Int(103, e.RA, M7).Int(110, e.H, M7).Int(116, e.E, M6).Int(123, e.LOB, M7);
    l.Int(129, e.DP, M6);
    // The per-game averages divide by wins plus losses, so a totals line needs W and L summed even
    // though it does not print them.
    const int g = e.W + e.L;
    l.Dec(131, PerGame(e.RS, g), "##.#").At(135, "-");
    const std::string ra = console::FormatDec(PerGame(e.RA, g), "##.#");
    // The leading blanks go so that the second average stands right against the dash. The min
    // turns "nothing found" into an empty text; substr would throw on npos.
    l.At(136, ra.substr(std::min(ra.find_first_not_of(' '), ra.size())));
}

std::string TeamLine(const TeamEntry& e, const std::string& gb) {
    ReportLine l(139);
    l.At(1, e.team).Int(18, e.W, M6).Int(24, e.L, M6).At(26, PctText(e.key)).At(31, gb);
    FigureColumns(l, e);
    return l.Text();
}

std::string TotalsLine(const std::string& label, const TeamEntry& sum) {
    ReportLine l(139);
    FigureColumns(l, sum);
    l.At(1, label);
    return l.Text();
}

// Adds the counts only; league, division, team and key of the sum keep their initial values.
void AddTotals(TeamEntry& sum, const TeamEntry& e) {
    sum.W += e.W, sum.L += e.L, sum.homeW += e.homeW, sum.homeL += e.homeL, sum.homeRS += e.homeRS;
    sum.homeRA += e.homeRA, sum.roadW += e.roadW, sum.roadL += e.roadL, sum.roadRS += e.roadRS;
    sum.roadRA += e.roadRA, sum.RS += e.RS, sum.RA += e.RA, sum.H += e.H, sum.E += e.E, sum.LOB += e.LOB;
    sum.DP += e.DP;
}

std::string DivisionHeading(char d) {
    if (d == 'E' || d == 'C' || d == 'W') return std::string(1, d) + " Division";
    // A league without these divisions still gets a heading line, made of blanks.
    return std::string(16, ' ');
}

} // namespace

// Gathers both sides of each game into one entry per league and team, then works out the
// percentages and sorts. WriteStandings depends on that order to find its groups.
TeamTable ReadTeamTable(const std::vector<unsigned char>& sts) {
    TeamTable table;
    std::unordered_map<std::string, std::size_t> index;
    // The reference holds only until the next call, since push_back may move the entries. That is
    // why the index stores positions, and why each AddSide finishes before the next look-up.
    auto entryOf = [&](const Side& side) -> TeamEntry& {
        // The American League is kept as "a" so that it sorts first.
        const char league = side.league == 'A' ? 'a' : side.league;
        const std::string key = std::string(1, league) + side.team;
        auto [it, added] = index.try_emplace(key, table.teams.size());
        if (added) {
            TeamEntry e;
            // The division comes from the first game in which the team appears; later records do
            // not change it.
            e.league = league, e.division = side.division, e.team = side.team;
            table.teams.push_back(e);
        }
        return table.teams[it->second];
    };
    // Whole-number division leaves out an incomplete record at the end.
    const std::size_t games = sts.size() / GameResultRecLen;
    for (std::size_t g = 0; g < games; ++g) {
        const unsigned char* rec = sts.data() + g * GameResultRecLen;
        const Side vis = ReadSide(rec, 0), home = ReadSide(rec, 34);
        const bool visWon = vis.runs >= home.runs;
        AddSide(entryOf(vis), vis, home, false, visWon);
        AddSide(entryOf(home), home, vis, true, !visWon);
    }
    // The keys must wait until all games are added, and the sort below needs them.
    for (TeamEntry& e : table.teams) {
        e.key = PercentKey(e.W, e.L);
        table.mostGames = std::max(table.mostGames, e.W + e.L);
    }
    // The key's fixed four digits make text order the same as number order. The sort is
    // descending, so 'a' comes before 'N', division W before E before C, and the best percentage
    // first; equal teams stay in order of first appearance.
    auto sortKey = [](const TeamEntry& e) { return std::string{e.league, e.division} + e.key; };
    std::stable_sort(table.teams.begin(), table.teams.end(),
                     [&](const TeamEntry& a, const TeamEntry& b) { return sortKey(a) > sortKey(b); });
    return table;
}

void WriteStandings(ReportFile& out, const TeamTable& table) {
    TeamEntry grand;
    int leagues = 0;
    const auto& teams = table.teams;
    // No step here: the innermost loop moves i on, and the two outer loops only open a new league
    // or division where it stopped.
    for (std::size_t i = 0; i < teams.size();) {
        const char league = teams[i].league;
        ++leagues;
        out.Blank();
        out.Put(LeagueName(league == 'a' ? 'A' : league));
        out.Put("                                      --------- Home --------   --------- Road --------              "
                "                                 Avg. ");
        out.Put("Team             W     L   Pct   GB     W     L     RS     RA     W     L     RS     RA       RS     "
                "RA   Hits  Errs    LOB    DP    Score");
        TeamEntry sum;
        while (i < teams.size() && teams[i].league == league) {
            const char division = teams[i].division;
            out.Blank();
            out.Put(DivisionHeading(division));
            // The first team of a division has its best percentage, so its difference is the base
            // for games behind.
            const int leaderDiff = teams[i].W - teams[i].L;
            for (bool first = true; i < teams.size() && teams[i].league == league && teams[i].division == division;
                 ++i, first = false) {
                out.Put(TeamLine(teams[i], GamesBehind(leaderDiff, teams[i].W - teams[i].L, first)));
                AddTotals(sum, teams[i]);
            }
        }
        out.Put(TotalsLine("League Totals", sum));
        AddTotals(grand, sum);
    }
    // With a single league the grand totals would only repeat the league line.
    if (leagues > 1) out.Put(TotalsLine("**** Grand Totals ****", grand));
}

void WriteHighlights(ReportFile& out, const std::vector<std::string>& highlights, const SeasonFile& stb) {
    if (!highlights.empty()) {
        out.Blank();
        out.Put("Highlights of this Simulation");
        out.Blank();
        out.Put("Game/Event");
        for (const std::string& l : highlights) out.Put(l);
    }
    out.Blank();
    out.Put("Batting Streaks in Progress (at least 10 games)");
    out.Blank();
    bool any = false;
    for (int r = stb.First(); r <= stb.Last(); ++r) {
        const int streak = stb.Get(r, bat::Streak);
        // The counterpart of "at least 10" in the heading: 9 is passed over, 10 is listed.
        if (streak <= 9) continue;
        out.Put(stb.Team(r) + " " + stb.Player(r) + " " + console::NumText(streak));
        any = true;
    }
    if (!any) out.Put("None");
}

} // namespace krv::records::report
