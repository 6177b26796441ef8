// The message table: loading message files, looking keys up and filling the
// chosen line.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "console/screen.h"
#include "engine/announcer.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/input.h"

namespace krv::engine {
namespace {

const std::string Fixtures = std::string(KRV_FIXTURES) + "/messages/";

struct Fixture {
    explicit Fixture(int cols = 102) : con(44, cols), s(std::make_unique<Session>(con, in, clock)) {
        console::SetLayoutOrigin(*s);
    }
    platform::MemoryConsole con;
    platform::ScriptedInput in;
    platform::FakeClock clock;
    // Declared last so that the console, input and clock it is given are constructed before it and
    // destroyed after it.
    std::unique_ptr<Session> s;

    // Takes a record number counted from 1, as MessageCount counts; at() throws for a number
    // outside the table.
    std::string Record(int r) const { return s->msg.MessageTable.at(static_cast<std::size_t>(r - 1)); }
    // Drops the padding at the end of the line. For an all-blank line find_last_not_of gives npos,
    // and npos + 1 wraps to 0, so the result is an empty string.
    std::string Queued(int i) const {
        std::string l = PlayTextLine(*s, i);
        return l.substr(0, l.find_last_not_of(' ') + 1);
    }
};

TEST(LoadMessagesTest, ListsDefaultsQuotesAndComments) {
    Fixture f;
    ASSERT_TRUE(LoadMessageFile(*f.s, Fixtures + "lists.msg"));
    EXPECT_TRUE(f.s->msg.LoadProblems.empty());
    struct Row { const char* key; const char* text; };
    // The rows are in key order. One line of a file can yield several records, such as 01A000 and
    // 02A000, while 230000 has three variants, the last with empty text that still takes up a
    // record.
    const Row expected[] = {
        {"000000001", "Before any list"},   {"01A000001", "One line, two keys"},
        {"02A000001", "One line, two keys"}, {"031205001", "Cross product"},
        {"031206001", "Cross product"},      {"032000001", "P empties S and D"},
        {"04,000001", "Quoted comma"},       {"05 000001", "Empty P list"},
        {"230000001", "Long C item"},        {"230000002", "Short"},
        {"230000003", ""},
    };
    ASSERT_EQ(f.s->msg.MessageCount, 11);
    ASSERT_EQ(f.s->msg.MessageTable.size(), 11u);
    for (int r = 1; r <= 11; ++r) {
        const std::string rec = f.Record(r);
        SCOPED_TRACE(rec);
        // Nine characters of key and 71 of text, padded with blanks.
        ASSERT_EQ(rec.size(), 80u);
        EXPECT_EQ(rec.substr(0, 9), expected[r - 1].key);
        std::string text = expected[r - 1].text;
        EXPECT_EQ(rec.substr(9), text + std::string(71 - text.size(), ' '));
    }
}

TEST(LoadMessagesTest, VariantsAreNumberedPerKeyInFileOrder) {
    Fixture f;
    ASSERT_TRUE(LoadMessageFile(*f.s, Fixtures + "variants.msg"));
    ASSERT_EQ(f.s->msg.MessageCount, 4);
    // Fifteen characters are the key and six of text, so the shorter words show a blank of
    // padding. Numbering starts again at 001 for key 000034.
    EXPECT_EQ(f.Record(1).substr(0, 15), "000033001First ");
    EXPECT_EQ(f.Record(2).substr(0, 15), "000033002Second");
    EXPECT_EQ(f.Record(3).substr(0, 15), "000033003Third ");
    EXPECT_EQ(f.Record(4).substr(0, 15), "000034001Only  ");
}

TEST(LoadMessagesTest, MessageTextIsCutAt71Characters) {
    Fixture f;
    ASSERT_TRUE(LoadMessageFile(*f.s, Fixtures + "names.msg"));
    for (const std::string& rec : f.s->msg.MessageTable) EXPECT_EQ(rec.size(), 80u) << rec;
}

// A list over its limit keeps its first items; the table over its limit keeps
// the records that fit. Either way a message box names the limit and the line.
TEST(LoadMessagesTest, OverTheLimitsKeepsWhatFitsAndSaysSo) {
    struct Case { const char* file; int count; const char* limit; const char* line; const char* lastKey; };
    const Case cases[] = {
        {"long_list.msg", 10, "at most 10", "line 1:", "100000001"},
        {"long_dlist.msg", 20, "at most 20", "line 1:", "000020001"},
        {"too_many.msg", 1500, "holds 1500", "line 11:", "100020007"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // A new session for each case, so that the single load problem expected below comes from
        // this file alone.
        Fixture f;
        f.in.PushKey(13); // closes the message box
        ASSERT_TRUE(LoadMessageFile(*f.s, Fixtures + c.file));
        // The box takes the queued key, so an empty input queue shows that it was opened.
        EXPECT_EQ(f.in.Pending(), 0u) << "no message box was shown";
        EXPECT_EQ(f.s->msg.MessageCount, c.count);
        ASSERT_EQ(f.s->msg.LoadProblems.size(), 1u);
        EXPECT_NE(f.s->msg.LoadProblems[0].find(c.limit), std::string::npos) << f.s->msg.LoadProblems[0];
        EXPECT_NE(f.s->msg.LoadProblems[0].find(c.line), std::string::npos) << f.s->msg.LoadProblems[0];
        // Each line of the box fits its 60 columns.
        std::stringstream lines(f.s->msg.LoadProblems[0]);
        // The problem text separates the lines of the box with a bar.
        for (std::string l; std::getline(lines, l, '|');) EXPECT_LE(l.size(), 60u) << l;
        EXPECT_EQ(f.Record(c.count).substr(0, 9), c.lastKey);
    }
    // The kept records are sorted and can be looked up.
    Fixture f;
    f.in.PushKey(13);
    LoadMessageFile(*f.s, Fixtures + "too_many.msg");
    // A draw of 0.0 picks the first variant of the key 070013.
    f.s->rng.Script({0.0});
    PlayMsg(*f.s, "07", "0", "0", "13", 0, 1, 0, 0);
    EXPECT_EQ(f.Queued(1), "Message 1");
}

TEST(LoadMessagesTest, MissingFileLeavesAnEmptyTableAndSaysSo) {
    Fixture f;
    f.in.PushKey(13);
    EXPECT_FALSE(LoadMessageFile(*f.s, Fixtures + "no_such_file.msg"));
    EXPECT_EQ(f.in.Pending(), 0u);
    EXPECT_EQ(f.s->msg.MessageCount, 0);
    ASSERT_EQ(f.s->msg.LoadProblems.size(), 1u);
    EXPECT_NE(f.s->msg.LoadProblems[0].find("no_such_file.msg"), std::string::npos);
    // The key is 00, 0, 0 and 01 with variant 001, hence 000001001. A failed lookup queues this
    // text instead of a message, and it says baseball.msg whatever file was asked for.
    PlayMsg(*f.s, "00", "0", "0", "01", 0, 1, 0, 0);
    EXPECT_EQ(f.Queued(1), "Not found in baseball.msg:000001001");
}

TEST(LoadMessagesTest, LppReadsTheHomeFolderWhateverTheCase) {
    // A writable array, because mkdtemp replaces the six X characters in place.
    char tmpl[] = "/tmp/krv-messages-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string home = tmpl;
    std::filesystem::copy_file(Fixtures + "variants.msg", home + "/baseball.msg");
    Fixture f;
    f.s->prefs.HomeFolder = home;
    LPP(*f.s);
    // EXPECT goes on after a mismatch, so the temporary folder is still removed.
    EXPECT_EQ(f.s->msg.MessageCount, 4);
    std::filesystem::remove_all(home);
}

TEST(BinSearchTest, FindsKeysAndReportsAbsentOnes) {
    const std::vector<std::string> table = {"AAA1", "BBB2", "CCC3", "DDD4", "EEE5"};
    struct Case { const char* key; int lo, hi, found; };
    // A match needs the whole three-character field, so "A" is not found. The bounds count from 1
    // and include both ends: 2..5 leaves out AAA1, 1..0 is empty, and an upper bound of 99 still
    // finds the fifth and last entry.
    const Case cases[] = {
        {"AAA", 1, 5, 1}, {"CCC", 1, 5, 3}, {"EEE", 1, 5, 5}, {"AAB", 1, 5, 0}, {"ZZZ", 1, 5, 0},
        {"A", 1, 5, 0},   {"AAA", 2, 5, 0}, {"CCC", 1, 0, 0}, {"EEE", 1, 99, 5},
    };
    for (const Case& c : cases) {
        // Starts at -1 so that the 0 for an absent key has to be written by the search itself.
        int found = -1, lower = -1;
        BinSearch(table, 1, 3, c.lo, c.hi, c.key, found, lower);
        EXPECT_EQ(found, c.found) << c.key << " " << c.lo << ".." << c.hi;
    }
    int found = 0, lower = 0;
    // Compares one character from column 4, which also rises through the table, so "4" finds DDD4.
    BinSearch(table, 4, 1, 1, 5, "4", found, lower);
    EXPECT_EQ(found, 4);
}

class PlayMsgTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadMessageFile(*f.s, Fixtures + "names.msg"));
        f.s->g.pl.PlayerName(3, 1) = "Ortega, Luis";
        f.s->g.pl.PlayerName(4, 1) = "Ichiro";
        f.s->g.pl.PlayerName(5, 2) = "Baker, Dusty";
        // Position 6 is what "#" turns into "short" in case 04.
        f.s->g.gs.WhoAPos = 6;
    }
    // Queues key 01 00 d for the players and returns the queued line.
    std::string Say(const char* d, int slot1, int team1, int slot2 = 0, int team2 = 0) {
        ClearPlayText(*f.s);
        f.s->rng.Script({0.0});
        PlayMsg(*f.s, "01", "0", "0", d, slot1, team1, slot2, team2);
        return PlayTextCount(*f.s) == 0 ? "<none>" : f.Queued(1);
    }
    Fixture f;
};

TEST_F(PlayMsgTest, PlaceholdersAreFilled) {
    struct Case { const char* d; int slot1, team1, slot2, team2; const char* line; };
    const Case cases[] = {
        {"01", 3, 1, 0, 0, "Luis Ortega steps in."},       // "@" first, full name
        {"01", 4, 1, 0, 0, "Ichiro steps in."},            // no comma: surname alone
        {"02", 3, 1, 0, 0, "Up comes Luis Ortega"},        // "@" last
        {"09", 3, 1, 0, 0, "Well, Luis Ortega, you said it"},
        {"03", 3, 1, 0, 0, "Ortega swings."},
        {"04", 3, 1, 0, 0, "* fields it at short."},       // "#" wins over "*"
        {"05", 3, 1, 5, 2, "Ortega bats for Baker."},      // "%" as well
        {"05", 3, 1, 0, 0, "Ortega bats for %."},
        {"01", 0, 1, 0, 0, "@ steps in."},                 // no player: left as it is
        {"10", 3, 1, 0, 0, "@ and Luis Ortega together"},   // "*" takes the place
        {"06", 3, 1, 0, 0, "<none>"},                      // "~": says nothing
        {"77", 3, 1, 0, 0, "Not found in baseball.msg:010077001"},
    };
    for (const Case& c : cases) EXPECT_EQ(Say(c.d, c.slot1, c.team1, c.slot2, c.team2), c.line) << c.d;
}

TEST_F(PlayMsgTest, LinesAreCutToTheWidthOfTheConsole) {
    // At 102 columns the line keeps 49 characters and at 80 it keeps 38: 22 columns fewer cost 11
    // characters.
    EXPECT_EQ(Say("08", 0, 1).size(), 49u);
    Fixture narrow(80);
    ASSERT_TRUE(LoadMessageFile(*narrow.s, Fixtures + "names.msg"));
    narrow.s->rng.Script({0.0});
    PlayMsg(*narrow.s, "01", "0", "0", "08", 0, 1, 0, 0);
    EXPECT_EQ(narrow.Queued(1), "A very long line that goes on and on p");
}

TEST_F(PlayMsgTest, QuickPlayLeavesThePlaceholders) {
    f.s->prefs.Delay = 0;
    // With no delay and both teams run by the computer, the names are not filled in. One team
    // managed by a person is enough to bring them back, even when the player named is on the other
    // team.
    f.s->g.tm.ComputerManaged[1] = f.s->g.tm.ComputerManaged[2] = TrueValue;
    EXPECT_EQ(Say("03", 3, 1), "* swings.");
    f.s->g.tm.ComputerManaged[2] = FalseValue; // a person manages: names are filled
    EXPECT_EQ(Say("03", 3, 1), "Ortega swings.");
}

TEST_F(PlayMsgTest, WomensTeamGetsTheLineReworded) {
    f.s->g.tm.FemaleTeam[1] = TrueValue;
    EXPECT_EQ(Say("07", 3, 1), "She takes it. She is sure she has her.");
    // The wording follows the team of the first player: team 2 has no FemaleTeam flag, so the same
    // message stays masculine.
    EXPECT_EQ(Say("07", 5, 2), "He takes it. He is sure he has him.");
}

TEST(PlayMsgVariantsTest, ScriptedDrawsPickTheVariant) {
    Fixture f;
    ASSERT_TRUE(LoadMessageFile(*f.s, Fixtures + "variants.msg"));
    struct Case { double draw; const char* line; };
    // Three variants share the range from 0 to 1 equally: 0.34 is just past the first third, and
    // 0.999 x 3 = 2.997 still falls in the last.
    const Case cases[] = {{0.0, "First"}, {0.34, "Second"}, {0.999, "Third"}};
    for (const Case& c : cases) {
        ClearPlayText(*f.s);
        f.s->rng.Script({c.draw});
        PlayMsg(*f.s, "00", "0", "0", "33", 0, 1, 0, 0);
        EXPECT_EQ(f.Queued(1), c.line) << c.draw;
        // Exactly one draw is used per message; an extra or a skipped one would shift every later
        // draw of a scripted game.
        EXPECT_EQ(f.s->rng.ScriptLeft(), 0u);
    }
    // A key with one message still draws once.
    ClearPlayText(*f.s);
    f.s->rng.Script({0.7});
    PlayMsg(*f.s, "00", "0", "0", "34", 0, 1, 0, 0);
    EXPECT_EQ(f.Queued(1), "Only");
    EXPECT_EQ(f.s->rng.ScriptLeft(), 0u);
}

TEST(PlayMsgVariantsTest, OnlyTheFirstFifteenAreEverChosen) {
    Fixture f;
    ASSERT_TRUE(LoadMessageFile(*f.s, Fixtures + "sixteen.msg"));
    ASSERT_EQ(f.s->msg.MessageCount, 16);
    // All sixteen are stored, but the draw is spread over fifteen: 0.9999 x 15 = 14.9985 gives the
    // fifteenth, where 0.9999 x 16 = 15.9984 would have given the sixteenth.
    f.s->rng.Script({0.9999});
    PlayMsg(*f.s, "00", "0", "0", "40", 0, 1, 0, 0);
    EXPECT_EQ(f.Queued(1), "Line 15");
}

} // namespace
} // namespace krv::engine
