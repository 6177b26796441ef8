#pragma once
// The end of a game and of a simulation as the person meets it: the in-game
// quit question, the post-game and post-simulation menu bars, the quit
// question of the menu bars, the session reset before the main menu and the
// end of the program.
#include "shared/session.h"

namespace krv::shell {

// The key Q during a game. In schedule play without the game shown the run
// stops after this game (" Quit Pending "); with it shown a second Q saves
// and ends the program at once. Outside schedule play a second Q ends the
// program, N goes back to the main menu, any other key goes on.
void QuitPending(Session& s);

// The post-game menu bar; TRUE continues a paused run with the next game.
// "Play again with same teams?" answered Y sets loop.ReplayPairing.
bool PostGameMenu(Session& s);
// The post-simulation menu bar; afterwards the main menu follows, or the
// program ends (loop.EndProgram) when the quit question says so.
void PostSimulationMenu(Session& s);
// " Return to Main Menu? [y/N]   ": TRUE for Y (the session is reset).
bool AskReturnToMainMenu(Session& s);

// Clears what a finished or abandoned mode leaves behind.
void ResetSession(Session& s);
// Closes the files and gives the console its plain colours.
void ProgramExit(Session& s);

// Whether a menu-bar key is one the post-game bar takes (keys upper-cased).
bool PostGameKey(int key);

} // namespace krv::shell
