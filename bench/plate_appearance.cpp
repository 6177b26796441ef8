// Plate appearances per second of the outcome model alone (quick play, both
// teams computer-managed, the bases cleared before each plate appearance).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/plate_appearance.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/input.h"
#include "shared/session.h"

namespace {

// Both teams get the same ten players. Places 1 to 9 bat, and place 10 is the pitcher that
// CurPitcher names for each side.
void SetUpTeams(krv::Session& s) {
    krv::GameTables& g = s.g;
    for (int t = 1; t <= 2; ++t) {
        for (int i = 1; i <= 10; ++i) {
            g.pl.PlayerName(i, t) = "Player, A";
            g.pl.LineupRef(i, t) = i;
            // Place 1 gets code 2, place 8 gets 9, place 9 gets 10, and the pitcher in place 10
            // gets 1.
            g.pl.PosCode(i, t) = i <= 8 ? i + 1 : (i == 9 ? 10 : 1);
            g.pl.PlayerHand(i, t) = i % 2 ? "R" : "L";
            g.pl.SpeedRating(i, t) = 1 + i % 9;
            g.pl.SeasonAB(i, t) = 520;
            g.pl.SeasonH(i, t) = 140;
            g.pl.Season2B(i, t) = 28;
            g.pl.Season3B(i, t) = 3;
            g.pl.SeasonHR(i, t) = 18;
            g.pl.SeasonBB(i, t) = 55;
            g.pl.SeasonSO(i, t) = 100;
            g.pl.SeasonG(i, t) = 150;
        }
        // These replace the batting figures the loop has just given player 10, so they must stay
        // after it.
        g.pl.SeasonAB(10, t) = 190;
        g.pl.SeasonH(10, t) = 180;
        g.pl.SeasonBB(10, t) = 60;
        g.pl.SeasonSO(10, t) = 160;
        g.pl.SeasonG(10, t) = 31;
        g.tm.LeagueBBRate[t] = 0.085f;
        g.tm.League1BRate[t] = 0.155f;
        g.tm.League2BRate[t] = 0.045f;
        g.tm.League3BRate[t] = 0.006f;
        g.tm.LeagueHRRate[t] = 0.027f;
        g.tm.LeagueKRate[t] = 0.22f;
        g.tm.HitShare1B[t] = 0.66f;
        g.tm.HitShare2B[t] = 0.19f;
        g.tm.HitShare3B[t] = 0.03f;
        g.tm.HitShareHR[t] = 0.12f;
        g.tm.LeagueIndex[t] = 100;
        g.tm.TeamAvgSpeed[t] = 4.5f;
        g.tm.CurPitcher[t] = 10;
        g.tm.np[t] = 1;
        g.tm.ComputerManaged[t] = krv::TrueValue;
    }
    krv::GameState& gs = g.gs;
    gs.Inning = 3;
    gs.it = 1;
    gs.id = 2;
    gs.ip = 10;
    gs.ScoreboardColumn = 3;
    s.prefs.Delay = 0;
}

void BM_PlateAppearance(benchmark::State& state) {
    krv::platform::MemoryConsole con;
    krv::platform::ScriptedInput in;
    krv::platform::FakeClock clock;
    auto s = std::make_unique<krv::Session>(con, in, clock);
    SetUpTeams(*s);
    // A fixed seed makes every run draw the same sequence of random numbers, so timings of two
    // builds can be compared.
    s->rng.Seed(12345);
    krv::GameState& gs = s->g.gs;
    int batter = 0;
    for (auto _ : state) {
        // Runs 1, 2, ... 9 and then 1 again (9 % 9 + 1), so place 10 never comes to bat.
        batter = batter % 9 + 1;
        gs.BatterSlot = gs.Ref = batter;
        // Without these resets the runners and outs of one pass would carry into the next.
        gs.Runner1 = gs.Runner2 = gs.Runner3 = 0;
        gs.Outs = 0;
        gs.HomeRunFlag = 0;
        krv::engine::PlateAppearance(*s);
        benchmark::DoNotOptimize(gs.Outs);
        // The tallies are cleared once this pitcher passes 200 outs (67 innings), so they do not
        // pile up however many passes are run.
        if (s->g.gc.GamePitOuts(10, 2) > 200) s->g.gc = krv::GameCounters{};
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlateAppearance);

} // namespace
