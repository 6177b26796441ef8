#pragma once
// Runs the games of a run started from the command line or a mode set-up:
// connects the game loop to the shell's routines and plays until the run is
// back at the main menu.
#include "shared/session.h"

namespace krv::shell {

// Installs the shell's own game hooks that are not set yet (the standings).
void InstallShellGameHooks(Session& s);
// Plays the run: a single game between VisTeamFile and HomeTeamFile (mode
// "M" or "T", through the game set-up), or the next pairing of a schedule or
// series (through the next-game set-up). Returns 0, or 1 when the game loop
// stopped on a fault (the message is on standard error).
int RunGames(Session& s);

} // namespace krv::shell
