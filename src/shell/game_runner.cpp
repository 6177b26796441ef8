#include "shell/game_runner.h"

#include <cstdio>
#include <exception>

#include "engine/game_loop.h"
#include "engine/scoreboard.h"
#include "platform/input.h"
#include "manager/bullpen.h"
#include "manager/dh_rule.h"
#include "manager/lineup.h"
#include "manager/lineup_checks.h"
#include "manager/manage.h"
#include "manager/pinch.h"
#include "manager/reliever.h"
#include "manager/rotation.h"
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
    src.startPosition = [&s](int slot, int team) { return s.mgr.LineupSnapshot0(slot, team).pos; };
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

// The computer manager's routines.
void InstallManagerHooks(Session& s) {
    auto& h = s.hooks;
    if (!h.AutoPit) h.AutoPit = [](Session& ss) { manager::AutoPit(ss); };
    if (!h.SetStaminaFactor) h.SetStaminaFactor = [](Session& ss, int team) { manager::SetStaminaFactor(ss, team); };
    if (!h.AUTOLINEUP)
        h.AUTOLINEUP = [](Session& ss, int team, int& changed) { manager::AUTOLINEUP(ss, team, changed); };
    if (!h.Platoon) h.Platoon = [](Session& ss) { manager::Platoon(ss); };
    if (!h.BO) h.BO = [](Session& ss, int team) { manager::BO(ss, team); };
    if (!h.SetDHRule) h.SetDHRule = [](Session& ss) { manager::SetDHRule(ss); };
    if (!h.InitGameLineups) h.InitGameLineups = [](Session& ss) { manager::InitGameLineups(ss); };
    if (!h.RESTFRSNAP) h.RESTFRSNAP = [](Session& ss) { manager::RESTFRSNAP(ss); };
    if (!h.PitcherSlots) h.PitcherSlots = [](Session& ss) { manager::PitcherSlots(ss); };
    if (!h.SetBothAutoManaged) h.SetBothAutoManaged = [](Session& ss) { manager::SetBothAutoManaged(ss); };
    if (!h.Manage)
        h.Manage = [](Session& ss, int& pinch, int& pitcher, int& runner) { manager::Manage(ss, pinch, pitcher, runner); };
    if (!h.Bullpen)
        h.Bullpen = [](Session& ss, int& pitcher, int team, int preset, int warmUpOnly) {
            manager::Bullpen(ss, pitcher, team, preset, warmUpOnly != 0);
        };
    if (!h.CountRelievers)
        h.CountRelievers = [](Session& ss, int team, int& count, int& last) { manager::CountRelievers(ss, team, count, last); };
    if (!h.DoubleSwitch)
        h.DoubleSwitch = [](Session& ss, int& done, int& batSlot, int& benchSlot) {
            bool d = false;
            manager::DoubleSwitch(ss, d, batSlot, benchSlot);
            done = d ? TrueValue : FalseValue;
        };
    if (!h.PinchH) h.PinchH = [](Session& ss, int& slot) { manager::PinchH(ss, slot); };
    if (!h.PinchR) h.PinchR = [](Session& ss, int& slot, int& runner) { manager::PinchR(ss, slot, runner); };
    if (!h.PitcherInLineupCheck)
        h.PitcherInLineupCheck = [](Session& ss, int pos, int&) { manager::PitcherInLineupCheck(ss, pos); };
}

} // namespace

void InstallShellGameHooks(Session& s) {
    InstallManagerHooks(s);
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
