#pragma once
// The main menu loop: every pass clears what the last mode left, shows the
// main menu and runs the chosen entry: the four game modes (through their
// set-ups), the statistics reports, the file viewer and the preferences.
#include <string>

#include "shared/session.h"

namespace krv::shell {

// Runs the main menu until the program ends; returns the exit status.
int MainMenuLoop(Session& s);
// The main menu window; returns "M", "T", "S", "E", "A", "F", "P" or "Q".
std::string MainMenu(Session& s);
// The file viewer of the main menu ("F"): the output folder's reports and
// logs and the documents of the home folder.
void FileViewerMenu(Session& s);
// The letter of a main-menu line (1..21), or "" for a line that is shown only.
std::string MainMenuLetter(int line);

} // namespace krv::shell
