/*
 * Drives a game as a state machine: RunGameLoop hands the current stage to RunStage, which calls
 * the matching stage function and gets back the stage to run next. Stage functions receive nothing
 * but the Session, so what one leaves for the next has to be stored there. The remaining code
 * describes a game that cannot go on in one line of text and throws it; RunGameLoop does not catch
 * it, so the error ends the run of stages and reaches its caller.
 */
#include "engine/game_loop.h"

namespace krv::engine {

namespace {

std::string Trimmed(std::string t) {
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
}

// A name made up of spaces alone counts as missing, and the team file stands in for it.
std::string TeamLabel(const Session& s, int t) {
    const std::string name = Trimmed(s.g.tm.TeamName[t]);
    return name.empty() ? Trimmed(s.g.tm.TeamFile[t]) : name;
}

std::string RunnersText(const GameState& gs) {
    std::string on;
    // A runner value of 0 means an empty base. Runners on first and third give "runners on 1st,
    // 3rd", as the comma is added only when some text precedes it.
    for (const auto& [runner, base] : {std::pair{gs.Runner1, "1st"}, {gs.Runner2, "2nd"}, {gs.Runner3, "3rd"}})
        if (runner != 0) on += (on.empty() ? "" : ", ") + std::string(base);
    return on.empty() ? "bases empty" : "runners on " + on;
}

} // namespace

std::string StuckText(const Session& s, const std::string& why) {
    const GameState& gs = s.g.gs;
    // Whatever is not 2 is treated as the top half, so the player lookup below gets a valid team
    // even when the state is damaged.
    const int it = gs.it == 2 ? 2 : 1;
    std::string batter;
    // Outside slots 1 to 9 the batter stays empty and the "batting:" part is dropped.
    if (gs.BatterSlot >= 1 && gs.BatterSlot <= 9) batter = Trimmed(s.g.pl.PlayerName(gs.BatterSlot, it));
    return "the game " + TeamLabel(s, 1) + " at " + TeamLabel(s, 2) + " cannot go on (inning " +
           std::to_string(gs.Inning) + (it == 1 ? ", top, " : ", bottom, ") + std::to_string(gs.Outs) +
           (gs.Outs == 1 ? " out, " : " outs, ") + RunnersText(gs) + ", score " + std::to_string(s.g.tm.Runs[1]) +
           "-" + std::to_string(s.g.tm.Runs[2]) + (batter.empty() ? "" : ", batting: " + batter) + "): " + why;
}

void StopStuckGame(const Session& s, const std::string& why) { throw GameStuck(StuckText(s, why)); }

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
    // Reached only by a value that is no named stage; returning the main menu ends the loop.
    return Stage::MainMenu;
}

// The two flags are tested before each stage, so a stage that sets one still finishes, but the
// stage it returns is not run.
Stage RunGameLoop(Session& s, Stage start) {
    Stage st = start;
    while (st != Stage::MainMenu && !s.loop.EndProgram && !s.loop.BackToMenu) st = RunStage(s, st);
    return Stage::MainMenu;
}

} // namespace krv::engine
