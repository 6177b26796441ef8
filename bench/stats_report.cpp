// The statistics report of a whole bundled season: the 2041 schedule is
// replayed once, unattended, into a copy of the bundled home folder, then
// the full report (every section, splits and fielding detail included) is
// written again and again from its statistics set.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/input.h"
#include "records/stats_report.h"
#include "shell/startup.h"

namespace {

namespace fs = std::filesystem;

struct SeasonSet {
    fs::path home;
    SeasonSet() {
        home = fs::temp_directory_path() / ("krv_bench_report_" + std::to_string(::getpid()));
        fs::remove_all(home);
        fs::copy(fs::path(KRV_SOURCE_DIR) / "data", home, fs::copy_options::recursive);
        const fs::path old = fs::current_path();
        fs::current_path(home);
        krv::platform::MemoryConsole con{44, 102};
        krv::platform::ScriptedInput in;
        krv::platform::FakeClock clock;
        krv::Session s(con, in, clock);
        krv::shell::StartupEnv env;
        env.headless = true;
        krv::shell::Startup(s, {"/SCH:2041.SCH", "/ST:SEASON", "/X:Y"}, env);
        fs::current_path(old);
    }
    ~SeasonSet() { fs::remove_all(home); }
};

void BM_SeasonReport(benchmark::State& state) {
    static const SeasonSet set;
    krv::platform::MemoryConsole con{44, 102};
    krv::platform::ScriptedInput in;
    krv::platform::FakeClock clock;
    krv::Session s(con, in, clock);
    krv::records::StatReportOptions opt;
    opt.file = (set.home / "SEASON.STS").string();
    opt.splits = true;
    opt.fieldingDetail = true;
    for (auto _ : state) {
        std::string name;
        if (krv::records::StatReport(s, opt, name) != krv::records::ReportOutcome::Written) {
            state.SkipWithError("the report was not written");
            break;
        }
    }
    state.SetLabel("2041 season, 1296 games");
}
BENCHMARK(BM_SeasonReport)->Unit(benchmark::kMillisecond);

} // namespace
