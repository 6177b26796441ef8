/*
 * Pins down how a command tail turns into session settings. The path has two steps: ParseCmdLine
 * cuts the text into fixed-length tokens stored in the session's preferences and returns their
 * count, then ParseOptions reads that many tokens, writes the settings and returns the warnings.
 * The second step depends on the tokens the first one left, so the order matters. Settings persist
 * from one parse to the next in the same session, apart from a few that every parse resets.
 * OptionStringProblem is tested apart from this, since it judges a string without a session.
 */
#include <gtest/gtest.h>

#include "shell/options.h"
#include "support/console_fixture.h"

namespace krv::shell {
namespace {

// gtest builds a new fixture for each test, so tokens and settings never leak from one test into
// another. Within a test they do persist, and several tests call Apply repeatedly to rely on that.
struct OptionsTest : ::testing::Test {
    testing::ConsoleFixture f{44, 102};
    // Refers into the session held by f, so it must stay declared after f: members are initialised
    // in declaration order.
    Session& s = *f.s;
    // Runs both steps on one text and returns the warnings. A test that wants the tokens as they
    // were cut calls ParseCmdLine alone, because ParseOptions alters them in place.
    std::vector<std::string> Apply(const std::string& text) {
        const int n = ParseCmdLine(s, text);
        return ParseOptions(s, n);
    }
    // Tokens count from 1, so the index matches the token's position in the text.
    std::string Token(int i) const { return s.prefs.OptionTokens[i]; }
};

// Stored tokens are filled with blanks to a fixed length, so an expected value needs the same
// filling before an exact comparison. A text longer than that length would be cut by the resize.
std::string Pad(std::string t) {
    t.resize(OptionTokenLength, ' ');
    return t;
}

TEST_F(OptionsTest, CuttingTokens) {
    // An empty tail yields no tokens, and the first slot then holds blanks.
    EXPECT_EQ(ParseCmdLine(s, ""), 0);
    EXPECT_EQ(Token(1), Pad(""));

    // "x" and "junk" have no leading "/" and are dropped, which leaves three tokens out of five
    // words. Letter case is still as typed at this stage.
    ASSERT_EQ(ParseCmdLine(s, "x /V:NYY27 /H:bos27.dat  junk /N:5"), 3);
    EXPECT_EQ(Token(1), Pad("/V:NYY27"));
    EXPECT_EQ(Token(2), Pad("/H:bos27.dat"));
    EXPECT_EQ(Token(3), Pad("/N:5"));
    // A "/" starts a token even without a blank before it.
    ASSERT_EQ(ParseCmdLine(s, "/V:A/H:B"), 2);
    EXPECT_EQ(Token(2), Pad("/H:B"));
    // Longer tokens keep 25 characters.
    ParseCmdLine(s, "/ST:ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // "/ST:" uses 4 of the 25 characters, so 21 letters remain, A to U. The /ST: row in the table
    // of options below meets the same cut.
    EXPECT_EQ(Token(1), "/ST:ABCDEFGHIJKLMNOPQRSTU");
}

TEST_F(OptionsTest, TokensAfterTheTwentiethAreIgnored) {
    std::string text;
    for (int i = 1; i <= 25; ++i) text += "/N:" + std::to_string(i) + " ";
    // 25 options are offered, but the count returned stops at the limit, so a caller can pass it
    // straight on to ParseOptions.
    EXPECT_EQ(ParseCmdLine(s, text), MaxOptionTokens);
    EXPECT_EQ(Token(20), Pad("/N:20"));
    ParseOptions(s, 20);
    // When an option is repeated the last one read wins: /N:1 to /N:20 leave 20, not 1.
    EXPECT_EQ(s.shell.SlotGames, 20);
}

TEST_F(OptionsTest, OptionsFileName) {
    // The file name is picked up by ParseCmdLine itself, without ParseOptions, and keeps its
    // letter case.
    ParseCmdLine(s, "/cmd:Opts.Txt");
    EXPECT_EQ(s.prefs.CommandFileName, "Opts.Txt");
    // Cleared by hand, since the name from the call above would otherwise still stand and hide
    // whether the next call sets one.
    s.prefs.CommandFileName.clear();
    ParseCmdLine(s, "/CMD:x /N:2");
    EXPECT_EQ(s.prefs.CommandFileName, "");
}

TEST_F(OptionsTest, TheExampleCommandTail) {
    Apply("x /V:NYY27 /H:bos27.dat  junk /N:5");
    EXPECT_EQ(s.shell.VisTeamFile, "NYY27");
    EXPECT_EQ(s.shell.HomeTeamFile, "BOS27");
    EXPECT_EQ(s.shell.SlotGames, 5);
    EXPECT_EQ(Token(2), Pad("/H:BOS27.DAT")); // upper-cased in place
}

// One option string and the setting it leaves.
struct OptCase {
    // Every getter returns text, so strings, flags and numbers fit one table. A set flag reads
    // "-1" and a cleared one "0"; two values may be joined, as in "5-1" for a delay of 5 followed
    // by a set DelayGiven.
    const char* text;
    std::function<std::string(const Session&)> get;
    const char* expected;
};
std::string Num(int n) { return std::to_string(n); }

TEST_F(OptionsTest, EveryOption) {
    // Many names begin alike (/S, /SP:, /SPT, /ST:, /STB:), so these rows also guard against one
    // option being taken for another. Some show how a value is shaped: /V: keeps eight characters,
    // /SCH: replaces the extension, and /P: gains a closing backslash. A blank ends a token, so
    // "/P:C:\MY TEAMS" leaves "C:\MY\".
    const OptCase cases[] = {
        {"/V:TEAMNAME123", [](const Session& s) { return s.shell.VisTeamFile; }, "TEAMNAME"},
        {"/P:teams", [](const Session& s) { return s.prefs.DataPath; }, "TEAMS\\"},
        {"/P:C:\\MY TEAMS", [](const Session& s) { return s.prefs.DataPath; }, "C:\\MY\\"},
        {"/PW:OUT\\", [](const Session& s) { return s.prefs.WritePath; }, "OUT\\"},
        {"/SCH:SEASON.TXT", [](const Session& s) { return s.shell.SchFile; }, "SEASON.SCH"},
        {"/SCH:SEASON", [](const Session& s) { return Num(s.shell.ScheduleInUse); }, "-1"},
        {"/SER:WS1927", [](const Session& s) { return s.shell.SerFile; }, "WS1927.SER"},
        {"/SER:WS1927", [](const Session& s) { return Num(s.shell.SeriesInUse); }, "-1"},
        {"/ST:RUN27.STS", [](const Session& s) { return s.prefs.StatsStem; }, "RUN27"},
        {"/ST:ABCDEFGHIJKLMNOPQRSTUVWXYZ", [](const Session& s) { return s.prefs.StatsStem; },
         "ABCDEFGHIJKLMNOPQRSTU"},
        {"/STB:stars.txt", [](const Session& s) { return s.prefs.StarBoxFile; }, "STARS.TXT"},
        {"/BX:LPT1", [](const Session& s) { return s.prefs.BoxScoreFile; }, "LPT1"},
        {"/SC:card.txt", [](const Session& s) { return s.prefs.ScoreCardFile; }, "CARD.TXT"},
        {"/LS:lines.txt", [](const Session& s) { return s.prefs.LineScoreFile; }, "LINES.TXT"},
        {"/SP:R4", [](const Session& s) { return s.prefs.RotationMethod; }, "R4"},
        {"/N:2", [](const Session& s) { return s.prefs.RotationMethod; }, "S5"},
        {"/VP:RUTH", [](const Session& s) { return s.prefs.VisStarter; }, "RUTH"},
        {"/HP:GROVE", [](const Session& s) { return s.prefs.HomeStarter; }, "GROVE"},
        {"/AUL", [](const Session& s) { return s.prefs.AutoLineupBoth; }, "Y"},
        {"/AL:N", [](const Session& s) { return s.prefs.AutoLineupBoth; }, "N"},
        {"/VAL", [](const Session& s) { return Num(s.g.tm.AutoLineupFlag[1]); }, "-1"},
        {"/HAL", [](const Session& s) { return Num(s.g.tm.AutoLineupFlag[2]); }, "-1"},
        {"/AUL", [](const Session& s) { return Num(s.g.tm.AutoLineupFlag[2]); }, "-1"},
        {"/ABO:C", [](const Session& s) { return s.g.tm.BattingOrderMode[1] + s.g.tm.BattingOrderMode[2]; }, "CC"},
        {"/VBO:F", [](const Session& s) { return s.g.tm.BattingOrderMode[1]; }, "F"},
        {"/HBO", [](const Session& s) { return s.g.tm.BattingOrderMode[2]; }, "Y"},
        {"/HBO:Q", [](const Session& s) { return s.g.tm.BattingOrderMode[2]; }, ""},
        {"/FOC", [](const Session& s) { return s.prefs.PerfFocus; }, "Y"},
        {"/SPT", [](const Session& s) { return s.prefs.RotationFlagBoth; }, "Y"},
        {"/VSPT:N", [](const Session& s) { return s.prefs.RotationFlagVis; }, "N"},
        {"/HSPT", [](const Session& s) { return s.prefs.RotationFlagHome; }, "Y"},
        {"/VAM", [](const Session& s) { return s.prefs.VisAutoManaged; }, "Y"},
        {"/HAM:Y", [](const Session& s) { return s.prefs.HomeAutoManaged; }, "Y"},
        {"/DH", [](const Session& s) { return s.prefs.DHRule; }, "H"},
        {"/DH:N", [](const Session& s) { return s.prefs.DHRule; }, "N"},
        {"/AUR", [](const Session& s) { return s.prefs.AutoRunnerRule; }, "H"},
        {"/AUR:Y", [](const Session& s) { return s.prefs.AutoRunnerRule; }, "Y"},
        {"/DEL:5", [](const Session& s) { return Num(s.prefs.ManualDelay) + Num(s.prefs.DelayGiven); }, "5-1"},
        {"/DEL:x", [](const Session& s) { return Num(s.prefs.ManualDelay); }, "0"},
        {"/C", [](const Session& s) { return s.prefs.FireworksColor; }, "Y"},
        {"/C:C", [](const Session& s) { return s.prefs.FireworksColor; }, "C"},
        {"/S", [](const Session& s) { return Num(s.prefs.SoundOn); }, "-1"},
        {"/S:N", [](const Session& s) { return Num(s.prefs.SoundOn); }, "0"},
        {"/PG", [](const Session& s) { return s.prefs.PauseAfterGame; }, "Y"},
        {"/PG:X", [](const Session& s) { return s.prefs.PauseAfterGame; }, "N"},
        {"/PD:Y", [](const Session& s) { return s.prefs.PauseAfterDate; }, "Y"},
        {"/ERA:1927A", [](const Session& s) { return s.prefs.EraNorm; }, "1927A"},
        {"/DEBUG", [](const Session& s) { return s.prefs.DebugOption; }, "Y"},
        {"/XDEBUGX", [](const Session& s) { return s.prefs.DebugOption; }, ""},
        {"/NOOPTIONS", [](const Session& s) { return s.prefs.NoOptionsOption; }, "Y"},
        {"/X", [](const Session& s) { return s.prefs.NoStandingsRefresh; }, "Y"},
        {"/T", [](const Session& s) { return Num(s.prefs.HomeFieldFactor); }, "3"},
        {"/T:N", [](const Session& s) { return Num(s.prefs.HomeFieldFactor); }, "0"},
        {"/T:7", [](const Session& s) { return Num(s.prefs.HomeFieldFactor); }, "7"},
        {"/CC:120 /CR:50", [](const Session& s) { return Num(s.prefs.ConsoleRows) + "x" + Num(s.prefs.ConsoleCols); },
         "50x120"},
        // Out of range: ignored without a message.
        {"/CC:200 /CR:100", [](const Session& s) { return Num(s.prefs.ConsoleRows) + "x" + Num(s.prefs.ConsoleCols); },
         "44x102"},
        {"/CC:0", [](const Session& s) { return Num(s.prefs.ConsoleCols); }, "102"},
        // Tokens that match no option are ignored.
        {"/ZZ:1 /V", [](const Session& s) { return s.shell.VisTeamFile; }, ""},
    };
    for (const OptCase& c : cases) {
        // A new session per row: a flag set by one row would otherwise let a later row pass, or
        // spoil one that expects a default, such as "S5" after /N:2.
        testing::ConsoleFixture fresh{44, 102};
        Session& t = *fresh.s;
        ParseOptions(t, ParseCmdLine(t, c.text));
        EXPECT_EQ(c.get(t), c.expected) << c.text;
    }
}

TEST_F(OptionsTest, ConsoleSizeBelowTwentyFiveByEightyIsRefusedWithAWarning) {
    // 60 is under 80 and 20 is under 25, so both are refused, with one warning per option in the
    // order given. The sizes already in force stay.
    const auto w = Apply("/CC:60 /CR:20");
    EXPECT_EQ(s.prefs.ConsoleCols, 102);
    EXPECT_EQ(s.prefs.ConsoleRows, 44);
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(w[0], "Warning: The option /CC:60 is below 80 columns;|the console keeps 102 columns.");
    EXPECT_EQ(w[1], "Warning: The option /CR:20 is below 25 rows;|the console keeps 44 rows.");
}

TEST_F(OptionsTest, FileNamesOutsideTheirFolderAreRefused) {
    const auto w = Apply("/ST:\\TMP\\RUN /BX:..\\X.TXT /SCH:\\ETC\\X /V:\\ETC\\A");
    EXPECT_EQ(s.prefs.StatsStem, "");
    EXPECT_EQ(s.prefs.BoxScoreFile, "");
    EXPECT_EQ(s.shell.SchFile, "");
    // A refused schedule name must not switch the schedule on either, or the session would claim
    // one without a file.
    EXPECT_EQ(s.shell.ScheduleInUse, 0);
    EXPECT_EQ(s.shell.VisTeamFile, "");
    // One warning for each of the four refused names.
    EXPECT_EQ(w.size(), 4u);
    // Folders may be any path.
    Apply("/P:\\DATA\\TEAMS");
    EXPECT_EQ(s.prefs.DataPath, "\\DATA\\TEAMS\\");
}

// What a series line or a schedule slot may carry, checked before the run
// plays; the command line may name the run and any folder.
TEST(OptionStringProblemTest, ValuesAndSourcesThatAreRefused) {
    struct Case {
        const char* text;
        OptionSource src;
        const char* problem; // "" = accepted
    };
    const OptionSource cmd = OptionSource::CommandLine, ser = OptionSource::SeriesLine, sch = OptionSource::ScheduleSlot;
    // The verdict depends on the source as well as the value: /ST: passes on the command line but
    // not in a schedule slot. The rows for /N: probe both ends of its range: 0 and -1 fail, 999999
    // passes, and 99999999999 would not fit a 32-bit int.
    const Case cases[] = {
        {"/V:2041ABOR /H:2041NTID /N:5 /DEL:3", ser, ""},
        // "/" starts a token: the value of /V: is "..".
        {"/V:../data/X /H:2041NTID", ser, "the option /V:.. names a file outside its folder"},
        {"/V:A /H:\\ETC\\B", ser, "the option /H:\\ETC\\B names a file outside its folder"},
        {"/N:99999999999", ser, "the option /N:99999999999 is not a number of games from 1 to 999999"},
        {"/N:-1", sch, "the option /N:-1 is not a number of games"},
        {"/N:0", sch, "the option /N:0 is not a number of games"},
        {"/N:", ser, "the option /N: is not a number of games"},
        {"/N:999999", ser, ""},
        {"/DEL:99", cmd, "the option /DEL:99 is not a delay from 0 to 7"},
        {"/ST:OTHER", sch, "the option /ST:OTHER may not be given in a schedule slot"},
        {"/SER:X", sch, "the option /SER:X may not be given in a schedule slot"},
        {"/SCH:X", ser, "the option /SCH:X may not be given in a series line"},
        {"/PW:../outside/", ser, "the option /PW:.. may not be given in a series line"},
        {"/P:\\TMP", sch, "the option /P:\\TMP may not be given in a schedule slot"},
        {"/ST:RUN /PW:../out/ /P:/tmp/", cmd, ""},
        {"/ST:..\\X", cmd, "the option /ST:..\\X names a file outside its folder"},
        {"/BX:SUB/BOX.TXT", cmd, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string why = OptionStringProblem(c.text, c.src);
        // An accepted string needs its own exact check, because any text starts with "" and the
        // prefix test below would pass whatever was returned. That prefix test lets a row leave
        // off the end of a message, as the /N:0 row does.
        if (*c.problem == 0) EXPECT_EQ(why, "");
        else EXPECT_EQ(why.rfind(c.problem, 0), 0u) << why;
    }
}

// Applied anyway, a refused value changes nothing and is reported.
TEST_F(OptionsTest, RefusedCountsAndDelaysKeepTheirValues) {
    // Starts from 2 rather than 0, so that a refused delay that reset the setting would be
    // noticed.
    s.prefs.ManualDelay = 2;
    const auto w = Apply("/N:99999999999 /DEL:99");
    EXPECT_EQ(s.shell.SlotGames, 1);
    EXPECT_EQ(s.prefs.ManualDelay, 2);
    EXPECT_EQ(s.prefs.DelayGiven, 0);
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(w[1], "The option /DEL:99 is not a delay from 0 to 7;|it is ignored.");
    // The last match wins, and the name comes back in upper case without its extension. With no
    // match the result is empty.
    EXPECT_EQ(OptionTeamName("/V:2041abor.dat /H:B /V:c", "/V:"), "C");
    EXPECT_EQ(OptionTeamName("/V:2041abor.dat /H:B", "/V:"), "2041ABOR");
    EXPECT_EQ(OptionTeamName("/N:3", "/H:"), "");
}

TEST_F(OptionsTest, LaterStringsChangeOnlyWhatTheyName) {
    // SlotGames becomes 3 here and falls back to 1 at the next parse, although that one names no
    // /N:. The teams and the delay stay.
    Apply("/V:NYY27 /H:BOS27 /DEL:4 /VM:+ /N:3");
    Apply("/DH:N");
    EXPECT_EQ(s.shell.VisTeamFile, "NYY27");
    EXPECT_EQ(s.prefs.ManualDelay, 4);
    // Reset by every parse.
    EXPECT_EQ(s.shell.SlotGames, 1);
    EXPECT_EQ(s.prefs.DelayGiven, FalseValue);
    EXPECT_EQ(s.prefs.VisManagedItem, "");
}

TEST_F(OptionsTest, ManagedTeamList) {
    Apply("/V:NYY27 /H:BOS27 /VM:+");
    // Names no team: the visitor is still NYY27 from the string before. Adding it a second time
    // leaves one entry.
    Apply("/VM:+");
    EXPECT_EQ(s.prefs.TeamNameCount, 1);
    EXPECT_EQ(s.prefs.TeamNameList[1], "NYY27");
    Apply("/HM:- /VM:+");   // a team not in the list: nothing changes
    EXPECT_EQ(s.prefs.TeamNameCount, 1);
    Apply("/HM:+");
    // The list holds NYY27 and BOS27 at this point. Removing the first moves BOS27 up to place 1
    // and blanks place 2, so the list keeps no gaps.
    Apply("/VM:-");
    ASSERT_EQ(s.prefs.TeamNameCount, 1);
    EXPECT_EQ(s.prefs.TeamNameList[1], "BOS27");
    EXPECT_EQ(s.prefs.TeamNameList[2], "");

    Prefs p;
    // Offers more names than the list holds; the surplus is dropped. Places count from 1 while the
    // names start at T0, so place 100 holds T99. The extension is removed on adding and again on
    // lookup, but letter case is not evened out.
    for (int i = 0; i < 105; ++i) AddTeamToList(p, "T" + std::to_string(i) + ".DAT");
    EXPECT_EQ(p.TeamNameCount, MaxTeamNames);
    EXPECT_EQ(p.TeamNameList[100], "T99");
    EXPECT_EQ(InTeamList(p, "T5.DAT"), TrueValue);
    EXPECT_EQ(InTeamList(p, "t5"), FalseValue); // exact comparison
}

TEST_F(OptionsTest, ColoursAreSetAtTheEnd) {
    // Zeroed first, so the value checked below can only come from this parse, even though the text
    // holds no options. The expected values work out to 31 and 79.
    s.ui.ColorWindow = 0;
    s.prefs.ColorScheme = 2;
    Apply("");
    EXPECT_EQ(s.ui.ColorWindow, 15 + 16 * 1);
    EXPECT_EQ(s.ui.ColorMsgBox, 15 + 16 * 4);
}

} // namespace
} // namespace krv::shell
