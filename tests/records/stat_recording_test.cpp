// The statistics-recording answers: which equal names are refused, the
// restart record that protects a set, and what passed answers change.
#include <gtest/gtest.h>

#include "records/stat_recording.h"
#include "records_fixture.h"
#include "stats_set_builder.h"

namespace krv::records::testing {
namespace {

// The five names stand in the order statistics, line score, box score, score card, StarBox, and
// the clear flags follow the same order. Flags left out mean that nothing is cleared.
RecordingNames Names(std::array<std::string, 5> names, std::array<std::string, 5> clear = {"N", "N", "N", "N", "N"}) {
    RecordingNames n;
    n.name = std::move(names);
    n.clear = std::move(clear);
    return n;
}

// Blank names never clash, and the printer may serve both box and card. The statistics name may
// not equal the line score, box or StarBox name, with case and trailing blanks ignored, while the
// line score may share a file with the box or StarBox.
TEST(RecordingNames, EqualNamesAreRefusedOnlyWhereTheyWouldClash) {
    const struct {
        const char* what;
        RecordingNames names;
        int item; // 0 = passes
        bool message;
    } cases[] = {
        {"all blank", Names({"", "", "", "", ""}), 0, false},
        {"all different", Names({"SEASON", "LINES.TXT", "BOX.TXT", "CARD.TXT", "STAR.TXT"}), 0, false},
        {"box and card both the printer", Names({"SEASON", "", "LPT1", "LPT1", ""}), 0, false},
        {"line score and StarBox alike", Names({"SEASON", "SAME.TXT", "", "", "SAME.TXT"}), 0, false},
        {"line score and box alike", Names({"", "SAME.TXT", "SAME.TXT", "", ""}), 0, false},
        {"no statistics, others alike", Names({"", "X", "", "", "X"}), 0, false},
        {"statistics as StarBox", Names({"SEASON", "", "", "", "SEASON"}), 3, true},
        {"statistics as line score, other case", Names({"season", "SEASON  ", "", "", ""}), 3, true},
        {"statistics as the box file", Names({"SEASON", "", "SEASON", "", ""}), 3, true},
        {"box as score card", Names({"SEASON", "", "GAME.TXT", "game.txt", ""}), 8, true},
        {"a flag neither Y nor N", Names({"SEASON", "", "", "", ""}, {"N", "N", "N", "Q", "N"}), 10, false},
        {"flags in lower case", Names({"SEASON", "", "", "", ""}, {"y", "n", "N", "N", "N"}), 0, false},
        {"a name outside the output folder", Names({"SEASON", "", "../../BOX.TXT", "", ""}), 7, true},
        {"an absolute name", Names({"/tmp/SEASON", "", "", "", ""}), 3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const RecordingProblem p = CheckRecordingNames(c.names);
        EXPECT_EQ(p.item, c.item);
        // A bad flag is the one refusal that names an item without giving a message.
        EXPECT_EQ(!p.message.empty(), c.message);
    }
    // The blanks at both ends belong to the expected text.
    EXPECT_EQ(CheckRecordingNames(Names({"SEASON", "", "", "", "season"})).message, " File names must be different! ");
}

// Adds a writer of restart records to the records fixture, so that a test can choose whose
// schedule a set belongs to.
class RestartOwnerTest : public RecordsTest {
protected:
    void WriteRestart(const std::string& stem, const std::string& schedule) {
        // The temporary stream closes at the end of the statement, so the record is completely
        // written before the code under test opens it. The values 3, 2 and 77 come back as slot,
        // slot games and schedule game.
        std::ofstream(P(stem + ".RES"), std::ios::binary) << RestartRecord(schedule, "04/12/41", 3, 1, 2, 77);
    }
};

// Ownership is settled by comparing schedule names without regard to case, and on the first 12
// characters when the selected name is longer. LONGSCHEDULE2041.SCH therefore matches a record of
// LONGSCHEDULE, while LONGSCHEDULX2041.SCH differs at the twelfth character.
TEST_F(RestartOwnerTest, TheRecordsScheduleDecidesWhoseSetItIs) {
    const struct {
        const char* selected; // the schedule of the run ("" = none)
        const char* recorded; // the schedule name the restart record holds ("" = no record)
        RestartOwnership::Kind kind;
    } cases[] = {
        {"2041.SCH", "", RestartOwnership::Free},
        {"2041.SCH", "2041.SCH", RestartOwnership::ThisSchedule},
        {"2041.sch", "2041.SCH", RestartOwnership::ThisSchedule},
        {"2040.SCH", "2041.SCH", RestartOwnership::OtherSchedule},
        // The record holds 12 characters of a longer name.
        {"LONGSCHEDULE2041.SCH", "LONGSCHEDULE", RestartOwnership::ThisSchedule},
        {"LONGSCHEDULX2041.SCH", "LONGSCHEDULE", RestartOwnership::OtherSchedule},
        {"", "2041.SCH", RestartOwnership::NoScheduleSelected},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.selected) + " / " + c.recorded);
        // Clears the record of the case before; otherwise a case without a record would find that
        // one. Removing an absent file is no error.
        fs::remove(P("SEASON.RES"));
        if (*c.recorded) WriteRestart("SEASON", c.recorded);
        s->shell.SchFile = c.selected;
        const RestartOwnership r = CheckRestartOwner(*s, "SEASON");
        EXPECT_EQ(r.kind, c.kind);
        // The details are checked just for a foreign schedule. The name returned is the one in the
        // record, not the selected one.
        if (c.kind == RestartOwnership::OtherSchedule) {
            EXPECT_EQ(r.schedule, c.recorded);
            EXPECT_EQ(r.date, "04/12/41");
            EXPECT_EQ(r.slot, 3);
            EXPECT_EQ(r.slotGames, 2);
            EXPECT_EQ(r.scheduleGame, 77);
        }
    }
}

// Applying names changes the preferences and deletes files in one call, so both effects are
// checked together.
TEST_F(RestartOwnerTest, AppliedNamesCutTheStemAndClearOnlyWhatIsAsked) {
    for (const char* ext : {".STS", ".STB", ".STP", ".STF", ".STH", ".RES", ".ROT", ".STD"})
        std::ofstream(P(std::string("SEASON") + ext)) << "x";
    std::ofstream(P("BOX.TXT")) << "old";
    std::ofstream(P("CARD.TXT")) << "old";
    // Statistics, box and StarBox are flagged for clearing, the card is not. The extension on the
    // statistics name and the blanks after the card name must be gone from the stored preferences.
    ApplyRecordingNames(*s, Names({"SEASON.STS", "", "BOX.TXT", "CARD.TXT  ", "LPT1"}, {"Y", "N", "Y", "N", "Y"}));
    EXPECT_EQ(s->prefs.StatsStem, "SEASON");
    EXPECT_EQ(s->prefs.BoxScoreFile, "BOX.TXT");
    EXPECT_EQ(s->prefs.ScoreCardFile, "CARD.TXT");
    EXPECT_EQ(s->prefs.StarBoxFile, "LPT1");
    EXPECT_EQ(s->prefs.LineScoreFile, "");
    // One flag on the statistics name removes the whole family of files that share the stem, the
    // restart record included.
    for (const char* ext : {".STS", ".STB", ".STP", ".STF", ".STH", ".RES", ".ROT", ".STD"})
        EXPECT_FALSE(fs::exists(P(std::string("SEASON") + ext))) << ext;
    EXPECT_FALSE(fs::exists(P("BOX.TXT")));
    // The card file existed beforehand just like the box file, so its survival shows that the N
    // flag was honoured.
    EXPECT_TRUE(fs::exists(P("CARD.TXT")));

    // Blank names overwrite the earlier choices instead of leaving them in force.
    ApplyRecordingNames(*s, Names({"", "", "", "", ""}));
    EXPECT_EQ(s->prefs.StatsStem, "");
    EXPECT_EQ(s->prefs.StarBoxFile, "");
}

} // namespace
} // namespace krv::records::testing
