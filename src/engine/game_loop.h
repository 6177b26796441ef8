#pragma once
// A game as a chain of stages: each stage function does its stretch of the
// game and returns the stage that follows. RunGameLoop calls them until the
// run is back at the main menu.
#include <string>

#include "shared/session.h"

namespace krv::engine {

enum class Stage {
    GameSetup,
    GameStart,
    InningEndTest,
    HalfInningLoop,
    HalfInningEnd,
    AtBatLoop,
    Pitch,
    GameOver,
    NextGameDecision,
    NextGameSetup,
    SimulationEnd,
    BallgameOver,
    MainMenu,
};

const char* StageName(Stage st);

// Runs stages from `start` until the main menu; returns Stage::MainMenu.
Stage RunGameLoop(Session& s, Stage start);
// One stage.
Stage RunStage(Session& s, Stage st);

// The stage functions.
Stage GameSetup(Session& s);
Stage GameStart(Session& s);
Stage InningEndTest(Session& s);
Stage HalfInningLoop(Session& s);
Stage HalfInningEnd(Session& s);
Stage AtBatLoop(Session& s);
Stage Pitch(Session& s);
Stage GameOver(Session& s);
Stage NextGameDecision(Session& s);
Stage NextGameSetup(Session& s);
Stage SimulationEnd(Session& s);
Stage BallgameOver(Session& s);

// Rule defaults and the automatic-runner rule.
std::string LeagueDHRule(const Session& s);
std::string AutoRunnerDefault(const Session& s);
void SetAutoRunner(Session& s);

// The pitchers of record at game over: winning team, win and save.
void SettlePitchersOfRecord(Session& s);
// Appends the game's line score to the line-score file (when one is set).
void WriteLineScoreFile(Session& s);
// Appends the game's score card to the score-card file (when one is set).
void WriteScoreCardFile(Session& s);

// The running game number on the game screen (" Game: n of m ").
void ShowGameNofM(Session& s);
// The current pitcher's pitch count as a share of his stamina, on the last row.
void PitchCountPercentText(Session& s);

// Whether the game is drawn on the game screen.
inline bool GameShown(const Session& s) { return s.prefs.PopUpFlag != 0; }
// The game is shown with play text.
inline bool Paced(const Session& s) { return s.prefs.Delay > 0; }
// Pauses ms x Delay (nothing at Delay 0).
void PauseDelay(Session& s, int msPerDelay);

// The game's progress guard: a half-inning that goes on for this many passes
// without ending is stopped as a fault of the play routines.
constexpr long MaxPassesPerHalf = 20000;

} // namespace krv::engine
