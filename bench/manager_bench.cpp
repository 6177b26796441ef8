// The computer manager's cost: whole managed games of the stand-in game loop
// of the manager tests, and one Manage call in a busy situation.
#include <benchmark/benchmark.h>

#include "../tests/manager/toy_game.h"

namespace {

using krv::manager::testing::ManagerWorld;
using krv::manager::testing::ToyGame;

void BM_ManagedGames(benchmark::State& state) {
    ManagerWorld w;
    w.s->rng.Seed(7);
    ToyGame game(w);
    int g = 0;
    for (auto _ : state) {
        game.PlayGame(g % 3 == 0, (g / 3) % 2 == 0 ? "Y" : "N");
        ++g;
    }
    state.counters["games/s"] = benchmark::Counter(static_cast<double>(g), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ManagedGames);

void BM_ManageCall(benchmark::State& state) {
    ManagerWorld w;
    krv::Session& s = *w.s;
    auto& gs = s.g.gs;
    gs.Inning = 8;
    gs.Outs = 1;
    gs.Runner1 = 2;
    gs.BatterSlot = 9;
    s.g.tm.Runs(1) = 3;
    s.g.tm.Runs(2) = 2;
    s.g.tm.Hits(1) = 6;
    s.g.tm.Hits(2) = 6;
    s.g.tm.PitchCount(2) = 80;
    s.g.tm.PitchCount(1) = 80;
    for (auto _ : state) {
        int pinch = 0, np = 0, runner = 0;
        s.g.req.ClearAll();
        krv::manager::Manage(s, pinch, np, runner);
        benchmark::DoNotOptimize(pinch);
    }
}
BENCHMARK(BM_ManageCall);

} // namespace
