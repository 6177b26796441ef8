// The screens of the records room as a person meets them, with scripted keys
// on the memory console: the report's options form and the viewer it opens,
// the statistics-recording form, and the score-card window.
#include <gtest/gtest.h>

#include <filesystem>

#include "console/keys.h"
#include "engine/scorecard.h"
#include "platform/files.h"
#include "records/score_card_window.h"
#include "records/stat_recording.h"
#include "records/stats_report.h"
#include "stats_set_builder.h"
#include "support/console_fixture.h"
#include "support/temp_folder.h"

namespace krv::records::testing {
namespace {

namespace fs = std::filesystem;
using krv::testing::ConsoleFixture;
using krv::testing::TempFolder;

bool ScreenShows(const platform::MemoryConsole& con, const std::string& text) {
    for (int r = 1; r <= con.Rows(); ++r)
        if (con.RowText(r).find(text) != std::string::npos) return true;
    return false;
}

// Runs a screen until the scripted keys run out; false when it ended before.
template <typename Screen>
bool RunsOutOfKeys(Screen screen) {
    try {
        screen();
    } catch (const platform::InputExhausted&) {
        return true;
    }
    return false;
}

struct ReportScreenTest : ::testing::Test {
    TempFolder dir;
    ConsoleFixture f{25, 80};
    Session& s = *f.s;

    fs::path old = fs::current_path();

    // The output folder is the current one, so the offered name fits its field.
    void SetUp() override {
        fs::current_path(dir.Path());
        s.prefs.WritePath = ".";
        s.prefs.StatsStem = "SMALL";
        StatsSetBuilder b;
        b.Game({"A", "E", "Hawks", 5, 9}, {"A", "E", "Owls", 3, 7});
        b.Batter("A", "Hawks", "Ace, Al", 'L', {{bat::G, 1}, {bat::AB, 4}, {bat::H, 2}});
        b.Pitcher("A", "Hawks", "Arm, Cy", 'R', {{pit::G, 1}, {pit::IPWhole, 9}, {pit::W, 1}});
        b.Fielder("A", "Hawks", "Ace, Al", 'L', {{fld::G, 1}, {fld::Apps(6), 1}});
        b.Write(dir.Path(), "SMALL");
    }
    void TearDown() override { fs::current_path(old); }
    std::vector<std::string> ReportLines() const {
        return platform::ReadTextLines(dir / "SMALL.PRN").value_or(std::vector<std::string>{});
    }
};

TEST_F(ReportScreenTest, OptionsFormMakesTheReportAndOpensItInTheViewer) {
    f.in.PushKey(console::KeyEsc); // generate with the offered answers
    ASSERT_TRUE(RunsOutOfKeys([&] { StatsReport(s); }));
    // The viewer holds the report: its title line is on the screen.
    EXPECT_TRUE(ScreenShows(f.con, "Korvane Baseball Statistics"));
    const auto lines = ReportLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[4], "File: ./SMALL");
}

TEST_F(ReportScreenTest, OptionsFormShowsItsFieldsAndDefaults) {
    ASSERT_TRUE(RunsOutOfKeys([&] { StatsReport(s); }));
    EXPECT_TRUE(ScreenShows(f.con, "Statistics Report Options"));
    EXPECT_TRUE(ScreenShows(f.con, "Stat File: ./SMALL"));
    EXPECT_TRUE(ScreenShows(f.con, "Standings                 [Y,n] Y"));
    EXPECT_TRUE(ScreenShows(f.con, "  Min. AB" + std::string(23, ' ') + "0"));
    EXPECT_TRUE(ScreenShows(f.con, "    Fielding Detail       [y,N] N"));
}

TEST_F(ReportScreenTest, AnswersChooseTheSections) {
    // Field 2 (standings) first gets a letter that is neither Y nor N: the
    // form comes back at that field with a beep, and "N" is taken.
    const int beeps = f.con.Beeps();
    f.in.PushKey(console::KeyEnter);
    f.in.PushKeys("X");
    f.in.PushKey(console::KeyEsc);
    f.in.PushKeys("N");
    f.in.PushKey(console::KeyEsc);
    f.in.PushKey(console::KeyEsc); // closes the viewer
    EXPECT_FALSE(RunsOutOfKeys([&] { StatsReport(s); }));
    EXPECT_GT(f.con.Beeps(), beeps);
    const auto lines = ReportLines();
    ASSERT_FALSE(lines.empty());
    for (const auto& l : lines) EXPECT_EQ(l.find("League Totals"), std::string::npos);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "League: A.L."), lines.end());
}

TEST_F(ReportScreenTest, F3CancelsWithoutAReport) {
    f.in.PushKey(console::KeyF3);
    EXPECT_FALSE(RunsOutOfKeys([&] { StatsReport(s); }));
    EXPECT_FALSE(dir.Exists("SMALL.PRN"));
}

struct RecordingScreenTest : ::testing::Test {
    TempFolder dir;
    ConsoleFixture f{25, 80};
    Session& s = *f.s;

    void SetUp() override { s.prefs.WritePath = dir.Path().string(); }
    // Moves from the statistics name to item n of the form.
    void ToItem(int n) {
        for (int i = NameItem(StatsName); i < n; ++i) f.in.PushKey(console::KeyEnter);
    }
    void WriteRestart(const std::string& schedule) {
        dir.Write("SEASON.RES", RestartRecord(schedule, "05/02/41", 4, 0, 0, 120));
    }
};

TEST_F(RecordingScreenTest, TypedExtensionIsCutFromTheStatisticsName) {
    s.prefs.StarBoxFile.clear();
    f.in.PushKeys("SEASON.STS");
    f.in.PushKey(console::KeyEsc);
    EXPECT_EQ(StatRecordingInput(s), console::KeyEsc);
    EXPECT_EQ(s.prefs.StatsStem, "SEASON");
}

TEST_F(RecordingScreenTest, BoxScoreAndScoreCardMayBothBeThePrinter) {
    s.prefs.StarBoxFile.clear();
    f.in.PushKeys("SEASON");
    ToItem(NameItem(BoxScoreName));
    f.in.PushKeys("LPT1");
    f.in.PushKey(console::KeyEnter);
    f.in.PushKey(console::KeyEnter);
    f.in.PushKeys("LPT1");
    f.in.PushKey(console::KeyEsc);
    EXPECT_EQ(StatRecordingInput(s), console::KeyEsc);
    EXPECT_EQ(s.prefs.BoxScoreFile, "LPT1");
    EXPECT_EQ(s.prefs.ScoreCardFile, "LPT1");
    EXPECT_EQ(s.prefs.StatsStem, "SEASON");
}

TEST_F(RecordingScreenTest, RestartOfAnotherScheduleBlocksTheSetEvenWithClear) {
    s.prefs.StatsStem = "SEASON";
    s.shell.SchFile = "2041.SCH";
    dir.Write("SEASON.STS", "games");
    WriteRestart("OTHER.SCH");
    ToItem(ClearItem(StatsName));
    f.in.PushKeys("Y");
    f.in.PushKey(console::KeyEsc);
    // The error window waits for a key: the keys run out there.
    ASSERT_TRUE(RunsOutOfKeys([&] { StatRecordingInput(s); }));
    EXPECT_TRUE(ScreenShows(f.con, "*** ERROR ***"));
    EXPECT_TRUE(ScreenShows(f.con, " being used by another Schedule file."));
    EXPECT_TRUE(ScreenShows(f.con, " Restart SCH Name : OTHER.SCH"));
    EXPECT_TRUE(ScreenShows(f.con, " Restart Sch Game :  120"));
    EXPECT_TRUE(dir.Exists("SEASON.STS"));
    EXPECT_TRUE(dir.Exists("SEASON.RES"));

    // A key leaves the window; the form is back, and F3 leaves nothing changed.
    ConsoleFixture g{25, 80};
    g.s->prefs = s.prefs;
    g.s->shell.SchFile = "2041.SCH";
    g.s->prefs.StatsStem = "SEASON";
    for (int i = NameItem(StatsName); i < ClearItem(StatsName); ++i) g.in.PushKey(console::KeyEnter);
    g.in.PushKeys("Y");
    g.in.PushKey(console::KeyEsc);
    g.in.PushKeys(" ");
    g.in.PushKey(console::KeyF3);
    EXPECT_EQ(StatRecordingInput(*g.s), console::KeyF3);
    EXPECT_TRUE(dir.Exists("SEASON.STS"));
    EXPECT_EQ(g.s->prefs.StatsStem, "SEASON");
}

TEST_F(RecordingScreenTest, WithoutAScheduleTheWarningCanBeOverridden) {
    s.prefs.StatsStem = "SEASON";
    s.prefs.StarBoxFile.clear();
    WriteRestart("2041.SCH");
    f.in.PushKey(console::KeyEsc);
    f.in.PushKeys("N");           // not this time: back to the form
    f.in.PushKey(console::KeyEsc);
    f.in.PushKeys("Y");           // use it anyway
    EXPECT_EQ(StatRecordingInput(s), console::KeyEsc);
    EXPECT_EQ(s.prefs.StatsStem, "SEASON");
    EXPECT_EQ(f.in.Pending(), 0u);
}

struct ScoreCardScreenTest : ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(ScoreCardScreenTest, WindowSpansTheMiddleAndFWritesTheLog) {
    const auto [rows, cols] = GetParam();
    TempFolder dir;
    ConsoleFixture f{rows, cols};
    Session& s = *f.s;
    s.prefs.WritePath = dir.Path().string();
    s.g.tm.TeamName[1] = "Hawks";
    s.g.tm.TeamName[2] = "Owls";
    s.g.pl.RosterName(1, 1) = "Ace, Al";
    s.g.gs.Inning = 1;
    engine::AddScoreCardEntry(s, 1, 1, "1", "Singles to left");
    f.in.PushKeys("F");
    ASSERT_TRUE(RunsOutOfKeys([&] { ShowScoreCard(s); }));
    const int left = (cols - 78) / 2, right = cols - left;
    EXPECT_TRUE(ScreenShows(f.con, "Score Card"));
    EXPECT_EQ(f.con.Get(6, left).ch, 201);  // the double frame's corners
    EXPECT_EQ(f.con.Get(6, right).ch, 187);
    EXPECT_EQ(f.con.Get(rows - 2, left).ch, 200);
    const auto log = dir.Read("SCORECRD.LOG");
    ASSERT_TRUE(log.has_value());
    EXPECT_NE(log->find("Singles to"), std::string::npos);

    // Esc leaves, and the screen is as it was.
    ConsoleFixture g{rows, cols};
    g.s->prefs.WritePath = dir.Path().string();
    g.s->prefs.ScoreCardFile = "CARD.TXT";
    g.Pattern();
    const auto before = g.Codes(10, 1, cols);
    g.in.PushKeys("F");
    g.in.PushKey(console::KeyEsc);
    ShowScoreCard(*g.s);
    EXPECT_EQ(g.Codes(10, 1, cols), before);
    EXPECT_TRUE(dir.Exists("CARD.TXT"));
}

INSTANTIATE_TEST_SUITE_P(ConsoleSizes, ScoreCardScreenTest,
                         ::testing::Values(std::pair{25, 80}, std::pair{44, 102}));

} // namespace
} // namespace krv::records::testing
