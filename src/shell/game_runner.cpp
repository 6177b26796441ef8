#include "shell/game_runner.h"

#include <cstdio>
#include <exception>

#include "engine/game_loop.h"
#include "platform/input.h"
#include "shell/standings.h"

namespace krv::shell {

void InstallShellGameHooks(Session& s) {
    if (!s.hooks.RecordStandings)
        s.hooks.RecordStandings = [](Session& ss, int visitorRuns, int homeRuns) { RecordStandings(ss, visitorRuns, homeRuns); };
    if (!s.hooks.Standings) s.hooks.Standings = [](Session& ss, bool interactive) { Standings(ss, interactive); };
}

int RunGames(Session& s) {
    InstallShellGameHooks(s);
    const bool pairing = s.prefs.Mode == "M" || s.prefs.Mode == "T";
    engine::Stage start = engine::Stage::NextGameSetup;
    if (pairing && !s.shell.VisTeamFile.empty() && !s.shell.HomeTeamFile.empty()) {
        s.g.tm.TeamFile[1] = s.shell.VisTeamFile;
        s.g.tm.TeamFile[2] = s.shell.HomeTeamFile;
        ResetGameTables(s.g);
        ResetPlayerTables(s.g);
        start = engine::Stage::GameSetup;
    }
    try {
        engine::RunGameLoop(s, start);
    } catch (const platform::InputExhausted&) {
        throw; // the headless run ends with its own status
    } catch (const std::exception& e) {
        std::fprintf(stderr, "KRV: the game stopped: %s\n", e.what());
        return 1;
    }
    return 0;
}

} // namespace krv::shell
