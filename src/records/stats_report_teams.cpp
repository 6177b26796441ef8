// The team pass of the report: the three season files walked in step, league
// by league and team by team, with one cursor each and no search. All three
// are sorted by the same key, so each team's pitchers and fielders follow
// where its batters do; a file that is not in step is reported for the team
// and its cursor never leaves the file's player records.
#include <algorithm>
#include <cctype>

#include "console/text.h"
#include "records/report_line.h"
#include "records/stats_report_parts.h"

namespace krv::records::report {

namespace {

// Teams beyond the limit are still listed and still count in the league totals; they only get no
// summary line.
constexpr std::size_t SummaryLimit = 20; // teams of a league in its summaries

struct Pass {
    ReportFile& out;
    const StatReportOptions& opt;
    const SeasonFile &stb, &stp, &stf;
    const Requirements& req;
    const std::function<bool()>& stopRequested;
    // The cursors only move forward, so a record once passed is not seen again in this pass.
    int b = 2, p = 2, f = 2; // the next record of each file
    bool stopped = false;
};

std::string UpperTrimmed(std::string v) {
    while (!v.empty() && (v.back() == ' ' || v.back() == '\0')) v.pop_back();
    // The unsigned char matters: toupper is undefined for negative values, which a plain char
    // above 127 can be.
    std::transform(v.begin(), v.end(), v.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return v;
}

// Moves the cursor past the records of teams that sort before the current
// one. False when the file is out of step here: records of other teams had
// to be passed, or the team has none.
bool InStep(const SeasonFile& file, int& next, std::string_view teamKey) {
    // A return of false does not mean there is nothing to list. If the file still holds team B
    // when the batters are at C, B is skipped and false returned, yet the cursor now stands on C
    // and its records are used. If the file is already at D, the cursor stays there for a later
    // team.
    bool passed = false;
    while (next <= file.Last() && file.TeamKey(next) < teamKey) {
        ++next;
        passed = true;
    }
    return !passed && next <= file.Last() && file.TeamKey(next) == teamKey;
}

void StoreSummary(std::vector<std::string>& lines, std::string line, const std::string& team) {
    if (lines.size() >= SummaryLimit) return;
    // Works on its own copy: the team name replaces the "TEAM TOTALS:" label in the first 15
    // characters, while the line already printed keeps it.
    line.replace(0, 15, console::LeftAlign(team, 15));
    lines.push_back(std::move(line));
}

void TeamBatting(Pass& ps, LeagueState& lg, const std::string& teamKey, const std::string& team) {
    const bool list = ps.opt.listings;
    if (list) {
        ps.out.Blank(2);
        const std::string head = UpperTrimmed(team) + " ";
        // Fills the heading with dashes to 181 characters. The size test prevents the unsigned
        // subtraction from wrapping for a longer name.
        ps.out.Put(head + std::string(head.size() < 181 ? 181 - head.size() : 0, '-'));
        ps.out.Blank();
        ps.out.Put("Batting");
        ps.out.Blank();
        ps.out.Put(BattingHeader);
    }
    BatFigures total, other;
    bool anyOther = false;
    while (ps.b <= ps.stb.Last() && ps.stb.TeamKey(ps.b) == teamKey) {
        const int r = ps.b;
        const BatFigures fig = BatterFigures(ps.stb, r);
        // The minimum decides only whether a batter gets his own line or goes into "[Other]"; he
        // is offered to the leaders and added to the team total either way.
        if (fig.AB >= ps.opt.minAB) {
            if (list) ps.out.Put(BatterLine(ps.stb.Player(r), ps.stb.Hand(r), fig));
            if (list && ps.opt.splits)
                for (const std::string& l : SplitLines(ps.stb, r)) ps.out.Put(l);
        } else {
            other += fig;
            anyOther = true;
        }
        lg.OfferBatter(fig, ps.stb.Team(r) + " " + ps.stb.Player(r), ps.req);
        total += fig;
        ++ps.b;
        // Asked after the batter is counted and the cursor moved, so a stop never leaves a record
        // half done. The totals below then cover the batters read so far. The function may be
        // empty, hence the first test.
        if (ps.stopRequested && ps.stopRequested()) {
            ps.stopped = true;
            break;
        }
    }
    if (list && anyOther) {
        // Clears the games of the combined line only; the team total has its own sum.
        other.G = 0;
        ps.out.Put(BatterLine("[Other]", ' ', other));
    }
    if (list) {
        const std::string line = BatTotalsLine("TEAM TOTALS:", total, false);
        ps.out.Put(line);
        StoreSummary(lg.batSummary, line, team);
    }
    // Runs without listings too, since the league end is written in either case.
    lg.bat += total;
}

void TeamPitching(Pass& ps, LeagueState& lg, const std::string& teamKey, const std::string& team) {
    const bool list = ps.opt.listings;
    // Must run even when nothing is listed, because it brings the cursor to this team. A team
    // without pitchers gets the message as well.
    if (!InStep(ps.stp, ps.p, teamKey)) ps.out.Put("File Synchronization Problem");
    if (list) {
        ps.out.Blank();
        ps.out.Put("Pitching");
        ps.out.Put(OppHeader);
        ps.out.Put("Name                 W     L     S   BS    ERA     G    GS    CG  ShO     Inns   Hits   Runs   ERun"
                   "     HR    HB     BB     SO  SO/9   Avg   Slg    OB   OPS");
    }
    PitFigures total;
    // Ends on the first record of another team, which is where InStep starts for the next one.
    for (; ps.p <= ps.stp.Last() && ps.stp.TeamKey(ps.p) == teamKey; ++ps.p) {
        const PitFigures fig = PitcherFigures(ps.stp, ps.p);
        if (list) ps.out.Put(PitcherLine(ps.stp.Player(ps.p), ps.stp.Hand(ps.p), fig));
        lg.OfferPitcher(fig, ps.stp.Team(ps.p) + " " + ps.stp.Player(ps.p), ps.req);
        total += fig;
    }
    if (list) {
        const std::string line = PitTotalsLine("TEAM TOTALS:", total);
        ps.out.Put(line);
        StoreSummary(lg.pitSummary, line, team);
    }
    lg.pit += total;
}

void TeamFielding(Pass& ps, LeagueState& lg, const std::string& teamKey, const std::string& team) {
    // Switches off the printing only; the loop below still moves the cursor and adds up the
    // league's fielding.
    const bool list = ps.opt.listings && ps.opt.fielding;
    if (!InStep(ps.stf, ps.f, teamKey)) ps.out.Put("File Synchronization Problem");
    if (list) {
        ps.out.Blank();
        ps.out.Put("Fielding");
        ps.out.Blank();
        ps.out.Put(std::string(49, ' ') + "Games-By-Position");
        ps.out.Put("Name               Tot      P      C     1B     2B     3B     SS     LF     CF     RF     DH    Errors"
                   "   Assts     POs   Pct%");
    }
    FldFigures total;
    for (; ps.f <= ps.stf.Last() && ps.stf.TeamKey(ps.f) == teamKey; ++ps.f) {
        if (list) ps.out.Put(FielderLine(ps.stf, ps.f));
        if (list && ps.opt.fieldingDetail)
            for (const std::string& l : FieldingDetailLines(ps.stf, ps.f)) ps.out.Put(l);
        total += FielderFigures(ps.stf, ps.f);
    }
    if (list) {
        const std::string line = FldTotalsLine("TEAM TOTALS:", total);
        ps.out.Put(line);
        // Takes offsets 95 to 124 of the totals line, the stretch under Errors to Pct% in the
        // heading. The line must have at least 95 characters, or substr throws. The figures are
        // kept beside the text.
        if (lg.fldSummary.size() < SummaryLimit)
            lg.fldSummary.emplace_back(console::LeftAlign(team, 15) + " " + line.substr(95, 30), total);
    }
    lg.fld += total;
}

} // namespace

// The batting file leads: leagues and teams are taken from it, and the other two files only
// follow. A team found only in those is never listed; its records are skipped when a later team is
// reached. Returns true if the run was stopped.
bool WriteTeamListings(ReportFile& out, const StatReportOptions& opt, const SeasonFile& stb, const SeasonFile& stp,
                       const SeasonFile& stf, const Requirements& req, const std::function<bool()>& stopRequested) {
    Pass ps{out, opt, stb, stp, stf, req, stopRequested};
    while (ps.b <= stb.Last() && !ps.stopped) {
        const char league = stb.League(ps.b);
        if (opt.listings) {
            out.Blank(2);
            out.Put(TitleLine());
            out.Blank(2);
            out.Put("League: " + LeagueName(league));
        }
        // A new state for each league, so leaders, summaries and totals start empty.
        LeagueState lg(league);
        while (ps.b <= stb.Last() && stb.League(ps.b) == league && !ps.stopped) {
            // Copied before TeamBatting moves the cursor on, as the pitching and fielding passes
            // still need this team's key and name. That first batter always matches the key, so
            // each round advances by at least one record.
            const std::string teamKey(stb.TeamKey(ps.b));
            const std::string team = stb.Team(ps.b);
            TeamBatting(ps, lg, teamKey, team);
            TeamPitching(ps, lg, teamKey, team);
            TeamFielding(ps, lg, teamKey, team);
        }
        // Also reached after a stop: the current team's pitching and fielding and this league's
        // end are still written, from what was gathered, before the outer loop finishes.
        WriteLeagueEnd(out, lg, opt.listings, opt.leaders, req);
    }
    return ps.stopped;
}

} // namespace krv::records::report
