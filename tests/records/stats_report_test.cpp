// The statistics report: a small set built here, written and compared line by
// line with its golden report; the faults it must not have (percentages
// raised, stems cut inside folders, teams folded together, files out of step
// read past their records); Esc while it runs; the messages for missing and
// old-format files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "console/keys.h"
#include "platform/files.h"
#include "records/stats_report.h"
#include "records/stats_report_parts.h"
#include "records_fixture.h"
#include "stats_set_builder.h"

namespace krv::records::testing {
namespace {

using B = StatsSetBuilder;

// Takes the statistics report from a set on disk to its printed lines. Most tests build a set with
// StatsSetBuilder, write it into the fixture's folder under the stem SMALL, run StatReport and
// check the text it left, either whole against a golden file or at fixed columns. Several of them
// share BuildSmallSet, so a figure changed there can shift both golden files and the counts that
// other tests state. The last test calls the rate and leader-list helpers directly, without files.
GameSide Side(const char* league, const char* div, const char* team, int runs, int hits = 8) {
    return {league, div, team, runs, hits, 1, 6, 1};
}

// Six teams in two leagues of two divisions each. Hawks and Owls finish tied
// at 2-1; Mets are half a game behind Cubs; Reds play the most games (4), so
// the titles ask for 12 plate appearances and 4 innings.
void BuildSmallSet(StatsSetBuilder& b) {
    const char *A = "A", *N = "N";
    // Player records are entered apart from these games and need not add up with them: the Hawks
    // score 13 runs here while their batters hold 5. The standings expected further down do follow
    // from these results, so a changed score must be carried through to them.
    b.Game(Side(A, "E", "Hawks", 5), Side(A, "E", "Owls", 3));
    b.Game(Side(A, "E", "Hawks", 2), Side(A, "E", "Owls", 4, 10));
    b.Game(Side(A, "W", "Bears", 1, 4), Side(A, "E", "Hawks", 6, 11));
    b.Game(Side(N, "W", "Reds", 0, 2), Side(A, "E", "Owls", 7, 12));
    b.Game(Side(N, "W", "Reds", 3), Side(A, "W", "Bears", 4));
    b.Game(Side(N, "E", "Cubs", 8, 13), Side(N, "W", "Reds", 2));
    b.Game(Side(N, "E", "Mets", 1), Side(N, "E", "Cubs", 9, 14));
    b.Game(Side(N, "E", "Mets", 5), Side(N, "E", "Cubs", 5));     // a tie goes to the visitors
    b.Game(Side(A, "W", "Bears", 2), Side(N, "W", "Reds", 3));

    // Ace is the league's qualified hitter with a streak; Bench hits .667 in
    // three plate appearances, too few for the rate lists.
    b.Batter(A, "Hawks", "Ace, Al", 'L',
             {{bat::G, 4}, {bat::AB, 20}, {bat::ABvsR, 14}, {bat::ABvsL, 6}, {bat::R, 5}, {bat::H, 8},
              {bat::HvsR, 6}, {bat::HvsL, 2}, {bat::RBI, 6}, {bat::D2, 2}, {bat::D2vsR, 2}, {bat::T3, 1},
              {bat::T3vsL, 1}, {bat::HR, 2}, {bat::HRvsR, 1}, {bat::HRvsL, 1}, {bat::SB, 2}, {bat::CS, 1},
              {bat::BB, 3}, {bat::BBvsR, 2}, {bat::BBvsL, 1}, {bat::HBP, 1}, {bat::SO, 4}, {bat::SOvsR, 3},
              {bat::SOvsL, 1}, {bat::E, 1}, {bat::Streak, 12}, {bat::GIDP, 1}, {bat::SF, 1}});
    b.Batter(A, "Hawks", "Bench, Bo", 'R', {{bat::G, 2}, {bat::AB, 3}, {bat::ABvsR, 3}, {bat::H, 2}, {bat::HvsR, 2}});
    // A pitcher who also bats has a record under the same name in the batter, pitcher and fielder
    // files. For every batter of this set the at-bats against right-handers and left-handers add
    // up to the total, as do the hits; keep that when changing a figure.
    b.Batter(A, "Hawks", "Arm, Cy", 'R', {{bat::G, 3}, {bat::AB, 4}, {bat::ABvsR, 4}, {bat::SO, 3}, {bat::SH, 1}});
    b.Batter(A, "Owls", "Owl, Otto", 'S',
             {{bat::G, 3}, {bat::AB, 14}, {bat::ABvsR, 10}, {bat::ABvsL, 4}, {bat::R, 4}, {bat::H, 5},
              {bat::HvsR, 4}, {bat::HvsL, 1}, {bat::RBI, 4}, {bat::HR, 1}, {bat::HRvsR, 1}, {bat::BB, 1},
              {bat::BBvsR, 1}, {bat::SO, 2}, {bat::SOvsR, 2}, {bat::SB, 4}, {bat::Streak, 3}});
    b.Batter(A, "Bears", "Bear, Ben", 'R',
             {{bat::G, 3}, {bat::AB, 13}, {bat::ABvsR, 13}, {bat::R, 2}, {bat::H, 3}, {bat::HvsR, 3},
              {bat::D2, 1}, {bat::D2vsR, 1}, {bat::RBI, 2}, {bat::SO, 5}, {bat::SOvsR, 5}});
    b.Batter(N, "Cubs", "Cub, Carl", 'L',
             {{bat::G, 3}, {bat::AB, 15}, {bat::ABvsR, 15}, {bat::R, 7}, {bat::H, 7}, {bat::HvsR, 7},
              {bat::T3, 2}, {bat::T3vsR, 2}, {bat::RBI, 5}, {bat::BB, 2}, {bat::BBvsR, 2}, {bat::Streak, 10}});
    // His 8 at-bats alone fall short of the 12 plate appearances asked for; 4 walks and a hit by
    // pitch bring him to 13. He is the batter who shows that the requirement is not counted in
    // at-bats.
    b.Batter(N, "Mets", "Met, Max", 'R',
             {{bat::G, 2}, {bat::AB, 8}, {bat::ABvsL, 8}, {bat::R, 2}, {bat::H, 2}, {bat::HvsL, 2}, {bat::BB, 4},
              {bat::BBvsL, 4}, {bat::HBP, 1}});
    b.Batter(N, "Reds", "Red, Rex", 'R',
             {{bat::G, 4}, {bat::AB, 16}, {bat::ABvsR, 16}, {bat::R, 3}, {bat::H, 4}, {bat::HvsR, 4},
              {bat::HR, 1}, {bat::HRvsR, 1}, {bat::RBI, 3}, {bat::SO, 6}, {bat::SOvsR, 6}, {bat::Streak, 9}});

    // Arm qualifies for ERA; Nought retired nobody; Hoot's ERA of 0 comes in
    // three innings, too few for the ERA list.
    b.Pitcher(A, "Hawks", "Arm, Cy", 'R',
              {{pit::G, 3}, {pit::GS, 3}, {pit::CG, 1}, {pit::ShO, 1}, {pit::IPWhole, 20}, {pit::IPOuts, 1},
               {pit::R, 5}, {pit::ER, 4}, {pit::H, 15}, {pit::D2, 3}, {pit::HR, 1}, {pit::BB, 5}, {pit::HB, 1},
               {pit::SO, 18}, {pit::W, 2}, {pit::L, 1}, {pit::BF, 80}});
    // Neither innings field is set, so an ERA worked out from this record would divide 2 earned
    // runs by 0 outs. The report has to get through that case without a usable rate.
    b.Pitcher(A, "Hawks", "Nought, Ned", 'L',
              {{pit::G, 1}, {pit::R, 2}, {pit::ER, 2}, {pit::H, 2}, {pit::BB, 1}, {pit::BF, 3}, {pit::BS, 1}});
    b.Pitcher(A, "Owls", "Hoot, Hal", 'R',
              {{pit::G, 2}, {pit::IPWhole, 3}, {pit::H, 1}, {pit::SO, 4}, {pit::S, 2}, {pit::BF, 10}});
    b.Pitcher(A, "Owls", "Wing, Will", 'L',
              {{pit::G, 3}, {pit::GS, 3}, {pit::IPWhole, 12}, {pit::IPOuts, 2}, {pit::R, 6}, {pit::ER, 3},
               {pit::H, 11}, {pit::T3, 1}, {pit::BB, 4}, {pit::SO, 9}, {pit::W, 2}, {pit::L, 1}, {pit::BF, 54}});
    b.Pitcher(A, "Bears", "Grizz, Gus", 'R',
              {{pit::G, 3}, {pit::GS, 3}, {pit::IPWhole, 24}, {pit::R, 18}, {pit::ER, 16}, {pit::H, 27},
               {pit::HR, 3}, {pit::BB, 9}, {pit::SO, 11}, {pit::W, 1}, {pit::L, 2}, {pit::BF, 110}});
    b.Pitcher(N, "Cubs", "Bruin, Bo", 'L',
              {{pit::G, 3}, {pit::GS, 3}, {pit::CG, 2}, {pit::IPWhole, 26}, {pit::R, 8}, {pit::ER, 7},
               {pit::H, 20}, {pit::BB, 6}, {pit::SO, 21}, {pit::W, 2}, {pit::L, 1}, {pit::BF, 104}});
    b.Pitcher(N, "Mets", "Metz, Moe", 'R',
              {{pit::G, 2}, {pit::GS, 2}, {pit::IPWhole, 16}, {pit::R, 14}, {pit::ER, 12}, {pit::H, 22},
               {pit::BB, 3}, {pit::SO, 7}, {pit::W, 1}, {pit::L, 1}, {pit::BF, 75}});
    // 33 innings and 1 out are 100 outs, so 20 earned runs give an ERA of 27 * 20 / 100 = 5.40.
    b.Pitcher(N, "Reds", "Rojo, Ray", 'R',
              {{pit::G, 4}, {pit::GS, 4}, {pit::IPWhole, 33}, {pit::IPOuts, 1}, {pit::R, 24}, {pit::ER, 20},
               {pit::H, 40}, {pit::BB, 10}, {pit::SO, 15}, {pit::W, 1}, {pit::L, 3}, {pit::S, 1}, {pit::BF, 150}});

    // Ace played second base and short; Bench only pinch-hit.
    b.Fielder(A, "Hawks", "Ace, Al", 'L',
              {{fld::G, 4}, {fld::Apps(4), 3}, {fld::Apps(6), 1}, {fld::Errors(4), 1}, {fld::Putouts(4), 6},
               {fld::Assists(4), 9}, {fld::Putouts(6), 1}, {fld::Assists(6), 2}});
    // Pinch-hitting appearances sit at index 11, beyond the fielding positions 1 to 9, and the
    // record has no games figure at all.
    b.Fielder(A, "Hawks", "Bench, Bo", 'R', {{fld::Apps(11), 2}});
    b.Fielder(A, "Hawks", "Arm, Cy", 'R', {{fld::G, 3}, {fld::Apps(1), 3}, {fld::Putouts(1), 1}, {fld::Assists(1), 4}});
    b.Fielder(A, "Hawks", "Nought, Ned", 'L', {{fld::G, 1}, {fld::Apps(1), 1}});
    b.Fielder(A, "Owls", "Owl, Otto", 'S', {{fld::G, 3}, {fld::Apps(8), 3}, {fld::Putouts(8), 8}});
    b.Fielder(A, "Owls", "Hoot, Hal", 'R', {{fld::G, 2}, {fld::Apps(1), 2}, {fld::Errors(1), 1}});
    b.Fielder(A, "Owls", "Wing, Will", 'L', {{fld::G, 3}, {fld::Apps(1), 3}, {fld::Assists(1), 3}});
    b.Fielder(A, "Bears", "Bear, Ben", 'R', {{fld::G, 3}, {fld::Apps(3), 3}, {fld::Putouts(3), 25}, {fld::Errors(3), 2}});
    // Grizz, Wing and Rojo have a pitcher and a fielder record but no batter record, which is why
    // a later test expects each name on exactly two lines. Giving one of them a batter record
    // would upset that count.
    b.Fielder(A, "Bears", "Grizz, Gus", 'R', {{fld::G, 3}, {fld::Apps(1), 3}, {fld::Assists(1), 2}});
    b.Fielder(N, "Cubs", "Cub, Carl", 'L', {{fld::G, 3}, {fld::Apps(7), 3}, {fld::Putouts(7), 5}});
    b.Fielder(N, "Cubs", "Bruin, Bo", 'L', {{fld::G, 3}, {fld::Apps(1), 3}, {fld::Putouts(1), 2}});
    b.Fielder(N, "Mets", "Met, Max", 'R', {{fld::G, 2}, {fld::Apps(2), 2}, {fld::Putouts(2), 12}, {fld::Errors(2), 1}});
    b.Fielder(N, "Mets", "Metz, Moe", 'R', {{fld::G, 2}, {fld::Apps(1), 2}});
    b.Fielder(N, "Reds", "Red, Rex", 'R', {{fld::G, 4}, {fld::Apps(9), 4}, {fld::Putouts(9), 7}, {fld::Assists(9), 1}});
    b.Fielder(N, "Reds", "Rojo, Ray", 'R', {{fld::G, 4}, {fld::Apps(1), 4}, {fld::Assists(1), 5}});

    b.Highlight("3     Ace Al, 5 hits");
    b.Highlight("7     Cubs, multi-pit. No-Hitter");
}

// A file that cannot be read comes back as an empty list and not as an error, so a test that
// depends on the content has to check for it, as ExpectGolden does.
std::vector<std::string> Lines(const fs::path& p) {
    return platform::ReadTextLines(p.string()).value_or(std::vector<std::string>{});
}

// Adds the stem, the report run and the text searches to the shared fixture. Tests that need
// another session, another folder or an untouched report name call StatReport themselves, since
// Report insists on SMALL.PRN.
class StatsReportTest : public RecordsTest {
protected:
    std::string Stem() const { return (dir / "SMALL").string(); }

    // The report of the set with the given options; its lines.
    std::vector<std::string> Report(StatReportOptions opt, ReportOutcome expect = ReportOutcome::Written) {
        // The options were passed by value, so filling in the file here does not reach the
        // caller's copy.
        if (opt.file.empty()) opt.file = Stem() + ".STS";
        std::string name;
        // EXPECT and not ASSERT, because a fatal assertion needs a function returning void. After
        // a failure the helper carries on and returns whatever lines it can read.
        EXPECT_EQ(StatReport(*s, opt, name), expect);
        EXPECT_EQ(name, Stem() + ".PRN");
        auto lines = Lines(name);
        // The folder of the set is the test's own.
        for (auto& l : lines)
            if (l.rfind("File: ", 0) == 0) l = "File: <dir>/SMALL";
        return lines;
    }

    // Compares with a golden report; KRV_UPDATE_GOLDEN=1 writes it instead.
    void ExpectGolden(const std::vector<std::string>& lines, const std::string& golden) {
        const fs::path path = fs::path(KRV_FIXTURES) / "records" / golden;
        // The variable only has to exist; its value is not looked at, so even 0 rewrites the file.
        // The comparison below then sets the new text against itself, so such a run says nothing
        // about whether the report is right.
        if (std::getenv("KRV_UPDATE_GOLDEN")) platform::WriteTextLines(path.string(), lines);
        const auto want = Lines(path);
        // A missing or empty golden file must fail here; otherwise an empty report would match it.
        ASSERT_FALSE(want.empty()) << path;
        for (std::size_t i = 0; i < std::max(want.size(), lines.size()); ++i) {
            const std::string got = i < lines.size() ? lines[i] : "<missing>";
            const std::string exp = i < want.size() ? want[i] : "<missing>";
            EXPECT_EQ(got, exp) << golden << " line " << i + 1;
        }
    }

    // The first line that starts with the text (empty when none).
    static std::string LineStarting(const std::vector<std::string>& lines, const std::string& start) {
        for (const auto& l : lines)
            if (l.rfind(start, 0) == 0) return l;
        return {};
    }
    // Counts lines and not occurrences: a line that holds the text twice adds 1. The search is
    // case-sensitive and matches anywhere in the line.
    static int Count(const std::vector<std::string>& lines, const std::string& part) {
        int n = 0;
        for (const auto& l : lines) n += l.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
};

TEST_F(StatsReportTest, SmallSetMatchesItsGoldenReport) {
    StatsSetBuilder b;
    BuildSmallSet(b);
    b.Write(dir, "SMALL");
    StatReportOptions all;
    // Both switches go on top of the default options, so that the golden text covers these parts
    // too.
    all.splits = true;
    all.fieldingDetail = true;
    ExpectGolden(Report(all), "stats_report_golden.txt");
}

TEST_F(StatsReportTest, MinimumAtBatsSumsTheOthersIntoOneLine) {
    StatsSetBuilder b;
    BuildSmallSet(b);
    b.Write(dir, "SMALL");
    StatReportOptions opt;
    opt.standings = opt.highlights = opt.fielding = opt.leaders = false;
    // Bench with 3 at-bats and Arm with 4 fall below the limit. The next lowest is Met with 8, so
    // any limit from 5 to 8 parts the set in the same place, provided the limit itself still
    // counts as enough.
    opt.minAB = 5;
    ExpectGolden(Report(opt), "stats_report_min_ab_golden.txt");
}

TEST_F(StatsReportTest, OneLeagueHasNoGrandTotals) {
    StatsSetBuilder b;
    b.Game(Side("N", "E", "Cubs", 3), Side("N", "E", "Mets", 2));
    b.Batter("N", "Cubs", "Cub, Carl", 'L', {{bat::G, 1}, {bat::AB, 4}, {bat::H, 1}});
    b.Write(dir, "SMALL");
    const auto one = Report({});
    EXPECT_EQ(Count(one, "League Totals"), 1);
    // Searches for the bare words, without the asterisks used below, so that a grand total in any
    // layout would be caught.
    EXPECT_EQ(Count(one, "Grand Totals"), 0);

    StatsSetBuilder two;
    BuildSmallSet(two);
    // Written over the one-league set in the same folder; the second report reads these files
    // under the same name.
    two.Write(dir, "SMALL");
    const auto both = Report({});
    EXPECT_EQ(Count(both, "League Totals"), 2);
    EXPECT_EQ(Count(both, "**** Grand Totals ****"), 1);
}

TEST_F(StatsReportTest, WinningPercentageIsRounded) {
    // Wins, losses, and the percentage text of the standings.
    const struct {
        int w, l;
        const char* pct;
    } cases[] = {{1, 2, " .333"}, {2, 1, " .667"}, {1, 1, " .500"}, {1, 15, " .063"}, {0, 3, " .000"},
                 {3, 0, "1.000"}, {999, 1, " .999"}, {1, 7, " .125"}};
    // The awkward rows are 1-15, which is exactly 0.0625 and has to go up to .063, and 999-1,
    // which must stay .999 and not reach 1.000. A perfect record is the one case that fills the
    // column without a leading blank.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "-" + std::to_string(c.l));
        StatsSetBuilder b;
        for (int i = 0; i < c.w; ++i) b.Game(Side("N", "E", "Cubs", 2), Side("N", "E", "Mets", 1));
        for (int i = 0; i < c.l; ++i) b.Game(Side("N", "E", "Cubs", 1), Side("N", "E", "Mets", 2));
        b.Write(dir, "SMALL");
        StatReportOptions opt;
        opt.highlights = opt.listings = opt.leaders = false;
        // With the listings and leaders switched off, the first line that starts with the team
        // name is its row in the standings.
        const std::string cubs = LineStarting(Report(opt), "Cubs");
        // substr throws when it starts past the end of the string and returns less when the string
        // is short, so the length is checked before columns 25 to 29 are cut out.
        ASSERT_GE(cubs.size(), 30u);
        EXPECT_EQ(cubs.substr(25, 5), c.pct);
    }
}

TEST_F(StatsReportTest, GamesBehindAreWholeAndHalfGames) {
    // Leader's W-L, the team's W-L, and the games-behind column.
    const struct {
        int lw, ll, w, l;
        const char* gb;
    } cases[] = {{3, 1, 3, 1, "    -"}, {3, 1, 2, 2, "    1"}, {3, 1, 2, 1, "  0.5"},
                 {5, 1, 2, 3, "  2.5"}, {3, 1, 1, 0, "    -"}, {1, 0, 8, 2, "     "}};
    // The usual sum is half of (leader's wins - wins) + (losses - leader's losses): 5-1 against
    // 2-3 gives (3 + 2) / 2 = 2.5. The last row gives (-7 + 2) / 2 = -2.5, because 1-0 leads 8-2
    // on percentage, and a blank column is expected there in place of a negative number.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gb);
        StatsSetBuilder b;
        // Lead against a third team, so the two teams' records are their own.
        auto games = [&](const char* team, int w, int l) {
            // Other is put in division C, so its own record cannot change who leads division E.
            for (int i = 0; i < w; ++i) b.Game(Side("N", "E", team, 2), Side("N", "C", "Other", 1));
            for (int i = 0; i < l; ++i) b.Game(Side("N", "E", team, 1), Side("N", "C", "Other", 2));
        };
        games("Lead", c.lw, c.ll);
        games("Chase", c.w, c.l);
        b.Write(dir, "SMALL");
        StatReportOptions opt;
        opt.highlights = opt.listings = opt.leaders = false;
        const auto lines = Report(opt);
        const std::string lead = LineStarting(lines, "Lead"), chase = LineStarting(lines, "Chase");
        ASSERT_GE(chase.size(), 35u);
        EXPECT_EQ(lead.substr(30, 5), "    -");
        EXPECT_EQ(chase.substr(30, 5), c.gb);
    }
}

TEST_F(StatsReportTest, StemIsCutInTheFileNameOnly) {
    // The cut falls at the first point of the last path component, so SEASON.2041.STS becomes
    // SEASON and not SEASON.2041. Both slash and backslash end a folder name, which keeps the
    // points in out.d and KRV.4, and trailing blanks are dropped even when there is no extension.
    const struct {
        const char* file;
        const char* stem;
    } cases[] = {{"SEASON.STS", "SEASON"},
                 {"SEASON", "SEASON"},
                 {"SEASON.2041.STS  ", "SEASON"},
                 {"out.d/SEASON.STS", "out.d/SEASON"},
                 {"out.d/SEASON", "out.d/SEASON"},
                 {"C:\\KRV.4\\STATS\\S41.STB", "C:\\KRV.4\\STATS\\S41"},
                 {"SEASON   ", "SEASON"}};
    for (const auto& c : cases) EXPECT_EQ(ReportStem(c.file), c.stem) << c.file;

    // A set in a folder with a point in its name is found and reported there.
    fs::create_directories(dir / "out.d");
    StatsSetBuilder b;
    BuildSmallSet(b);
    b.Write(dir / "out.d", "SEASON");
    StatReportOptions opt;
    opt.file = (dir / "out.d" / "SEASON.STS").string();
    std::string name;
    EXPECT_EQ(StatReport(*s, opt, name), ReportOutcome::Written);
    // The report belongs beside the set. A cut at the folder's point would have put it next to
    // out.d under the name out.PRN.
    EXPECT_EQ(name, (dir / "out.d" / "SEASON.PRN").string());
    EXPECT_TRUE(fs::exists(dir / "out.d" / "SEASON.PRN"));
}

TEST_F(StatsReportTest, TeamsPastTheOldLimitKeepTheirOwnLines) {
    // Far below the six teams of the set, so that a table kept to this size would have to drop or
    // merge four of them.
    s->prefs.TeamTableLimit = 2;
    StatsSetBuilder b;
    BuildSmallSet(b);
    b.Write(dir, "SMALL");
    StatReportOptions opt;
    opt.highlights = opt.listings = opt.leaders = false;
    const auto lines = Report(opt);
    const struct {
        const char* team;
        const char* wl;
    } teams[] = {{"Hawks", "     2     1"}, {"Owls", "     2     1"}, {"Bears", "     1     2"},
                 {"Cubs", "     2     1"},  {"Mets", "     1     1"}, {"Reds", "     1     3"}};
    for (const auto& t : teams) {
        const std::string l = LineStarting(lines, t.team);
        // Stops the test before substr, which would throw on an empty line.
        ASSERT_FALSE(l.empty()) << t.team;
        // Wins and losses take six columns each, starting at column 12. Two merged teams would
        // show the sum of their records here.
        EXPECT_EQ(l.substr(12, 12), t.wl) << t.team;
    }
}

TEST_F(StatsReportTest, FilesOutOfStepAreReportedAndNeverReadPastTheirRecords) {
    StatsSetBuilder b;
    BuildSmallSet(b);
    // A pitcher of a team that never batted, sorting before the Bears.
    b.Pitcher("A", "Aces", "Stray, Sy", 'R', {{pit::G, 1}, {pit::W, 1}});
    b.Write(dir, "SMALL");
    // The fielder file's header claims far more records than it holds.
    auto stf = FileBytes(P("SMALL.STF"));
    // The builder has already written the file, so the count is overwritten in a copy of its
    // bytes, which then has to be written back. The records themselves stay as they were.
    PutLE32(stf.data() + StatCountOffset, 5000);
    WriteBytes(P("SMALL.STF"), stf);

    StatReportOptions opt;
    opt.standings = opt.highlights = opt.leaders = false;
    const auto lines = Report(opt);
    // When the Bears come up as the first team of the batter file, the pitcher file still stands
    // at the Aces. The report has to say so once, pass over Stray, and find Grizz for the Bears.
    EXPECT_EQ(Count(lines, "File Synchronization Problem"), 1);
    EXPECT_EQ(Count(lines, "Stray"), 0);
    // Every team's pitchers and fielders are still listed with their team.
    for (const char* who : {"Grizz, Gus", "Wing, Will", "Rojo, Ray", "Bear, Ben"}) EXPECT_EQ(Count(lines, who), 2) << who;
    // Shows that the listing got as far as the second league after the mismatch, and began it just
    // once.
    EXPECT_EQ(Count(lines, "League: N.L."), 1);

    // A team without pitcher records at all is reported, and the next team is in step again.
    StatsSetBuilder c;
    c.Batter("N", "Cubs", "Cub, Carl", 'L', {{bat::G, 1}, {bat::AB, 4}});
    c.Batter("N", "Mets", "Met, Max", 'L', {{bat::G, 1}, {bat::AB, 4}});
    // The reverse case: when the Cubs are due, the pitcher file already stands at the Mets. Metz
    // must not be used up or listed there, but kept for his own team. He has no fielder record, so
    // his name is expected on one line.
    c.Pitcher("N", "Mets", "Metz, Moe", 'R', {{pit::G, 1}});
    c.Fielder("N", "Cubs", "Cub, Carl", 'L', {{fld::G, 1}});
    c.Fielder("N", "Mets", "Met, Max", 'L', {{fld::G, 1}});
    c.Game(Side("N", "E", "Cubs", 3), Side("N", "E", "Mets", 2));
    c.Write(dir, "SMALL");
    const auto second = Report(opt);
    EXPECT_EQ(Count(second, "File Synchronization Problem"), 1);
    EXPECT_EQ(Count(second, "Metz, Moe"), 1);
}

TEST_F(StatsReportTest, EscStopsAfterTheTeamAndItsLeagueKeepingWhatWasWritten) {
    platform::MemoryConsole c2{25, 80};
    platform::ScriptedInput keys;
    platform::FakeClock clock2;
    Session es(c2, keys, clock2);
    // The new session starts with its own preferences; copying the fixture's keeps the report
    // under the same settings as in the other tests.
    es.prefs = s->prefs;
    StatsSetBuilder b;
    BuildSmallSet(b);
    b.Write(dir, "SMALL");
    // The key is already waiting when the report starts, so the stop is noticed at the first point
    // where the report looks for one, and the test does not depend on timing.
    keys.PushTypedAheadKey(27);
    StatReportOptions opt;
    opt.file = Stem();
    std::string name;
    ASSERT_EQ(StatReport(es, opt, name), ReportOutcome::Stopped);
    const auto lines = Lines(name);
    EXPECT_NE(LineStarting(lines, "Date: "), "");
    // The first team (Bears, first in the batter file) keeps its pitching and
    // fielding, the league its summaries and leaders; nothing follows.
    EXPECT_GE(Count(lines, "Grizz, Gus"), 2);
    EXPECT_EQ(Count(lines, "LEAGUE FIELDING SUMMARY BY TEAM"), 1);
    EXPECT_EQ(Count(lines, "League Pitching Leaders - A.L."), 1);
    // The capitals matter: the standings, printed before the listings, name the team as Hawks,
    // while the heading sought here belongs to its own listing.
    EXPECT_EQ(Count(lines, "HAWKS"), 0);
    EXPECT_EQ(Count(lines, "League: N.L."), 0);
    bool said = false;
    for (int r = 1; r <= c2.Rows(); ++r) said = said || c2.RowText(r).find("Report Aborted!") != std::string::npos;
    EXPECT_TRUE(said);
}

TEST_F(StatsReportTest, MissingAndOldFormatFilesMakeNoReport) {
    const struct {
        const char* remove;     // a file of the set taken away, or ""
        bool oldFormat;         // the batter file given a partial record
        const char* message;
    } cases[] = {{".STS", false, ".STS not found."},
                 {".STP", false, "No Pitcher File Found."},
                 {".STB", false, "No Batter File Found."},
                 {"", true, "is an old format."}};
    // The set is named from its own folder, so the messages fit on the screen.
    const fs::path old = fs::current_path();
    fs::current_path(dir);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // Takes away a report left by an earlier case, as the check below is that none exists.
        // Removing a file that is not there is no error.
        fs::remove(P("SMALL.PRN"));
        StatsSetBuilder b;
        BuildSmallSet(b);
        // Writes the whole set afresh in each round, which brings back the file that the case
        // before removed or lengthened.
        b.Write(dir, "SMALL");
        if (*c.remove) fs::remove(P(std::string("SMALL") + c.remove));
        if (c.oldFormat) {
            auto stb = FileBytes(P("SMALL.STB"));
            // One byte more makes the length no multiple of the batter record, and that is what
            // marks the file as an old format.
            stb.push_back(0);
            WriteBytes(P("SMALL.STB"), stb);
        }
        // Screens pile up from case to case, so without this a message shown earlier could satisfy
        // the check below.
        in.screens.clear();
        StatReportOptions opt;
        opt.file = "SMALL";
        // A marker value: when no report is made, the caller's name has to be left alone.
        std::string name = "unchanged";
        EXPECT_EQ(StatReport(*s, opt, name), ReportOutcome::NotMade);
        EXPECT_EQ(name, "unchanged");
        EXPECT_FALSE(fs::exists(P("SMALL.PRN")));
        EXPECT_TRUE(in.Shown(c.message));
    }
    // The working directory belongs to the whole process, so it is put back for the tests that
    // follow.
    fs::current_path(old);
}

TEST(ReportRates, RunsCreatedAndLeaderLists) {
    using namespace report;
    // AB, H, 2B, 3B, HR, BB, HBP, SH, SF, SB, CS, GIDP -> RC/27.
    EXPECT_FLOAT_EQ(RC27(0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0), 0.0f); // walks only: no outs
    EXPECT_FLOAT_EQ(RC27(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), 0.0f);
    // 4 hits and 2 walks give 6 on base. Two singles, a double and a home run are 8 total bases,
    // and 0.26 for each walk adds 0.52. Over 12 plate appearances that is 6 * 8.52 / 12 = 4.26
    // runs; 10 at-bats less 4 hits leave 6 outs, so the result is 27 * 4.26 / 6 = 19.17.
    EXPECT_NEAR(RC27(10, 4, 1, 0, 1, 2, 0, 0, 0, 0, 0, 0), 27.0f * (6.0f * (8.0f + 0.52f) / 12.0f) / 6.0f, 1e-4);
    // Four home runs in four at-bats leave the double play as the only out, so the rate per 27
    // outs runs far past what the column can hold.
    EXPECT_FLOAT_EQ(RC27(4, 4, 0, 0, 4, 0, 0, 0, 0, 0, 0, 1), 99.99f); // capped

    LeaderList runs;
    // Fills every place with the same value, so the order can come only from the order of the
    // offers. That the last key is first15 also fixes the list at 15 entries.
    for (int i = 1; i <= LeaderEntries; ++i) runs.Offer(10, "first" + std::to_string(i), true);
    runs.Offer(10, "tied late", true); // a tie with the last entry stays out
    EXPECT_EQ(runs.key[LeaderEntries - 1], "first15");
    // A strictly better value goes in at the top and moves the others down one place, which pushes
    // first15 off the end.
    runs.Offer(11, "better", true);
    EXPECT_EQ(runs.key[0], "better");
    EXPECT_EQ(runs.key[1], "first1");
    runs.Offer(50, "unqualified", false);
    EXPECT_EQ(runs.key[0], "better");

    // Built with true, the list ranks the lowest value first, as an ERA needs. The unqualified 0.0
    // would otherwise take first place; the third key stays empty because only two offers counted.
    LeaderList era(true);
    era.Offer(3.5, "b", true);
    era.Offer(2.0, "a", true);
    era.Offer(0.0, "short", false);
    EXPECT_EQ(era.key[0], "a");
    EXPECT_EQ(era.key[1], "b");
    EXPECT_EQ(era.key[2], "");

    // For 162 games this comes to about 3.05 plate appearances and 0.9 innings a game. A set
    // without games still asks for one inning, so a pitcher who retired nobody cannot qualify.
    EXPECT_EQ(TitleRequirements(162).batting, 494);
    EXPECT_EQ(TitleRequirements(162).pitching, 146);
    EXPECT_EQ(TitleRequirements(0).pitching, 1);
}

} // namespace
} // namespace krv::records::testing
