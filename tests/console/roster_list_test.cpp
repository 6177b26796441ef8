/*
 * Checks the text of a team's roster: which title and player lines appear, in what order, and in
 * which columns each figure stands. The fixture puts players straight into the session's arrays,
 * and the tests then call the line functions or BuildRosterList, which joins their lines under
 * titles. The slot decides the kind of line together with the position: slots 1-9 give batter
 * lines even for a pitcher, and later slots depend on the position and LastPitcherSlot.
 * BuildRosterList returns 55 lines of 140 characters, blank where unused, while the single-line
 * functions do not pad.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/roster_list.h"
#include "support/console_fixture.h"

namespace krv::console {
namespace {

using krv::testing::ConsoleFixture;

// This is the title for a team whose ErrColumn is not set: columns 65-67 read "Def" here and "ERR"
// otherwise.
constexpr const char* BatterHeading =
    "~    Name           Pos AB Hit  2B 3B HR RBI  BB  SO B S  SB CS Def  Avg Games@Pos";

class RosterListTest : public ::testing::Test {
protected:
    // A player in a slot of team 1; position 1 makes a pitcher of him.
    void Player(int slot, const std::string& name, int pos) {
        auto& pl = f.s->g.pl;
        pl.PlayerName(slot, 1) = name;
        // Each slot refers to itself, so the list comes out in plain slot order.
        pl.LineupRef(slot, 1) = slot;
        pl.PosCode(slot, 1) = pos;
        pl.PlayerHand(slot, 1) = "R";
    }
    // 9 batters (the pitcher bats ninth), a staff in slots 10-20, a bench in 21-25.
    void FullTeam() {
        // Slots 1-8 get positions 2-9, which leaves position 1 to the pitcher in slot 9.
        for (int s = 1; s <= 8; ++s) Player(s, "Batter" + std::to_string(s), s + 1);
        Player(9, "Batting, Pitcher", 1);
        for (int s = 10; s <= 20; ++s) Player(s, "Pitcher" + std::to_string(s), 1);
        for (int s = 21; s <= 25; ++s) Player(s, "Bench" + std::to_string(s), 7);
        // Slot 20 ends the staff, and slots from 26 on stay empty, so a list asked for up to slot
        // 51 must stop at 25.
        f.s->g.tm.LastPitcherSlot(1) = 20;
    }
    // The text may have at most 140 characters: the subtraction is unsigned, so a longer one would
    // ask for a huge number of blanks.
    static std::string Fixed(const std::string& text) { return text + std::string(140 - text.size(), ' '); }

    ConsoleFixture f;
};

TEST_F(RosterListTest, TitlesHeadEachRunOfOneKindAndAnEmptySlotEndsTheList) {
    FullTeam();
    struct Case {
        int from, to;
        bool header;
        int lastShown;
        std::vector<std::string> starts; // the first characters of the lines in use
    };
    std::vector<std::string> all = {BatterHeading};
    // "Batting, Pitcher" has 16 characters, one more than a batter line holds, so slot 9 shows the
    // surname alone. It is still listed among the batters, with no pitcher title before it.
    for (int s = 1; s <= 9; ++s) all.push_back(s == 9 ? " 9  Batting   " : " " + std::to_string(s) + "  Batter");
    all.push_back(PitcherTitle);
    for (int s = 10; s <= 20; ++s) all.push_back(std::to_string(s) + "  Pitcher" + std::to_string(s));
    all.push_back(BatterHeading);
    for (int s = 21; s <= 25; ++s) all.push_back(std::to_string(s) + "  Bench" + std::to_string(s));
    // Slots 19-22 cross from staff to bench, so with titles on each pair gets its own. Starting at
    // the empty slot 26 gives no lines, not even a title, and lastShown is 25, one below the
    // start.
    const std::vector<Case> cases = {
        {1, 51, true, 25, all},
        {19, 22, true, 22, {PitcherTitle, "19  Pitcher19", "20  Pitcher20", BatterHeading, "21  Bench21", "22  Bench22"}},
        {19, 22, false, 22, {"19  Pitcher19", "20  Pitcher20", "21  Bench21", "22  Bench22"}},
        {25, 51, false, 25, {"25  Bench25"}},
        {26, 51, true, 25, {}},
    };
    for (const Case& c : cases) {
        // No case expects -1, so a call that failed to set lastShown would be noticed.
        int lastShown = -1;
        const std::vector<std::string> lines = BuildRosterList(*f.s, 1, c.from, c.to, c.header, lastShown);
        EXPECT_EQ(lastShown, c.lastShown) << c.from << ".." << c.to;
        ASSERT_EQ(lines.size(), 55u);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            ASSERT_EQ(lines[i].size(), 140u);
            // Past the expected lines the wanted start is empty and would match anything, which is
            // why the whole line is then compared with blanks.
            const std::string want = i < c.starts.size() ? c.starts[i] : "";
            EXPECT_EQ(lines[i].substr(0, want.size()), want) << "line " << i + 1 << " of " << c.from << ".." << c.to;
            if (i >= c.starts.size()) {
                EXPECT_EQ(lines[i], std::string(140, ' ')) << "line " << i + 1;
            }
        }
    }
}

TEST_F(RosterListTest, ListStopsAtFiftyFiveLines) {
    // Staff slots alternating pitchers and position players give a title
    // before nearly every line: far more than 55 lines are wanted.
    for (int s = 1; s <= MaxPlayerSlot; ++s) Player(s, "P" + std::to_string(s), s % 2 == 0 ? 1 : 3);
    f.s->g.tm.LastPitcherSlot(1) = 35;
    int lastShown = 0;
    const std::vector<std::string> lines = BuildRosterList(*f.s, 1, 1, MaxPlayerSlot, true, lastShown);
    // Slots whose lines no longer fit still count, so lastShown reaches the last slot asked for
    // although the list is full.
    EXPECT_EQ(lastShown, MaxPlayerSlot);
    ASSERT_EQ(lines.size(), 55u);
    EXPECT_EQ(lines[0], Fixed(BatterHeading));
    // Slots 1-9 are batters; from 10 on a title comes before each line, so
    // the list is full after slot 31 and the title meant for slot 32.
    EXPECT_EQ(lines[10], Fixed(PitcherTitle));
    // Ten lines go to the first title and slots 1-9. From slot 10 on, slot s has its title at
    // index 10 + 2 * (s - 10) and its line just after, so slot 31 lands on index 53.
    EXPECT_EQ(lines[53].substr(0, 6), "31  P3") << lines[53];
    EXPECT_EQ(lines[54], Fixed(PitcherTitle));
}

TEST_F(RosterListTest, PitcherAndBatterLinesPutEachFigureInItsColumns) {
    auto& pl = f.s->g.pl;
    Player(3, "Gehrig, Lou", 3);
    pl.PlayerHand(3, 1) = "L";
    // The average is worked out from these figures: 218 / 584 = 0.3733, shown as ".373".
    pl.SeasonAB(3, 1) = 584, pl.SeasonH(3, 1) = 218, pl.Season2B(3, 1) = 52, pl.Season3B(3, 1) = 18;
    pl.SeasonHR(3, 1) = 47, pl.SeasonRBI(3, 1) = 175, pl.SeasonBB(3, 1) = 109, pl.SeasonSO(3, 1) = 84;
    pl.SpeedRating(3, 1) = 5, pl.SeasonSB(3, 1) = 10, pl.SeasonCS(3, 1) = 8, pl.SeasonE(3, 1) = 15;
    pl.PosGames(3, 1, 1) = 155, pl.PosCodeList(3, 1, 1) = 3;
    // Entry 2 is left unset on purpose: a gap must not end the list of positions, and "2 at DH"
    // from entry 3 still has to appear.
    pl.PosGames(3, 1, 3) = 2, pl.PosCodeList(3, 1, 3) = 10;
    pl.PosCodeList(3, 1, 4) = 7; // no games there: not listed

    Player(12, "Ruth, Babe", 1);
    pl.PlayerHand(12, 1) = "L";
    // A used player is marked with an "x" directly before the name.
    pl.UsedFlag(12, 1) = TrueValue;
    // For a pitcher the same arrays fill other columns: SeasonE, SeasonSB and SeasonCS give the
    // 23, 12 and 1 after the hand, and SeasonRBI holds hundredths, so 239 prints as 2.39.
    pl.SeasonE(12, 1) = 23, pl.SeasonSB(12, 1) = 12, pl.SeasonCS(12, 1) = 1, pl.SeasonG(12, 1) = 41;
    pl.PosGames(12, 1, 1) = 39, pl.SeasonAB(12, 1) = 305, pl.SeasonH(12, 1) = 296, pl.SeasonHR(12, 1) = 7;
    pl.SeasonBB(12, 1) = 116, pl.SeasonSO(12, 1) = 128, pl.SeasonRBI(12, 1) = 239;
    f.s->g.tm.LastPitcherSlot(1) = 20;

    //                      1234567890123456789012345678901234567890123456789012345678901234567890
    EXPECT_EQ(RosterBatterLine(*f.s, 3, 1), " 3  Gehrig, Lou     1B 584 218  52 18 47 175 109  84 L 5  10  8  15 .373 155 at  3   2 at DH");
    EXPECT_EQ(RosterPitcherLine(*f.s, 12, 1), "12 xRuth, Babe         L   23 12  1 41  39   305   296  7 116 128 2.39");

    // No at-bats: the average is 0 in the mask ".###", which the number
    // formatting gives as "0.00"; a pitcher batting ninth gets a batter line.
    Player(9, "Walsh, Ed", 1);
    EXPECT_EQ(RosterBatterLine(*f.s, 9, 1).substr(0, 24), " 9  Walsh, Ed       P   ");
    // The comparison runs to the end of the line, so it also shows that nothing follows the
    // average when no games at a position are recorded.
    EXPECT_EQ(RosterBatterLine(*f.s, 9, 1).substr(68), "0.00");
    int lastShown = 0;
    EXPECT_EQ(BuildRosterList(*f.s, 1, 9, 9, false, lastShown)[0].substr(0, 24), " 9  Walsh, Ed       P   ");

    // A team whose file gives errors heads that column "ERR".
    f.s->g.tm.ErrColumn(1) = 1;
    EXPECT_EQ(BatterTitle(*f.s, 1).substr(64, 3), "ERR");
    // The setting belongs to one team: team 2 keeps "Def" after team 1 has changed.
    EXPECT_EQ(BatterTitle(*f.s, 2).substr(64, 3), "Def");
}

TEST_F(RosterListTest, LongNameIsShortenedAndTheColumnsAfterItStay) {
    struct Case {
        std::string name;
        bool sharedSurname;
        std::string pitcherName, batterName; // 17 and 15 characters
    };
    // "Alexander, Grover" has exactly 17 characters, so it fits a pitcher line but not a batter
    // line. A name that is too long shrinks to the surname, with an initial in front if the
    // surname is shared, and a surname that is still too long is cut off.
    const std::vector<Case> cases = {
        {"Alexander, Grover", false, "Alexander, Grover", "Alexander"},
        {"Rodriguez, Alexander", false, "Rodriguez", "Rodriguez"},
        {"Rodriguez, Alexander", true, "A.Rodriguez", "A.Rodriguez"},
        {"Fitzsimmons, Frederick", true, "F.Fitzsimmons", "F.Fitzsimmons"},
        {"Hernandez-Rodriguez, Christopher", false, "Hernandez-Rodrigu", "Hernandez-Rodri"},
    };
    auto& pl = f.s->g.pl;
    f.s->g.tm.LastPitcherSlot(1) = 20;
    for (const Case& c : cases) {
        Player(11, c.name, 1);
        Player(4, c.name, 4);
        // The flag is written in both directions because the same two slots serve all cases and
        // would otherwise keep the value of the case before.
        pl.SharedSurname(11, 1) = pl.SharedSurname(4, 1) = c.sharedSurname ? TrueValue : FalseValue;
        pl.SeasonE(11, 1) = 20, pl.Season2B(4, 1) = 30;
        const std::string p = RosterPitcherLine(*f.s, 11, 1), b = RosterBatterLine(*f.s, 4, 1);
        // The name starts in column 5 and is padded so that the next field stays put: the hand in
        // column 24 for a pitcher, the position in column 21 for a batter.
        EXPECT_EQ(p.substr(4, 19), c.pitcherName + std::string(19 - c.pitcherName.size(), ' ')) << c.name;
        EXPECT_EQ(p.substr(23, 6), "R   20") << c.name;
        EXPECT_EQ(b.substr(4, 18), c.batterName + std::string(16 - c.batterName.size(), ' ') + "2B") << c.name;
        EXPECT_EQ(b.substr(31, 3), " 30") << c.name;
    }
}

} // namespace
} // namespace krv::console
