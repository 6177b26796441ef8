#include "shell/game_runner.h"

#include <cstdio>
#include <exception>

#include "engine/game_loop.h"
#include "engine/scoreboard.h"
#include "platform/input.h"
#include "records/box_score.h"
#include "records/highlights.h"
#include "records/rollup.h"
#include "records/stats_files.h"
#include "shell/standings.h"

namespace krv::shell {

namespace {

records::BoxSources BoxSourcesOf(Session& s) {
    records::BoxSources src;
    src.lineScore = [&s](int team) { return engine::LineScore(s, team); };
    return src;
}

// The records' routines that game over and the game screen call.
void InstallRecordsHooks(Session& s) {
    auto& h = s.hooks;
    if (!h.FindHighlights) h.FindHighlights = [](Session& ss) { records::FindGameHighlights(ss); };
    if (!h.AccumulateGameStats) h.AccumulateGameStats = [](Session& ss) { records::AccumulateGameStats(ss); };
    if (!h.SaveStatsFiles) h.SaveStatsFiles = [](Session& ss) { records::SaveStatsFiles(ss); };
    if (!h.LoadSIMData) h.LoadSIMData = [](Session& ss, int team) { records::LoadSIMData(ss, team); };
    if (!h.BoxScore) h.BoxScore = [](Session& ss) { records::BoxScore(ss, BoxSourcesOf(ss)); };
    if (!h.StarBoxAndBoxScoreFiles)
        h.StarBoxAndBoxScoreFiles = [](Session& ss) { records::StarBoxAndBoxScoreFiles(ss, BoxSourcesOf(ss)); };
}

} // namespace

void InstallShellGameHooks(Session& s) {
    InstallRecordsHooks(s);
    if (!s.hooks.RecordStandings)
        s.hooks.RecordStandings = [](Session& ss, int visitorRuns, int homeRuns) { RecordStandings(ss, visitorRuns, homeRuns); };
    if (!s.hooks.Standings) s.hooks.Standings = [](Session& ss, bool interactive) { Standings(ss, interactive); };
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
