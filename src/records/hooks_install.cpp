#include "records/hooks_install.h"

#include "platform/files.h"
#include "records/box_score.h"
#include "records/highlights.h"
#include "records/rollup.h"
#include "records/score_card_window.h"
#include "records/stats_files.h"
#include "records/stats_paths.h"

namespace krv::records {

namespace {

// Game start: the first team's figures begin a new game, so the next save
// announces itself again.
void LoadSIMDataHook(Session& s, int team) {
    if (team == 1) s.stats.SavedSinceGameStart = FalseValue;
    LoadSIMData(s, team);
}

// The game-result file is ready when the set was loaded; otherwise it is
// created (empty) so that the game's result can be appended.
void OpenGameResultFile(Session& s) {
    if (!StatsKept(s) || s.stats.GameResultOpen) return;
    const std::string path = StatPath(s, ".STS");
    if (!platform::AppendBytes(path, nullptr, 0)) return;
    s.stats.GameResultPath = path;
    s.stats.GameResultOpen = TrueValue;
}

int SimStreak(Session& s, int team, int ref) {
    return PlayerTable<int>::InRange(ref, team) ? s.stats.sim.SimStreak(ref, team) : 0;
}

// The batter's season-to-date figures as the game start copied them from the
// statistics set; the game loop adds this game's own.
void SeasonToDate(Session& s, int team, int ref, int& ab, int& h, int& hr) {
    const auto& sim = s.stats.sim;
    if (!PlayerTable<int>::InRange(ref, team)) return;
    ab = sim.SimAB(ref, team), h = sim.SimH(ref, team), hr = sim.SimHR(ref, team);
}

} // namespace

void InstallHooks(Session& s) {
    auto& h = s.hooks;
    h.LoadSIMData = LoadSIMDataHook;
    h.OpenGameResultFile = OpenGameResultFile;
    h.CloseGameResultFile = [](Session& ss) { ss.stats.GameResultOpen = FalseValue; };
    h.SimStreak = SimStreak;
    h.SeasonToDate = SeasonToDate;
    h.FindHighlights = FindGameHighlights;
    h.AccumulateGameStats = [](Session& ss) { AccumulateGameStats(ss); };
    h.SaveStatsFiles = [](Session& ss) { SaveStatsFiles(ss); };
    h.BoxScore = [](Session& ss) { BoxScore(ss); };
    h.ShowScoreCard = ShowScoreCard;
    h.StarBoxAndBoxScoreFiles = [](Session& ss) { StarBoxAndBoxScoreFiles(ss); };
}

} // namespace krv::records
