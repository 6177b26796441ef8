#pragma once
// One running program: every table and setting, and the platform it runs on.
// The shell creates it; routines take it (or the parts they use) by reference.
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/sound.h"
#include "shared/console_state.h"
#include "shared/game_loop_state.h"
#include "shared/game_tables.h"
#include "shared/hooks.h"
#include "shared/league.h"
#include "shared/manager_state.h"
#include "shared/messages.h"
#include "shared/prefs.h"
#include "shared/scorecard.h"
#include "shared/shell_state.h"
#include "shared/stats_data.h"
#include "shared/team_file_cache.h"
#include "shared/tuning.h"

namespace krv {

struct Session {
    Session(platform::Console& console, platform::Input& input, platform::Clock& clock)
        : con(console), in(input), clock(clock) {}

    platform::Console& con;
    platform::Input& in;
    platform::Clock& clock;
    platform::Random rng;
    platform::Sound sound; // silent until the program allows it

    GameTables g;
    Prefs prefs;
    MessageData msg;
    ScoreCard card;
    LeagueData league;
    ManagerState mgr;
    StatsData stats;
    ShellState shell;
    ConsoleState ui;
    TuningCounters tuning;
    GameHooks hooks;
    GameLoopState loop;
    TeamFileCache teamFiles;

    double Rnd() { return rng.Rnd(); }
    int RandomInt(int n) { return rng.RandomInt(n); }
};

} // namespace krv
