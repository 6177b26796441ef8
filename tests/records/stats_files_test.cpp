// Loading and saving the statistics set: damaged or old files are refused
// without touching them, empty files count as absent, and the season-to-date
// figures of each game's players.
#include <algorithm>
#include <cstring>
#include <functional>
#include <map>

#include "console/text.h"
#include "engine/player_panels.h"
#include "platform/files.h"
#include "records/box_score.h"
#include "records/hooks_install.h"
#include "records/rollup.h"
#include "records/season_tables.h"
#include "records/stats_files.h"
#include "records/stats_paths.h"
#include "records_fixture.h"

namespace krv::records::testing {
namespace {

class StatsFilesTest : public RecordsTest {
protected:
    // A sound set of one game on disk.
    void MakeSet() {
        ASSERT_EQ(LoadStatsFiles(*s), LoadResult::Loaded);
        std::mt19937 rng(3);
        PlaySyntheticGame(*s, rng);
        ASSERT_TRUE(AccumulateGameStats(*s));
        ASSERT_TRUE(SaveStatsFiles(*s));
        s = NewSession();
    }
    std::string Screen() const {
        std::string all;
        for (int r = 1; r <= con.Rows(); ++r) all += con.RowText(r) + "\n";
        return all;
    }
};

TEST_F(StatsFilesTest, NewStemStartsEmptyTablesAndAnEmptyResultFile) {
    ASSERT_EQ(LoadStatsFiles(*s), LoadResult::Loaded);
    EXPECT_TRUE(s->stats.GameResultOpen);
    EXPECT_EQ(fs::file_size(P("SEASON.STS")), 0u);
    EXPECT_EQ(s->stats.BatterStatTable.Count(), 1);
    EXPECT_EQ(s->stats.PitcherStatTable.Count(), 1);
    EXPECT_EQ(s->stats.FielderStatTable.Count(), 1);
}

TEST_F(StatsFilesTest, FilesOfLengthZeroCountAsAbsent) {
    for (const char* ext : {".STS", ".STB", ".STP", ".STF"}) WriteBytes(P(std::string("SEASON") + ext), {});
    ASSERT_EQ(LoadStatsFiles(*s), LoadResult::Loaded);
    ASSERT_TRUE(SaveStatsFiles(*s));
    for (auto [ext, len] : {std::pair{".STB", BatterRecLen}, {".STP", PitcherRecLen}, {".STF", FielderRecLen}}) {
        const auto b = FileBytes(P(std::string("SEASON") + ext));
        ASSERT_EQ(b.size(), 2u * len) << ext; // header and sentinel
        EXPECT_EQ(GetLE32(b.data() + StatCountOffset), 1);
        EXPECT_EQ(std::string(b.begin() + len, b.begin() + len + 29), std::string(29, 'Z'));
    }
}

TEST_F(StatsFilesTest, DamagedFilesAreRefusedAndLeftAsTheyAre) {
    struct Case {
        const char* ext;
        int deltaBytes;      // bytes added to the file
        int headerCount;     // 0 = keep
        LoadResult result;
        const char* message; // part of the message shown
    };
    const Case cases[] = {
        {".STB", 1, 0, LoadResult::OldFormat, "older version of KRV"},
        {".STP", -5, 0, LoadResult::OldFormat, "older version of KRV"},
        {".STF", 7, 0, LoadResult::Unusable, "SEASON.STF: it ends in a partial record"},
        {".STS", 50, 0, LoadResult::Unusable, "SEASON.STS: the file ends in a partial record"},
        {".STB", 0, 40, LoadResult::Unusable, "SEASON.STB: its header counts 40 records"},
        {".STF", 0, -3, LoadResult::Unusable, "SEASON.STF: its header counts -3 records"},
        {".STP", PitcherRecLen, 0, LoadResult::Unusable, "SEASON.STP: its header counts"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ext) + " " + c.message);
        fs::remove_all(dir);
        fs::create_directories(dir);
        s = NewSession();
        MakeSet();
        const fs::path f = P(std::string("SEASON") + c.ext);
        auto bytes = FileBytes(f);
        if (c.deltaBytes > 0) bytes.insert(bytes.end(), static_cast<std::size_t>(c.deltaBytes), 0);
        if (c.deltaBytes < 0) bytes.erase(bytes.end() + c.deltaBytes, bytes.end());
        if (c.headerCount) PutLE32(bytes.data() + StatCountOffset, c.headerCount);
        WriteBytes(f, bytes);
        std::vector<std::vector<unsigned char>> before;
        for (const char* e : {".STS", ".STB", ".STP", ".STF"}) before.push_back(FileBytes(P(std::string("SEASON") + e)));

        in.PushKey(13);
        EXPECT_EQ(LoadStatsFiles(*s), c.result);
        EXPECT_TRUE(in.Shown(c.message));
        in.screens.clear();
        EXPECT_EQ(s->prefs.StatsStem, "");
        EXPECT_FALSE(s->stats.GameResultOpen);
        EXPECT_FALSE(SaveStatsFiles(*s)); // nothing is kept any more
        std::vector<std::vector<unsigned char>> after;
        for (const char* e : {".STS", ".STB", ".STP", ".STF"}) after.push_back(FileBytes(P(std::string("SEASON") + e)));
        EXPECT_EQ(before, after);
    }
}

// Two saves on disk: the files of the first kept aside, the second in place.
// Each case puts the set into the state a save cut off at some moment (or a
// damaged side file) leaves, and the next load either finishes that save or
// refuses the set without changing a file.
TEST_F(StatsFilesTest, ASetIsNeverUsedMixedFromTwoSaves) {
    struct Case {
        const char* what;
        std::vector<const char*> oldFiles;    // files of the first save put back in place
        std::vector<const char*> stagedFiles; // files of the second save left under their staged name
        int resultsAdded;                     // game results appended to .STS after the second save
        const char* genText;                  // replaces SEASON.GEN when set
        const char* message;                  // "" = the set loads
    };
    const Case cases[] = {
        {"cut off after the generation was written", {".STB", ".STP"}, {".STB", ".STP"}, 0, nullptr, ""},
        {"one file of the earlier save", {".STP"}, {}, 0, nullptr, "SEASON.STP is not the file of save 2"},
        {"staged copy of another save", {".STF"}, {".STB"}, 0, nullptr, "SEASON.STF is not the file of save 2"},
        {"a game appended but never saved", {}, {}, 1, nullptr, ""},
        {"results lost from .STS", {}, {}, -1, nullptr, "SEASON.STS: it holds 1 game results but the saved tables count 2"},
        {"damaged side file", {}, {}, 0, "KRV-SET 1\r\nGEN -4\r\nSTS 0\r\n", "SEASON.GEN: line 2: a negative"},
        {"foreign side file", {}, {}, 0, "hello\r\n", "SEASON.GEN: line 1: not a save-generation file"},
        {"empty side file", {}, {}, 0, "", "SEASON.GEN: the file is empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        s = NewSession();
        MakeSet();
        std::map<std::string, std::vector<unsigned char>> first;
        for (const char* e : {".STB", ".STP", ".STF"}) first[e] = FileBytes(P(std::string("SEASON") + e));
        ASSERT_EQ(LoadStatsFiles(*s), LoadResult::Loaded);
        std::mt19937 rng(5);
        PlaySyntheticGame(*s, rng);
        ASSERT_TRUE(AccumulateGameStats(*s));
        ASSERT_TRUE(SaveStatsFiles(*s));
        const auto second = FileBytes(P("SEASON.STB"));
        const auto secondResults = FileBytes(P("SEASON.STS"));
        s = NewSession();

        for (const char* e : c.stagedFiles)
            fs::copy_file(P(std::string("SEASON") + e), P(std::string("SEASON") + e + ".NEW"));
        for (const char* e : c.oldFiles) WriteBytes(P(std::string("SEASON") + e), first[e]);
        auto results = secondResults;
        if (c.resultsAdded > 0) results.insert(results.end(), GameResultRecLen, 'x');
        if (c.resultsAdded < 0) results.erase(results.begin(), results.begin() + GameResultRecLen);
        WriteBytes(P("SEASON.STS"), results);
        if (c.genText) WriteBytes(P("SEASON.GEN"), std::vector<unsigned char>(c.genText, c.genText + std::strlen(c.genText)));
        std::map<std::string, std::vector<unsigned char>> before;
        for (const auto& e : fs::directory_iterator(dir)) before[e.path().filename().string()] = FileBytes(e.path());

        in.PushKey(13);
        const LoadResult r = LoadStatsFiles(*s);
        if (*c.message) {
            EXPECT_EQ(r, LoadResult::Unusable);
            EXPECT_TRUE(in.Shown(c.message)) << Screen();
            std::map<std::string, std::vector<unsigned char>> after;
            for (const auto& e : fs::directory_iterator(dir)) after[e.path().filename().string()] = FileBytes(e.path());
            EXPECT_EQ(before, after);
            continue;
        }
        ASSERT_EQ(r, LoadResult::Loaded) << Screen();
        // The set is the second save whole, and .STS holds the games it counts.
        EXPECT_EQ(FileBytes(P("SEASON.STB")), second);
        EXPECT_EQ(FileBytes(P("SEASON.STS")), secondResults);
        EXPECT_FALSE(fs::exists(P("SEASON.STB.NEW")));
    }
}

TEST_F(StatsFilesTest, SavesLeaveNoStagedFilesAndCountUp) {
    ASSERT_EQ(LoadStatsFiles(*s), LoadResult::Loaded);
    ASSERT_TRUE(SaveStatsFiles(*s));
    ASSERT_TRUE(SaveStatsFiles(*s));
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"SEASON.GEN", "SEASON.STB", "SEASON.STF", "SEASON.STP", "SEASON.STS"}));
    const auto gen = FileBytes(P("SEASON.GEN"));
    EXPECT_NE(std::string(gen.begin(), gen.end()).find("GEN 2\r\n"), std::string::npos);
}

TEST_F(StatsFilesTest, OldFormatBoundary) {
    WriteBytes(P("SEASON.STB"), std::vector<unsigned char>(161 * BatterRecLen + 1));
    in.PushKey(13);
    EXPECT_EQ(LoadStatsFiles(*s), LoadResult::OldFormat);
    EXPECT_GT(con.Beeps(), 0);
}

TEST_F(StatsFilesTest, SavingAnnouncesItselfOncePerGame) {
    ASSERT_EQ(LoadStatsFiles(*s), LoadResult::Loaded);
    s->stats.SavedSinceGameStart = FalseValue;
    ASSERT_TRUE(SaveStatsFiles(*s));
    EXPECT_EQ(clock.sleptMs, 1000); // the one-second notice
    ASSERT_TRUE(SaveStatsFiles(*s));
    EXPECT_EQ(clock.sleptMs, 1000);
}

TEST_F(StatsFilesTest, OutputNamesThatAreFilesOfTheSetAreRefused) {
    const struct {
        const char* name;
        bool refused;
    } cases[] = {{"SEASON.STS", true}, {"season.stb", true}, {".\\SEASON.STH", true}, {"SEASON.RES", true},
                 {"SEASON.TXT", false}, {"STARBOX.TXT", false}, {"LPT1", false}, {"OTHER\\SEASON.STS", false},
                 {"..\\BOX.TXT", true},  {"/tmp/BOX.TXT", true}};
    for (const auto& c : cases)
        EXPECT_EQ(!OutputNameProblem(c.name, "SEASON").empty(), c.refused) << c.name;
    EXPECT_TRUE(StemProblem("..\\SEASON").size() > 0);
    EXPECT_TRUE(StemProblem("SEASON").empty());

    // At load time a clashing box-score name is dropped; the set is still used.
    s->prefs.BoxScoreFile = "Season.STS";
    s->prefs.StarBoxFile = "STARBOX.TXT";
    in.PushKey(13);
    ASSERT_EQ(LoadStatsFiles(*s), LoadResult::Loaded);
    EXPECT_EQ(s->prefs.BoxScoreFile, "");
    EXPECT_EQ(s->prefs.StarBoxFile, "STARBOX.TXT");

    // And a box score is never appended to a file of the set.
    WriteBytes(P("SEASON.STP"), std::vector<unsigned char>(2 * PitcherRecLen));
    const auto before = FileBytes(P("SEASON.STP"));
    platform::WriteTextLines(P("~BOX.PRN").string(), {"~box"});
    in.PushKey(13);
    EXPECT_FALSE(AppendBoxScore(*s, "SEASON.STP", false));
    EXPECT_EQ(FileBytes(P("SEASON.STP")), before);
}

TEST_F(StatsFilesTest, LoadSIMDataCopiesSeasonFigures) {
    ASSERT_EQ(LoadStatsFiles(*s), LoadResult::Loaded);
    auto& bt = s->stats.BatterStatTable;
    auto& pt = s->stats.PitcherStatTable;
    const int b = FindOrInsert(bt, RosterKey(s->g, 4, 1), 'R');
    bt.Set(b, bat::G, 12), bt.Set(b, bat::AB, 40), bt.Set(b, bat::H, 13), bt.Set(b, bat::Streak, 5);
    const int p = FindOrInsert(pt, RosterKey(s->g, 11, 1), 'R');
    pt.Set(p, pit::IPWhole, 4), pt.Set(p, pit::IPOuts, 2), pt.Set(p, pit::W, 3), pt.Set(p, pit::RestDays, 7);
    LoadSIMData(*s, 1);
    const auto& sim = s->stats.sim;
    EXPECT_EQ(sim.SimG(4, 1), 12);
    EXPECT_EQ(sim.SimAB(4, 1), 40);
    EXPECT_EQ(sim.SimH(4, 1), 13);
    EXPECT_EQ(sim.SimStreak(4, 1), 5);
    EXPECT_EQ(sim.SimAB(5, 1), 0); // no record: zeros
    EXPECT_NEAR(sim.SimPitIP(11, 1), 4.6667f, 1e-4);
    EXPECT_EQ(sim.SimPitW(11, 1), 3);
    EXPECT_EQ(s->g.pl.RestDays(11, 1), 7); // outside a schedule: as stored, no limit
}

// The look-ups behind the season-to-date figures remember each slot's record
// from game to game. The figures stay the table's through roll-ups, a player
// renamed in his slot, records of other teams inserted before the team's,
// and the set read again from disk.
TEST_F(StatsFilesTest, SeasonToDateFiguresFollowTheTablesFromGameToGame) {
    ASSERT_EQ(LoadStatsFiles(*s), LoadResult::Loaded);
    std::mt19937 rng(5);
    const auto expectTheTables = [&](const char* when) {
        SCOPED_TRACE(when);
        for (int t = 1; t <= 2; ++t) {
            LoadSIMData(*s, t);
            const auto& st = s->stats;
            for (int slot = 1; slot <= 16; ++slot) {
                const int ref = s->g.pl.LineupRef(slot, t);
                const std::string key = PlayerKey(s->g.tm.LeagueLetter[t], s->g.tm.TeamName[t], s->g.pl.PlayerName(slot, t));
                const int b = FindStat(st.BatterStatTable, key).found;
                EXPECT_EQ(st.sim.SimAB(ref, t), b ? st.BatterStatTable.Get(b, bat::AB) : 0) << key;
                EXPECT_EQ(st.sim.SimG(ref, t), b ? st.BatterStatTable.Get(b, bat::G) : 0) << key;
                if (slot < FirstPitcherSlot || slot > 14) continue;
                const int p = FindStat(st.PitcherStatTable, key).found;
                EXPECT_EQ(st.sim.SimPitSO(ref, t), p ? st.PitcherStatTable.Get(p, pit::SO) : 0) << key;
            }
        }
    };
    const auto playGame = [&] {
        PlaySyntheticGame(*s, rng);
        ASSERT_TRUE(AccumulateGameStats(*s));
    };
    expectTheTables("before any game");
    playGame();
    expectTheTables("after a game");
    playGame();
    expectTheTables("after a second game");
    // A bench player with a record of his own renamed into a starter's slot,
    // and a starter renamed to a player without one.
    auto& pl = s->g.pl;
    pl.PlayerName(4, 1) = pl.RosterName(4, 1) = pl.PlayerName(2, 1);
    pl.PlayerName(5, 1) = pl.RosterName(5, 1) = "Newman, Ned";
    expectTheTables("after renames");
    playGame();
    expectTheTables("after a game with the renamed players");
    for (const char* name : {"Aaron, Al", "Baker, Bo", "Cole, Cy"})
        FindOrInsert(s->stats.BatterStatTable, PlayerKey("A", "27Athletics", name), 'R');
    FindOrInsert(s->stats.PitcherStatTable, PlayerKey("A", "27Athletics", "Drew, Dan"), 'R');
    expectTheTables("after records of another team inserted before");
    ASSERT_TRUE(SaveStatsFiles(*s));
    const int count = s->stats.BatterStatTable.Count();
    playGame(); // not saved: reading the set again brings back the saved figures
    ASSERT_EQ(s->stats.BatterStatTable.Count(), count);
    s->stats.ClearTables();
    ASSERT_EQ(LoadStatsFiles(*s), LoadResult::Loaded);
    expectTheTables("after the set was read again");
}

// The season-to-date figures of team t's players as the tables give them,
// worked out slot by slot.
void ExpectFiguresOfTheTables(const Session& s, int t) {
    const auto& st = s.stats;
    const auto& pl = s.g.pl;
    const bool schedule = IsSet(s.shell.SchFile);
    const int today = schedule ? console::DayOfYear(s.shell.SchDate) : 0;
    for (int slot = 1; slot <= 16; ++slot) {
        const int ref = pl.LineupRef(slot, t);
        // The roster ends at the first place after the staff without a name.
        if (slot > s.g.tm.LastPitcherSlot[t] && !IsSet(pl.PlayerName(slot, t))) break;
        const std::string key = PlayerKey(s.g.tm.LeagueLetter[t], s.g.tm.TeamName[t], pl.PlayerName(slot, t));
        SCOPED_TRACE(key);
        const int b = FindStat(st.BatterStatTable, key).found;
        const auto& sim = st.sim;
        const std::pair<const PlayerTable<int>*, int> batting[] = {
            {&sim.SimG, bat::G},   {&sim.SimAB, bat::AB},   {&sim.SimH, bat::H},         {&sim.SimHR, bat::HR},
            {&sim.SimRBI, bat::RBI}, {&sim.SimStreak, bat::Streak}, {&sim.SimBB, bat::BB}, {&sim.SimSO, bat::SO}};
        for (const auto& [column, offset] : batting)
            EXPECT_EQ((*column)(ref, t), b ? st.BatterStatTable.Get(b, offset) : 0) << offset;
        if (ref < FirstPitcherSlot || ref > s.g.tm.LastPitcherSlot[t]) continue;
        const int p = FindStat(st.PitcherStatTable, key).found;
        const auto pit = [&](int offset) { return p ? st.PitcherStatTable.Get(p, offset) : 0; };
        EXPECT_EQ(sim.SimPitIP(ref, t), static_cast<float>(pit(pit::IPWhole)) + static_cast<float>(pit(pit::IPOuts)) / 3.0f);
        const std::pair<const PitcherTable<int>*, int> pitching[] = {
            {&sim.SimPitW, pit::W},   {&sim.SimPitL, pit::L},   {&sim.SimPitS, pit::S},   {&sim.SimPitH, pit::H},
            {&sim.SimPitER, pit::ER}, {&sim.SimPitBB, pit::BB}, {&sim.SimPitSO, pit::SO}};
        for (const auto& [column, offset] : pitching) EXPECT_EQ((*column)(ref, t), pit(offset)) << offset;
        int rest = pit(pit::RestDays);
        if (schedule) rest = std::clamp(pit(pit::LastDay) < today ? rest - (today - pit(pit::LastDay)) + 1 : rest, 0, 4);
        EXPECT_EQ(pl.RestDays(ref, t), rest);
    }
}

// A game start copies a team's season-to-date figures from what it kept of
// the team's last one, brought up to date by the roll-ups between. Whatever
// happens between two game starts, the figures are the tables': roll-ups, a
// change to the tables the roll-up did not make, players renamed or moved to
// other roster places, a roll-up under a roster name the line-up does not
// show, two places of one name, a player gone, a smaller staff, a new
// date, the set read again. Each change is followed by a game start, a roll-up and another one.
TEST_F(StatsFilesTest, KeptSeasonToDateFiguresFollowEveryChange) {
    ASSERT_EQ(LoadStatsFiles(*s), LoadResult::Loaded);
    s->shell.SchFile = "1927.SCH";
    s->shell.SchDate = "05/10/27";
    std::mt19937 rng(11);
    auto& pl = s->g.pl;
    auto& st = s->stats;
    const auto record = [&](SeasonTable& table, int slot) {
        return FindOrInsert(table, PlayerKey("A", s->g.tm.TeamName[1], pl.PlayerName(slot, 1)), 'R');
    };
    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"nothing", [] {}},
        {"a batting figure set outside the roll-up", [&] { st.BatterStatTable.Set(record(st.BatterStatTable, 3), bat::H, 77); }},
        {"a pitcher's rest set outside the roll-up",
         [&] {
             const int p = record(st.PitcherStatTable, 12);
             st.PitcherStatTable.Set(p, pit::RestDays, 3);
             st.PitcherStatTable.Set(p, pit::LastDay, console::DayOfYear(s->shell.SchDate) - 1);
         }},
        {"a record inserted for a bench player", [&] { record(st.BatterStatTable, 16); }},
        // Then idle again: his rest days, or his consecutive days alone, end.
        {"a game started by another pitcher",
         [&] {
             GameSpec spec;
             spec.starter[1] = 11;
             PlaySyntheticGame(*s, rng, spec);
             ASSERT_TRUE(AccumulateGameStats(*s));
         }},
        {"a reliever in for one out",
         [&] {
             PlaySyntheticGame(*s, rng);
             s->g.tm.np[1] = 3;
             s->g.tm.iyp(3, 1) = 13;
             pl.UsedFlag(13, 1) = TrueValue;
             s->g.gc.GamePitOuts(13, 1) = 1;
             ASSERT_TRUE(AccumulateGameStats(*s));
         }},
        {"a player renamed in his slot", [&] { pl.PlayerName(4, 1) = pl.RosterName(4, 1) = "Newman, Ned"; }},
        {"two players moved with their places",
         [&] {
             std::swap(pl.PlayerName(2, 1), pl.PlayerName(3, 1));
             std::swap(pl.LineupRef(2, 1), pl.LineupRef(3, 1));
         }},
        {"two places swapped under the names", [&] { std::swap(pl.LineupRef(5, 1), pl.LineupRef(6, 1)); }},
        // The pinch hitter of every game: the bench ends before him.
        {"a player gone from the roster", [&] { pl.PlayerName(15, 1) = pl.RosterName(15, 1) = ""; }},
        {"one pitcher fewer on the staff", [&] { s->g.tm.LastPitcherSlot[1] = 13; }},
        {"a new date", [&] { s->shell.SchDate = "05/14/27"; }},
        {"no schedule", [&] { s->shell.SchFile.clear(); }},
        {"the set read again",
         [&] {
             ASSERT_TRUE(SaveStatsFiles(*s));
             PlaySyntheticGame(*s, rng);
             ASSERT_TRUE(AccumulateGameStats(*s));
             st.ClearTables();
             ASSERT_EQ(LoadStatsFiles(*s), LoadResult::Loaded);
         }},
        {"a roll-up under another roster name", [&] { pl.RosterName(7, 1) = pl.PlayerName(8, 1); }},
        // Last: two places of one name are never kept.
        {"two places of one name", [&] { pl.PlayerName(13, 1) = pl.RosterName(13, 1) = pl.PlayerName(12, 1); }},
    };
    const auto gameStart = [&](const std::string& when) {
        SCOPED_TRACE(when);
        for (int t = 1; t <= 2; ++t) {
            pl.RestDays.Clear();
            LoadSIMData(*s, t);
            ExpectFiguresOfTheTables(*s, t);
        }
    };
    for (const auto& c : changes) {
        gameStart(std::string("before ") + c.what);
        c.change();
        gameStart(std::string("after ") + c.what);
        PlaySyntheticGame(*s, rng);
        ASSERT_TRUE(AccumulateGameStats(*s));
        gameStart(std::string("after ") + c.what + " and a game");
    }
}

#ifdef KRV_CHECKED
// Checked builds read the tables again whenever the kept figures are used:
// kept figures that a change slipped past stop the program at once.
using StatsFilesDeathTest = StatsFilesTest;

TEST_F(StatsFilesDeathTest, KeptFiguresThatDifferFromTheTablesStopACheckedBuild) {
    ASSERT_EQ(LoadStatsFiles(*s), LoadResult::Loaded);
    std::mt19937 rng(12);
    PlaySyntheticGame(*s, rng);
    ASSERT_TRUE(AccumulateGameStats(*s));
    LoadSIMData(*s, 1);
    // A change behind the tables' back: the bytes written directly.
    const int b = FindStat(s->stats.BatterStatTable, RosterKey(s->g, 3, 1)).found;
    ASSERT_GT(b, 0);
    PutLE32(s->stats.BatterStatTable.bytes.data() + static_cast<std::size_t>(b) * BatterRecLen + bat::AB, 999);
    EXPECT_DEATH(LoadSIMData(*s, 1), "kept season-to-date figures differ");
}
#endif

TEST_F(StatsFilesTest, RestDaysInScheduleTable) {
    ASSERT_EQ(LoadStatsFiles(*s), LoadResult::Loaded);
    s->shell.SchFile = "1927.SCH";
    s->shell.SchDate = "05/10/27";
    const int today = console::DayOfYear("05/10/27");
    const struct {
        int need, lastDayBefore, expected;
    } cases[] = {{3, 2, 2}, {9, 0, 4}, {9, 1, 4}, {1, 6, 0}, {0, 0, 0}, {2, -1, 2}};
    auto& pt = s->stats.PitcherStatTable;
    const int p = FindOrInsert(pt, RosterKey(s->g, 12, 2), 'R');
    for (const auto& c : cases) {
        pt.Set(p, pit::RestDays, c.need);
        pt.Set(p, pit::LastDay, today - c.lastDayBefore);
        LoadSIMData(*s, 2);
        EXPECT_EQ(s->g.pl.RestDays(12, 2), c.expected) << c.need << " " << c.lastDayBefore;
    }
}

// The day of the schedule date is worked out once per date and follows the
// date from game to game.
TEST_F(StatsFilesTest, ScheduleDayFollowsTheDate) {
    for (const char* date : {"", "05/10/27", "05/10/27", "05/11/27", "", "12/31/27", "04/01/28"}) {
        s->shell.SchDate = date;
        EXPECT_EQ(ScheduleDay(*s), console::DayOfYear(date)) << date;
    }
}

TEST_F(StatsFilesTest, LoadSIMDataSkipsAReferenceOutOfRange) {
    ASSERT_EQ(LoadStatsFiles(*s), LoadResult::Loaded);
    auto& bt = s->stats.BatterStatTable;
    const int b = FindOrInsert(bt, RosterKey(s->g, 6, 1), 'R');
    bt.Set(b, bat::AB, 22);
    s->g.pl.LineupRef(3, 1) = 60;
    in.PushKey(13);
    LoadSIMData(*s, 1);
    EXPECT_TRUE(in.Shown("Reference ptr out of bounds in LoadSIMData."));
    EXPECT_TRUE(in.Shown("Ref: 60 Max: 51"));
    EXPECT_EQ(s->stats.sim.SimAB(6, 1), 22); // the rest of the roster is still filled

    // A staff that claims slots past the pitcher tables: batting figures only.
    s->g.tm.LastPitcherSlot[1] = 40;
    s->g.pl.LineupRef(3, 1) = 3;
    s->g.pl.LineupRef(38, 1) = 38;
    s->g.pl.PlayerName(38, 1) = "Extra, Arm";
    in.screens.clear();
    LoadSIMData(*s, 1);
    EXPECT_TRUE(in.Shown("Reference ptr not in pitcher range."));
    EXPECT_TRUE(in.Shown("Ref: 38"));
    // Every game start reports it again: nothing of such a roster is kept.
    in.screens.clear();
    LoadSIMData(*s, 1);
    EXPECT_TRUE(in.Shown("Reference ptr not in pitcher range."));
}

// The season-to-date figures that the plate-appearance model reads and the
// batter's panel shows are the statistics set's plus this game's.
TEST_F(StatsFilesTest, BatterToDateFiguresAddTheSetToThisGame) {
    ASSERT_EQ(LoadStatsFiles(*s), LoadResult::Loaded);
    InstallHooks(*s);
    auto& bt = s->stats.BatterStatTable;
    const int b = FindOrInsert(bt, RosterKey(s->g, 4, 1), 'R');
    bt.Set(b, bat::G, 100), bt.Set(b, bat::AB, 400), bt.Set(b, bat::H, 120), bt.Set(b, bat::HR, 15);
    LoadSIMData(*s, 1);
    auto& gs = s->g.gs;
    gs.it = 1, gs.id = 2, gs.ip = 10, gs.BatterSlot = 4;
    s->g.gc.GameAB(4, 1) = 2, s->g.gc.GameH(4, 1) = 1, s->g.gc.GameHR(4, 1) = 1;
    s->prefs.PopUpFlag = TrueValue;
    s->prefs.Delay = 3;

    engine::ShowPlayerPanels(*s);
    EXPECT_EQ(gs.ToDateAB, 402);
    EXPECT_EQ(gs.ToDateH, 121);
    EXPECT_EQ(gs.ToDateHR, 16);
    // The batter panel of the 80 x 25 console: its season-to-date line.
    EXPECT_EQ(con.RowText(24).substr(21, 37), " Sim 101 402 121   0   0  16   0 .301");

    // A batter without a record in the set starts from this game alone.
    gs.BatterSlot = 5;
    s->g.gc.GameAB(5, 1) = 3;
    engine::ShowPlayerPanels(*s);
    EXPECT_EQ(gs.ToDateAB, 3);
}

} // namespace
} // namespace krv::records::testing
