// Whole runs as a person starts them from the command line, timed by the wall
// clock with every file they write:
//   BM_Season       a schedule replayed with statistics, standings and files,
//                   in this process (the bundled league, and the 30-team 2023
//                   season where ../shared/data/2023 is present), whole and
//                   its first half: the same games a second in both shows
//                   that a season costs in proportion to its games;
//   BM_PlainGames   games between two teams without statistics, in this process;
//   BM_Program      the krv program itself on a season (as BM_Season), and beside it
//                   the program named by KRV_BENCH_BEFORE (an earlier build), so
//                   one run shows both; its peak memory is reported too.
// Every run is seeded (KRV_SEED) and prints a signature of its games (total
// runs and home wins, or runs and pitchers' wins from the files), so a faster
// build is seen to play the same games.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/input.h"
#include "shared/stats_data.h"
#include "shell/standings.h"
#include "shell/startup.h"
#include "../tests/support/run_program.h"

namespace {

namespace fs = std::filesystem;
constexpr const char* Seed = "2041";

std::string Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

fs::path RealSeason(const char* year) {
    for (fs::path p = fs::path(KRV_SOURCE_DIR); !p.empty() && p != p.root_path(); p = p.parent_path())
        if (fs::is_directory(p / "shared" / "data" / year)) return p / "shared" / "data" / year;
    return {};
}

// A home folder for a run: a copy of the bundled one, with a real season's
// team files, schedule and league averages added when one is named.
struct Home {
    fs::path dir;
    std::string schedule = "2041.SCH";
    explicit Home(const std::string& name, const fs::path& season = {}) {
        dir = fs::temp_directory_path() / ("krv_bench_" + std::to_string(::getpid()) + "_" + name);
        fs::remove_all(dir);
        fs::copy(fs::path(KRV_SOURCE_DIR) / "data", dir, fs::copy_options::recursive);
        if (season.empty()) return;
        for (const auto& e : fs::directory_iterator(season)) {
            const std::string ext = e.path().extension().string();
            if (ext == ".DAT" || ext == ".SCH") fs::copy_file(e.path(), dir / e.path().filename());
            if (ext == ".SCH") schedule = e.path().filename().string();
        }
        std::ofstream(dir / "BASEBALL.CFG", std::ios::app) << Bytes(season / "LEAGUES.CFG");
    }
    ~Home() { fs::remove_all(dir); }
    // A schedule of the first `days` dates of this home's schedule (its
    // header record and the day records after it, 430 bytes each); its name.
    std::string FirstDays(int days) const {
        constexpr std::size_t recLen = 430;
        const std::string all = Bytes(dir / schedule);
        const std::string part = "PART.SCH";
        std::ofstream(dir / part, std::ios::binary) << all.substr(0, recLen * (1 + static_cast<std::size_t>(days)));
        return part;
    }
    // Removes what a run left, so that the next one starts the season afresh.
    void Clean() const {
        for (const auto& e : fs::directory_iterator(dir)) {
            const std::string n = e.path().filename().string();
            if (n.rfind("RUN.", 0) == 0 || n == "STARBOX.TXT" || n == "~BOX.PRN") fs::remove(e.path());
        }
    }
};

struct Signature {
    long games = 0, runs = 0, homeWins = 0;
    std::string Text() const {
        return "games " + std::to_string(games) + ", runs " + std::to_string(runs) + ", home wins " +
               std::to_string(homeWins);
    }
};

// The krv program at `binary`, headless, in the home folder; its peak
// resident memory in kilobytes.
long RunProgram(const std::string& binary, const Home& home, const std::vector<std::string>& args) {
    std::vector<std::string> argv = {binary};
    argv.insert(argv.end(), args.begin(), args.end());
    ::setenv("KRV_HEADLESS", "1", 1);
    ::setenv("KRV_SEED", Seed, 1);
    const fs::path old = fs::current_path();
    fs::current_path(home.dir);
    const krv::testing::QuietRun run = krv::testing::RunQuietly(argv);
    fs::current_path(old);
    return run.peakKb;
}

// The sum over the pitchers' file a run left of one field of every pitcher's record.
long PitchersTotal(const Home& home, int field) {
    const std::string stp = Bytes(home.dir / "RUN.STP");
    const auto* p = reinterpret_cast<const unsigned char*>(stp.data());
    long total = 0;
    for (std::size_t at = krv::PitcherRecLen; at + krv::PitcherRecLen <= stp.size(); at += krv::PitcherRecLen)
        total += krv::GetLE32(p + at + field);
    return total;
}

// Games, runs and pitchers' wins of the statistics set a run left.
std::string FileSignature(const Home& home) {
    const std::string sts = Bytes(home.dir / "RUN.STS");
    long runs = 0;
    const auto* b = reinterpret_cast<const unsigned char*>(sts.data());
    for (std::size_t at = 0; at + krv::GameResultRecLen <= sts.size(); at += krv::GameResultRecLen)
        runs += krv::GetLE32(b + at + 14) + krv::GetLE32(b + at + 34 + 14);
    return "games " + std::to_string(sts.size() / krv::GameResultRecLen) + ", runs " + std::to_string(runs) +
           ", pitchers' wins " + std::to_string(PitchersTotal(home, krv::pit::W));
}

void BM_Program(benchmark::State& state, bool earlier, const char* year) {
    const char* before = std::getenv("KRV_BENCH_BEFORE");
    const std::string binary = earlier ? (before ? before : "") : KRV_BINARY;
    if (binary.empty()) {
        state.SkipWithError("KRV_BENCH_BEFORE names no earlier build");
        return;
    }
    const fs::path season = year ? RealSeason(year) : fs::path();
    if (year && season.empty()) {
        state.SkipWithError("no real season beside the checkout");
        return;
    }
    Home home(std::string(earlier ? "before_" : "program_") + (year ? year : "bundled"), season);
    long peakKb = 0;
    for (auto _ : state) {
        state.PauseTiming();
        home.Clean();
        state.ResumeTiming();
        peakKb = RunProgram(binary, home, {"/SCH:" + home.schedule, "/ST:RUN", "/X:Y"});
    }
    const long games = static_cast<long>(Bytes(home.dir / "RUN.STS").size() / krv::GameResultRecLen);
    state.counters["games/s"] =
        benchmark::Counter(static_cast<double>(games * state.iterations()), benchmark::Counter::kIsRate);
    // Leagues differ in plate appearances a game (more runs, more batters):
    // the cost of one, the batters the pitchers faced, shows what a season
    // costs apart from how its games went.
    const long faced = PitchersTotal(home, krv::pit::BF);
    state.counters["PA/s"] =
        benchmark::Counter(static_cast<double>(faced * state.iterations()), benchmark::Counter::kIsRate);
    // The kernel counts into a started program's peak the memory of the
    // process that started it (up to its exec), so the figure is the
    // program's own only while it is above this benchmark's (bench_MB); the
    // program runs are registered first to keep this one small.
    state.counters["peak_MB"] = static_cast<double>(peakKb) / 1024.0;
    rusage self{};
    getrusage(RUSAGE_SELF, &self);
    state.counters["bench_MB"] = static_cast<double>(self.ru_maxrss) / 1024.0;
    state.SetLabel(FileSignature(home));
}
BENCHMARK_CAPTURE(BM_Program, this_build, false, nullptr)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Program, before, true, nullptr)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Program, this_build_real2023, false, "2023")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Program, before_real2023, true, "2023")->Unit(benchmark::kMillisecond)->UseRealTime();

// One run of the program's start-up in this process, as the program runs it
// without a terminal; the standings hook adds up every game's score.
Signature RunInProcess(const Home& home, const std::vector<std::string>& args) {
    const fs::path old = fs::current_path();
    fs::current_path(home.dir);
    ::setenv("KRV_SEED", Seed, 1);
    krv::platform::MemoryConsole con(44, 102);
    krv::platform::ScriptedInput in;
    krv::platform::UnattendedClock clock;
    krv::Session s(con, in, clock);
    Signature sig;
    s.hooks.RecordStandings = [&sig](krv::Session& ss, int v, int h) {
        ++sig.games;
        sig.runs += v + h;
        if (h > v) ++sig.homeWins;
        krv::shell::RecordStandings(ss, v, h);
    };
    krv::shell::StartupEnv env;
    env.headless = true;
    krv::shell::Startup(s, args, env);
    fs::current_path(old);
    return sig;
}

// `days` > 0 replays only the schedule's first `days` dates.
void BM_Season(benchmark::State& state, const char* year, int days) {
    const fs::path season = year ? RealSeason(year) : fs::path();
    if (year && season.empty()) {
        state.SkipWithError("no real season beside the checkout");
        return;
    }
    Home home(year ? year : "bundled", season);
    const std::string schedule = days > 0 ? home.FirstDays(days) : home.schedule;
    Signature sig;
    for (auto _ : state) {
        state.PauseTiming();
        home.Clean();
        state.ResumeTiming();
        sig = RunInProcess(home, {"/SCH:" + schedule, "/ST:RUN", "/X:Y"});
    }
    state.counters["games/s"] = benchmark::Counter(static_cast<double>(sig.games * state.iterations()),
                                                   benchmark::Counter::kIsRate);
    state.SetLabel(sig.Text());
}
// The bundled schedule has 162 dates, the 2023 one 175.
BENCHMARK_CAPTURE(BM_Season, bundled, nullptr, 0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Season, bundled_first_half, nullptr, 81)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Season, real2023, "2023", 0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Season, real2023_first_half, "2023", 88)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlainGames(benchmark::State& state) {
    Home home("plain");
    const int n = static_cast<int>(state.range(0));
    Signature sig;
    for (auto _ : state)
        sig = RunInProcess(home, {"/V:2041ABOR", "/H:2041NTID", "/N:" + std::to_string(n), "/X:Y"});
    state.counters["games/s"] = benchmark::Counter(static_cast<double>(sig.games * state.iterations()),
                                                   benchmark::Counter::kIsRate);
    state.SetLabel(sig.Text());
}
BENCHMARK(BM_PlainGames)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
