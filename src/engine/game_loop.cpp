#include "engine/game_loop.h"

namespace krv::engine {

const char* StageName(Stage st) {
    switch (st) {
    case Stage::GameSetup: return "GameSetup";
    case Stage::GameStart: return "GameStart";
    case Stage::InningEndTest: return "InningEndTest";
    case Stage::HalfInningLoop: return "HalfInningLoop";
    case Stage::HalfInningEnd: return "HalfInningEnd";
    case Stage::AtBatLoop: return "AtBatLoop";
    case Stage::Pitch: return "Pitch";
    case Stage::GameOver: return "GameOver";
    case Stage::NextGameDecision: return "NextGameDecision";
    case Stage::NextGameSetup: return "NextGameSetup";
    case Stage::SimulationEnd: return "SimulationEnd";
    case Stage::BallgameOver: return "BallgameOver";
    case Stage::MainMenu: return "MainMenu";
    }
    return "?";
}

Stage RunStage(Session& s, Stage st) {
    switch (st) {
    case Stage::GameSetup: return GameSetup(s);
    case Stage::GameStart: return GameStart(s);
    case Stage::InningEndTest: return InningEndTest(s);
    case Stage::HalfInningLoop: return HalfInningLoop(s);
    case Stage::HalfInningEnd: return HalfInningEnd(s);
    case Stage::AtBatLoop: return AtBatLoop(s);
    case Stage::Pitch: return Pitch(s);
    case Stage::GameOver: return GameOver(s);
    case Stage::NextGameDecision: return NextGameDecision(s);
    case Stage::NextGameSetup: return NextGameSetup(s);
    case Stage::SimulationEnd: return SimulationEnd(s);
    case Stage::BallgameOver: return BallgameOver(s);
    case Stage::MainMenu: return Stage::MainMenu;
    }
    return Stage::MainMenu;
}

Stage RunGameLoop(Session& s, Stage start) {
    Stage st = start;
    while (st != Stage::MainMenu && !s.loop.EndProgram && !s.loop.BackToMenu) st = RunStage(s, st);
    return Stage::MainMenu;
}

} // namespace krv::engine
