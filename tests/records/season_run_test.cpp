// A run of several synthetic games through roll-up, saving and loading, and
// the invariants the statistics set must keep.
#include <map>

#include "records/rollup.h"
#include "records/season_tables.h"
#include "records/stats_files.h"
#include "records_fixture.h"

namespace krv::records::testing {
namespace {

// Runs whole seasons through the session, then reads the saved files as raw bytes. Going round the
// loader matters: a fault shared by loading and saving would otherwise cancel out and stay unseen.
class SeasonRunTest : public RecordsTest {
protected:
    // Plays n games as a simulation does: load, roll up each game, save at the end.
    void RunGames(int n, unsigned seed) {
        ASSERT_EQ(LoadStatsFiles(*s), LoadResult::Loaded);
        std::mt19937 rng(seed);
        for (int g = 0; g < n; ++g) {
            GameSpec spec;
            // Starters rotate through 10 to 13, the second team one ahead: game 0 has 10 against
            // 11, game 3 has 13 against 10. Slot 14 stays free for the reliever.
            spec.starter[1] = 10 + g % 4;
            spec.starter[2] = 10 + (g + 1) % 4;
            PlaySyntheticGame(*s, rng, spec);
            ASSERT_TRUE(AccumulateGameStats(*s));
            ++s->shell.SchGamesPlayed;
        }
        ASSERT_TRUE(SaveStatsFiles(*s));
    }

    // A file of fixed-length records, numbered from 1. Record 1 is the header, so players start at
    // 2, and the last record is the sentinel. Nothing checks the number: Rec(0) or one past
    // Records() points outside the bytes.
    struct SeasonFile {
        int recLen;
        std::vector<unsigned char> bytes;
        int Records() const { return static_cast<int>(bytes.size() / recLen); }
        const unsigned char* Rec(int fileRec) const { return bytes.data() + (fileRec - 1) * recLen; }
        int Get(int fileRec, int off) const { return GetLE32(Rec(fileRec) + off); }
        std::string Key(int fileRec) const { return std::string(reinterpret_cast<const char*>(Rec(fileRec)), 29); }
    };
    SeasonFile Load(const char* ext, int len) const { return {len, FileBytes(P(std::string("SEASON") + ext))}; }
};

TEST_F(SeasonRunTest, SetKeepsItsInvariantsOverARun) {
    constexpr int N = 7;
    RunGames(N, 20261219);

    const auto sts = FileBytes(P("SEASON.STS"));
    ASSERT_EQ(sts.size(), static_cast<std::size_t>(N * GameResultRecLen));

    for (auto [ext, len] : {std::pair{".STB", BatterRecLen}, {".STP", PitcherRecLen}, {".STF", FielderRecLen}}) {
        SCOPED_TRACE(ext);
        const SeasonFile f = Load(ext, len);
        // Checked first because Records() divides and would drop an incomplete last record
        // unnoticed.
        ASSERT_EQ(f.bytes.size() % static_cast<std::size_t>(len), 0u);
        const int n = f.Get(1, StatCountOffset);
        // The stored count takes in the sentinel but not the header: two players give a count of 3
        // and a file of 4 records.
        EXPECT_EQ(f.Records(), n + 1);
        // Starts at 3 because record 2 is the first with a key to compare against. Strictly rising
        // keys also rule out a player stored twice.
        for (int r = 3; r <= n + 1; ++r) EXPECT_LT(f.Key(r - 1), f.Key(r)) << "record " << r;
        EXPECT_EQ(f.Key(n + 1), std::string(29, 'Z'));
        EXPECT_EQ(f.Key(1), std::string(29, '\0'));
    }
    EXPECT_EQ(Load(".STB", BatterRecLen).Get(1, StatGamesOffset), N);

    // Runs and hits of each team's batters equal the game results' totals.
    std::map<std::string, std::pair<int, int>> fromResults;
    for (int g = 0; g < N; ++g) {
        const unsigned char* r = sts.data() + g * GameResultRecLen;
        // The second team's part begins 34 bytes into the result; within a part the name is at 2,
        // runs at 14 and hits at 18.
        for (int side : {0, 34}) {
            const std::string team(reinterpret_cast<const char*>(r + side + 2), 12);
            fromResults[team].first += GetLE32(r + side + 14);
            fromResults[team].second += GetLE32(r + side + 18);
        }
    }
    std::map<std::string, std::pair<int, int>> fromBatters;
    const SeasonFile b = Load(".STB", BatterRecLen);
    // Leaves out the header and the sentinel, which are not players.
    for (int r = 2; r <= b.Records() - 1; ++r) {
        // The key begins with the league letter, so the team name starts at byte 1. It has the
        // same 12 padded characters as in the results, which lets the two maps be compared
        // directly.
        const std::string team(reinterpret_cast<const char*>(b.Rec(r) + 1), 12);
        fromBatters[team].first += b.Get(r, bat::R);
        fromBatters[team].second += b.Get(r, bat::H);
    }
    EXPECT_EQ(fromBatters, fromResults);
    EXPECT_EQ(fromResults.size(), 2u);

    const SeasonFile p = Load(".STP", PitcherRecLen);
    int wins = 0, losses = 0;
    for (int r = 2; r <= p.Records() - 1; ++r) {
        wins += p.Get(r, pit::W);
        losses += p.Get(r, pit::L);
    }
    // Each game has one winning and one losing pitcher, so both sums equal the games played.
    EXPECT_EQ(wins, N);
    EXPECT_EQ(losses, N);
}

TEST_F(SeasonRunTest, LoadThenSaveWithoutAGameIsByteIdentical) {
    RunGames(4, 7);
    const auto before = {FileBytes(P("SEASON.STB")), FileBytes(P("SEASON.STP")), FileBytes(P("SEASON.STF")),
                         FileBytes(P("SEASON.STS"))};
    auto again = NewSession();
    // The new session is given the number of games the set on disk already holds.
    again->shell.SchGamesPlayed = 4;
    ASSERT_EQ(LoadStatsFiles(*again), LoadResult::Loaded);
    ASSERT_TRUE(SaveStatsFiles(*again));
    const auto after = {FileBytes(P("SEASON.STB")), FileBytes(P("SEASON.STP")), FileBytes(P("SEASON.STF")),
                        FileBytes(P("SEASON.STS"))};
    // Compares file by file, so both lists must name the files in the same order.
    EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin()));
}

TEST_F(SeasonRunTest, ALoadedSetGoesOnWhereItStopped) {
    RunGames(3, 11);
    s = NewSession();
    s->shell.SchGamesPlayed = 3;
    // Loads the set the first session saved and adds to it: 3 + 2 results, and as many wins.
    RunGames(2, 12);
    EXPECT_EQ(FileBytes(P("SEASON.STS")).size(), 5u * GameResultRecLen);
    const SeasonFile p = Load(".STP", PitcherRecLen);
    int wins = 0;
    for (int r = 2; r <= p.Records() - 1; ++r) wins += p.Get(r, pit::W);
    EXPECT_EQ(wins, 5);
}

TEST_F(SeasonRunTest, RollUpBeforeAnyLoadReadsTheSetFirst) {
    RunGames(3, 5);
    const auto stb = FileBytes(P("SEASON.STB"));
    s = NewSession();
    s->shell.SchGamesPlayed = 3;
    // A save with nothing loaded leaves the files alone.
    ASSERT_TRUE(SaveStatsFiles(*s));
    EXPECT_EQ(FileBytes(P("SEASON.STB")), stb);
    std::mt19937 rng(6);
    PlaySyntheticGame(*s, rng);
    // No load has been asked for, so the roll-up has to read the set itself. If it began with
    // empty tables, the save would leave 1 win instead of 3 + 1.
    ASSERT_TRUE(AccumulateGameStats(*s));
    ASSERT_TRUE(SaveStatsFiles(*s));
    const SeasonFile p = Load(".STP", PitcherRecLen);
    int wins = 0;
    for (int r = 2; r <= p.Records() - 1; ++r) wins += p.Get(r, pit::W);
    EXPECT_EQ(wins, 4);
}

} // namespace
} // namespace krv::records::testing
