#pragma once
// A game as a chain of stages: each stage function does its stretch of the
// game and returns the stage that follows. RunGameLoop calls them until the
// run is back at the main menu.
#include <stdexcept>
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

// The game's progress guards. Every loop of a game is bounded: a game that
// cannot go on is stopped with a GameStuck error naming the teams and the
// state, never left spinning.
// - a half-inning that goes on for this many passes without a third out;
constexpr long MaxPassesPerHalf = 20000;
// - this many passes in a row in which no pitch is thrown and no person is
//   asked (a request served again and again that changes nothing, such as a
//   pinch hitter asked for when none can come in);
constexpr long MaxPassesWithoutPitch = 1000;
// - a game still tied after this many innings.
constexpr int MaxGameInnings = 99;

class GameStuck : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "the game <visitors> at <home> cannot go on (inning 8, bottom, 1 out,
// runners on 1st, 2041ABOR 3, 2041NTID 4, batting: <name>): " + why.
std::string StuckText(const Session& s, const std::string& why);
// Throws GameStuck with StuckText.
[[noreturn]] void StopStuckGame(const Session& s, const std::string& why);

} // namespace krv::engine
