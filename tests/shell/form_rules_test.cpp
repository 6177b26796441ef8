// The rules of the option forms and the set-up questions, case by case.
#include <gtest/gtest.h>

#include "shell/form_rules.h"
#include "support/console_fixture.h"

namespace krv::shell {
namespace {

// Values 1..n from a list of texts (entry 0 unused).
FormValues V(std::initializer_list<const char*> fields) {
    // The empty entry 0 makes the index equal to the field number: V({"N", "Y"}) has size 3, with
    // "N" at 1 and "Y" at 2.
    FormValues v{""};
    for (const char* f : fields) v.emplace_back(f);
    return v;
}

// An answer is blank, one of H, V and B, or four digits followed by a capital letter. Trailing
// blanks do not count, so "B    " passes, while "1927a" fails for its small letter and "1927" for
// having none.
TEST(FormRules, CrossEraAnswers) {
    struct Case {
        const char* answer;
        bool ok;
    } cases[] = {
        {"", true},       {"     ", true},  {"H", true},      {"V", true},      {"B    ", true},
        {"1927A", true},  {"2041N", true},  {"1927a", false}, {"1927", false},  {"X", false},
        {"19X7A", false}, {"1927AB", false}, {"12345", false}, {"HV", false},
    };
    // The quotes make blank and padded answers visible in a failure message.
    for (const Case& c : cases) EXPECT_EQ(CrossEraAnswerOk(c.answer), c.ok) << "'" << c.answer << "'";
}

// Manager Options: fields 2 and 3 managers, 6 delay, 7 sound, 8 picture,
// 9 announcer, 10 cross-era, 11 focusing.
TEST(FormRules, ManagerOptionsChecksInTheirOrder) {
    // field is where the form should put the cursor, and 0 means that the answers are accepted.
    // Just one failure is reported, so the order of the checks matters: the row with nearly every
    // answer wrong must come back at field 2.
    struct Case {
        FormValues v;
        int field;
        FormNotice notice;
    } cases[] = {
        {V({"", "Y", "Y", "", "", "0", "Y", "", "Y", "", "N"}), 0, FormNotice::None},
        {V({"", "N", "N", "", "", "9", "N", "pic", "N", "1927A", "Y"}), 0, FormNotice::None}, // any digit passes
        {V({"", "X", "Q", "", "", "x", "x", "", "x", "zz", "x"}), 2, FormNotice::Beep},
        {V({"", "Y", " ", "", "", "3", "Y", "", "Y", "", "N"}), 3, FormNotice::Beep},
        {V({"", "Y", "Y", "", "", " ", "Y", "", "Y", "", "N"}), 6, FormNotice::Beep},
        {V({"", "Y", "Y", "", "", "3", "?", "", "Y", "", "N"}), 7, FormNotice::Beep},
        // Cross-era comes before the announcer field.
        {V({"", "Y", "Y", "", "", "3", "Y", "", "?", "1927", "N"}), 10, FormNotice::CrossEra},
        {V({"", "Y", "Y", "", "", "3", "Y", "", "?", "", "N"}), 9, FormNotice::Beep},
        {V({"", "Y", "Y", "", "", "3", "Y", "", "Y", "", "?"}), 11, FormNotice::Beep},
        // Delay 0 is refused while either side is managed by a person.
        {V({"", "N", "Y", "", "", "0", "Y", "", "Y", "", "N"}), 6, FormNotice::DelayZeroLine},
        {V({"", "Y", "N", "", "", "0", "Y", "", "Y", "", "N"}), 6, FormNotice::DelayZeroLine},
    };
    for (const Case& c : cases) {
        const FormCheck r = CheckManagerOptions(c.v);
        // Fields 2, 3 and 6 are printed to tell the rows apart, as these decide the delay rule.
        EXPECT_EQ(r.field, c.field) << c.v[2] << c.v[3] << c.v[6];
        EXPECT_EQ(r.notice, c.notice) << c.v[2] << c.v[3] << c.v[6];
    }
}

TEST(FormRules, ManagerOptionsStartAndWrite) {
    testing::ConsoleFixture f;
    Session& s = *f.s;
    s.prefs.Delay = 4;
    s.prefs.SoundOption = "Y";
    s.g.tm.BackgroundPhoto = "park.jpg";
    // Neither side is computer managed here, so fields 2 and 3 start as "N". With both flags true
    // the picture comes from the session and the cross-era answer starts as "H".
    const FormValues start = ManagerOptionsStart(s, true, true);
    EXPECT_EQ(start, V({"", "N", "N", "", "", "4", "Y", "park.jpg", "Y", "H", "N"}));
    // With both flags false these two fields start empty, although the session still holds
    // park.jpg.
    EXPECT_EQ(ManagerOptionsStart(s, false, false)[8], "");
    EXPECT_EQ(ManagerOptionsStart(s, false, false)[10], "");
    // Focusing is edited only while statistics are kept.
    EXPECT_TRUE(ManagerFocusReadOnly(s));
    // A statistics name that is not empty is what marks statistics as being kept.
    s.prefs.StatsStem = "RUN";
    EXPECT_FALSE(ManagerFocusReadOnly(s));

    // Field 2 goes to side 1 and field 3 to side 2, and the two answers differ so that a swap
    // would show. The picture name is padded as a form field would be and has to be stored without
    // its blanks.
    WriteManagerOptions(s, V({"", "Y", "N", "", "", "5", "Y", "other.jpg      ", "N", "1927A", "Y"}));
    EXPECT_EQ(s.g.tm.ComputerManaged[1], TrueValue);
    EXPECT_EQ(s.g.tm.ComputerManaged[2], FalseValue);
    EXPECT_EQ(s.prefs.Delay, 5);
    EXPECT_EQ(s.prefs.SoundOn, TrueValue);
    EXPECT_EQ(s.g.tm.BackgroundPhoto, "other.jpg");
    EXPECT_EQ(s.prefs.AudioAnnouncer, FalseValue);
    EXPECT_EQ(s.prefs.EraNorm, "1927A");
    EXPECT_EQ(s.prefs.PerfFocus, "Y");
    // Quick play has no sound.
    WriteManagerOptions(s, V({"", "Y", "Y", "", "", "0", "Y", "", "Y", "", "N"}));
    EXPECT_EQ(s.prefs.SoundOn, FalseValue);
}

// Each row shows what locks a field. Field 10 is locked without a statistics name and field 11 in
// mode M. Field 12 is open only in mode S with no team filter. Field 7 is locked at 25 by 80 but
// open one column wider. Field 1 is locked when both sides are computer managed and the delay is
// 0; changing one side or the delay opens it.
TEST(FormRules, OptionsReadOnlyFields) {
    struct Case {
        const char* mode;
        const char* stem;
        const char* teamFilter;
        int rows, cols, cm1, cm2, delay;
        std::vector<int> readOnly; // fields that are read-only
    } cases[] = {
        {"M", "", "", 44, 102, 0, 0, 3, {10, 11, 12}},
        {"M", "RUN", "", 44, 102, 0, 0, 3, {11, 12}},
        {"S", "RUN", "", 44, 102, 0, 0, 3, {}},
        {"S", "RUN", "2041ABOR", 44, 102, 0, 0, 3, {12}},
        {"T", "RUN", "", 25, 80, 0, 0, 3, {7, 12}},
        {"T", "RUN", "", 25, 81, 0, 0, 3, {12}},
        {"T", "RUN", "", 44, 102, -1, -1, 0, {1, 12}},
        {"T", "RUN", "", 44, 102, -1, 0, 0, {12}},
        {"T", "RUN", "", 44, 102, -1, -1, 2, {12}},
    };
    for (const Case& c : cases) {
        testing::ConsoleFixture f;
        Session& s = *f.s;
        s.prefs.Mode = c.mode;
        s.prefs.StatsStem = c.stem;
        s.shell.SchFilter1 = c.teamFilter;
        s.prefs.ConsoleRows = c.rows;
        s.prefs.ConsoleCols = c.cols;
        s.g.tm.ComputerManaged[1] = c.cm1;
        s.g.tm.ComputerManaged[2] = c.cm2;
        s.prefs.Delay = c.delay;
        // The result is indexed by field number like the form values, so the loop runs from 1 to
        // 12 and leaves entry 0 alone.
        const std::vector<bool> ro = QuickPlayReadOnly(s);
        std::vector<int> got;
        for (int i = 1; i <= 12; ++i)
            if (ro[static_cast<std::size_t>(i)]) got.push_back(i);
        EXPECT_EQ(got, c.readOnly) << c.mode << " " << c.rows << "x" << c.cols;
        // The cursor starts on field 1, or on field 3 when field 1 is locked; field 2 is not a
        // starting place in either case.
        EXPECT_EQ(QuickPlayFirstField(s), ro[1] ? 3 : 1);
    }
}

TEST(FormRules, OptionsStartValuesShowOnlyAnswersTheFormTakes) {
    testing::ConsoleFixture f;
    Session& s = *f.s;
    s.g.tm.ComputerManaged[1] = TrueValue;
    // The form has one character for the delay, so 12 is shown by its last digit, "2".
    s.prefs.Delay = 12;
    s.prefs.ColorScheme = 3;
    s.prefs.SoundOn = TrueValue;
    s.prefs.PerfFocus = "X"; // not an answer the form takes
    s.prefs.PauseAfterGame = "Y";
    // The "X" set above must not reach the form: an answer it would refuse is shown as "N", so
    // that a form left untouched still passes its own check.
    EXPECT_EQ(QuickPlayStart(s), V({"N", "", "Y", "N", "2", "3", "N", "Y", "N", "N", "Y", "N"}));
}

TEST(FormRules, OptionsChecks) {
    struct Case {
        FormValues v;
        int field;
        FormNotice notice;
        // Field 8 as it stands after the check, which may change the values it is given.
        const char* soundAfter;
    } cases[] = {
        {V({"N", "", "N", "N", "3", "5", "N", "Y", "Y", "N", "N", "N"}), 0, FormNotice::None, "Y"},
        {V({"?", "", "N", "N", "3", "5", "N", "Y", "Y", "N", "N", "N"}), 1, FormNotice::Beep, "Y"},
        {V({"N", "", "N", "N", "3", "5", "N", "Y", "Y", "N", "N", "?"}), 12, FormNotice::Beep, "Y"},
        {V({"N", "", "N", "N", "3", "5", "?", "Y", "Y", "?", "N", "N"}), 7, FormNotice::Beep, "Y"},
        // A delay of 0 turns the sound off before the colour-scheme check.
        {V({"N", "", "Y", "Y", "0", "7", "N", "Y", "Y", "N", "N", "N"}), 6, FormNotice::ColorRange, "N"},
        {V({"N", "", "Y", "Y", "3", "0", "N", "Y", "Y", "N", "N", "N"}), 6, FormNotice::ColorRange, "Y"},
        {V({"N", "", "N", "Y", "0", "1", "N", "Y", "Y", "N", "N", "N"}), 5, FormNotice::DelayZeroPopUp, "N"},
        {V({"N", "", "Y", "Y", "0", "6", "N", "Y", "Y", "N", "N", "N"}), 0, FormNotice::None, "N"},
    };
    // Not const, because CheckQuickPlay writes to field 8. It turns the sound off for a delay of 0
    // even when it then refuses the form. Colour schemes 1 to 6 pass and 0 and 7 do not. Delay 0
    // is accepted only with "Y" in both manager fields, 3 and 4.
    for (Case& c : cases) {
        const FormCheck r = CheckQuickPlay(c.v);
        EXPECT_EQ(r.field, c.field) << c.v[5] << c.v[6];
        EXPECT_EQ(r.notice, c.notice) << c.v[5] << c.v[6];
        EXPECT_EQ(c.v[8], c.soundAfter) << c.v[5] << c.v[6];
    }
}

TEST(FormRules, OptionsQuickPlayOverridesManagersAndDelay) {
    struct Case {
        const char* quick;
        int cm1, cm2, delay, sound;
    } cases[] = {
        {"N", FalseValue, TrueValue, 4, TrueValue},
        {"Y", TrueValue, TrueValue, 0, FalseValue},
    };
    for (const Case& c : cases) {
        testing::ConsoleFixture f;
        Session& s = *f.s;
        // The same answers are given both times except for field 1. With "N" the manager, delay
        // and sound answers are stored as typed: "N", "Y", 4 and on. With "Y" both sides become
        // computer managed, the delay 0 and the sound off.
        WriteQuickPlay(s, V({c.quick, "", "N", "Y", "4", "2", "Y", "Y", "Y", "Y", "Y", "N"}));
        EXPECT_EQ(s.g.tm.ComputerManaged[1], c.cm1) << c.quick;
        EXPECT_EQ(s.g.tm.ComputerManaged[2], c.cm2) << c.quick;
        EXPECT_EQ(s.prefs.Delay, c.delay) << c.quick;
        EXPECT_EQ(s.prefs.SoundOn, c.sound) << c.quick;
        // From here on the values do not depend on quick play, so they are the same in both
        // rounds.
        EXPECT_EQ(s.prefs.ColorScheme, 2);
        EXPECT_EQ(s.prefs.ChoosePhotoRequest, "Y");
        EXPECT_EQ(s.prefs.PerfFocus, "Y");
        EXPECT_EQ(s.prefs.PauseAfterGame, "Y");
        EXPECT_EQ(s.prefs.PauseAfterDate, "N");
    }
}

TEST(FormRules, SimulationOptions) {
    // The game count in field 1 has to be a number above 0, so blank and "0" are refused while
    // "999999" fills the field and passes. Batting order answers may be small letters. "C" is good
    // in field 4 but not in field 8, which takes yes or no.
    struct Case {
        FormValues v;
        int field;
    } cases[] = {
        {V({"10    ", "N", "Y", "C", "f", "Y", "N", "N"}), 0},
        {V({"      ", "N", "N", "N", "N", "Y", "N", "N"}), 1},
        {V({"0     ", "N", "N", "N", "N", "Y", "N", "N"}), 1},
        {V({"999999", "N", "N", "N", "N", "Y", "N", "N"}), 0},
        {V({"5", "?", "N", "N", "N", "Y", "N", "N"}), 2},
        {V({"5", "N", "N", "X", "N", "Y", "N", "N"}), 4},
        {V({"5", "N", "N", "N", "N", "H", "N", "N"}), 6},
        {V({"5", "N", "N", "N", "N", "Y", "N", "C"}), 8},
    };
    for (const Case& c : cases) EXPECT_EQ(CheckSimOptions(c.v).field, c.field) << c.v[1] << c.v[4] << c.v[6] << c.v[8];

    testing::ConsoleFixture f;
    Session& s = *f.s;
    // Fields come in pairs by side: 2 and 3 for the automatic line-up, 4 and 5 for the batting
    // order. The answers in each pair differ, so crossed sides would be noticed. The padded "12
    // " is stored as the number 12.
    WriteSimOptions(s, V({"12    ", "Y", "N", "C", "F", "N", "Y", "Y"}));
    EXPECT_EQ(s.shell.SlotGames, 12);
    EXPECT_EQ(s.g.tm.AutoLineupFlag[1], TrueValue);
    EXPECT_EQ(s.g.tm.AutoLineupFlag[2], FalseValue);
    EXPECT_EQ(s.g.tm.BattingOrderMode[1], "C");
    EXPECT_EQ(s.g.tm.BattingOrderMode[2], "F");
    EXPECT_EQ(s.prefs.DHRule, "N");
    EXPECT_EQ(s.prefs.AutoRunnerRule, "Y");
    EXPECT_EQ(s.prefs.RotationFlagBoth, "Y");
}

TEST(FormRules, MoreSimulationOptions) {
    struct Case {
        const char* mode;
        FormValues v;
        int field;
        FormNotice notice;
    } cases[] = {
        {"S", V({"", "N", "N", "N", "0", "Y", "C"}), 0, FormNotice::None},
        {"S", V({"1927", "N", "N", "N", "0", "Y", "C"}), 1, FormNotice::CrossEra},
        {"S", V({"", "N", "?", "N", "0", "Y", "C"}), 3, FormNotice::Beep},
        {"S", V({"", "N", "N", "N", "x", "Y", "C"}), 5, FormNotice::Beep},
        {"S", V({"", "N", "N", "N", "3", "?", "C"}), 6, FormNotice::Beep},
        // Both last fields are tested; the form comes back at the later one.
        {"S", V({"", "N", "N", "N", "3", "?", "?"}), 7, FormNotice::Beep},
        {"T", V({"H", "N", "N", "N", "3"}), 0, FormNotice::None},
    };
    for (const Case& c : cases) {
        // The check is not told the mode, which only labels the row here. The last row holds five
        // values instead of seven and passes, so fields 6 and 7 must not be read when they are
        // absent.
        const FormCheck r = CheckMoreSim(c.v);
        EXPECT_EQ(r.field, c.field) << c.mode << c.v[1] << c.v[5];
        EXPECT_EQ(r.notice, c.notice) << c.mode << c.v[1] << c.v[5];
    }
}

TEST(FormRules, MoreSimulationOptionsInTwoTeamModeShowFiveFieldsAndLeaveTheLineUpsAlone) {
    for (const char* mode : {"T", "S", "E"}) {
        testing::ConsoleFixture f;
        Session& s = *f.s;
        s.prefs.Mode = mode;
        // Set to a known value so that the last check can tell an untouched batting order from one
        // that was written.
        s.g.tm.BattingOrderMode[1] = s.g.tm.BattingOrderMode[2] = "N";
        const bool twoTeam = std::string(mode) == "T";
        EXPECT_EQ(MoreSimFieldCount(s), twoTeam ? 5 : 7);
        const FormValues start = MoreSimStart(s, true);
        // One more than the number of fields, because of the unused entry 0.
        EXPECT_EQ(start.size(), twoTeam ? 6u : 8u);
        EXPECT_EQ(start[1], twoTeam ? "H" : "");
        const std::vector<bool> ro = MoreSimReadOnly(s);
        EXPECT_TRUE(ro[2]); // no statistics kept
        // Field 4 can be edited only in mode S.
        EXPECT_EQ(ro[4], std::string(mode) != "S");

        // In two-team mode the values end at field 5, so writing must not reach for 6 and 7. In
        // the other modes these two carry the line-up and batting order answers.
        FormValues v = twoTeam ? V({"", "N", "Y", "N", "4"}) : V({"", "N", "Y", "N", "4", "Y", "F"});
        WriteMoreSim(s, v);
        EXPECT_EQ(s.prefs.PauseAfterGame, "Y");
        EXPECT_EQ(s.prefs.Delay, 4);
        // The delay is kept in two places, and both have to be set.
        EXPECT_EQ(s.loop.SimDelay, 4);
        EXPECT_EQ(s.g.tm.AutoLineupFlag[1], twoTeam ? FalseValue : TrueValue) << mode;
        EXPECT_EQ(s.g.tm.BattingOrderMode[2], twoTeam ? "N" : "F") << mode;
    }
}

TEST(FormRules, RotationAnswers) {
    // The method text is field 2 followed by field 1: "5" and "S" give "S5", and "4" with "2"
    // gives "24". Refused answers have no method, so theirs is left empty.
    struct Case {
        FormValues v;
        int field;
        const char* method;
    } cases[] = {
        {V({"5", "S", "Y"}), 0, "S5"}, // the starting values
        {V({"1", "R", "N"}), 0, "R1"},
        {V({"4", "2", "N"}), 0, "24"}, // a digit order: a fixed spot of the staff
        {V({"6", "S", "Y"}), 1, ""},
        {V({" ", "S", "Y"}), 1, ""},
        {V({"3", "X", "Y"}), 2, ""},
        {V({"3", "S", "?"}), 3, ""},
    };
    EXPECT_EQ(RotationStart(), V({"5", "S", "Y"}));
    for (const Case& c : cases) {
        EXPECT_EQ(CheckRotation(c.v).field, c.field) << c.v[1] << c.v[2] << c.v[3];
        // Only accepted answers are written, as WriteRotation comes after a check that has passed.
        if (c.field != 0) continue;
        testing::ConsoleFixture f;
        WriteRotation(*f.s, c.v);
        EXPECT_EQ(f.s->prefs.RotationMethod, c.method);
        EXPECT_EQ(f.s->prefs.RotationFlagBoth, c.v[3]);
    }
}

TEST(FormRules, ScheduleFilterChecksAndFilters) {
    // Here several failures can come back at once, the last field first: a bad team and two bad
    // dates give 4, 3, 2. A team fails when it is named but has no games in the count passed in.
    // Dates need two digits in each part, so "4/1/41" fails, and so does month 13.
    struct Case {
        FormValues v;
        int teamGames;
        std::vector<int> failed; // fields, in the order their messages show
    } cases[] = {
        {V({"", "", "", ""}), 0, {}},
        {V({"a", "2041abor", "04/01/41", ""}), 3, {}},
        {V({"", "NOSUCH", "", ""}), 0, {2}},
        {V({"", "", "4/1/41", ""}), 0, {3}},
        {V({"", "", "04/01/41", "13/01/41"}), 0, {4}},
        {V({"", "NOSUCH", "xx", "yy"}), 0, {4, 3, 2}},
    };
    for (const Case& c : cases) {
        std::vector<int> got;
        for (const FormCheck& r : CheckSchFilter(c.v, c.teamGames)) got.push_back(r.field);
        EXPECT_EQ(got, c.failed) << c.v[2] << c.v[3] << c.v[4];
    }
    testing::ConsoleFixture f;
    Session& s = *f.s;
    WriteSchFilter(s, V({"a ", "2041abor", "04/01/41", "        "}));
    // The filters are not numbered like the fields: field 1 goes to SchFilter2 and field 2 to
    // SchFilter1. Both are stored in capitals and without trailing blanks.
    EXPECT_EQ(s.shell.SchFilter2, "A");
    EXPECT_EQ(s.shell.SchFilter1, "2041ABOR");
    // A first date alone is a one-day range.
    EXPECT_EQ(s.shell.SchFilter3, "04/01/41");
    EXPECT_EQ(s.shell.SchFilter4, "04/01/41");
    // Blank answers must clear the filters set just before, not leave them standing.
    WriteSchFilter(s, V({"", "", "", ""}));
    for (const std::string* v : {&s.shell.SchFilter1, &s.shell.SchFilter2, &s.shell.SchFilter3, &s.shell.SchFilter4})
        EXPECT_EQ(*v, "");
}

TEST(FormRules, PlayAgainAsksAgainUntilYesOrNo) {
    // final means that the question is settled. A blank or any other letter is not taken as a no,
    // so the question is put again.
    struct Case {
        const char* answer;
        bool final;
    } cases[] = {{"Y", true}, {"y", true}, {"N", true}, {"n", true}, {" ", false}, {"", false}, {"X", false}};
    for (const Case& c : cases) EXPECT_EQ(PlayAgainAnswered(c.answer), c.final) << "'" << c.answer << "'";
}

} // namespace
} // namespace krv::shell
