#include "shell/startup.h"

#include <cstdio>
#include <filesystem>

#include "console/libraries.h"
#include "console/screen.h"
#include "console/stadiums.h"
#include "console/keys.h"
#include "console/windows.h"
#include "engine/announcer.h"
#include "engine/league_avg.h"
#include "manager/lineup_checks.h"
#include "platform/files.h"
#include "platform/system_info.h"
#include "records/stats_files.h"
#include "shell/config.h"
#include "shell/game_runner.h"
#include "shell/options.h"
#include "shell/run_checks.h"
#include "shell/season.h"
#include "shell/schedule.h"
#include "shell/series.h"
#include "shell/text_util.h"

namespace krv::shell {
namespace {

constexpr const char* BuildDate = __DATE__;

int WindowAttr(const Session& s) { return s.ui.ColorWindow; }

// Page 1 and page 2 of the console are our pages 0 and 1.
constexpr int Page1 = 0, Page2 = 1;

std::string Cut39(const std::string& cmd) { return cmd.substr(0, 39); }

// The home folder keeps the case it has: folder names are case-sensitive here.
void SetHomeFolder(Prefs& p) {
    std::error_code ec;
    const auto cwd = std::filesystem::current_path(ec);
    p.HomeFolder = ec ? "." : cwd.string();
    p.AnthemPlayUSA = Cut39("PLAY " + p.HomeFolder + "\\usan.mid");
    p.AnthemPlayCanada = Cut39("PLAY " + p.HomeFolder + "\\canada.mid");
    p.AnthemStopUSA = Cut39("STOP " + p.HomeFolder + "\\usan.mid");
    p.AnthemStopCanada = Cut39("STOP " + p.HomeFolder + "\\canada.mid");
}

bool HomeFileExists(const Session& s, const char* name) {
    return platform::FileExists(platform::ResolvePath(s.prefs.HomeFolder, name));
}

// A message that ends the run: on standard error too when there is no
// terminal, so that an unattended run says why it stopped.
int Stop(Session& s, const StartupEnv& env, const std::string& msg, int status) {
    if (env.headless) console::TellStandardError(s, msg);
    SetupConsoleWindow(s);
    console::ShowMessageBox(s, msg);
    return status;
}

// Step 16.1 and 16.2: a schedule positioned at the game to play (after a
// restart point, where the replay stopped), or a series with its first line
// applied. Returns -1 to go on, else the exit status.
int StartSchedule(Session& s, const StartupEnv& env) {
    s.prefs.TeamNameList.Clear();
    s.prefs.TeamNameCount = 0;
    const std::string problem = StartScheduleRun(s);
    return problem.empty() ? -1 : Stop(s, env, problem, ExitFatal);
}

int StartSeries(Session& s, const StartupEnv& env) {
    const std::string problem = StartSeriesRun(s);
    return problem.empty() ? -1 : Stop(s, env, problem, ExitFatal);
}

// Step 16: the schedule, series or game that the command line names.
// Returns -1 when it names none (the title screen follows).
int CommandLineStarts(Session& s, const StartupEnv& env) {
    ShellState& sh = s.shell;
    Prefs& p = s.prefs;
    // A damaged file the run would read stops it before anything is played
    // or written.
    if (const std::string why = RunInputProblem(s); !why.empty())
        return Stop(s, env, why + "|Nothing was played.", ExitFatal);
    if (sh.ScheduleInUse)
        if (const int status = StartSchedule(s, env); status >= 0) return status;
    if (sh.SeriesInUse)
        if (const int status = StartSeries(s, env); status >= 0) return status;
    if (!p.StatsStem.empty() && records::LoadStatsFiles(s) != records::LoadResult::Loaded) {
        // The loader has said what is wrong with the set; a run that was to
        // keep statistics in it does not start.
        if (sh.ScheduleInUse || sh.SeriesInUse || (!sh.VisTeamFile.empty() && !sh.HomeTeamFile.empty()))
            return ExitFatal;
    }
    if (sh.VisTeamFile.empty() || sh.HomeTeamFile.empty()) return -1;

    s.con.CopyPage(Page1, Page2);
    s.mgr.RotationList.clear();
    auto& tm = s.g.tm;
    if (sh.SlotGames > 1) {
        tm.ComputerManaged[1] = tm.ComputerManaged[2] = TrueValue;
    } else {
        if (p.VisAutoManaged == "Y") tm.ComputerManaged[1] = TrueValue;
        if (p.HomeAutoManaged == "Y") tm.ComputerManaged[2] = TrueValue;
    }
    for (std::string* flag : {&p.RotationFlagBoth, &p.RotationFlagVis, &p.RotationFlagHome, &p.PerfFocus})
        if (flag->empty()) *flag = "N";

    InstallRunHooks(s);
    if (tm.ComputerManaged[1] && tm.ComputerManaged[2]) {
        engine::ApplyLeagueNorms(s);
        if (!p.DelayGiven) p.ManualDelay = 0;
        if (p.ManualDelay == 0 && p.PauseAfterGame == "N" && p.PauseAfterDate == "N") p.PopUpFlag = FalseValue;
        p.Delay = p.ManualDelay;
        p.CmdLineGame = FalseValue;
        if (!sh.ScheduleInUse && !sh.SeriesInUse) p.Mode = "T";
        return RunGames(s);
    }
    p.CmdLineGame = TrueValue;
    p.Mode = "M";
    p.Delay = p.ManualDelay;
    return RunGames(s); // takes the two team files and re-creates the game tables
}

// Seven rows of block letters ("#" is a full block).
constexpr const char* Lettering[7] = {
    "##      ##   ########    ##      ##",
    "##    ##     ##      ##  ##      ##",
    "##  ##       ##      ##  ##      ##",
    "####         ########    ##      ##",
    "##  ##       ##  ##        ##  ##  ",
    "##    ##     ##    ##      ##  ##  ",
    "##      ##   ##      ##      ##    ",
};

std::string BlockRow(const char* pattern) {
    std::string row = pattern;
    for (char& c : row)
        if (c == '#') c = static_cast<char>(219);
    return row;
}

std::string LetterSpaced(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (!out.empty()) out += ' ';
        out += c;
    }
    return out;
}

} // namespace

void InstallRunHooks(Session& s) { InstallShellGameHooks(s); }

int WindowsVersionCode(int major, int minor) {
    if (major < 4) return 0;
    if (major == 4) return minor == 0 ? 0 : 1;
    if (major == 5) return minor == 0 ? 2 : 3;
    if (major == 6) return minor == 0 ? 4 : minor == 1 ? 5 : 6;
    return 6;
}

void DefaultConsoleSize(int major, int minor, int& rows, int& cols) {
    if (major < 4) {
        rows = 25, cols = 80;
    } else if (major == 4 && minor == 0) {
        rows = 35, cols = 102;
    } else {
        rows = 44, cols = 102;
    }
}

void SetupConsoleWindow(Session& s) {
    Prefs& p = s.prefs;
    if (p.RetroMode == "Y") p.ConsoleRows = 25, p.ConsoleCols = 80;
    if (s.con.Rows() != p.ConsoleRows || s.con.Cols() != p.ConsoleCols) s.con.Resize(p.ConsoleRows, p.ConsoleCols);
    // The terminal may have given a smaller console (25 x 80): that is the size.
    p.ConsoleRows = s.con.Rows();
    p.ConsoleCols = s.con.Cols();
    console::ConsoleTitle(s, ProgramTitle);
    if (WindowsVersionCode(console::WindowsVersion(1), console::WindowsVersion(2)) < 2) console::ConsoleIcon(s, 1);
    console::DeleteWindowMenuItem(s, -2);
    console::DeleteWindowMenuItem(s, 61536);
    console::ConsoleToolBar(s, 0, 99);
    console::ConsoleWindow(s, 5);
    console::ConsoleWindow(s, p.RetroMode == "Y" ? -2 : 3);
    console::SetLayoutOrigin(s);
}

void ChooseGlyphs(Prefs& p) {
    const bool font = p.AlternateFont == "N";
    auto ch = [](int c) { return std::string(1, static_cast<char>(c)); };
    p.GlyphLeft = font ? ch(17) : "<";
    p.GlyphRight = font ? ch(16) : ">";
    p.GlyphUp = font ? ch(30) : "^";
    p.GlyphDown = font ? ch(31) : "v";
    p.GlyphScrollUp = font ? ch(24) : "u";
    p.GlyphScrollDown = font ? ch(25) : "d";
    p.GlyphScrollLeft = font ? ch(27) : "<";
    p.GlyphScrollRight = font ? ch(26) : ">";
    p.GlyphLeftRight = font ? ch(27) + ch(18) + ch(26) : "<|>";
    p.GlyphEnterKey = font ? " " + ch(17) + ch(196) + ch(217) : " <" + ch(196) + ch(217);
}

void SetRunState(Session& s) {
    s.shell.SchGamesPlayed = 0;
    s.shell.ScheduleInUse = FalseValue;
    s.shell.SeriesInUse = FalseValue;
    s.prefs.PopUpFlag = TrueValue;
}

std::string CommandTail(const std::vector<std::string>& args) {
    std::string tail;
    for (const std::string& a : args) {
        if (!tail.empty()) tail += ' ';
        tail += a;
    }
    return tail;
}

std::vector<std::string> ApplyCommandLine(Session& s, const std::string& tail) {
    std::vector<std::string> warnings;
    s.prefs.CommandFileName.clear();
    int count = ParseCmdLine(s, tail);
    const std::string name = s.prefs.CommandFileName;
    if (!name.empty()) {
        if (!platform::IsPlainName(name)) {
            warnings.push_back("The options file " + name + " is not a name in the current folder;|it is ignored.");
        } else if (const std::string path = platform::ResolvePath(s.prefs.HomeFolder, name); platform::FileExists(path)) {
            const auto lines = platform::ReadTextLines(path);
            count = ParseCmdLine(s, lines && !lines->empty() ? lines->front() : "");
        }
    }
    for (std::string& w : ParseOptions(s, count)) warnings.push_back(std::move(w));
    s.prefs.CmdLineDataPath = s.prefs.DataPath;
    return warnings;
}

void ShowWarning(Session& s, const std::string& text) {
    SetupConsoleWindow(s);
    s.con.Beep();
    console::ShowMessageBox(s, text);
}

void ReloadPreferences(Session& s) {
    ConfigLoad(s, true, [&](const std::string& w) { ShowWarning(s, w); });
    ChooseGlyphs(s.prefs);
    SetRunState(s);
    // The command line's options apply again over the file, but the run it
    // named (schedule, series, teams, statistics set) belongs to the start
    // of the program, not to the menu session.
    ShellState& sh = s.shell;
    const ShellState keep = sh;
    const std::string stem = s.prefs.StatsStem;
    const std::vector<std::string> warnings = ApplyCommandLine(s, s.prefs.CommandTail);
    sh.SchFile = keep.SchFile;
    sh.SerFile = keep.SerFile;
    sh.ScheduleInUse = keep.ScheduleInUse;
    sh.SeriesInUse = keep.SeriesInUse;
    sh.VisTeamFile = keep.VisTeamFile;
    sh.HomeTeamFile = keep.HomeTeamFile;
    sh.SlotGames = keep.SlotGames;
    s.prefs.StatsStem = stem;
    // The console keeps the size it was given at start-up.
    s.prefs.ConsoleRows = s.con.Rows();
    s.prefs.ConsoleCols = s.con.Cols();
    (void)warnings; // console-size warnings do not apply to a running console
}

namespace {

std::string FoundOrNot(const std::string& path) {
    return platform::FileExists(path) ? path : path + " (not found)";
}

std::string ProgramOrNone(const std::string& command) {
    const std::string name = RTrim(command);
    return name.empty() ? "none found" : name;
}

// The first and last rows of the title window on a console of `rows` rows.
int TitleTop(int rows) { return (rows - 21) / 2; }
int TitleBottom(int rows) { return rows - TitleTop(rows); }

} // namespace

void ShowStartupReport(Session& s) {
    const Prefs& p = s.prefs;
    const std::string system = "System: " + platform::SystemName() + ", terminal: " + platform::TerminalName();
    const std::string home = "Home Directory: " + p.HomeFolder;
    const std::string usa = platform::ResolvePath(p.HomeFolder, "usan.mid");
    const std::string can = platform::ResolvePath(p.HomeFolder, "canada.mid");
    const std::string documents = "Document program: " + ProgramOrNone(p.WordPadCmd);
    const std::string editor = "Editor: " + ProgramOrNone(p.EditorCmd);
    const int rows = s.con.Rows();
    auto print = [&](int row, const std::string& text) {
        console::PrintAt(s, row, 1, text.substr(0, static_cast<std::size_t>(s.con.Cols())), WindowAttr(s));
    };
    if (TitleTop(rows) > 8) {
        const std::string lines[8] = {
            system, std::string(33, '-'), "Initializing...", home,
            "USA midi: " + FoundOrNot(usa), "CAN midi: " + FoundOrNot(can), documents, editor,
        };
        for (int i = 0; i < 8; ++i) print(i + 1, lines[i]);
        return;
    }
    // On a small console the title window covers all but a few rows: the
    // report takes the row above it and the rows below it, so none of its
    // lines is drawn over.
    const bool anthems = platform::FileExists(usa) && platform::FileExists(can);
    print(1, "Initializing...  " + home);
    print(TitleBottom(rows) + 1, system);
    if (TitleBottom(rows) + 2 <= rows)
        print(TitleBottom(rows) + 2, std::string("Anthems: ") + (anthems ? "found" : "not found") + "   " + documents + "   " + editor);
}

std::string TitleScreen(Session& s) {
    const int rows = s.con.Rows(), cols = s.con.Cols();
    const int left = (cols - 57) / 2, top = TitleTop(rows);
    const int right = cols - left, bottom = TitleBottom(rows);
    const bool graphics = s.ui.GraphicsOn == TrueValue;
    if (graphics) console::OpenTextHole(s, console::MessageBoxHole, top, left, bottom, right);
    const bool offScreen = rows == 25;
    if (offScreen) console::SaveScreen(s);

    const int attr = WindowAttr(s);
    console::DispWindow(s, top, left, bottom, right, attr, "", "", 0, 0, 0);
    const int inner = right - left - 1;
    auto centred = [&](int row, const std::string& text, int a) {
        const int col = left + 1 + (inner - static_cast<int>(text.size())) / 2;
        console::PrintAt(s, row, col, text, a);
    };
    centred(top + 2, "*", attr);
    centred(top + 3, "*         *", attr);
    centred(top + 4, "*       KRV       *", attr);
    centred(top + 5, "*         *", attr);
    centred(top + 6, "*", attr);
    centred(top + 8, std::string("Version ") + ProgramVersion + "   " + BuildDate, attr);
    const int letterAttr = 14 + 16 * 1; // yellow on blue
    for (int i = 0; i < 7; ++i) centred(top + 10 + i, BlockRow(Lettering[i]), letterAttr);
    centred(top + 18, LetterSpaced("Korvane Baseball Simulator"), attr);

    if (offScreen) console::RestoreScreen(s);
    s.con.SetCursor(1, 1);
    s.con.SetCursorVisible(false);
    if (graphics) {
        console::GfxWindowMode5(s);
        console::GfxRefreshAll(s);
    }
    const console::Key k = console::GetKey(s);
    return UpperCase(k.str);
}

int Startup(Session& s, const std::vector<std::string>& args, const StartupEnv& env) {
    Prefs& p = s.prefs;
    // Steps 2-4: the console library, page 1, the random generator, the
    // console size of this system, the home folder.
    console::InitConsoleTools(s);
    console::ConsoleWindow(s, 0);
    s.con.SetActivePage(Page1);
    s.con.SetVisiblePage(Page1);
    s.con.SetCursorVisible(false);
    s.rng.Seed(platform::Random::StartSeed(s.clock.SecondsSinceMidnight()));
    DefaultConsoleSize(console::WindowsVersion(1), console::WindowsVersion(2), p.ConsoleRows, p.ConsoleCols);
    SetHomeFolder(p);

    // Step 5: the announcer texts and the ballpark list must be there.
    if (!HomeFileExists(s, "BASEBALL.MSG"))
        return Stop(s, env, "The BASEBALL.MSG file was not found in the home directory.", ExitFatal);
    if (!HomeFileExists(s, "STADIUM.TXT"))
        return Stop(s, env, "The STADIUM.TXT file was not found in the home directory.", ExitFatal);

    // Steps 6-9: preferences, glyphs, run state, command line.
    ConfigLoad(s, false, [&](const std::string& w) { ShowWarning(s, w); });
    ChooseGlyphs(p);
    SetRunState(s);
    p.CommandTail = CommandTail(args);
    for (const std::string& w : ApplyCommandLine(s, p.CommandTail)) ShowWarning(s, w);

    // Steps 11-15: the window, the report, the announcer texts, the pages.
    SetupConsoleWindow(s);
    ShowStartupReport(s);
    engine::LPP(s);
    s.clock.SleepMs(100);
    s.con.SetActivePage(Page2);
    console::ClearScreen(s, 15 + 16 * 3);
    s.con.SetActivePage(Page1);
    s.ui.GraphicsOn = FalseValue;
    s.g.tm.BackgroundPhoto = p.FieldPhoto;
    if (!p.FieldPhoto.empty()) {
        console::FindStadiumPhoto(s);
        console::ShowParkPhoto(s);
    }

    // Step 16: a start named on the command line.
    if (const int status = CommandLineStarts(s, env); status >= 0) return status;

    // Step 17: the title screen, then the main menu.
    for (;;) {
        if (s.ui.GraphicsOn == TrueValue) console::ShowParkPhotoNoClear(s);
        else s.con.CopyPage(Page1, Page2);
        const std::string key = TitleScreen(s);
        if (s.ui.GraphicsOn == TrueValue) console::CloseTextHole(s, console::MessageBoxHole);
        if (key == "Q") return ExitOk;
        if (env.mainMenu) return env.mainMenu(s);
        console::ShowMessageBox(s, "The main menu is not available in this version yet.|Press Q at the title screen to end.");
    }
}

} // namespace krv::shell
