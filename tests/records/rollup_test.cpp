// The roll-up of single games: game-result record, batters, pitchers' rest
// bookkeeping, fielders, and the faults it must not repeat.
#include "console/text.h"
#include "records/rollup.h"
#include "records/season_tables.h"
#include "records/stats_files.h"
#include "records_fixture.h"

namespace krv::records::testing {
namespace {

// Starts from a freshly loaded, empty set and the smallest game: nine batting slots with one man
// each and pitcher 10 for both sides. Slot 9 holds batter 9 here, not the pitcher, so a plain game
// makes 18 batter records. Tests change only the counters they are about.
class RollupTest : public RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        ASSERT_EQ(LoadStatsFiles(*s), LoadResult::Loaded);
        ResetPlayerTables(s->g);
        auto& tm = s->g.tm;
        for (int t = 1; t <= 2; ++t) {
            for (int slot = 1; slot <= 9; ++slot) s->g.pl.SlotCodes(slot, t) = Slot2(slot);
            tm.np[t] = 1;
            tm.iyp(1, t) = 10;
            s->g.pl.UsedFlag(10, t) = TrueValue;
        }
    }
    // Looks the player up by his roster key and reads one counter of his season record. The -1
    // tells a player without a record from one whose counter is 0; Pit and Fld do the same for
    // their tables.
    int Bat(int ref, int t, int off) {
        const auto& tab = s->stats.BatterStatTable;
        const int e = FindStat(tab, RosterKey(s->g, ref, t)).found;
        return e ? tab.Get(e, off) : -1;
    }
    int Pit(int ref, int t, int off) {
        const auto& tab = s->stats.PitcherStatTable;
        const int e = FindStat(tab, RosterKey(s->g, ref, t)).found;
        return e ? tab.Get(e, off) : -1;
    }
    int Fld(int ref, int t, int off) {
        const auto& tab = s->stats.FielderStatTable;
        const int e = FindStat(tab, RosterKey(s->g, ref, t)).found;
        return e ? tab.Get(e, off) : -1;
    }
    // The count of games goes up after the roll-up, so the roll-up sees the number of games before
    // this one. A failed assertion leaves this helper only; the test body goes on.
    void Roll() {
        ASSERT_TRUE(AccumulateGameStats(*s));
        ++s->shell.SchGamesPlayed;
    }
};

// Two team parts of 34 bytes (league, division, 12 for the name, five 4-byte totals) start at 0
// and 34. Three pitcher names of 14 follow at 68, 82 and 96, and two single bytes bring the record
// to 112.
TEST_F(RollupTest, GameResultRecordLayout) {
    auto& tm = s->g.tm;
    auto& gs = s->g.gs;
    tm.Runs[1] = 3, tm.Hits[1] = 8, tm.Errors[1] = 1, tm.TeamLOB[1] = 6, tm.DoublePlays[1] = 2;
    tm.Runs[2] = 4, tm.Hits[2] = 9;
    gs.WinTeam = 2, gs.WinPitcher = 10, gs.LoseTeam = 1, gs.LosePitcher = 10;
    // Longer than the 14-character field, so the record must keep just "Grimesworthy, ", while the
    // short "Pit1k, Al" is filled with five blanks.
    s->g.pl.PlayerName(10, 2) = "Grimesworthy, Burleigh";
    Roll();
    const auto r = FileBytes(P("SEASON.STS"));
    // Has to stop the test on a wrong size, because the reads below use fixed offsets without a
    // check.
    ASSERT_EQ(r.size(), 112u);
    const std::string text(r.begin(), r.end());
    EXPECT_EQ(text.substr(0, 14), "AE27Yankees   ");
    EXPECT_EQ(GetLE32(r.data() + 14), 3);
    EXPECT_EQ(GetLE32(r.data() + 18), 8);
    EXPECT_EQ(GetLE32(r.data() + 22), 1);
    EXPECT_EQ(GetLE32(r.data() + 26), 6);
    EXPECT_EQ(GetLE32(r.data() + 30), 2);
    EXPECT_EQ(text.substr(34, 14), "NE27Pirates   ");
    EXPECT_EQ(GetLE32(r.data() + 48), 4);
    EXPECT_EQ(text.substr(68, 14), "Grimesworthy, ");
    EXPECT_EQ(text.substr(82, 14), "Pit1k, Al     ");
    EXPECT_EQ(text.substr(96, 14), std::string(14, ' ')); // no save
    EXPECT_EQ(r[110], 0);
    EXPECT_EQ(r[111], 0);
}

TEST_F(RollupTest, AResultThatCannotBeWrittenIsReported) {
    // The name must be free before a folder can take it. A folder cannot be opened for writing,
    // which makes the failure certain.
    fs::remove(P("SEASON.STS"));
    fs::create_directory(P("SEASON.STS")); // a folder in the file's place
    EXPECT_FALSE(AccumulateGameStats(*s));
    EXPECT_TRUE(in.Shown("SEASON.STS: the result of this game could not be written."));
    // One pitcher from each side and the sentinel.
    EXPECT_EQ(s->stats.PitcherStatTable.Count(), 3); // the season tables still take the game
}

TEST_F(RollupTest, BatterAppearingTwiceIsRolledUpOnce) {
    auto& gc = s->g.gc;
    // Roster slot 4 batted in slot 4 and came back in slot 7's history; the
    // DH rule is on and pitcher 10 also pinch-hit in slot 9.
    s->g.pl.SlotCodes(7, 1) = "0704";
    s->g.pl.SlotCodes(9, 1) = "0910";
    s->g.gs.DHInEffect = TrueValue;
    gc.GameAB(4, 1) = 4, gc.GameH(4, 1) = 2, gc.GameR(4, 1) = 1;
    gc.GameAB(10, 1) = 1, gc.GameH(10, 1) = 1;
    Roll();
    EXPECT_EQ(Bat(4, 1, bat::G), 1);
    EXPECT_EQ(Bat(4, 1, bat::AB), 4);
    EXPECT_EQ(Bat(4, 1, bat::H), 2);
    EXPECT_EQ(Bat(4, 1, bat::R), 1);
    // Pitcher 10 qualifies twice, through the history of slot 9 and as a pitcher used under the DH
    // rule, and must still get one game and one at bat.
    EXPECT_EQ(Bat(10, 1, bat::G), 1);
    EXPECT_EQ(Bat(10, 1, bat::AB), 1);
    EXPECT_EQ(Bat(10, 1, bat::H), 1);
    EXPECT_EQ(Pit(10, 1, pit::G), 1);
}

TEST_F(RollupTest, DesignatedHitterRuleGivesEveryPitcherUsedABatterRecord) {
    s->g.gs.DHInEffect = TrueValue;
    s->g.tm.np[2] = 2;
    // Pitcher 12 is in no batting slot, so the list of pitchers used is the one way he can get a
    // batter record. The 0 at bats below, not -1, shows that the record exists.
    s->g.tm.iyp(2, 2) = 12;
    Roll();
    EXPECT_EQ(Bat(12, 2, bat::G), 1);
    EXPECT_EQ(Bat(12, 2, bat::AB), 0);
}

TEST_F(RollupTest, RosterReferencesOutOfRangeAreSkipped) {
    // Read two characters at a time: 03 is good, "xx" is no number and 99 is beyond the roster.
    // The pitcher list gets 0 and 40 for the same reason, with np raised to 3 so that both are
    // reached.
    s->g.pl.SlotCodes(3, 1) = "03xx99";
    s->g.tm.np[1] = 3;
    s->g.tm.iyp(2, 1) = 0;
    s->g.tm.iyp(3, 1) = 40;
    Roll();
    EXPECT_EQ(Bat(3, 1, bat::G), 1);
    EXPECT_EQ(s->stats.BatterStatTable.Count(), 19); // 9 + 9 batters and the sentinel
    EXPECT_EQ(s->stats.PitcherStatTable.Count(), 3);
}

TEST_F(RollupTest, BatterHandAndSplits) {
    auto& gc = s->g.gc;
    s->g.pl.RosterHand(1, 1) = "r";
    s->g.pl.RosterHand(2, 1) = "l";
    s->g.pl.RosterHand(3, 1) = "S";
    gc.GameHRvsL(1, 1) = 1, gc.GameSF(1, 1) = 1, gc.GameGIDP(1, 1) = 2, gc.GameE(1, 1) = 1;
    Roll();
    const auto& tab = s->stats.BatterStatTable;
    // Offset 29 is the byte right after the 29-character key. The roster's "r" comes out as "L"
    // and "l" as "R", while "S" stays.
    auto hand = [&](int ref) { return tab.Text(FindStat(tab, RosterKey(s->g, ref, 1)).found, 29, 1); };
    EXPECT_EQ(hand(1), "L");
    EXPECT_EQ(hand(2), "R");
    EXPECT_EQ(hand(3), "S");
    EXPECT_EQ(Bat(1, 1, bat::HRvsL), 1);
    EXPECT_EQ(Bat(1, 1, bat::SF), 1);
    EXPECT_EQ(Bat(1, 1, bat::GIDP), 2);
    EXPECT_EQ(Bat(1, 1, bat::E), 1);
    // The first game is number 0, as the count has not gone up yet when the record is written.
    EXPECT_EQ(Bat(1, 1, bat::LastGame), 0);
}

TEST_F(RollupTest, HittingStreakRules) {
    auto& gc = s->g.gc;
    // A streak of two games is enough for a highlight when it ends.
    s->prefs.HiliteThresholds[7] = 2;
    const struct {
        int ab, h, bb;
        int streak;
        int highlights;
    } games[] = {{4, 1, 0, 1, 0}, {3, 2, 0, 2, 0}, {0, 0, 2, 2, 0}, {3, 0, 0, 0, 1}, {3, 0, 0, 0, 1}};
    for (const auto& g : games) {
        gc.GameAB(5, 1) = g.ab, gc.GameH(5, 1) = g.h, gc.GameBB(5, 1) = g.bb;
        Roll();
        EXPECT_EQ(Bat(5, 1, bat::Streak), g.streak);
        EXPECT_EQ(static_cast<int>(s->stats.HighlightList.size()), g.highlights);
    }
    // The roster's "Bat1f, Joe" is turned round for the text.
    EXPECT_EQ(s->stats.HighlightList[0].text, "Joe Bat1f, 2-game streak ends");
}

TEST_F(RollupTest, PitcherInningsAndRestDays) {
    auto& gc = s->g.gc;
    auto& tm = s->g.tm;
    tm.np[1] = 2;
    tm.iyp(2, 1) = 11;
    s->g.pl.UsedFlag(11, 1) = TrueValue;
    gc.GamePitOuts(10, 1) = 27;
    gc.GamePitOuts(11, 1) = 1;
    Roll();
    EXPECT_EQ(Pit(10, 1, pit::GS), 1);
    EXPECT_EQ(Pit(10, 1, pit::RestDays), 3); // INT(1 + sqrt(6.75))
    EXPECT_EQ(Pit(11, 1, pit::RestDays), 0); // sqrt(4/3) - 1.6 < 0
    EXPECT_EQ(Pit(11, 1, pit::GS), 0);
    EXPECT_EQ(Pit(10, 1, pit::IPWhole), 9);
    EXPECT_EQ(Pit(11, 1, pit::IPOuts), 1);
    for (int i = 0; i < 3; ++i) Roll(); // four relief games of one out each
    // Outs become innings game by game, not over the season: 27 outs in one game are 9 innings,
    // but four games of one out stay 0 innings and 4 outs.
    EXPECT_EQ(Pit(11, 1, pit::IPWhole), 0);
    EXPECT_EQ(Pit(11, 1, pit::IPOuts), 4);
    // The third appearance in a row adds a rest day, the fourth does not.
    EXPECT_EQ(Pit(11, 1, pit::Consecutive), 4);
    EXPECT_EQ(Pit(11, 1, pit::RestDays), 1);
}

TEST_F(RollupTest, PitcherWhoCameBackIsCountedOnce) {
    auto& tm = s->g.tm;
    tm.np[1] = 3;
    tm.iyp(2, 1) = 11;
    tm.iyp(3, 1) = 10;
    // The counter holds his outs for the whole game, both turns together: 20 outs are 6 innings
    // and 2 outs. Adding it once per entry in the list would double it.
    s->g.gc.GamePitOuts(10, 1) = 20;
    Roll();
    EXPECT_EQ(Pit(10, 1, pit::G), 1);
    EXPECT_EQ(Pit(10, 1, pit::IPWhole), 6);
    EXPECT_EQ(Pit(10, 1, pit::IPOuts), 2);
    // Pitcher 11 also worked, so this is no complete game although 10 began and finished it.
    EXPECT_EQ(Pit(10, 1, pit::CG), 0);
}

TEST_F(RollupTest, DecisionsCompleteGamesAndShutOuts) {
    auto& gs = s->g.gs;
    auto& gc = s->g.gc;
    // Both pitchers of record are number 10; the team number tells them apart. Each was his side's
    // only pitcher, hence two complete games.
    gs.WinTeam = 1, gs.WinPitcher = 10, gs.LoseTeam = 2, gs.LosePitcher = 10;
    gc.GamePitR(10, 2) = 2, gc.GamePitER(10, 2) = 0;
    Roll();
    EXPECT_EQ(Pit(10, 1, pit::W), 1);
    EXPECT_EQ(Pit(10, 1, pit::CG), 1);
    EXPECT_EQ(Pit(10, 1, pit::ShO), 1);
    EXPECT_EQ(Pit(10, 2, pit::L), 1);
    EXPECT_EQ(Pit(10, 2, pit::CG), 1);
    EXPECT_EQ(Pit(10, 2, pit::ShO), 0); // unearned runs still spoil a shut-out
}

TEST_F(RollupTest, IdlePitchersRecoverRest) {
    auto& tab = s->stats.PitcherStatTable;
    // Entry numbers hold only until the table changes. The roll-up adds records, so the checks
    // below look the pitcher up again by key.
    const int e = FindOrInsert(tab, RosterKey(s->g, 12, 1), 'R');
    tab.Set(e, pit::RestDays, 4);
    tab.Set(e, pit::Consecutive, 2);
    tab.Set(e, pit::LastDay, console::DayOfYear("04/10/27"));
    // Rested, but he pitched the days before: his run of days ends.
    const int rested = FindOrInsert(tab, RosterKey(s->g, 14, 1), 'R');
    tab.Set(rested, pit::Consecutive, 3);
    Roll(); // outside a schedule: one day per game
    // One game outside a schedule takes one day off: 4 becomes 3.
    EXPECT_EQ(tab.Get(FindStat(tab, RosterKey(s->g, 12, 1)).found, pit::RestDays), 3);
    EXPECT_EQ(tab.Get(FindStat(tab, RosterKey(s->g, 12, 1)).found, pit::Consecutive), 0);
    EXPECT_EQ(tab.Get(FindStat(tab, RosterKey(s->g, 14, 1)).found, pit::Consecutive), 0);
    EXPECT_EQ(tab.Get(FindStat(tab, RosterKey(s->g, 14, 1)).found, pit::RestDays), 0);
    s->shell.SchFile = "1927.SCH";
    s->shell.SchDate = "04/13/27"; // three days later
    Roll();
    const int f = FindStat(tab, RosterKey(s->g, 12, 1)).found;
    // With a schedule the dates count: 04/10 to 04/13 is three days, which takes the remaining 3
    // to 0. The last day then moves up to the game's date, so those days are not taken off again.
    EXPECT_EQ(tab.Get(f, pit::RestDays), 0);
    EXPECT_EQ(tab.Get(f, pit::LastDay), console::DayOfYear("04/13/27"));
    // No record is created for a pitcher who did not pitch.
    EXPECT_EQ(FindStat(tab, RosterKey(s->g, 13, 1)).found, 0);
}

TEST_F(RollupTest, FieldingBytesAndPinchRunner) {
    auto& gc = s->g.gc;
    // The byte is one more than the errors, so that 0 can mean he did not play there.
    gc.GameFieldE(3, 1, 3) = 3; // played first base, two errors
    gc.GameFieldPO(3, 1, 3) = 9;
    gc.GameFieldA(3, 1, 3) = 1;
    gc.GameFieldE(3, 1, 7) = 1; // moved to left field
    gc.GameFieldE(16, 1, 12) = 1;
    gc.GameFieldE(2, 1, 1) = 1;  // a batting entry at pitcher: counted under the pitcher slot
    gc.GameFieldE(10, 1, 1) = 1;
    Roll();
    // Two positions in one game count as one game but as an appearance at each.
    EXPECT_EQ(Fld(3, 1, fld::G), 1);
    EXPECT_EQ(Fld(3, 1, fld::Apps(3)), 1);
    EXPECT_EQ(Fld(3, 1, fld::Apps(7)), 1);
    EXPECT_EQ(Fld(3, 1, fld::Errors(3)), 2);
    EXPECT_EQ(Fld(3, 1, fld::Putouts(3)), 9);
    EXPECT_EQ(Fld(3, 1, fld::Assists(3)), 1);
    EXPECT_EQ(Fld(16, 1, fld::Apps(12)), 1);
    // An entry at position 12 alone gives an appearance there but no game in the field.
    EXPECT_EQ(Fld(16, 1, fld::G), 0);
    // His one fielding entry was at pitcher, so no record is made for him at all.
    EXPECT_EQ(Fld(2, 1, fld::G), -1);
    EXPECT_EQ(Fld(10, 1, fld::Apps(1)), 1);
}

} // namespace
} // namespace krv::records::testing
