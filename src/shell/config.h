#pragma once
// The preference file BASEBALL.CFG: every default, the keys (matched by
// prefix in a fixed order, values at fixed columns), the HILITE line and the
// league-average lines.
#include <functional>
#include <string>
#include <vector>

#include "shared/session.h"

namespace krv::shell {

constexpr int MinConsoleRows = 25, MinConsoleCols = 80;
// The widest console a terminal line can show (the rows are two digits).
constexpr int MaxConsoleCols = 250;
// The play-by-play speeds.
constexpr int MaxDelay = 7;

// The editor command with one trailing blank: $VISUAL, else $EDITOR, else the
// first of nano and vi found on PATH; "" when there is none.
std::string DefaultEditorCmd();
// The document and print program with one trailing blank: xdg-open when it is
// on PATH, else "" (printing then goes to the spooler or a file).
std::string DefaultWordPadCmd();

// Step 1 of the load: every default the file can change. The folders, the
// auxiliary program, the home-run sound, the team-table limit and the console
// size keep the values they have.
void ConfigDefaults(Prefs& p);

// Reads the lines of a preference file into the settings (after the
// defaults). On a re-read the console-size keys are ignored. Returns the
// warnings in the order they arise (message-box texts).
std::vector<std::string> ConfigLoadLines(Session& s, const std::vector<std::string>& lines, bool reread);

// The whole load: defaults, then BASEBALL.CFG from the home folder when it
// exists. Each warning is handed to warn as it arises (the start-up shows it
// in a message box with a beep).
void ConfigLoad(Session& s, bool reread, const std::function<void(const std::string&)>& warn);

} // namespace krv::shell
