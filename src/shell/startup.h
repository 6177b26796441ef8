#pragma once
// Start-up: the console size and window, the required files, the
// preferences and the command line, the "Initializing..." report, the
// announcer texts, the command-line starts and the title screen.
#include <functional>
#include <string>
#include <vector>

#include "shared/session.h"

namespace krv::shell {

constexpr const char* ProgramTitle = "Korvane Baseball Simulator 4.9.4";
constexpr const char* ProgramVersion = "4.9.4";

// Exit statuses of the program.
constexpr int ExitOk = 0;
constexpr int ExitFatal = 1; // a required file is missing, a named file was not found, or a game stopped on a fault

// The system's version code 0..6 and the console size that goes with it.
int WindowsVersionCode(int major, int minor);
void DefaultConsoleSize(int major, int minor, int& rows, int& cols);

// Sizes the console to ConsoleRows x ConsoleCols (25 x 80 in retro mode),
// sets the title and the window decorations, and reads back the size the
// terminal could give. The layout origin follows the size.
void SetupConsoleWindow(Session& s);

// The arrow glyphs of ALTERNATE-FONT.
void ChooseGlyphs(Prefs& p);
// The run-state values set at start-up and after every re-read.
void SetRunState(Session& s);

// The command tail: the arguments joined by blanks.
std::string CommandTail(const std::vector<std::string>& args);
// Cuts and applies the command tail, or the first line of the options file
// that a lone "/CMD:" token names (an options file that does not exist is
// ignored). Returns the warnings to show.
std::vector<std::string> ApplyCommandLine(Session& s, const std::string& tail);

// The preferences again at the user's request: BASEBALL.CFG without its
// console-size keys, the glyphs, the run state and the command line, whose
// schedule, series, teams and statistics stem stay out of the menu session.
void ReloadPreferences(Session& s);

// The start-up report at rows 1..8.
void ShowStartupReport(Session& s);
// The title window; returns the key pressed, upper-cased.
std::string TitleScreen(Session& s);

// The shell's hooks of a run (series lines, the schedule's next game, both
// teams computer-managed), for the command-line starts and the mode set-ups.
void InstallRunHooks(Session& s);

// Shows a warning as the start-up does: in a set-up window, with a beep.
void ShowWarning(Session& s, const std::string& text);

// Where the start-up hands over after the title screen: the main menu loop.
// Returns the exit status. Installed by the program; when empty the title
// screen is shown again after a message that the menu is not available.
using MainMenuEntry = std::function<int(Session&)>;

struct StartupEnv {
    bool headless = false;   // messages of a fatal stop also go to standard error
    MainMenuEntry mainMenu;  // empty: no main menu in this build
};

// The start-up from its first step to the title screen or a command-line
// start; returns the exit status. A run started from the command line ends
// the program when it is back at the main menu.
int Startup(Session& s, const std::vector<std::string>& args, const StartupEnv& env);

} // namespace krv::shell
