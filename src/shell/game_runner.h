#pragma once
// Runs the games of a run started from the command line or a mode set-up:
// connects the game loop to the shell's routines and plays until the run is
// back at the main menu.
#include "engine/game_loop.h"
#include "shared/session.h"

namespace krv::shell {

// Installs the game hooks of the computer manager, the records and the
// shell that are not set yet (starters, line-ups, in-game decisions,
// highlights, roll-up, saving, box scores, standings).
void InstallShellGameHooks(Session& s);
// Plays the run: a single command-line game (CmdLineGame) between
// VisTeamFile and HomeTeamFile through the game set-up, otherwise the next
// pairing (two computer-managed teams, a schedule or a series) through the
// next-game set-up. Returns 0, or 1 when the game loop stopped on a fault
// (the message is on standard error).
int RunGames(Session& s);
// The game loop from a stage until the run is back at the main menu, with
// the same fault handling as RunGames.
int RunGamesFrom(Session& s, engine::Stage start);

} // namespace krv::shell
