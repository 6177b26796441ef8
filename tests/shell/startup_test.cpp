/*
 * Checks how the program starts and ends: console size, title screen, required files, options, and
 * games, series and schedules run from the command line. Tests that call Startup do so in process
 * on a console fixture with scripted keys; the program tests start the real binary and look at its
 * exit status and output. Startup works on the current folder, so those tests first make a
 * TempHome and put their files in it. When the scripted keys run out, the wait for a key throws
 * InputExhausted, which lets a test stop at a prompt and read the screen as it stands.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/files.h"
#include "shell/startup.h"
#include "support/console_fixture.h"
#include "support/run_program.h"

namespace krv::shell {
namespace {

namespace fs = std::filesystem;

// A folder holding the files the program needs, made the current folder
// for the test (each test runs in its own process).
struct TempHome {
    fs::path dir, old;
    // Either flag can be turned off to leave out one required file, so a test can see start-up
    // refuse the folder.
    explicit TempHome(bool withMsg = true, bool withStadium = true) {
        // Process number and test name keep tests that run side by side apart. Two homes in one
        // test get the same folder, so the first must be gone before the second is made.
        dir = fs::temp_directory_path() / ("krv_home_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an earlier process with the same number would make copy_file fail,
        // since it does not overwrite by default.
        fs::remove_all(dir);
        fs::create_directories(dir);
        if (withMsg) fs::copy_file(fs::path(KRV_SOURCE_DIR) / "tests/fixtures/messages/names.msg", dir / "BASEBALL.MSG");
        if (withStadium) fs::copy_file(fs::path(KRV_SOURCE_DIR) / "data/STADIUM.TXT", dir / "STADIUM.TXT");
        // Read before the change of folder, as the destructor needs the place to go back to.
        old = fs::current_path();
        fs::current_path(dir);
    }
    ~TempHome() {
        // Leaves the folder before deleting it; otherwise the process would be left in a current
        // folder that no longer exists.
        fs::current_path(old);
        fs::remove_all(dir);
    }
    // The fatal assertion returns from Write alone: the calling test is marked failed but carries
    // on.
    void Write(const std::string& name, const std::vector<std::string>& lines) const {
        ASSERT_TRUE(platform::WriteTextLines((dir / name).string(), lines));
    }
};

// Looks at one row at a time, counting from 1, so a text that is broken over two rows is not
// found.
bool ScreenHas(const platform::Console& con, const std::string& text) {
    for (int r = 1; r <= con.Rows(); ++r)
        if (con.RowText(r).find(text) != std::string::npos) return true;
    return false;
}

TEST(StartupTablesTest, ConsoleSizeAndOriginBySystemVersion) {
    // The expected origins are half the room beyond 25 rows and 80 columns, with halves taken up:
    // 35 rows give 5, 44 rows give 9.5 and so 10, and 102 columns give 11.
    struct Case {
        int major, minor, code, rows, cols, originRow, originCol;
    } cases[] = {
        {3, 1, 0, 25, 80, 0, 0},   {4, 0, 0, 35, 102, 5, 11}, {4, 10, 1, 44, 102, 10, 11},
        {5, 0, 2, 44, 102, 10, 11}, {5, 1, 3, 44, 102, 10, 11}, {6, 0, 4, 44, 102, 10, 11},
        {6, 1, 5, 44, 102, 10, 11}, {6, 2, 6, 44, 102, 10, 11}, {10, 0, 6, 44, 102, 10, 11},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WindowsVersionCode(c.major, c.minor), c.code) << c.major << "." << c.minor;
        testing::ConsoleFixture f;
        Session& s = *f.s;
        // Only fills in the two preferences; SetupConsoleWindow then applies them to the console
        // and works out the origin, so the order matters.
        DefaultConsoleSize(c.major, c.minor, s.prefs.ConsoleRows, s.prefs.ConsoleCols);
        SetupConsoleWindow(s);
        EXPECT_EQ(s.con.Rows(), c.rows);
        EXPECT_EQ(s.con.Cols(), c.cols);
        EXPECT_EQ(s.ui.OriginRow, c.originRow);
        EXPECT_EQ(s.ui.OriginCol, c.originCol);
    }
}

TEST(StartupTablesTest, RetroModeGivesTheSmallConsole) {
    testing::ConsoleFixture f{44, 102};
    Session& s = *f.s;
    // The fixture starts at 44 by 102, so the 25 by 80 found below must come from the set-up call.
    s.prefs.RetroMode = "Y";
    SetupConsoleWindow(s);
    EXPECT_EQ(s.con.Rows(), 25);
    EXPECT_EQ(s.con.Cols(), 80);
    EXPECT_EQ(s.con.Title(), "Korvane Baseball Simulator 4.9.4");
    EXPECT_EQ(s.ui.gfx.calls.back(), "ConsoleWindow -2");
}

TEST(StartupTablesTest, ArrowGlyphs) {
    Prefs p;
    ChooseGlyphs(p);
    EXPECT_EQ(p.GlyphLeft, "\x11");
    EXPECT_EQ(p.GlyphEnterKey, " \x11\xc4\xd9");
    p.AlternateFont = "Y";
    // Called again on the same Prefs, so the second choice has to replace the glyphs of the first.
    ChooseGlyphs(p);
    EXPECT_EQ(p.GlyphLeft, "<");
    EXPECT_EQ(p.GlyphScrollUp, "u");
    EXPECT_EQ(p.GlyphLeftRight, "<|>");
    EXPECT_EQ(p.GlyphEnterKey, " <\xc4\xd9");
}

TEST(TitleScreenTest, CentredOnTheLargeAndTheSmallConsole) {
    struct Case {
        int rows, cols, top, left;
    } cases[] = {{44, 102, 11, 22}, {25, 80, 2, 11}, {35, 102, 7, 22}};
    for (const Case& c : cases) {
        testing::ConsoleFixture f{c.rows, c.cols};
        Session& s = *f.s;
        f.in.PushKeys("q");
        EXPECT_EQ(TitleScreen(s), "Q");
        // The window leaves the same margin on opposite sides: 44 rows with top 11 end at row 33,
        // and 102 columns with left 22 end at column 80.
        const int bottom = c.rows - c.top, right = c.cols - c.left;
        EXPECT_EQ(f.con.Get(c.top, c.left).ch, 218) << c.rows;
        EXPECT_EQ(f.con.Get(bottom, right).ch, 217) << c.rows;
        EXPECT_EQ(f.con.Get(c.top, c.left).attr, 15 + 16 * 1);
        // The short name sits on the middle column of the window.
        const std::string row = f.con.RowText(c.top + 4);
        // find counts from 0 and console columns from 1. With at on the K, at + 1 is the middle
        // letter: column 51 for a window from 22 to 80. A name that is not found gives at = 0 and
        // fails the comparison.
        const auto at = static_cast<int>(row.find("KRV")) + 1;
        EXPECT_EQ(at + 1, (c.left + right) / 2) << c.rows;
        EXPECT_NE(f.con.RowText(c.top + 8).find("Version 4.9.4"), std::string::npos);
        EXPECT_EQ(f.con.Get(c.top + 10, (c.left + right) / 2 - 17).ch, 219) << c.rows;
        EXPECT_FALSE(f.con.CursorVisible());
    }
}

struct StartupTest : ::testing::Test {
    // Must stay above s, which is bound to the fixture's session; members are initialised in the
    // order they are declared.
    testing::ConsoleFixture f{44, 102};
    Session& s = *f.s;
    StartupEnv env;
    int Run(const std::vector<std::string>& args) { return Startup(s, args, env); }
};

TEST_F(StartupTest, TitleScreenAndQuit) {
    TempHome home;
    f.in.PushKeys("Q");
    EXPECT_EQ(Run({}), ExitOk);
    EXPECT_EQ(f.con.Rows(), 44);
    EXPECT_EQ(f.con.Cols(), 102);
    EXPECT_EQ(f.con.Title(), "Korvane Baseball Simulator 4.9.4");
    EXPECT_EQ(f.con.RowText(3, 1, 15), "Initializing...");
    EXPECT_EQ(f.con.RowText(2, 1, 34), std::string(33, '-') + " ");
    EXPECT_NE(f.con.RowText(4).find("Home Directory: " + home.dir.string()), std::string::npos);
    EXPECT_TRUE(ScreenHas(f.con, "KRV"));
    EXPECT_EQ(f.clock.sleptMs, 100);
    // The report says what is true on this machine, with its own separators.
    EXPECT_EQ(f.con.RowText(1, 1, 8), "System: ");
    EXPECT_NE(f.con.RowText(5).find("USA midi: " + (home.dir / "usan.mid").string()), std::string::npos);
    for (int row = 1; row <= 8; ++row) EXPECT_EQ(f.con.RowText(row).find('\\'), std::string::npos) << row;
    EXPECT_EQ(f.con.RowText(7, 1, 18), "Document program: ");
}

TEST(StartupSmallConsoleTest, ReportStaysClearOfTheTitleWindow) {
    testing::ConsoleFixture f{25, 80};
    TempHome home;
    StartupEnv env;
    f.in.PushKeys("Q");
    ASSERT_EQ(Startup(*f.s, {"/CR:25", "/CC:80"}, env), ExitOk);
    ASSERT_EQ(f.con.Rows(), 25);
    EXPECT_EQ(f.con.RowText(1, 1, 15), "Initializing...");
    // The title window takes rows 2 to 23 here, so the report has only row 1 above it and rows 24
    // and 25 below it.
    EXPECT_EQ(f.con.RowText(24, 1, 8), "System: ");
    EXPECT_EQ(f.con.RowText(25, 1, 9), "Anthems: ");
    EXPECT_EQ(f.con.Get(2, 11).ch, 218); // the title window's corner
}

TEST_F(StartupTest, AnyOtherKeyAtTheTitleSaysTheMenuIsNotThereAndShowsTheTitleAgain) {
    TempHome home;
    f.in.PushKeys("x");
    // The single key is used up at the title, so the run stops at the message, which is still on
    // the screen for the next check.
    EXPECT_THROW(Run({}), platform::InputExhausted);
    EXPECT_TRUE(ScreenHas(f.con, "The main menu is not available in this version yet."));
    // After the message the title comes back, and Q ends the run.
    f.in.PushKeys("xyQ");
    // The x brings up the message, the y answers it, and the Q is read by the title shown again.
    EXPECT_EQ(Run({}), ExitOk);
}

TEST_F(StartupTest, NoInputAtTheTitleEndsTheRun) {
    TempHome home;
    EXPECT_THROW(Run({}), platform::InputExhausted);
}

TEST_F(StartupTest, MissingRequiredFilesStopWithTheirMessage) {
    {
        TempHome home(false, true);
        // Without a key the run stops while the message waits. The second run below has a key to
        // answer it and so reaches its exit status.
        EXPECT_THROW(Run({}), platform::InputExhausted);
        EXPECT_TRUE(ScreenHas(f.con, "The BASEBALL.MSG file was not found in the home directory."));
        f.in.PushKeys("x");
        EXPECT_EQ(Run({}), ExitFatal);
    }
    {
        TempHome home(true, false);
        EXPECT_THROW(Run({}), platform::InputExhausted);
        EXPECT_TRUE(ScreenHas(f.con, "The STADIUM.TXT file was not found in the home directory."));
    }
}

TEST_F(StartupTest, ConsoleSizeFromThePreferencesAndTheOptions) {
    TempHome home;
    home.Write("BASEBALL.CFG", {"TEXT-MODE"});
    f.in.PushKeys("Q");
    EXPECT_EQ(Run({}), ExitOk);
    EXPECT_EQ(f.con.Rows(), 25);
    EXPECT_EQ(f.con.Cols(), 80);
    EXPECT_EQ(s.ui.OriginRow, 0);

    // The options come after the file.
    f.in.PushKeys("Q");
    // The file still says TEXT-MODE, yet the options win. The origin follows the new size: 5 spare
    // rows give 2.5 and so 3, and 40 spare columns give 20.
    EXPECT_EQ(Run({"/CR:30", "/CC:120"}), ExitOk);
    EXPECT_EQ(f.con.Rows(), 30);
    EXPECT_EQ(f.con.Cols(), 120);
    EXPECT_EQ(s.ui.OriginRow, 3);
    EXPECT_EQ(s.ui.OriginCol, 20);
}

TEST_F(StartupTest, TooSmallAConsoleIsRefusedWithAWarning) {
    TempHome home;
    // The file asks for too few rows and the option below for too few columns; both are refused,
    // and the sizes stay at 44 and 102.
    home.Write("BASEBALL.CFG", {"CONSOLE-ROWS=12"});
    f.in.PushKeys(" ");  // the warning
    EXPECT_THROW(Run({"/CC:40"}), platform::InputExhausted);
    EXPECT_TRUE(ScreenHas(f.con, "the console keeps 102 columns."));
    EXPECT_EQ(f.con.Beeps(), 2);
    EXPECT_EQ(s.prefs.ConsoleRows, 44);
    EXPECT_EQ(s.prefs.ConsoleCols, 102);
}

TEST_F(StartupTest, OptionsFile) {
    TempHome home;
    // Two options share the first line, and the second line gives /DEL again with another value.
    // The 6 expected below shows that the second line does not replace the first.
    home.Write("Opts.Txt", {"/DEL:6 /N:4", "/DEL:2"});
    f.in.PushKeys("Q");
    EXPECT_EQ(Run({"/CMD:Opts.Txt"}), ExitOk);
    EXPECT_EQ(s.prefs.ManualDelay, 6);
    EXPECT_EQ(s.shell.SlotGames, 4);

    // Not alone on the command line: no options file.
    f.in.PushKeys("Q");
    EXPECT_EQ(Run({"/CMD:Opts.Txt", "/DEL:1"}), ExitOk);
    EXPECT_EQ(s.prefs.ManualDelay, 1);

    // A missing options file is ignored.
    f.in.PushKeys("Q");
    EXPECT_EQ(Run({"/CMD:none.txt"}), ExitOk);
    // The 1 set by the run before is gone: each start begins again from the default delay,
    // although the session is the same.
    EXPECT_EQ(s.prefs.ManualDelay, 3);
}

TEST_F(StartupTest, NamedScheduleOrSeriesMustExist) {
    TempHome home;
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"/SCH:MISSING"}, "The schedule file was not found."},
        {{"/SER:MISSING"}, "The series file was not found."},
    };
    for (const Case& c : cases) {
        // A console of its own for each case, so a message left by the case before cannot satisfy
        // the search.
        testing::ConsoleFixture g{44, 102};
        EXPECT_THROW(Startup(*g.s, c.args, env), platform::InputExhausted);
        EXPECT_TRUE(ScreenHas(g.con, c.message)) << c.message;
        g.in.PushKeys(" ");
        EXPECT_EQ(Startup(*g.s, c.args, env), ExitFatal) << c.message;
    }
}

// To be called once for each home, as copy_file fails when the target is already there.
void CopyTeams(const TempHome& home) {
    for (const char* t : {"2041ABOR.DAT", "2041NTID.DAT"})
        fs::copy_file(fs::path(KRV_SOURCE_DIR) / "data" / t, home.dir / t);
}

// Counts the lines holding " # ", one for each game. A file that cannot be read counts as 0 games,
// so a run that wrote nothing fails the same comparison.
int GamesIn(const fs::path& lineScores) {
    const auto lines = platform::ReadTextLines(lineScores.string());
    int games = 0;
    if (lines)
        for (const auto& l : *lines) games += l.find(" # ") != std::string::npos;
    return games;
}

TEST_F(StartupTest, CommandLineSimulationRunsUnattended) {
    TempHome home;
    CopyTeams(home);
    // No keys: the computer manages both teams and nothing waits.
    EXPECT_EQ(Run({"/V:2041ABOR", "/H:2041NTID", "/N:2", "/LS:LINES.TXT"}), ExitOk);
    EXPECT_EQ(GamesIn(home.dir / "LINES.TXT"), 2);
    EXPECT_EQ(s.g.tm.ComputerManaged[1], TrueValue);
    EXPECT_EQ(s.g.tm.ComputerManaged[2], TrueValue);
    EXPECT_EQ(s.prefs.Delay, 0);
    EXPECT_EQ(s.prefs.PopUpFlag, FalseValue);
    EXPECT_EQ(s.prefs.PerfFocus, "N");
    // Two games asked for with /N:2 are a simulation, not a single command-line game; the test of
    // the game settings below gives no /N and expects TrueValue.
    EXPECT_EQ(s.prefs.CmdLineGame, FalseValue);
}

TEST_F(StartupTest, CommandLineSeriesPlaysEveryLine) {
    TempHome home;
    CopyTeams(home);
    // The first line has no /N and plays one game, the blank line plays none and the last plays
    // two: 3 in all.
    home.Write("TEST.SER", {"/V:2041ABOR /H:2041NTID", "   ", "/V:2041NTID /H:2041ABOR /N:2"});
    EXPECT_EQ(Run({"/SER:TEST", "/LS:LINES.TXT"}), ExitOk);
    EXPECT_EQ(s.shell.SimTotalGames, 3);
    EXPECT_EQ(GamesIn(home.dir / "LINES.TXT"), 3);
}

// A schedule of 430-byte records: the header, then one record per date.
void WriteSchedule(const fs::path& path, const std::vector<std::pair<char, std::vector<std::string>>>& days) {
    // The header record, left blank; the dates follow from byte 430 on.
    std::string bytes(430, ' ');
    for (const auto& [mark, slots] : days) {
        std::string rec(430, ' ');
        rec[0] = mark;
        rec.replace(2, 8, "04/01/41");
        for (std::size_t k = 0; k < slots.size(); ++k) {
            std::string slot = slots[k];
            // Pads a short slot with blanks and cuts a long one, so the next slot starts at its
            // fixed place. The two team names take 16 characters, which leaves 12 for options.
            slot.resize(28, ' ');
            // Slots start at byte 10, and 10 + 28 * 15 is 430, so a date holds at most 15. A
            // sixteenth would lengthen the record and shift those after it.
            rec.replace(10 + 28 * k, 28, slot);
        }
        bytes += rec;
    }
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST_F(StartupTest, CommandLineScheduleReplaysItsGamesAndClearsTheRestartPoint) {
    TempHome home;
    CopyTeams(home);
    //                         visitor  home     options
    WriteSchedule(home.dir / "MINI.SCH", {{' ', {"2041ABOR2041NTID", "2041NTID2041ABOR/N:2"}},
                                          {'D', {"2041ABOR2041NTID"}},
                                          {' ', {"2041NTID2041ABOR"}}});
    EXPECT_EQ(Run({"/SCH:MINI", "/ST:MINI", "/LS:LINES.TXT"}), ExitOk);
    // The first date gives 1 + 2 games and the last gives 1; the date marked 'D' adds none.
    EXPECT_EQ(s.shell.SimTotalGames, 4);
    EXPECT_EQ(GamesIn(home.dir / "LINES.TXT"), 4);
    EXPECT_TRUE(fs::exists(home.dir / "MINI.STS"));
    EXPECT_FALSE(fs::exists(home.dir / "MINI.RES"));
}

TEST_F(StartupTest, CommandLineGameSettings) {
    TempHome home;
    CopyTeams(home);
    {
        // One game: the person manages both teams at the manual delay, so
        // the game waits for his keys.
        EXPECT_THROW(Run({"/V:2041ABOR.DAT", "/H:2041NTID"}), platform::InputExhausted);
        EXPECT_EQ(s.prefs.CmdLineGame, TrueValue);
        EXPECT_EQ(s.prefs.Mode, "M");
        // The name was given with its .DAT ending and is kept without it.
        EXPECT_EQ(s.g.tm.TeamFile[1], "2041ABOR");
        EXPECT_EQ(s.g.tm.ComputerManaged[1], FalseValue);
        EXPECT_EQ(s.prefs.Delay, 3);
    }
    {
        // The computer manages one team when asked to.
        testing::ConsoleFixture g{44, 102};
        EXPECT_THROW(Startup(*g.s, {"/V:2041ABOR", "/H:2041NTID", "/HAM"}, env), platform::InputExhausted);
        EXPECT_EQ(g.s->g.tm.ComputerManaged[1], FalseValue);
        EXPECT_EQ(g.s->g.tm.ComputerManaged[2], TrueValue);
    }
}

TEST_F(StartupTest, RereadKeepsTheCommandLineRunOutOfTheMenuSession) {
    TempHome home;
    home.Write("BASEBALL.CFG", {"M-MODE-DELAY=4", "CONSOLE-ROWS=30"});
    f.in.PushKeys(" ");
    // The status is not looked at: the run serves to leave the session filled with command-line
    // values, and the blank answers the message that stops it.
    Run({"/SCH:SEASON", "/V:A", "/H:B", "/ST:RUN", "/DEL:6"}); // no such schedule: the run stops
    EXPECT_EQ(s.shell.ScheduleInUse, TrueValue);
    EXPECT_EQ(f.con.Rows(), 30);

    // The main menu has ended the run.
    s.shell.ScheduleInUse = FalseValue;
    s.shell.SchFile.clear();
    s.shell.VisTeamFile.clear();
    s.shell.HomeTeamFile.clear();
    s.prefs.StatsStem.clear();
    home.Write("BASEBALL.CFG", {"M-MODE-DELAY=5", "CONSOLE-ROWS=40", "FORCE-LINEUP=Y"});
    // Has to read the new file and apply /DEL again without bringing back the schedule, teams and
    // statistics name from the same command line, which were cleared above.
    ReloadPreferences(s);
    EXPECT_EQ(s.prefs.ForceLineup, TrueValue);
    EXPECT_EQ(s.prefs.ManualDelay, 6); // the command line still overrides the file
    EXPECT_EQ(s.shell.ScheduleInUse, FalseValue);
    EXPECT_EQ(s.shell.SchFile, "");
    EXPECT_EQ(s.shell.VisTeamFile, "");
    EXPECT_EQ(s.prefs.StatsStem, "");
    // The file now asks for 40 rows, but a reload leaves the size of the running console alone.
    EXPECT_EQ(s.prefs.ConsoleRows, 30);
    EXPECT_EQ(f.con.Rows(), 30);
}

// The program itself, without a terminal: keys on standard input.
int RunBinary(const fs::path& dir, const std::string& keys, const std::vector<std::string>& args, std::string& err) {
    // Both paths are opened in the child after it has changed folder, so dir must be an absolute
    // path.
    const fs::path in = dir / "keys.in", errFile = dir / "stderr.txt";
    {
        // The inner block closes the stream, so the keys are on disk before the child opens the
        // file.
        std::ofstream(in, std::ios::binary) << keys;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        // The child leaves through _exit, which skips the exit handlers and buffered output copied
        // from the test process. Status 120 means the folder could not be entered, and 127 that
        // the program could not be started.
        if (chdir(dir.c_str()) != 0) _exit(120);
        const int fd = open(in.c_str(), O_RDONLY);
        const int ef = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int nul = open("/dev/null", O_WRONLY);
        dup2(fd, 0), dup2(nul, 1), dup2(ef, 2);
        setenv("KRV_HEADLESS", "1", 1);
        std::vector<std::string> argv{KRV_BINARY};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> cargs;
        // The pointers lead into the strings of argv, which must not change from here until execv.
        for (auto& a : argv) cargs.push_back(a.data());
        cargs.push_back(nullptr);
        execv(KRV_BINARY, cargs.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    std::ifstream e(errFile);
    err.assign(std::istreambuf_iterator<char>(e), {});
    // A program ended by a signal gives -1, which no exit status can equal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ProgramTest, HeadlessRunsEndAsTheyShould) {
    TempHome home;
    for (const char* name : {"BASEBALL.CFG"})
        fs::copy_file(fs::path(KRV_SOURCE_DIR) / "data" / name, home.dir / name);
    std::string err;
    EXPECT_EQ(RunBinary(home.dir, "Q", {}, err), 0) << err;
    EXPECT_EQ(RunBinary(home.dir, "q", {}, err), 0) << err;
    // With no key to read at the title the program ends with status 3, not with the 0 of a normal
    // quit.
    EXPECT_EQ(RunBinary(home.dir, "", {}, err), 3);
    CopyTeams(home);
    EXPECT_EQ(RunBinary(home.dir, "", {"/V:2041ABOR", "/H:2041NTID", "/N:2", "/LS:LINES.TXT"}, err), 0) << err;
    EXPECT_EQ(GamesIn(home.dir / "LINES.TXT"), 2);

    // A team file that is not there stops the run with an error status,
    // whether the computer runs the games or a person would manage them.
    EXPECT_EQ(RunBinary(home.dir, " ", {"/V:NOSUCH", "/H:2041NTID", "/N:2"}, err), ExitFatal) << err;
    EXPECT_EQ(RunBinary(home.dir, " ", {"/V:2041ABOR", "/H:NOSUCH", "/VAM:Y", "/HAM:Y"}, err), ExitFatal) << err;

    // Comes last, because the runs above need the message file to get past start-up.
    fs::remove(home.dir / "BASEBALL.MSG");
    EXPECT_EQ(RunBinary(home.dir, " ", {}, err), ExitFatal);
    EXPECT_NE(err.find("The BASEBALL.MSG file was not found in the home directory."), std::string::npos) << err;
}

TEST(ProgramTest, HelpPrintsTheUsageAndEndsWithoutAConsole) {
    for (const char* flag : {"--help", "-h"}) {
        const std::string out = testing::CaptureOutput({KRV_BINARY, flag});
        // Searching backwards from position 0 can match only at the very start, so nothing may be
        // printed before the usage.
        EXPECT_EQ(out.rfind("Usage: krv", 0), 0u) << flag;
        for (const char* mode : {"/SCH:", "/SER:", "/N:", "/VAM:Y"}) EXPECT_NE(out.find(mode), std::string::npos) << mode;
        TempHome home;
        std::string err;
        // There is no input here, which at the title would give status 3; the 0 shows that help
        // ends before a key is read.
        EXPECT_EQ(RunBinary(home.dir, "", {flag}, err), 0) << flag;
    }
}

} // namespace
} // namespace krv::shell
