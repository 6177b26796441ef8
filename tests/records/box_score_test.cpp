// The box score of one fixed game, against a golden file, and the copies in
// the box-score and StarBox files.
#include <cstdlib>

#include "platform/files.h"
#include "records/box_score.h"
#include "records/highlights.h"
#include "records/rollup.h"
#include "records/season_tables.h"
#include "records/stats_files.h"
#include "records_fixture.h"

namespace krv::records::testing {
namespace {

const fs::path Golden = fs::path(KRV_FIXTURES) / "records" / "box_score_golden.txt";

// Sets up one finished game by hand, with batting, pitching and team totals that agree: the
// visitors' rows add up to 5 runs and 9 hits, as do the figures charged to the home pitchers.
// Change one of these and the others must follow. The tests then alter single parts of it.
class BoxScoreTest : public RecordsTest {
protected:
    // A fixed game: the visitors win 5-3; their starter goes five innings and
    // two thirds, and the closer gets the save.
    void SetUp() override {
        RecordsTest::SetUp();
        // The dated header of the appended copies is made from this time, so it must be fixed.
        clock.now = {2026, 7, 4, 15, 30, 9};
        auto& pl = s->g.pl;
        auto& tm = s->g.tm;
        auto& gc = s->g.gc;
        auto& gs = s->g.gs;
        ResetPlayerTables(s->g);
        // Names too long for their columns, so that the cutting is tested: the pitcher appears as
        // "Verylongpit".
        pl.RosterName(4, 1) = "Longnameington, Bartholomew";
        pl.RosterName(10, 1) = "Verylongpitchername, Al";
        for (int t = 1; t <= 2; ++t) {
            // A slot holds the two-digit roster numbers of everyone who batted in it, in order,
            // run together without a separator. Here each slot starts with a single player.
            for (int slot = 1; slot <= 8; ++slot) pl.SlotCodes(slot, t) = Slot2(slot);
            pl.SlotCodes(9, t) = "10";
        }
        pl.SlotCodes(9, 1) = "101511";   // starter, pinch hitter, reliever who never batted
        pl.SlotCodes(6, 2) = "0616";     // a pinch hitter stayed in
        // Fielding position by batting slot; index 0 is a filler because slots count from 1. Both
        // teams use the same positions.
        const int pos[] = {0, 8, 4, 9, 3, 5, 6, 7, 2, 1};
        for (int slot = 1; slot <= 9; ++slot) startPos[slot] = pos[slot];
        struct Line { int t, r, ab, run, h, rbi, bb, so; };
        // Team, roster number, then at-bats, runs, hits, runs batted in, walks and strike-outs.
        // The 12 at-bats belong to the player with the long name, so his row has a two-digit
        // figure as well.
        const Line lines[] = {{1, 1, 5, 1, 2, 0, 0, 1}, {1, 2, 4, 1, 1, 0, 1, 0}, {1, 3, 4, 2, 3, 3, 0, 0},
                              {1, 4, 12, 1, 1, 2, 0, 2}, {1, 5, 4, 0, 0, 0, 0, 1}, {1, 6, 3, 0, 1, 0, 1, 0},
                              {1, 7, 4, 0, 1, 0, 0, 2}, {1, 8, 3, 0, 0, 0, 0, 0}, {1, 10, 2, 0, 0, 0, 0, 2},
                              {1, 15, 1, 0, 0, 0, 0, 1}, {2, 1, 4, 1, 1, 0, 0, 1}, {2, 2, 4, 0, 2, 1, 0, 0},
                              {2, 3, 4, 1, 1, 2, 0, 1}, {2, 4, 3, 1, 1, 0, 1, 0}, {2, 5, 4, 0, 0, 0, 0, 2},
                              {2, 6, 2, 0, 0, 0, 0, 1}, {2, 16, 1, 0, 1, 0, 0, 0}, {2, 7, 4, 0, 0, 0, 0, 0},
                              {2, 8, 3, 0, 0, 0, 0, 1}, {2, 10, 3, 0, 0, 0, 0, 3}};
        for (const Line& l : lines) {
            gc.GameAB(l.r, l.t) = l.ab, gc.GameR(l.r, l.t) = l.run, gc.GameH(l.r, l.t) = l.h;
            gc.GameRBI(l.r, l.t) = l.rbi, gc.GameBB(l.r, l.t) = l.bb, gc.GameSO(l.r, l.t) = l.so;
        }
        gc.Game2B(3, 1) = 2, gc.GameHR(3, 1) = 1, gc.Game3B(1, 1) = 1, gc.GameSB(2, 1) = 1, gc.GameCS(6, 1) = 1;
        gc.GameE(5, 1) = 1, gc.Game2B(2, 2) = 1, gc.GameHR(3, 2) = 1, gc.GameE(8, 2) = 2;
        tm.Runs[1] = 5, tm.Hits[1] = 9, tm.Errors[1] = 1, tm.TeamLOB[1] = 7, tm.DoublePlays[1] = 1;
        tm.Runs[2] = 3, tm.Hits[2] = 6, tm.Errors[2] = 2, tm.TeamLOB[2] = 5;
        // np is the number of pitchers used and iyp lists their roster numbers in order of
        // appearance.
        tm.np[1] = 3, tm.iyp(1, 1) = 10, tm.iyp(2, 1) = 11, tm.iyp(3, 1) = 14;
        tm.np[2] = 2, tm.iyp(1, 2) = 10, tm.iyp(2, 2) = 12;
        // Innings are kept as outs: 17 outs are five innings and two thirds. Each team's pitchers
        // must add up to 27, here 17 + 4 + 6 and 21 + 6.
        auto pitch = [&](int t, int p, int outs, int h, int r, int er, int bb, int so) {
            gc.GamePitOuts(p, t) = outs, gc.GamePitH(p, t) = h, gc.GamePitR(p, t) = r;
            gc.GamePitER(p, t) = er, gc.GamePitBB(p, t) = bb, gc.GamePitSO(p, t) = so;
            pl.UsedFlag(p, t) = TrueValue;
        };
        pitch(1, 10, 17, 5, 3, 2, 1, 4);
        pitch(1, 11, 4, 1, 0, 0, 0, 1);
        pitch(1, 14, 6, 0, 0, 0, 0, 2);
        pitch(2, 10, 21, 8, 5, 5, 2, 6);
        pitch(2, 12, 6, 1, 0, 0, 0, 2);
        gc.GamePitBS(11, 1) = 2;
        // These lists are also two-digit roster numbers run together: "1204" is 12 and 04.
        tm.WildPitchList[2] = "12";
        tm.PassedBallList[1] = "08";
        tm.HBPList[2] = "1204";
        gs.WinTeam = 1, gs.WinPitcher = 10, gs.LoseTeam = 2, gs.LosePitcher = 10, gs.SaveTeam = 1, gs.SavePitcher = 14;
        // A ready-made line score, so the tests need no inning-by-inning data. Its totals repeat
        // the Runs, Hits and Errors set above.
        src.lineScore = [](int t) {
            return t == 1 ? std::string("27Yankees    102 000 200   5  9  1") : std::string("27Pirates    000 120 000   3  6  2");
        };
        src.startPosition = [this](int slot, int) { return startPos[slot]; };
    }
    // Builds the lines in memory, where BoxScore writes them to ~BOX.PRN.
    std::vector<std::string> Box() {
        return BoxScoreLines(*s, src);
    }
    int startPos[10] = {};
    BoxSources src;
};

TEST_F(BoxScoreTest, GoldenBoxScoreOfAFixedGame) {
    // Statistics kept: the season tables already hold this game, and two
    // earlier games of the winning pitcher.
    ASSERT_EQ(LoadStatsFiles(*s), LoadResult::Loaded);
    // Adds the game to the season tables first; the figures set below then replace whatever the
    // sums gave, so the golden file sees exactly 12 wins, 10 losses and 30 doubles.
    ASSERT_TRUE(AccumulateGameStats(*s));
    auto& pt = s->stats.PitcherStatTable;
    const int w = FindStat(pt, RosterKey(s->g, 10, 1)).found;
    pt.Set(w, pit::W, 12), pt.Set(w, pit::L, 10);
    auto& bt = s->stats.BatterStatTable;
    bt.Set(FindStat(bt, RosterKey(s->g, 3, 1)).found, bat::D2, 30);
    ASSERT_TRUE(BoxScore(*s, src));
    const auto lines = platform::ReadTextLines(P("~BOX.PRN").string());
    ASSERT_TRUE(lines);
    // With KRV_UPDATE_GOLDEN set, the present output becomes the golden file and the comparison
    // below then agrees by itself. Read the changed file before keeping it.
    if (std::getenv("KRV_UPDATE_GOLDEN")) platform::WriteTextLines(Golden.string(), *lines);
    const auto golden = platform::ReadTextLines(Golden.string());
    ASSERT_TRUE(golden) << Golden;
    // Must stop the test on a difference, because the loop indexes both files by the golden one's
    // length.
    ASSERT_EQ(lines->size(), golden->size());
    for (std::size_t i = 0; i < golden->size(); ++i) EXPECT_EQ((*lines)[i], (*golden)[i]) << "line " << i + 1;
}

TEST_F(BoxScoreTest, WithoutStatisticsNoSeasonFigures) {
    // An empty stem means that no statistics are kept.
    s->prefs.StatsStem = "";
    const auto lines = Box();
    std::string all;
    for (const auto& line : lines) all += line + "\n";
    EXPECT_EQ(all.find("(1)"), std::string::npos);
    // Looks through the whole text, so no name or heading in this box score may hold a hyphen.
    EXPECT_EQ(all.find("-"), std::string::npos); // no won-lost records
    EXPECT_NE(all.find(" Bat1d 2 "), std::string::npos);
    EXPECT_NE(all.find("Verylongpit W "), std::string::npos);
    EXPECT_NE(all.find(" Pit1l(2) "), std::string::npos); // the game's blown saves still show
}

TEST_F(BoxScoreTest, QuietGameHasOnlyBattingRows) {
    ResetPlayerTables(s->g);
    // Slots with substitutes go back to one player and each team to one pitcher, which gives nine
    // batting rows and a single pitching line shared by the two teams.
    s->g.pl.SlotCodes(9, 1) = "10";
    s->g.pl.SlotCodes(6, 2) = "06";
    s->g.tm.np[1] = 1, s->g.tm.iyp(1, 1) = 10, s->g.tm.np[2] = 1, s->g.tm.iyp(1, 2) = 10;
    const auto lines = Box();
    // Header, 9 rows, blank, pitching header, one pitching line, blank, "R H E", two line scores, blank.
    ASSERT_EQ(lines.size(), 18u);
    // These 18 columns of the visitors' half hold a player's extra figures, such as doubles or
    // errors, and stay blank when he has none.
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(lines[i].substr(26, 18), std::string(18, ' ')) << i;
}

TEST_F(BoxScoreTest, WithoutSourcesItReadsTheSnapshotAndTheEngineLineScore) {
    // With empty sources the positions come from the lineup snapshot and the line score from the
    // game state, so both are filled here.
    for (int slot = 1; slot <= 9; ++slot) s->mgr.LineupSnapshot0(slot, 1).pos = startPos[slot];
    // Position 10 has to fit one column and is printed as "0". The home half of a row starts at
    // column 45.
    s->mgr.LineupSnapshot0(1, 2).pos = 10;
    s->g.gs.Inning = 9;
    const auto lines = BoxScoreLines(*s, {});
    EXPECT_EQ(lines[1].substr(0, 8), "8 Bat1b ");
    EXPECT_EQ(lines[1].substr(45, 8), "0 Bat2b ");
    // The box ends with the two line scores and a blank line, so the visitors' score is third from
    // last.
    const std::string& visitors = lines[lines.size() - 3];
    EXPECT_EQ(visitors.substr(0, 12), "27Yankees   ");
    EXPECT_EQ(visitors.substr(visitors.size() - 9), "  5  9  1");
}

TEST_F(BoxScoreTest, AppendingCopiesBehindADatedHeader) {
    // The header gives the number of the game just played, one more than this count: 12.
    s->shell.SchGamesPlayed = 11;
    ASSERT_TRUE(BoxScore(*s, src));
    // Only the copy made with true carries the highlights, between header and box.
    s->stats.GameHighlights = {"Joe Bat1d, 5 hits"};
    ASSERT_TRUE(AppendBoxScore(*s, "BOX.TXT", false));
    ASSERT_TRUE(AppendBoxScore(*s, "BOX.TXT", false));
    ASSERT_TRUE(AppendBoxScore(*s, "STAR.TXT", true));
    s->shell.SchDate = "07/04/27";
    ASSERT_TRUE(AppendBoxScore(*s, "LPT1", false));
    ASSERT_TRUE(AppendBoxScore(*s, "LPT1", false));
    const auto box = *platform::ReadTextLines(P("~BOX.PRN").string());
    const auto out = *platform::ReadTextLines(P("BOX.TXT").string());
    ASSERT_EQ(out.size(), 2 * (box.size() + 1));
    // Without a schedule date the rule is ten dashes longer and ends in a blank; with one, the
    // date takes that place.
    const std::string head = "07-04-2026 15:30:09  # 12" + std::string(42, '-') + std::string(10, '-') + " ";
    EXPECT_EQ(out[0], head);
    EXPECT_EQ(out[1], box[0].substr(1)); // the heading marker is removed
    EXPECT_EQ(out[box.size() + 1], head);
    const auto star = *platform::ReadTextLines(P("STAR.TXT").string());
    EXPECT_EQ(star[1], "Joe Bat1d, 5 hits");
    EXPECT_EQ(star.size(), box.size() + 2);
    // A printer port is written anew each time, not appended to.
    const auto lpt = *platform::ReadTextLines(P("LPT1").string());
    EXPECT_EQ(lpt.size(), box.size() + 1);
    EXPECT_EQ(lpt[0], "07-04-2026 15:30:09  # 12" + std::string(42, '-') + " 07/04/27");
}

} // namespace
} // namespace krv::records::testing
