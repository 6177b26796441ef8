#pragma once
// The values the game loop keeps between its stages: the marks of the
// current pass, plate appearance, half-inning and game, and what the run
// decided about pausing and quitting after a game.
#include <functional>
#include <string>

namespace krv {

struct Session;

struct GameLoopState {
    // Per pass / plate appearance.
    int RepeatLastRequests = 0, KeepPlayText = 0;
    int BoxScoreRequest = 0, DocRequest = 0, ScoreCardRequest = 0;
    int DefenceChanged = 0, OffenceSubstituted = 0, PinchHitThisBatter = 0;
    // The five pitch requests as the pass started (the computer manager's new ones count).
    int PrevPitchOut = 0, PrevPitchAround = 0, PrevBunt = 0, PrevSteal = 0, PrevHitAndRun = 0;
    int PinchSlot = 0, NewPitcher = 0, RunnerPos = 0; // results of Manage
    // Per half-inning.
    int HalfInningCode = 0, LastMarkedHalf = 0;
    int NewPitcherAnnounce = 0;
    int ScoreboardCleared = 0;
    long PassesThisHalf = 0;
    long PassesWithoutPitch = 0; // passes in a row that served a request and threw no pitch
    // Per game.
    int AnthemPlayed = 0, RedrawAtStart = -1; // the first game of a session draws the whole screen
    int SavedSinceGameStart = 0, GameResultOpen = 0;
    int FullStrategyMenus = -1;
    // The pointers of the two compact strategy panels (1 = EXIT), set back
    // to 1 at every wait for the person's keys.
    int MenuPtrVis = 1, MenuPtrHome = 1;
    // The run.
    int ManualNextGame = 0, PausePending = 0, QuitAfterGame = 0;
    int GamesPlayedInProcess = 0;
    int SimDelay = 0;
    // Set when the loop must stop the program (a quit answered at a set-up).
    int EndProgram = 0;
    // Set when the game loop is to stop and go back to the main menu (N at
    // the in-game quit question).
    int BackToMenu = 0;
    // Set by the post-game menu when the same two teams play again from the
    // game set-up ("Play again with same teams?" answered Y).
    int ReplayPairing = 0;
    // Set when a game could not be set up (a team file that is missing or
    // damaged, no starting pitcher): the run ends with an error status.
    int SetupFailed = 0;

    // The plate appearance as the loop calls it; empty = the engine's model.
    // Tests put a scripted one here.
    std::function<void(Session&)> PlateAppearanceOverride;
};

} // namespace krv
