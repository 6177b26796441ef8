/*
 * Feeds lines of the settings file BASEBALL.CFG to the parser and checks the settings, the league
 * table and the warnings that come out. The fixture's Load puts the defaults back, parses the
 * given lines into the session and hands back the warnings. Folders and console size are not among
 * those defaults, so their values carry over from one load to the next within a test. The last two
 * tests do without Load: one asks for the editor command under changed environment variables, the
 * other reads a real file from a temporary home folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "platform/files.h"
#include "shell/config.h"
#include "support/console_fixture.h"

namespace krv::shell {
namespace {

namespace fs = std::filesystem;

// f must stay declared before s: members are built in declaration order, and s binds to the
// session reached through f. GoogleTest builds a new fixture for each test, so settings made in
// one test do not reach the next.
struct ConfigTest : ::testing::Test {
    testing::ConsoleFixture f{44, 102};
    Session& s = *f.s;
    // Can be called several times in one test, since ConfigDefaults undoes the file settings of
    // the previous call before the new lines are applied. With reread set, the lines are treated
    // as a second reading during a session, where the console keys have no effect.
    std::vector<std::string> Load(const std::vector<std::string>& lines, bool reread = false) {
        ConfigDefaults(s.prefs);
        return ConfigLoadLines(s, lines, reread);
    }
};

// One line and the setting it leaves.
struct LineCase {
    // The line as it would stand in the file; it also labels a failed check.
    const char* line;
    // Returns one setting as text, so that string and number settings fit in the same table.
    std::function<std::string(const Prefs&)> get;
    // What get must return after the load. In the first table "<default>" means whatever
    // ConfigDefaults puts there.
    const char* expected;
};

std::string Num(int n) { return std::to_string(n); }

TEST_F(ConfigTest, KeysReadTheirValuesAtFixedColumns) {
    // The fixed columns explain the odd rows. The value of AUTOCOACH= stands at column 11; in
    // "AUTOCOACH-X=N" that column holds the X while the N is at column 13, so the setting comes
    // out on, which is -1. In the same way "PROTECT-SCH= N" yields the blank and not the N.
    const LineCase cases[] = {
        {"Data-Path=c:\\teams", [](const Prefs& p) { return p.DataPath; }, "C:\\TEAMS\\"},
        {"DATA-PATH=TEAMS\\", [](const Prefs& p) { return p.DataPath; }, "TEAMS\\"},
        {"WRITE-PATH=out   ", [](const Prefs& p) { return p.WritePath; }, "OUT\\"},
        // An empty folder value is the current folder, never the root.
        {"DATA-PATH=", [](const Prefs& p) { return p.DataPath; }, ""},
        {"WRITE-PATH=   ", [](const Prefs& p) { return p.WritePath; }, ""},
        // Program commands: trimmed, one blank appended, case kept.
        {"EDITOR=/usr/bin/nano   ", [](const Prefs& p) { return p.EditorCmd; }, "/usr/bin/nano "},
        {"WORDPAD=libreoffice", [](const Prefs& p) { return p.WordPadCmd; }, "libreoffice "},
        {"AUX=tool -x ", [](const Prefs& p) { return p.AuxCmd; }, "tool -x "},
        // One column is read.
        {"M-MODE-DELAY=12", [](const Prefs& p) { return Num(p.ManualDelay); }, "1"},
        {"M-MODE-DELAY=x", [](const Prefs& p) { return Num(p.ManualDelay); }, "0"},
        {"M-MODE-SOUND=no", [](const Prefs& p) { return p.SoundOption; }, "N"},
        {"COLOR-SCHEME=34", [](const Prefs& p) { return Num(p.ColorScheme); }, "3"},
        {"LPT=2", [](const Prefs& p) { return Num(p.LptPort); }, "2"},
        {"HOME-RUN-WAV=homer.wav  ", [](const Prefs& p) { return p.HomeRunWav; }, "HOMER.WAV  "},
        {"FIELD-PHOTO=park.jpg  ", [](const Prefs& p) { return p.FieldPhoto; }, "PARK.JPG"},
        {"REGULATION-INNINGS=7", [](const Prefs& p) { return Num(p.RegulationInnings); }, "7"},
        {"STAT-TEAM-LIMIT=900", [](const Prefs& p) { return Num(p.TeamTableLimit); }, "900"},
        {"REFRESH-STANDINGS=35", [](const Prefs& p) { return Num(p.RefreshStandings); }, "35"},
        // 0 would be a divisor: the default stays.
        {"REFRESH-STANDINGS=0", [](const Prefs& p) { return Num(p.RefreshStandings); }, "20"},
        {"REFRESH-STANDINGS=", [](const Prefs& p) { return Num(p.RefreshStandings); }, "20"},
        {"HOME-FIELD-FACTOR=Y", [](const Prefs& p) { return Num(p.HomeFieldFactor); }, "3"},
        {"HOME-FIELD-FACTOR=N", [](const Prefs& p) { return Num(p.HomeFieldFactor); }, "0"},
        {"HOME-FIELD-FACTOR=5", [](const Prefs& p) { return Num(p.HomeFieldFactor); }, "5"},
        {"OVERRIDE-LOGO-DIR=logos ", [](const Prefs& p) { return p.LogoDirOverride; }, "LOGOS"},
        {"PARK-EFFECTS=No", [](const Prefs& p) { return p.ParkEffects; }, "N"},
        {"ALTERNATE-FONT=Y", [](const Prefs& p) { return p.AlternateFont; }, "Y"},
        // On/off keys: anything but "N" switches on, a missing letter too.
        {"AUTOCOACH=Y", [](const Prefs& p) { return Num(p.AutoCoach); }, "-1"},
        {"AUTOCOACH", [](const Prefs& p) { return Num(p.AutoCoach); }, "-1"},
        {"AUTOCOACH=N", [](const Prefs& p) { return Num(p.AutoCoach); }, "0"},
        {"AUTODEFENSE=x", [](const Prefs& p) { return Num(p.AutoDefense); }, "-1"},
        {"FORCE-LINEUP=Y", [](const Prefs& p) { return Num(p.ForceLineup); }, "-1"},
        {"STARTERS-MAY-RELIEVE=Y", [](const Prefs& p) { return Num(p.StartersMayRelieve); }, "-1"},
        {"OUT-OF-POSITION-MSG=N", [](const Prefs& p) { return Num(p.OutOfPositionMsg); }, "0"},
        {"OUT-OF-POSITION-MSG=Y", [](const Prefs& p) { return Num(p.OutOfPositionMsg); }, "-1"},
        // The value column is fixed: a blank there is read as the value.
        {"PROTECT-SCH= N", [](const Prefs& p) { return Num(p.ProtectSch); }, "-1"},
        {"PROTECT-SCH=N", [](const Prefs& p) { return Num(p.ProtectSch); }, "0"},
        // Prefix match: a longer word that begins with a key is that key.
        {"AUTOCOACH-X=N", [](const Prefs& p) { return Num(p.AutoCoach); }, "-1"},
        // A line that matches no key is a comment.
        {"# EDITOR=vim", [](const Prefs& p) { return p.EditorCmd; }, "<default>"},
    };
    // The rows do not depend on each other: each one loads a single line over new defaults, and a
    // row about a folder sets that folder itself.
    for (const LineCase& c : cases) {
        Load({c.line});
        Prefs defaults;
        ConfigDefaults(defaults);
        // The default is worked out here by a second Prefs rather than written in the table. The
        // std::string around c.expected matters, because comparing two const char pointers would
        // compare addresses and not text.
        const std::string want = std::string(c.expected) == "<default>" ? c.get(defaults) : c.expected;
        EXPECT_EQ(c.get(s.prefs), want) << c.line;
    }
}

TEST_F(ConfigTest, FirstMatchingKeyTakesTheLineAndLaterLinesWin) {
    // "HILITE" is the last key: a line that another key takes is not read again.
    Load({"AUTOCOACH=N", "AUTOCOACH=Y", "M-MODE-DELAY=5", "M-MODE-DELAY=2"});
    // Y came second, so it replaces the N before it; likewise the delay ends at 2 and not at 5.
    EXPECT_EQ(s.prefs.AutoCoach, TrueValue);
    EXPECT_EQ(s.prefs.ManualDelay, 2);
}

TEST_F(ConfigTest, ConsoleSizeKeys) {
    Load({"CONSOLE-ROWS=30", "CONSOLE-COLS=120"});
    EXPECT_EQ(s.prefs.ConsoleRows, 30);
    EXPECT_EQ(s.prefs.ConsoleCols, 120);

    // The load above left 30 by 120, and the defaults do not restore a size, so a known one is set
    // before each mode key is tried.
    s.prefs.ConsoleRows = 44, s.prefs.ConsoleCols = 102;
    Load({"TEXT-MODE="});
    // The key alone is enough: with nothing after the equals sign, TEXT-MODE still brings the
    // console to 25 by 80. RETRO-MODE=Y further down gives the same 25 rows but also sets
    // RetroMode.
    EXPECT_EQ(s.prefs.ConsoleRows, 25);
    EXPECT_EQ(s.prefs.ConsoleCols, 80);
    EXPECT_EQ(s.prefs.RetroMode, "N");

    s.prefs.ConsoleRows = 44, s.prefs.ConsoleCols = 102;
    Load({"TEXT-MODE=N"});
    // N is the value that leaves the size as it was.
    EXPECT_EQ(s.prefs.ConsoleRows, 44);

    Load({"RETRO-MODE=Y"});
    EXPECT_EQ(s.prefs.ConsoleRows, 25);
    EXPECT_EQ(s.prefs.RetroMode, "Y");

    // A re-read leaves the console alone.
    s.prefs.ConsoleRows = 44, s.prefs.ConsoleCols = 102;
    // The load before this one left RetroMode at Y. Finding N afterwards shows both that the
    // defaults came back and that the RETRO-MODE line was passed over in a re-read.
    Load({"CONSOLE-ROWS=30", "TEXT-MODE=Y", "RETRO-MODE=Y"}, true);
    EXPECT_EQ(s.prefs.ConsoleRows, 44);
    EXPECT_EQ(s.prefs.ConsoleCols, 102);
    EXPECT_EQ(s.prefs.RetroMode, "N");
}

TEST_F(ConfigTest, ConsoleBelowTwentyFiveByEightyIsRefusedWithAWarning) {
    s.prefs.ConsoleRows = 44, s.prefs.ConsoleCols = 102;
    // Each of the three lines earns its own warning, in file order: 20 is under 25 rows, 60 is
    // under 80 columns, and "xx" is no number. The sizes set just above must survive all three.
    const auto w = Load({"CONSOLE-ROWS=20", "CONSOLE-COLS=60", "CONSOLE-ROWS=xx"});
    EXPECT_EQ(s.prefs.ConsoleRows, 44);
    EXPECT_EQ(s.prefs.ConsoleCols, 102);
    ASSERT_EQ(w.size(), 3u);
    EXPECT_EQ(w[0], "Warning: CONSOLE-ROWS=20 in BASEBALL.CFG is below 25;|the console keeps 44 rows.");
    EXPECT_EQ(w[1], "Warning: CONSOLE-COLS=60 in BASEBALL.CFG is below 80;|the console keeps 102 columns.");
}

TEST_F(ConfigTest, HiliteLine) {
    //                      11     18     25     32     39     46     53
    auto w = Load({"HILITE    4      2      6      3      1      12     15"});
    EXPECT_TRUE(w.empty());
    // Element 0 stays 0 and the seven fields fill elements 1 to 7, so the 3 at column 32 lands in
    // element 4.
    EXPECT_EQ(s.prefs.HiliteThresholds, (std::array<int, 8>{0, 4, 2, 6, 3, 1, 12, 15}));

    // 0 at column 39 (a no-hitter threshold) is fine; 0 in the last field becomes 20.
    w = Load({"HILITE    4      2      6      3      0      12     0"});
    EXPECT_TRUE(w.empty());
    EXPECT_EQ(s.prefs.HiliteThresholds[5], 0);
    EXPECT_EQ(s.prefs.HiliteThresholds[7], 20);

    // Any other 0 warns, and the values read stay.
    w = Load({"HILITE    4      0      6      3      1      12     15"});
    // One warning covers the line. The 0 at column 18 is kept in element 2, so a warning here does
    // not mean that the line was dropped.
    ASSERT_EQ(w.size(), 1u);
    EXPECT_EQ(w[0], "Warning: Problem with HILITE line of BASEBALL.CFG!");
    EXPECT_EQ(s.prefs.HiliteThresholds[2], 0);
    EXPECT_EQ(s.prefs.HiliteThresholds[1], 4);
}

TEST_F(ConfigTest, LeagueAverageLinesAreStoredWithTheirWarnings) {
    //             5    11     18     25     32     39     46     53     60     67     74
    const std::string good = "1927A     21500  22000  3900   1100   439    5700   6300   8      .5     100";
    const std::string def = "DEF A     21500  22000  3900   1100   439    5700   6300   8      .5     0";
    const auto w = Load({good, def, "192A      1 2 3", "1927N     21500  22000  3900   0      439    5700   6300",
                         "1930N     40000  22000  3900   1100   439    5700   6300"});
    // Five lines go in and four are stored. "192A" has no full year in its first four columns and
    // is passed over without a warning, while the two N lines are stored although they are warned
    // about.
    EXPECT_EQ(s.league.LeagueAverageCount, 4);
    EXPECT_EQ(s.league.LeagueAverageTable[1].Key, "1927");
    // The key is the first four columns, blank included, and the league letter is column 5; hence
    // "DEF " with its trailing blank.
    EXPECT_EQ(s.league.LeagueAverageTable[2].Key, "DEF ");
    EXPECT_EQ(s.league.LeagueAverageTable[2].League, "A");
    // The line has 0 at column 74, which is stored as 100.
    EXPECT_EQ(s.league.LeagueAverageTable[2].Strength, 100);
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(w[0], "Warning: Problem with League Average data in|Line 1927N of BASEBALL.CFG!");
    EXPECT_EQ(w[1], "Warning: Possible problem with League Average data|Line 1930N of BASEBALL.CFG! Please check.");

    // A new load starts the table again.
    Load({good});
    EXPECT_EQ(s.league.LeagueAverageCount, 1);
}

// Figures no season can have are not used: the play model would read rates
// above one from them. The warning names the line; a team of that season then
// falls back to the league's default line.
TEST_F(ConfigTest, LeagueAverageLinesWithImpossibleFiguresAreRefused) {
    //                                  5    11     18     25     32     39     46     53     60     67     74
    const std::string lines[] = {"1927A     1E308  22000  3900   1100   439    5700   6300",
                                 "1927A     21500  -5     3900   1100   439    5700   6300",
                                 "1927A     21500  2000   3900   1100   439    5700   6300",
                                 "1927A     21500  22000  3900   1100   439    5700   6300   8      .5     -50"};
    // Runs parallel to lines: entry i is the reason expected for line i, so a new row needs an
    // entry in both. The third line, for example, differs from a good one just in having 2000
    // where 22000 stood at column 18.
    const char* why[] = {"more strikeouts than outs", "a negative figure", "more extra-base hits than hits",
                         "a strength index"};
    for (std::size_t i = 0; i < std::size(lines); ++i) {
        SCOPED_TRACE(lines[i]);
        const auto w = Load({lines[i]});
        EXPECT_EQ(s.league.LeagueAverageCount, 0);
        // Asserted and not merely expected, because back() on an empty vector is undefined. The
        // number of warnings is left open; the refusal has to be the last of them.
        ASSERT_FALSE(w.empty());
        EXPECT_NE(w.back().find("Line 1927A of BASEBALL.CFG|cannot be used: " + std::string(why[i])), std::string::npos)
            << w.back();
    }
}

// A number setting out of its range keeps the value it had and names the line:
// an innings count that overflows would make a game that never ends.
TEST_F(ConfigTest, NumberSettingsOutOfRangeKeepTheirValue) {
    // The expected values are the defaults 9, 3 and 5, except in the last row, where it is the 102
    // columns set in the loop.
    const LineCase cases[] = {
        {"REGULATION-INNINGS=2147483647", [](const Prefs& p) { return Num(p.RegulationInnings); }, "9"},
        {"REGULATION-INNINGS=99999999999", [](const Prefs& p) { return Num(p.RegulationInnings); }, "9"},
        {"REGULATION-INNINGS=0", [](const Prefs& p) { return Num(p.RegulationInnings); }, "9"},
        {"REGULATION-INNINGS=-3", [](const Prefs& p) { return Num(p.RegulationInnings); }, "9"},
        {"M-MODE-DELAY=9", [](const Prefs& p) { return Num(p.ManualDelay); }, "3"},
        {"COLOR-SCHEME=0", [](const Prefs& p) { return Num(p.ColorScheme); }, "5"},
        {"CONSOLE-COLS=2147483647", [](const Prefs& p) { return Num(p.ConsoleCols); }, "102"},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.line);
        // Needed in every round because ConfigDefaults leaves the console size alone.
        s.prefs.ConsoleCols = 102;
        const auto w = Load({c.line});
        EXPECT_EQ(c.get(s.prefs), c.expected);
        ASSERT_EQ(w.size(), 1u);
        // rfind with position 0 can match nowhere but at the start, so a result of 0 means the
        // warning begins with this text. The limits that follow "a value from" are not pinned
        // here.
        EXPECT_EQ(w[0].rfind(std::string("Warning: ") + c.line + " in BASEBALL.CFG is not|a value from ", 0), 0u) << w[0];
    }
    // The other side of the check: 30 innings lie within the range, so the value is taken without
    // a warning.
    EXPECT_TRUE(Load({"REGULATION-INNINGS=30"}).empty());
    EXPECT_EQ(s.prefs.RegulationInnings, 30);
}

TEST_F(ConfigTest, DefaultsAndReread) {
    s.prefs.DataPath = "TEAMS\\";
    s.prefs.ConsoleRows = 30;
    Load({"FORCE-LINEUP=Y", "OVERRIDE-LOGO-DIR=X"});
    // With no lines at all, what remains is what ConfigDefaults sets and what it leaves untouched.
    Load({});
    // The file's settings go back to their defaults; the folders and the size stay.
    EXPECT_EQ(s.prefs.ForceLineup, FalseValue);
    EXPECT_EQ(s.prefs.LogoDirOverride, "");
    EXPECT_EQ(s.prefs.DataPath, "TEAMS\\");
    EXPECT_EQ(s.prefs.ConsoleRows, 30);
    EXPECT_EQ(s.prefs.StarBoxFile, "STARBOX.TXT");
    EXPECT_EQ(s.prefs.FieldPhoto, "field1.jpg");
    EXPECT_EQ(s.prefs.HiliteThresholds, (std::array<int, 8>{0, 5, 3, 7, 4, 2, 14, 20}));
}

TEST(ConfigProgramsTest, EditorFromTheEnvironment) {
    const char* oldVisual = std::getenv("VISUAL");
    const char* oldEditor = std::getenv("EDITOR");
    // The values are copied before the first setenv, since changing the environment may invalidate
    // what getenv returned. Afterwards the two pointers serve just to tell whether a variable was
    // set.
    const std::string keepV = oldVisual ? oldVisual : "", keepE = oldEditor ? oldEditor : "";
    setenv("VISUAL", "myvisual", 1);
    setenv("EDITOR", "myeditor", 1);
    // Both variables are set, and VISUAL wins. The result ends in one blank, like the program
    // commands read from the file.
    EXPECT_EQ(DefaultEditorCmd(), "myvisual ");
    unsetenv("VISUAL");
    EXPECT_EQ(DefaultEditorCmd(), "myeditor ");
    unsetenv("EDITOR");
    const std::string found = DefaultEditorCmd();
    // With neither variable set the answer depends on the programs of the machine, so three
    // results are accepted, the empty one included.
    EXPECT_TRUE(found == "nano " || found == "vi " || found.empty()) << found;
    // A variable that was not set at the start needs no work: unsetenv has already left it that
    // way.
    if (oldVisual) setenv("VISUAL", keepV.c_str(), 1);
    if (oldEditor) setenv("EDITOR", keepE.c_str(), 1);
}

TEST_F(ConfigTest, LoadReadsTheFileOfTheHomeFolderAndWarns) {
    // The process number keeps test programs that run at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("krv_cfg_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    s.prefs.HomeFolder = dir.string();
    std::vector<std::string> shown;
    auto warn = [&](const std::string& w) { shown.push_back(w); };

    ConfigLoad(s, false, warn); // no file: defaults, no message
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(s.prefs.ManualDelay, 3);

    // Both the file name and the key are in lower case here and are still found. The empty line
    // and the comment line add no warning, so the single one comes from the 0 in the HILITE line.
    ASSERT_TRUE(platform::WriteTextLines((dir / "baseball.cfg").string(),
                                         {"m-mode-delay=5", "", "HILITE    0", "comment line"}));
    ConfigLoad(s, false, warn);
    EXPECT_EQ(s.prefs.ManualDelay, 5);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Warning: Problem with HILITE line of BASEBALL.CFG!");
    fs::remove_all(dir);
}

} // namespace
} // namespace krv::shell
