/*
 * Checks how plays are recorded on the score card and how the records become text. Each test fills
 * a PlayWorld session through AddScoreCardEntry, which copies the bases, the inning and the runs
 * of the half-inning from the game state at that moment. ScoreCardText later builds lines from
 * those copies, so the state must be set before a record is added. The history of a line-up slot
 * is checked separately.
 */
#include "engine/scorecard.h"

#include "play_fixture.h"

namespace krv::engine {
namespace {

using testing::PlayWorld;

// Card lines are padded with blanks, so both sides are trimmed before they are compared.
std::string Trim(std::string t) {
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
}

TEST(ScoreCardTest, RecordTakesRunnersAndHalfInningRuns) {
    PlayWorld w;
    w.Bases(2, 0, 4);
    w.g().tm.Runs[1] = 5;
    w.gs().HalfStartRuns = 2;
    AddScoreCardEntry(*w.s, 1, 3, "  ", "6-3 and a rather long free text beyond thirty");
    const ScoreCardEntry& e = w.s->card.Entry[1];
    EXPECT_EQ(w.s->card.Count, 1);
    EXPECT_EQ(e.code, ' ');
    EXPECT_EQ(e.text.size(), 30u);
    EXPECT_EQ(e.text, "6-3 and a rather long free tex");
    EXPECT_EQ(e.first, " X");
    EXPECT_EQ(e.second, " .");
    EXPECT_EQ(e.third, " X");
    // Runs of the half-inning are the team's runs less those at its start: 5 - 2 = 3. A difference
    // of 0 is left blank.
    EXPECT_EQ(e.runs, " 3");
    w.gs().HalfStartRuns = 5;
    AddScoreCardEntry(*w.s, 1, 3, " ", "K");
    EXPECT_EQ(w.s->card.Entry[2].runs, "  ");
    w.g().tm.Runs[1] = 17;
    w.gs().HalfStartRuns = 0;
    AddScoreCardEntry(*w.s, 1, 3, " ", "K");
    EXPECT_EQ(w.s->card.Entry[3].runs, " 1");
}

TEST(ScoreCardTest, The301stRecordIsDropped) {
    PlayWorld w;
    for (int i = 0; i < 305; ++i) AddScoreCardEntry(*w.s, 1, 1, " ", "K");
    EXPECT_EQ(w.s->card.Count, 300);
}

TEST(ScoreCardTest, TextOfEachCode) {
    PlayWorld w;
    w.Bases(2, 0, 0);
    struct Case { const char* code; const char* text; const char* line; };
    // The name takes 18 columns and the text is cut to 10, so "1-2 Bad SQZ" loses its Z. Bases are
    // printed from third to first: the runner on first is the last mark.
    const Case cases[] = {
        {" ", "6-3", "Abel              6-3        . . X  "},
        {"8", "1B", "*PH:Abel          1B         . . X  "},
        {"5", "WP", "Abel              WP         . . X  "},
        {"6", "SB", "*SB:Abel          SB         . . X  "},
        {"2", "CS 2-6", "X@2:Abel          CS 2-6     . . X  "},
        {"4", "1-2 Bad SQZ", "X@4:Abel          1-2 Bad SQ . . X  "},
        {"7", "", "*PR:Abel"},
        {"9", "for Baker", "*EX:Abel for Baker"},
        {"0", "CF", "Abel              CF"},
        {"A", "[Relief] ", "[Relief] Abel"},
        {"X", "Line-up changes", "Line-up changes"},
        {"Z", "odd", "- Abel            odd        . . X  "},
    };
    for (const Case& c : cases) {
        w.s->card = ScoreCard{};
        AddScoreCardEntry(*w.s, 1, 1, c.code, c.text);
        auto lines = ScoreCardText(*w.s);
        std::string code = c.code;
        // Each card is new and starts with the visitors, which adds a heading line, except for
        // codes "X" and "0".
        ASSERT_EQ(lines.size(), (code == "X" || code == "0") ? 1u : 2u) << c.code;
        EXPECT_EQ(lines.back().size(), 120u);
        EXPECT_EQ(Trim(lines.back()), Trim(c.line)) << "code '" << c.code << "'";
    }
}

TEST(ScoreCardTest, HeadingsAtEachChangeOfTeam) {
    PlayWorld w;
    w.gs().it = 2;
    AddScoreCardEntry(*w.s, 2, 1, " ", "K"); // home first: no heading yet
    AddScoreCardEntry(*w.s, 1, 0, "X", "note"); // "X" never heads
    w.gs().it = 1;
    AddScoreCardEntry(*w.s, 1, 2, " ", "BB");
    w.gs().Inning = 2;
    AddScoreCardEntry(*w.s, 2, 3, " ", "HR");
    auto lines = ScoreCardText(*w.s);
    // Four records and two headings. The first heading says inning 1 although the game is in
    // inning 2 by now, because the inning is kept with the record.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(Trim(lines[0]), "Abel              K          . . .");
    EXPECT_EQ(Trim(lines[1]), "note");
    EXPECT_EQ(Trim(lines[2]), "~     Inn. 1: Visitors");
    EXPECT_EQ(Trim(lines[4]), "~     Inn. 2: Homers");
}

TEST(ScoreCardTest, SlotHistoryKeepsTwoDigits) {
    PlayWorld w;
    AddSlotCode(*w.s, 3, 1, 3);
    AddSlotCode(*w.s, 3, 1, 12);
    AddSlotCode(*w.s, 3, 1, 123);
    AddSlotCode(*w.s, 10, 1, 5);
    // Codes are joined as two digits each: 3 gives "03" and 123 keeps its last two, "23". The call
    // for slot 10 must leave this history alone.
    EXPECT_EQ(w.g().pl.SlotCodes(3, 1), "031223");
}

} // namespace
} // namespace krv::engine
