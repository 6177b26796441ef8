#include "shell/game_runner.h"

#include <cstdio>
#include <exception>

#include "engine/game_loop.h"
#include "manager/hooks_install.h"
#include "platform/input.h"
#include "records/hooks_install.h"
#include "shell/option_forms.h"
#include "shell/season.h"

namespace krv::shell {

void InstallShellGameHooks(Session& s) {
    manager::InstallHooks(s);
    records::InstallHooks(s);
    InstallSeasonHooks(s);
    if (!s.hooks.QuickPlayOptions) s.hooks.QuickPlayOptions = [](Session& ss) { QuickPlayOptions(ss); };
}

int RunGames(Session& s) {
    InstallShellGameHooks(s);
    // A single game that a person may manage goes through the game set-up;
    // a run the computer manages through the next-game set-up.
    engine::Stage start = engine::Stage::NextGameSetup;
    if (s.prefs.CmdLineGame != 0 && !s.shell.VisTeamFile.empty() && !s.shell.HomeTeamFile.empty()) {
        s.g.tm.TeamFile[1] = s.shell.VisTeamFile;
        s.g.tm.TeamFile[2] = s.shell.HomeTeamFile;
        ResetGameTables(s.g);
        ResetPlayerTables(s.g);
        start = engine::Stage::GameSetup;
    }
    return RunGamesFrom(s, start);
}

int RunGamesFrom(Session& s, engine::Stage start) {
    s.loop.SetupFailed = FalseValue;
    try {
        engine::RunGameLoop(s, start);
    } catch (const platform::InputExhausted&) {
        throw; // the headless run ends with its own status
    } catch (const std::exception& e) {
        std::fprintf(stderr, "KRV: the game stopped: %s\n", e.what());
        return 1;
    }
    return s.loop.SetupFailed ? 1 : 0;
}

} // namespace krv::shell
