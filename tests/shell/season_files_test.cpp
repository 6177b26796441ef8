/*
 * Checks what a season run reads and keeps on disk: schedules of fixed-length records, series
 * lists, standings and the restart files. Most tests write small files into a directory of their
 * own and run the shell functions on a Session. A schedule or series must be opened before it is
 * walked, and each step leaves the current game in the session, where the restart functions pick
 * it up. The restart tests save from one session and load into a new one, so only the files carry
 * the state across. The last tests read schedules from the source tree and beside it.
 */
#include <gtest/gtest.h>

#include <limits>

#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/files.h"
#include "shell/restart.h"
#include "shell/schedule.h"
#include "shell/series.h"
#include "shell/standings.h"

namespace krv::shell {
namespace {

namespace fs = std::filesystem;

// One game of a day. Fit pads or cuts the parts to 8, 8 and 12 characters, together the 28 bytes
// of a slot. An empty team leaves the slot without a game.
struct SlotSpec {
    std::string vis, home, opt;
};
// The date goes into the record as it is, so it must have exactly eight characters. The deleted
// flag comes last with a default, so most tests can leave it out.
struct DaySpec {
    std::string date;
    std::vector<SlotSpec> slots;
    bool deleted = false;
};

std::string Fit(std::string v, std::size_t n) {
    v.resize(n, ' ');
    return v;
}

// A schedule file of 430-byte records (15 slots) or 210-byte records (7).
void WriteSchedule(const std::string& path, const std::vector<DaySpec>& days, int len = 430,
                   const std::vector<std::string>& stems = {}) {
    std::string header(len, ' ');
    header[0] = 'D';
    // Built from a count, because a literal would end at its first zero byte.
    header.replace(2, 8, std::string(8, '\0'));
    // The statistics names start at byte 18, 16 bytes each. Ten of them end at 178, which fits
    // even the 210-byte header.
    for (std::size_t i = 0; i < stems.size(); ++i) header.replace(18 + 16 * i, 16, Fit(stems[i], 16));
    std::ofstream out(path, std::ios::binary);
    out << header;
    for (const auto& d : days) {
        // Slot k starts at 10 + 28 * k, so 15 slots end at 430 and 7 at 206. One slot too many
        // would lengthen the record and shift all that follow.
        std::string rec(len, ' ');
        if (d.deleted) rec[0] = 'D';
        rec.replace(2, 8, d.date);
        for (std::size_t k = 0; k < d.slots.size(); ++k)
            rec.replace(10 + 28 * k, 28, Fit(d.slots[k].vis, 8) + Fit(d.slots[k].home, 8) + Fit(d.slots[k].opt, 12));
        out << rec;
    }
}

class SeasonFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep runs that go on side by side out of each other's
        // files.
        dir = fs::temp_directory_path() / ("krv_season_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        s = std::make_unique<Session>(con, in, clock);
        s->prefs.WritePath = dir.string();
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string P(const std::string& n) { return (dir / n).string(); }
    // A standings entry with its record.
    void Add(const char* lg, const char* dv, const char* team, int w, int l) {
        // Returns the entry's index, counted from 1, and creates the entry if it is new.
        const int i = SearchSta(*s, lg, dv, team);
        s->shell.StandingsTable[i].wins = w;
        s->shell.StandingsTable[i].losses = l;
    }

    // Applies "/N:" of a slot's options, as the option language does.
    static void ApplyN(Session& ss, const std::string& opt) {
        // Leaves SlotGames alone when there is no /N, so the walk itself has to set it back to 1
        // for each slot. For "/N:X", atoi gives 0.
        auto p = opt.find("/N:");
        if (p != std::string::npos) ss.shell.SlotGames = std::atoi(opt.c_str() + p + 3);
    }

    fs::path dir;
    // The console, input and clock are declared before the session that is built on them, so they
    // outlive it.
    platform::MemoryConsole con{25, 80};
    platform::ScriptedInput in;
    platform::FakeClock clock;
    std::unique_ptr<Session> s;
};

// The length is the one that divides the size: 2150 is 5 * 430 and 2100 is 10 * 210. An empty file
// counts as 430, and 0 means that neither fits, as with 1000.
TEST(ScheduleLengthTest, RecordLengthFromFileSize) {
    EXPECT_EQ(ScheduleRecordLength(2150), 430);
    EXPECT_EQ(ScheduleRecordLength(2100), 210);
    EXPECT_EQ(ScheduleRecordLength(210 * 430), 430); // both fit: 430 wins
    EXPECT_EQ(ScheduleRecordLength(0), 430);
    EXPECT_EQ(ScheduleRecordLength(1000), 0);
}

// The league is the first letter after the year, whether that has two digits or four. A date needs
// a month from 01 to 12 and a day from 01 to 31 in their places; neither the separators nor the
// length of the month is looked at.
TEST(ScheduleLengthTest, LeagueLetterAndDates) {
    EXPECT_EQ(LeagueOfTeamFile("27ANYY"), "A");
    EXPECT_EQ(LeagueOfTeamFile("1927ANYY"), "A");
    EXPECT_EQ(LeagueOfTeamFile("26NHAR"), "N");
    EXPECT_EQ(ValidDate("02/31/99"), TrueValue);
    EXPECT_EQ(ValidDate("12x01x99"), TrueValue);
    EXPECT_EQ(ValidDate("13/01/99"), FalseValue);
    EXPECT_EQ(ValidDate("00/10/99"), FalseValue);
    EXPECT_EQ(ValidDate("05/32/99"), FalseValue);
    EXPECT_EQ(ValidDate("5/1/99"), FalseValue);
}

// Without a filter the days give 3 + 1, 1 and 1 games. The deleted day does not count, nor does
// the slot without visitors. The filter's fields are league, team, first date and last date.
TEST_F(SeasonFilesTest, CountsGamesWithFilters) {
    WriteSchedule(P("T.SCH"), {{"05/01/27", {{"27ANYY", "27ABOS", "/N:3 /DH:Y"}, {"27NCHI", "27NSTL", "/DH:Y"}}},
                               {"05/15/27", {{"27NCHI", "1927ANYY", ""}}},
                               {"05/20/27", {{"27ABOS", "27ANYY", ""}}, true},
                               {"06/01/27", {{"27NCHI", "27NSTL", ""}, {"", "27NSTL", ""}}}});
    struct Case {
        ScheduleFilter f;
        int games;
    } cases[] = {
        {{}, 6},
        {{"A", "", "", ""}, 4},   // 27ANYY visiting, 1927ANYY at home
        {{"N", "", "", ""}, 3},
        {{"", "27NSTL", "", ""}, 2},
        {{"", "", "05/01/27", "05/31/27"}, 5},
    };
    for (const auto& c : cases) EXPECT_EQ(CountSchedGames(P("T.SCH"), c.f), c.games) << c.f.league << c.f.team;
}

// 1000 bytes fit neither record length, so the file is refused as a whole instead of being read up
// to the damage.
TEST_F(SeasonFilesTest, DamagedSizeCountsNothing) {
    std::ofstream(P("BAD.SCH"), std::ios::binary) << std::string(1000, ' ');
    EXPECT_EQ(CountSchedGames(P("BAD.SCH"), {}), 0);
    EXPECT_FALSE(OpenSchedule(*s, P("BAD.SCH")));
}

TEST_F(SeasonFilesTest, WalkSkipsDeletedRecordsAndAppliesOptions) {
    WriteSchedule(P("W.SCH"), {{"04/01/26", {{"AAA", "BBB", "/N:2"}, {"CCC", "DDD", ""}}},
                               {"04/02/26", {{"XXX", "YYY", ""}}, true},
                               {"04/03/26", {{"", "", ""}, {"EEE", "FFF", ""}}}},
                  210);
    ASSERT_TRUE(OpenSchedule(*s, P("W.SCH")));
    std::vector<std::string> seen;
    // LastGameOfDate has to look past the current slot: CCC@DDD is the last of its day although
    // blank slots follow it in the record.
    while (NextScheduleGame(*s, ApplyN)) {
        seen.push_back(s->shell.SchDate + " " + s->shell.VisTeamFile + "@" + s->shell.HomeTeamFile + " " +
                       std::to_string(s->shell.SlotGames) + (s->shell.LastGameOfDate ? " last" : ""));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"04/01/26 AAA@BBB 2", "04/01/26 CCC@DDD 1 last",
                                              "04/03/26 EEE@FFF 1 last"}));
}

TEST_F(SeasonFilesTest, FilterPassUsesLeagueTeamAndDates) {
    WriteSchedule(P("F.SCH"), {{"05/15/27", {{"27ANYY", "27ABOS", ""}, {"27NCHI", "27NSTL", ""}}},
                               {"06/01/27", {{"27ABOS", "27ANYY", ""}}}});
    // The league filter passes over the first slot, an A game, and finds nothing on 06/01.
    s->shell.SchFilter2 = "N";
    ASSERT_TRUE(OpenSchedule(*s, P("F.SCH")));
    ASSERT_TRUE(NextScheduleGame(*s, ApplyN));
    EXPECT_EQ(s->shell.VisTeamFile, "27NCHI");
    EXPECT_FALSE(NextScheduleGame(*s, ApplyN));

    // Cleared first, since the filters work together and the league would still hide the A game.
    s->shell.SchFilter2.clear();
    s->shell.SchFilter3 = "05/01/27";
    s->shell.SchFilter4 = "05/31/27";
    // The first walk has reached its end; opening the schedule again starts from the first record.
    ASSERT_TRUE(OpenSchedule(*s, P("F.SCH")));
    int n = 0;
    while (NextScheduleGame(*s, ApplyN)) ++n;
    EXPECT_EQ(n, 2);
}

// The header has room for ten names. Each check loads the list from the file again, so it sees
// what was written and not what the session remembers.
TEST_F(SeasonFilesTest, StatisticsListAddAndRemove) {
    std::vector<std::string> stems;
    for (int i = 1; i <= 10; ++i) stems.push_back("STEM" + std::to_string(i));
    WriteSchedule(P("L.SCH"), {{"04/01/26", {{"AAA", "BBB", ""}}}}, 430, stems);
    LoadSchStatList(*s, P("L.SCH"));
    ASSERT_EQ(s->shell.SchStatCount, 10);
    EXPECT_EQ(s->shell.SchStatList[10], "STEM10");

    // UpdateSchStatList takes no path, so the schedule has to be open in the session before it is
    // called.
    ASSERT_TRUE(OpenSchedule(*s, P("L.SCH")));
    UpdateSchStatList(*s, " ", "NEWONE", false); // all ten taken: nothing added
    // The name is found although its case differs.
    UpdateSchStatList(*s, "DEL", "stem10", false);
    LoadSchStatList(*s, P("L.SCH"));
    ASSERT_EQ(s->shell.SchStatCount, 9);
    EXPECT_EQ(s->shell.SchStatList[9], "STEM9");

    // Removing the first name closes the gap: STEM2 moves to place 1, eight names remain, and
    // NEWONE becomes the ninth.
    UpdateSchStatList(*s, "DEL", "STEM1", false);
    UpdateSchStatList(*s, " ", "NEWONE", false);
    UpdateSchStatList(*s, " ", "NEWONE", false); // already listed: written over itself
    LoadSchStatList(*s, P("L.SCH"));
    ASSERT_EQ(s->shell.SchStatCount, 9);
    EXPECT_EQ(s->shell.SchStatList[1], "STEM2");
    EXPECT_EQ(s->shell.SchStatList[9], "NEWONE");

    UpdateSchStatList(*s, "DEL", "STEM2", true); // protected schedule
    ClearSchStatList(*s, P("L.SCH"));
    LoadSchStatList(*s, P("L.SCH"));
    EXPECT_EQ(s->shell.SchStatCount, 0);
    // The day records are untouched by the header writes.
    EXPECT_EQ(CountSchedGames(P("L.SCH"), {}), 1);
}

TEST_F(SeasonFilesTest, SeriesCountsAndSkipsBlankLines) {
    platform::WriteTextLines(P("S.SER"), {"", "/V:A /H:B /N:3", "   ", "/V:C /H:D", "/V:E /H:F /N:X", "", "  "});
    // 3 games for the first line, 1 for the second without /N, and none for /N:X, which is still
    // handed out as a line below.
    EXPECT_EQ(CountSeriesGames(P("S.SER")), 4);
    ASSERT_TRUE(OpenSeries(*s, P("S.SER")));
    std::string line;
    std::vector<std::string> got;
    while (NextSeriesLine(*s, line)) got.push_back(line);
    EXPECT_EQ(got, (std::vector<std::string>{"/V:A /H:B /N:3", "/V:C /H:D", "/V:E /H:F /N:X"}));
}

// The key is the percentage in thousandths with four digits: 2-1 gives 0667, 3-0 gives 1000, and
// 0-0 gives 0000 without dividing by zero.
TEST_F(SeasonFilesTest, StandingsKeysOrderAndPercentages) {
    Add("A", "E", "26 Harbor", 2, 1);
    Add("A", "E", "26 Pines", 3, 0);
    Add("N", "W", "26 Harbor", 999, 1); // same name, other league: its own entry
    Add("A", "E", "26 Idle", 0, 0);
    Add("A", "W", "26 Mesa", 1, 1);
    EXPECT_EQ(s->shell.StandingsCount, 5);
    // Trailing blanks do not matter: this finds the first entry again and adds none.
    EXPECT_EQ(SearchSta(*s, "A", "E", "26 Harbor   "), 1);
    SortStandings(*s);
    std::vector<std::string> order;
    for (int i = 1; i <= 5; ++i)
        order.push_back(s->shell.StandingsTable[i].team.substr(0, 9) + s->shell.StandingsTable[i].key);
    // N comes before A and W before E; only within a division does the higher percentage lead, so
    // Mesa at 0500 stands above Pines at 1000.
    EXPECT_EQ(order, (std::vector<std::string>{"26 Harbor0999", "26 Mesa  0500", "26 Pines 1000", "26 Harbor0667",
                                               "26 Idle  0000"}));
    EXPECT_EQ(StandingsPct("1000"), "1.00");
    // Only three digits and the point are shown, and 0999 comes out as 1.00 just as a perfect
    // record does.
    EXPECT_EQ(StandingsPct("0999"), "1.00");
    EXPECT_EQ(StandingsPct("0667"), ".667");
    EXPECT_EQ(StandingsPct("0000"), ".000");
}

// Two leagues stand side by side; the second league's lines keep every
// digit of their figures.
TEST_F(SeasonFilesTest, StandingsLinesOfTheSecondLeagueKeepTheirPercentage) {
    // 106 of 162 games is .6543 and 105 of 162 is .6481. Wins and losses of three and two digits
    // fill the line up to its last column, where a line cut short would lose a digit.
    Add("N", "E", "41 Tidewater", 106, 56);
    Add("A", "E", "41 Harbor   ", 105, 57);
    Standings(*s, false);
    const std::string nl = con.RowText(4, 1, 25), al = con.RowText(4, 32, 56);
    EXPECT_EQ(nl, "41 Tidewater 106  56 .654");
    EXPECT_EQ(al, "41 Harbor    105  57 .648");
}

// R at the end of a game, then Esc: the screen that the standings covered
// comes back whole, and the next standings start on a cleared screen.
TEST_F(SeasonFilesTest, StandingsAtARequestGiveTheScreenBack) {
    SearchSta(*s, "A", "E", "41 Harbor   ");
    // Each row gets a letter of its own, so a row restored in the wrong place would show.
    for (int r = 1; r <= con.Rows(); ++r) con.Write(r, 1, std::string(80, char('a' + r % 26)), 0x07);
    const std::string before = con.RowText(3) + con.RowText(20);
    in.PushKeys("x\x1b");
    Standings(*s, true);
    EXPECT_EQ(con.RowText(3) + con.RowText(20), before);
    Standings(*s, false);
    // Columns 60 to 80 lie right of both leagues' lines, so they are blank only if the screen was
    // cleared.
    EXPECT_EQ(con.RowText(3, 60, 80), std::string(21, ' ')); // cleared, not drawn over the old screen
}

// The scores are passed visitors first. 3-3 goes to the visitors and 1-2 to the home team, which
// leaves the visitors, entered first as entry 1, at one win and one loss.
TEST_F(SeasonFilesTest, TiedGameCountsAsVisitorsWin) {
    s->g.tm.TeamName[1] = "26 Visitors ";
    s->g.tm.TeamName[2] = "26 Home     ";
    s->g.tm.LeagueLetter[1] = s->g.tm.LeagueLetter[2] = "A";
    RecordStandings(*s, 3, 3);
    RecordStandings(*s, 1, 2);
    EXPECT_EQ(s->shell.StandingsTable[1].wins, 1);
    EXPECT_EQ(s->shell.StandingsTable[1].losses, 1);
    EXPECT_EQ(s->shell.StandingsTable[2].wins, 1);
}

// Wins and losses read from a standings file at the top of their type stay
// there, and the percentage is still that of the figures.
TEST_F(SeasonFilesTest, StandingsCountersStopAtTheTopOfTheirType) {
    s->g.tm.TeamName[1] = "26 Visitors ";
    s->g.tm.TeamName[2] = "26 Home     ";
    s->g.tm.LeagueLetter[1] = s->g.tm.LeagueLetter[2] = "A";
    RecordStandings(*s, 3, 1);
    // Refers to the vector and not to an entry, so it stays valid even if the table grows.
    auto& t = s->shell.StandingsTable;
    t[1].wins = t[2].losses = std::numeric_limits<int>::max();
    // Adding one more would overflow an int, which is undefined, so both counters have to stay
    // where they are.
    RecordStandings(*s, 3, 1);
    EXPECT_EQ(t[1].wins, std::numeric_limits<int>::max());
    EXPECT_EQ(t[2].losses, std::numeric_limits<int>::max());
    // Wins plus losses are now twice the largest int. The key comes out as 0500 only if the sum is
    // formed in a wider type.
    t[2].wins = std::numeric_limits<int>::max();
    SortStandings(*s);
    EXPECT_EQ(t[1].key, "1000");
    EXPECT_EQ(t[2].key, "0500");
}

TEST_F(SeasonFilesTest, StandingsTableStopsAtCapacity) {
    // ASSERT stops at the first wrong index instead of reporting every later one as well.
    for (int i = 0; i < MaxStandings; ++i) ASSERT_EQ(SearchSta(*s, "A", "E", "T" + std::to_string(i)), i + 1);
    // 0 is never the index of an entry, so it can stand for a full table.
    EXPECT_EQ(SearchSta(*s, "A", "E", "ONE MORE"), 0);
    EXPECT_EQ(s->shell.StandingsCount, MaxStandings);
}

TEST_F(SeasonFilesTest, RestartResumesInsideASlotAndAfterIt) {
    WriteSchedule(P("R.SCH"), {{"04/01/26", {{"AAA", "BBB", "/N:3"}, {"CCC", "DDD", ""}}},
                               {"04/02/26", {{"EEE", "FFF", ""}}}});
    s->shell.SchFile = "R";
    // A rotation record is 29 characters long, the length that the check for partial records goes
    // by.
    std::vector<std::string> rot = {std::string(29, 'r')};
    // Interrupted after the first of three games of the first slot.
    ASSERT_TRUE(OpenSchedule(*s, P("R.SCH")));
    ASSERT_TRUE(NextScheduleGame(*s, ApplyN));
    // SlotGameNo counts the games already played in the slot. With 1 of 3 done, the restart has to
    // come back to AAA and not move on.
    s->shell.SlotGameNo = 1;
    s->shell.SchGamesPlayed = 1;
    // Gives the saved standings one entry, to be found again after loading.
    SearchSta(*s, "A", "E", "26 Team");
    SaveRestart(*s, "RUN", false, rot);

    // A new session with just the folder and the schedule name set: all else it holds after
    // loading came from the files.
    auto fresh = std::make_unique<Session>(con, in, clock);
    fresh->prefs.WritePath = dir.string();
    fresh->shell.SchFile = "R";
    std::vector<std::string> rotIn;
    EXPECT_EQ(LoadRestart(*fresh, "RUN", P("R.SCH"), ApplyN, rotIn), RestartResult::Resumed);
    EXPECT_EQ(fresh->shell.VisTeamFile, "AAA");
    EXPECT_EQ(fresh->shell.SlotGameNo, 1);
    EXPECT_EQ(fresh->shell.SchGamesPlayed, 1);
    EXPECT_EQ(fresh->shell.StandingsCount, 1);
    EXPECT_EQ(rotIn, rot);

    // Interrupted after the third game: the next counting slot is played.
    s->shell.SlotGameNo = 3;
    s->shell.SchGamesPlayed = 3;
    SaveRestart(*s, "RUN", false, rot);
    fresh = std::make_unique<Session>(con, in, clock);
    fresh->prefs.WritePath = dir.string();
    fresh->shell.SchFile = "R";
    EXPECT_EQ(LoadRestart(*fresh, "RUN", P("R.SCH"), ApplyN, rotIn), RestartResult::Resumed);
    EXPECT_EQ(fresh->shell.VisTeamFile, "CCC");
    EXPECT_EQ(fresh->shell.SlotGameNo, 0);

    // Read to its end: the files go away.
    SaveRestart(*s, "RUN", true, rot);
    EXPECT_FALSE(platform::FileExists(P("RUN.RES")));
    EXPECT_FALSE(platform::FileExists(P("RUN.ROT")));
    EXPECT_FALSE(platform::FileExists(P("RUN.STD")));
}

TEST_F(SeasonFilesTest, RestartThatFindsNoGameSaysSo) {
    WriteSchedule(P("R.SCH"), {{"04/01/26", {{"AAA", "BBB", ""}}}});
    s->shell.SchFile = "R";
    ASSERT_TRUE(OpenSchedule(*s, P("R.SCH")));
    ASSERT_TRUE(NextScheduleGame(*s, ApplyN));
    // Changed after the walk, so that the saved position names a day that the search cannot find.
    s->shell.SchDate = "09/30/26"; // a date the schedule no longer has
    SaveRestart(*s, "RUN", false, {});
    std::vector<std::string> rot;
    auto fresh = std::make_unique<Session>(con, in, clock);
    fresh->prefs.WritePath = dir.string();
    fresh->shell.SchFile = "R";
    EXPECT_EQ(LoadRestart(*fresh, "RUN", P("R.SCH"), ApplyN, rot), RestartResult::NoGame);

    // The files also remember which schedule they belong to, and another name is reported before
    // any game is looked for.
    fresh->shell.SchFile = "OTHER";
    EXPECT_EQ(LoadRestart(*fresh, "RUN", P("R.SCH"), ApplyN, rot), RestartResult::OtherSchedule);

    fresh->shell.SchFile = "R";
    // Without a statistics name there are no restart files to look for, so the run starts at the
    // first game.
    EXPECT_EQ(LoadRestart(*fresh, "", P("R.SCH"), ApplyN, rot), RestartResult::FirstGame);
}

// Rotation and standings files hold whole records, no more than the tables
// keep: anything else is damage, refused before the replay reads it.
TEST_F(SeasonFilesTest, RestartTablesOfDamagedLengthAreRefused) {
    // The sizes miss by a remainder, as 29 * 3 + 7 = 94 does, or exceed the 1500 records of a
    // table. The last case has a whole record of 12 + 4 + 10 = 26 bytes, whose four 0xff bytes
    // read as -1 wins.
    const struct {
        const char* ext;
        std::string bytes;
        const char* message;
    } cases[] = {
        {".ROT", std::string(29 * 3 + 7, 'x'), "BIG.ROT: it ends in a partial record (94 bytes, records of 29)"},
        {".ROT", std::string(29 * (MaxRotations + 5), 'x'), "BIG.ROT: it holds 1505 records, more than the 1500"},
        {".STD", std::string(26 * 2 + 25, ' '), "BIG.STD: it ends in a partial record (77 bytes, records of 26)"},
        {".STD", std::string(26 * (MaxStandings + 3), '\0'), "BIG.STD: it holds 1503 records"},
        {".STD", std::string(12, ' ') + "\xff\xff\xff\xff" + std::string(10, '\0'), "BIG.STD: record 1 holds -1 wins"},
    };
    WriteSchedule(P("R.SCH"), {{"04/01/26", {{"AAA", "BBB", ""}}}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // The file of the case before must go, or its damage could be reported in place of the new
        // one.
        for (const char* ext : {".ROT", ".STD"}) fs::remove(P(std::string("BIG") + ext));
        std::ofstream(P(std::string("BIG") + c.ext), std::ios::binary) << c.bytes;
        std::vector<std::string> rot;
        std::string problem;
        // No BIG.RES exists here, so the tables are checked before a missing position can make it
        // a fresh start.
        EXPECT_EQ(LoadRestart(*s, "BIG", P("R.SCH"), ApplyN, rot, &problem), RestartResult::Damaged);
        EXPECT_NE(problem.find(c.message), std::string::npos) << problem;
        // The check on its own must give the same words as the loading does.
        EXPECT_EQ(RestartFilesProblem(*s, "BIG"), problem);
        // Refused as a whole: no records from before the damage are handed over.
        EXPECT_TRUE(rot.empty());
    }
}

} // namespace
} // namespace krv::shell

namespace krv::shell {
namespace {

TEST(RealScheduleTest, BalancedSeasonOf1927) {
    const std::string path = std::string(KRV_SOURCE_DIR) + "/../shared/data/1927/1927.SCH";
    // The file lies outside the source tree, so a checkout without it skips the test instead of
    // failing.
    if (!platform::FileExists(path)) GTEST_SKIP() << "no real seasons beside the checkout";
    // 16 teams with 154 games each, and two teams to a game, make 1232.
    EXPECT_EQ(CountSchedGames(path, {}), 16 * 154 / 2);
    EXPECT_EQ(CountSchedGames(path, {"", "1927ANYA", "", ""}), 154);
    // A game between the leagues would count under both A and N, so the two counts would exceed
    // the total by the number of such games.
    EXPECT_EQ(CountSchedGames(path, {"A", "", "", ""}) + CountSchedGames(path, {"N", "", "", ""}) -
                  CountSchedGames(path, {}),
              0); // no interleague games in 1927
}

} // namespace
} // namespace krv::shell

namespace krv::shell {
namespace {

// The checks that refuse damaged schedules and series pass every genuine
// one: the bundled files and the real seasons where they are present.
TEST(RealScheduleTest, GenuineSchedulesAndSeriesPassTheirChecks) {
    // Filled anew by each call: the counts of 16 and 30 below hold although the same vector has
    // been used before.
    std::vector<std::string> teams;
    EXPECT_EQ(ScheduleFileProblem(std::string(KRV_SOURCE_DIR) + "/data/2041.SCH", teams), "");
    EXPECT_EQ(teams.size(), 16u);
    EXPECT_EQ(SeriesFileProblem(std::string(KRV_SOURCE_DIR) + "/data/2041.SER", teams), "");
    EXPECT_FALSE(teams.empty());
    int real = 0;
    for (const char* season : {"1927", "2023"}) {
        const std::string path = std::string(KRV_SOURCE_DIR) + "/../shared/data/" + season + "/" + season + ".SCH";
        if (!platform::FileExists(path)) continue;
        SCOPED_TRACE(path);
        EXPECT_EQ(ScheduleFileProblem(path, teams), "");
        EXPECT_EQ(teams.size(), std::string(season) == "1927" ? 16u : 30u);
        ++real;
    }
    // Comes after the bundled files, so those are checked even where there are no real seasons.
    if (real == 0) GTEST_SKIP() << "no real seasons beside the checkout";
}

} // namespace
} // namespace krv::shell
