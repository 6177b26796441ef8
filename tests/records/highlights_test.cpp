// The highlight rules, where highlights go, and the StarBox file.
#include "platform/files.h"
#include "records/box_score.h"
#include "records/highlights.h"
#include "records_fixture.h"

namespace krv::records::testing {
namespace {

// Gives each team two pitchers and 8 hits, so that the low-hit rules stay silent unless a test
// asks for them.
class HighlightsTest : public RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        ResetPlayerTables(s->g);
        for (int t = 1; t <= 2; ++t) {
            s->g.tm.np[t] = 2;
            s->g.tm.iyp(1, t) = 10;
            s->g.tm.iyp(2, t) = 11;
            s->g.tm.Hits[t] = 8;
        }
    }
    // The highlight texts in the order in which they were found.
    std::vector<std::string> Texts() const {
        std::vector<std::string> v;
        for (const auto& h : s->stats.HighlightList) v.push_back(h.text);
        return v;
    }
};

TEST_F(HighlightsTest, EachRuleAtItsThreshold) {
    using Fill = void (*)(GameCounters&, int);
    // Each fill sets the counters of one player; r is the roster number passed by the loop. A
    // cycle needs a single too, which is what remains after the long hits: 5 - 2 - 1 - 1 leaves
    // one, while 3 - 1 - 1 - 1 leaves none. Bench player 16 is tested as a batter, pitcher 12 is
    // not.
    const struct {
        const char* name;
        Fill fill;
        std::vector<std::string> expected;
    } cases[] = {
        {"hits below", [](GameCounters& gc, int r) { gc.GameH(r, 1) = 4; }, {}},
        {"hits", [](GameCounters& gc, int r) { gc.GameH(r, 1) = 5; }, {"Joe Bat1e, 5 hits"}},
        {"RBI", [](GameCounters& gc, int r) { gc.GameRBI(r, 1) = 7; }, {"Joe Bat1e, 7 RBI's"}},
        {"home runs", [](GameCounters& gc, int r) { gc.GameHR(r, 1) = 3, gc.GameH(r, 1) = 3; }, {"Joe Bat1e, 3 HR's"}},
        {"stolen bases", [](GameCounters& gc, int r) { gc.GameSB(r, 1) = 4; }, {"Joe Bat1e, 4 SB's"}},
        {"cycle with 5 hits",
         [](GameCounters& gc, int r) { gc.GameH(r, 1) = 5, gc.Game2B(r, 1) = 2, gc.Game3B(r, 1) = 1, gc.GameHR(r, 1) = 1, gc.GameRBI(r, 1) = 3; },
         {"Joe Bat1e, 5 hits", "Joe Bat1e, hit for cycle"}},
        {"no single, no cycle",
         [](GameCounters& gc, int r) { gc.GameH(r, 1) = 3, gc.Game2B(r, 1) = 1, gc.Game3B(r, 1) = 1, gc.GameHR(r, 1) = 1; },
         {}},
        {"bench player", [](GameCounters& gc, int) { gc.GameH(16, 1) = 6; }, {"Ed Bench1q, 6 hits"}},
        {"pitcher's batting not tested", [](GameCounters& gc, int) { gc.GameH(12, 1) = 6; }, {}},
        {"strike-outs", [](GameCounters& gc, int) { gc.GamePitSO(11, 2) = 14; }, {"Al Pit2l, 14 K's"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Counters and list are emptied for every case, or an earlier case's highlights would show
        // up again.
        ResetPlayerTables(s->g);
        s->stats.HighlightList.clear();
        for (int t = 1; t <= 2; ++t) s->g.tm.np[t] = 2, s->g.tm.Hits[t] = 8;
        c.fill(s->g.gc, 4);
        FindGameHighlights(*s);
        EXPECT_EQ(Texts(), c.expected);
        // The flag must agree with the list: set when a rule fired, cleared again when none did.
        EXPECT_EQ(s->stats.GameHasHighlight != 0, !c.expected.empty());
    }
}

TEST_F(HighlightsTest, LowHitGames) {
    const struct {
        // hits1 are the hits of team 1, and so belong to the np2 pitchers of team 2; hits2 and np1
        // are the reverse. Eight hits keep the other side quiet. A lone pitcher is named for any
        // count up to the threshold, several pitchers only for no hits at all, and then under the
        // team's name.
        int threshold, hits1, np2, hits2, np1;
        std::vector<std::string> expected;
    } cases[] = {
        {2, 1, 1, 8, 2, {"Al Pit2k, 1-Hitter"}},
        {2, 0, 1, 8, 2, {"Al Pit2k, No-Hitter"}},
        {2, 0, 2, 8, 2, {"27Pirates, multi-pit. No-Hitter"}},
        {2, 1, 2, 8, 2, {}},          // a combined one-hitter gives nothing
        {0, 1, 1, 8, 2, {}},          // above the threshold
        {2, 2, 1, 0, 1, {"Al Pit2k, 2-Hitter", "Al Pit1k, No-Hitter"}},
    };
    for (const auto& c : cases) {
        s->stats.HighlightList.clear();
        s->prefs.HiliteThresholds[5] = c.threshold;
        s->g.tm.Hits[1] = c.hits1, s->g.tm.np[2] = c.np2;
        s->g.tm.Hits[2] = c.hits2, s->g.tm.np[1] = c.np1;
        FindGameHighlights(*s);
        EXPECT_EQ(Texts(), c.expected) << c.hits1 << "/" << c.np2;
    }
}

TEST_F(HighlightsTest, WhereHighlightsGo) {
    s->shell.SchGamesPlayed = 11;
    for (int i = 0; i < 6; ++i) {
        // 58 characters, more than the list keeps: it cuts the text to 40, while the season file
        // gets it whole.
        s->stats.HighlightText = "Highlight number " + std::to_string(i) + std::string(40, '.');
        WriteHighlight(*s);
    }
    ASSERT_EQ(s->stats.HighlightList.size(), 6u);
    // The game number is one more than the games played.
    EXPECT_EQ(s->stats.HighlightList[0].game, 12);
    EXPECT_EQ(s->stats.HighlightList[0].text.size(), 40u);
    EXPECT_EQ(s->stats.GameHighlights.size(), 5u); // the sixth misses the StarBox lines only
    auto lines = platform::ReadTextLines(P("SEASON.STH").string());
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 6u);
    // The game number is padded to six columns, then the text follows.
    EXPECT_EQ((*lines)[5], "12    Highlight number 5" + std::string(40, '.'));

    // Without statistics the list still fills, the .STH file is not written.
    s->prefs.StatsStem = "";
    fs::remove(P("SEASON.STH"));
    // HighlightText still holds the sixth text, so this writes it a second time.
    WriteHighlight(*s);
    EXPECT_EQ(s->stats.HighlightList.size(), 7u);
    EXPECT_FALSE(fs::exists(P("SEASON.STH")));

    // Number 52 must not put a new text in place of the old one, which still begins as the loop
    // left it.
    AddHighlightText(*s, 1, 52, " nothing");
    EXPECT_EQ(s->stats.HighlightText.substr(0, 9), "Highlight");
}

TEST_F(HighlightsTest, StarBoxKeepsReceivingGamesAfterTheListIsFull) {
    // Starts with a full list, so the new highlight finds no room there. It must still set the
    // flag and reach the StarBox file.
    s->stats.HighlightList.assign(MaxHighlights, {1, "old"});
    s->prefs.StarBoxFile = "STARBOX.TXT";
    s->prefs.Delay = 0;
    s->g.gc.GameH(3, 2) = 6;
    FindGameHighlights(*s);
    EXPECT_EQ(s->stats.HighlightList.size(), static_cast<std::size_t>(MaxHighlights));
    EXPECT_TRUE(s->stats.GameHasHighlight);
    // The first function supplies the line score, the second the starting position.
    BoxSources src{[](int t) { return std::string(t == 1 ? "visitors" : "home"); }, [](int, int) { return 0; }};
    StarBoxAndBoxScoreFiles(*s, src);
    auto lines = platform::ReadTextLines(P("STARBOX.TXT").string());
    ASSERT_TRUE(lines);
    ASSERT_GE(lines->size(), 3u);
    EXPECT_EQ((*lines)[1], "Joe Bat2d, 6 hits");
    // Emptied once written, so that the next game does not repeat them.
    EXPECT_TRUE(s->stats.GameHighlights.empty());
    EXPECT_EQ(clock.sleptMs, 0); // no window in quick play
}

TEST_F(HighlightsTest, StarBoxWindowWhenTheGameIsShown) {
    s->prefs.StarBoxFile = "STARBOX.TXT";
    s->prefs.Delay = 3;
    s->g.gc.GameSB(3, 1) = 5;
    FindGameHighlights(*s);
    BoxSources src{[](int) { return std::string("line"); }, [](int, int) { return 0; }};
    // Taken before the call, so that a window left on the screen would show as a difference.
    const auto before = con.Cells();
    StarBoxAndBoxScoreFiles(*s, src);
    // The test clock only adds up the pause, which a Delay above zero brings.
    EXPECT_EQ(clock.sleptMs, 1500);
    EXPECT_EQ(con.Cells(), before); // the screen comes back
    EXPECT_TRUE(fs::exists(P("STARBOX.TXT")));
    // Only the StarBox file is named in the preferences here, so no box-score copy is made.
    EXPECT_FALSE(fs::exists(P("BOX.TXT")));
}

} // namespace
} // namespace krv::records::testing
