// Whole season runs: the bundled schedule replayed unattended from the command
// line, and a replay interrupted and started again with the same statistics set.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/input.h"
#include "records/set_generation.h"
#include "shared/le_bytes.h"
#include "shared/stats_data.h"
#include "shell/schedule.h"
#include "shell/season.h"
#include "shell/startup.h"
#include "support/console_fixture.h"
#include "support/run_program.h"
#include "support/short_schedule.h"

namespace krv::shell {
namespace {

namespace fs = std::filesystem;

// A copy of the bundled home folder, made the current folder for the test.
struct SeasonHome {
    fs::path dir, old;
    SeasonHome() {
        dir = fs::temp_directory_path() / ("krv_season_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::copy(fs::path(KRV_SOURCE_DIR) / "data", dir, fs::copy_options::recursive);
        old = fs::current_path();
        fs::current_path(dir);
    }
    ~SeasonHome() {
        fs::current_path(old);
        fs::remove_all(dir);
    }
    std::string P(const std::string& n) const { return (dir / n).string(); }
};

std::vector<unsigned char> Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Wins and losses of every pitcher of the .STP file (the sentinel excluded).
std::pair<long, long> PitcherDecisions(const std::string& path) {
    const auto b = Bytes(path);
    if (b.size() < static_cast<std::size_t>(PitcherRecLen)) return {-1, -1};
    const int n = GetLE32(b.data() + StatCountOffset);
    long w = 0, l = 0;
    for (int i = 1; i < n && static_cast<std::size_t>((i + 1) * PitcherRecLen) <= b.size(); ++i) {
        w += GetLE32(b.data() + i * PitcherRecLen + pit::W);
        l += GetLE32(b.data() + i * PitcherRecLen + pit::L);
    }
    return {w, l};
}

// Runs build/krv headless in the current folder with no input; its exit status.
int RunHeadless(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {KRV_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    setenv("KRV_HEADLESS", "1", 1);
    setenv("KRV_SEED", "2041", 1);
    return krv::testing::RunQuietly(argv).status;
}

TEST(SeasonModeTest, WholeBundledSeasonFromTheCommandLine) {
    SeasonHome home;
    const int games = CountSchedGames(home.P("2041.SCH"), {});
    ASSERT_EQ(games, 16 * 162 / 2);
    ASSERT_EQ(RunHeadless({"/SCH:2041.SCH", "/ST:SEASON", "/X:Y"}), 0);
    EXPECT_EQ(Bytes(home.P("SEASON.STS")).size(), static_cast<std::size_t>(games) * GameResultRecLen);
    const auto [w, l] = PitcherDecisions(home.P("SEASON.STP"));
    EXPECT_EQ(w, games);
    EXPECT_EQ(l, games);
    for (const char* ext : {".RES", ".ROT", ".STD"}) EXPECT_FALSE(fs::exists(home.dir / ("SEASON" + std::string(ext))));
}

TEST(SeasonModeTest, SeriesFromTheCommandLineEndsThroughTheEndOfTheSimulation) {
    SeasonHome home;
    ASSERT_EQ(RunHeadless({"/SER:2041.SER", "/ST:SER", "/X:Y"}), 0);
    EXPECT_EQ(Bytes(home.P("SER.STS")).size(), static_cast<std::size_t>(7) * GameResultRecLen);
}

TEST(SeasonModeTest, TwoTeamRunSavesItsStatisticsAndEnds) {
    SeasonHome home;
    ASSERT_EQ(RunHeadless({"/V:2041ABOR", "/H:2041NTID", "/N:4", "/ST:PAIR", "/X:Y"}), 0);
    EXPECT_EQ(Bytes(home.P("PAIR.STS")).size(), static_cast<std::size_t>(4) * GameResultRecLen);
    const auto [w, l] = PitcherDecisions(home.P("PAIR.STP"));
    EXPECT_EQ(w, 4);
    EXPECT_EQ(l, 4);
}

// A short schedule of the bundled teams: two days, one slot of three games.
void WriteShortSchedule(const std::string& path) {
    std::ofstream(path, std::ios::binary) << krv::testing::ShortScheduleBytes();
}

TEST(SeasonModeTest, InterruptedReplayRestartsAndPlaysEveryGameOnce) {
    SeasonHome home;
    WriteShortSchedule(home.P("SHORT.SCH"));
    const int games = CountSchedGames(home.P("SHORT.SCH"), {});
    ASSERT_EQ(games, 6);
    {
        // Q during the first game (typed ahead while the computer plays), then
        // "N" at the post-game menu and "N" to "Want to continue?".
        testing::ConsoleFixture f{44, 102};
        f.in.PushTypedAheadKey('Q');
        f.in.PushKeys("NN");
        StartupEnv env;
        env.headless = true;
        Startup(*f.s, {"/SCH:SHORT.SCH", "/ST:RUN", "/DEL:0"}, env);
    }
    EXPECT_EQ(Bytes(home.P("RUN.STS")).size(), static_cast<std::size_t>(1) * GameResultRecLen);
    ASSERT_TRUE(fs::exists(home.dir / "RUN.RES"));
    {
        testing::ConsoleFixture f{44, 102};
        StartupEnv env;
        env.headless = true;
        EXPECT_EQ(Startup(*f.s, {"/SCH:SHORT.SCH", "/ST:RUN", "/X:Y"}, env), 0);
    }
    EXPECT_EQ(Bytes(home.P("RUN.STS")).size(), static_cast<std::size_t>(games) * GameResultRecLen);
    const auto [w, l] = PitcherDecisions(home.P("RUN.STP"));
    EXPECT_EQ(w, games);
    EXPECT_EQ(l, games);
    EXPECT_FALSE(fs::exists(home.dir / "RUN.RES"));
}

// Starts the headless program and kills it with SIGKILL after the given
// number of microseconds (or lets it end first).
void RunKilledAfter(const std::vector<std::string>& args, useconds_t delay) {
    std::vector<std::string> argv = {KRV_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargs;
    for (auto& a : argv) cargs.push_back(a.data());
    cargs.push_back(nullptr);
    setenv("KRV_HEADLESS", "1", 1);
    setenv("KRV_SEED", "2041", 1);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, cargs[0], &fa, nullptr, cargs.data(), environ), 0);
    posix_spawn_file_actions_destroy(&fa);
    ::usleep(delay);
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
}

// An unattended replay killed at moments spread over its whole run (during a
// game, during a save, between the last game and the final save) and started
// again with the same command: the finished set holds every game once.
TEST(SeasonModeTest, ReplayKilledAnywhereFinishesWithEveryGameOnce) {
    SeasonHome home;
    WriteShortSchedule(home.P("SHORT.SCH"));
    const int games = CountSchedGames(home.P("SHORT.SCH"), {});
    const std::vector<std::string> command = {"/SCH:SHORT.SCH", "/ST:RUN", "/X:Y"};
    // How long a whole run takes here, so the kills cover all of it.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(RunHeadless(command), 0);
    EXPECT_NE(RunHeadless(command), 0); // a finished replay is not played twice
    EXPECT_EQ(Bytes(home.P("RUN.STS")).size(), static_cast<std::size_t>(games) * GameResultRecLen);
    const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    constexpr int Kills = 24;
    for (int k = 0; k < Kills; ++k) {
        const auto delay = static_cast<useconds_t>(whole.count() * k / Kills);
        SCOPED_TRACE("killed after " + std::to_string(delay) + " us");
        for (const char* ext : {".STS", ".STB", ".STP", ".STF", ".GEN", ".RES", ".ROT", ".STD"})
            fs::remove(home.dir / ("RUN" + std::string(ext)));
        RunKilledAfter(command, delay);
        RunKilledAfter(command, delay / 2); // killed again while it resumes
        // Killed after the run was complete, the same command plays nothing.
        const int status = RunHeadless(command);
        EXPECT_GE(status, 0);
        EXPECT_EQ(Bytes(home.P("RUN.STS")).size(), static_cast<std::size_t>(games) * GameResultRecLen);
        const auto [w, l] = PitcherDecisions(home.P("RUN.STP"));
        EXPECT_EQ(w, games);
        EXPECT_EQ(l, games);
        EXPECT_FALSE(fs::exists(home.dir / "RUN.RES"));
    }
}

// The final save of a replay cut off after its generation was written and
// before its files were all in place: started again, the finished replay is
// refused as before, and the set is left whole (the staged file in place).
TEST(SeasonModeTest, AFinishedReplayWhoseLastSaveWasCutOffIsLeftWhole) {
    SeasonHome home;
    WriteShortSchedule(home.P("SHORT.SCH"));
    const int games = CountSchedGames(home.P("SHORT.SCH"), {});
    const std::vector<std::string> command = {"/SCH:SHORT.SCH", "/ST:RUN", "/X:Y"};
    ASSERT_EQ(RunHeadless(command), 0);
    const auto pitchers = Bytes(home.P("RUN.STP"));
    fs::copy_file(home.P("RUN.STP"), home.P("RUN.STP.NEW"));
    {
        // The pitchers' file of the save at the start: no record but the sentinel.
        std::vector<unsigned char> empty(static_cast<std::size_t>(PitcherRecLen) * 2, 0);
        PutLE32(empty.data() + StatCountOffset, 1);
        std::fill_n(empty.begin() + PitcherRecLen, StatKeyLen, 'Z');
        std::ofstream(home.P("RUN.STP"), std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(empty.data()), static_cast<std::streamsize>(empty.size()));
    }
    EXPECT_NE(RunHeadless(command), 0); // a finished replay is not played twice
    EXPECT_EQ(Bytes(home.P("RUN.STP")), pitchers);
    EXPECT_FALSE(fs::exists(home.dir / "RUN.STP.NEW"));
    const auto [w, l] = PitcherDecisions(home.P("RUN.STP"));
    EXPECT_EQ(w, games);
    EXPECT_EQ(l, games);
}

// A clock whose monotonic time moves on by a fixed step each time it is read.
class SteppingClock final : public platform::Clock {
public:
    explicit SteppingClock(std::int64_t stepMs) : step_(stepMs) {}
    platform::DateTime Now() const override { return {}; }
    long SecondsSinceMidnight() const override { return 0; }
    void SleepMs(int) override {}
    std::int64_t MonotonicMs() const override { return now_ += step_; }

private:
    std::int64_t step_;
    mutable std::int64_t now_ = 0;
};

// The save generation a replay of the short schedule leaves when the clock
// moves on by stepMs each time it is read.
long GenerationAfterReplay(std::int64_t stepMs) {
    SeasonHome home;
    WriteShortSchedule(home.P("SHORT.SCH"));
    platform::MemoryConsole con(44, 102);
    platform::ScriptedInput in;
    SteppingClock clock(stepMs);
    Session s(con, in, clock);
    StartupEnv env;
    env.headless = true;
    EXPECT_EQ(Startup(s, {"/SCH:SHORT.SCH", "/ST:RUN", "/X:Y"}, env), 0);
    const auto gen = Bytes(home.P("RUN.GEN"));
    std::string problem;
    const auto g = records::ParseGeneration(std::string(gen.begin(), gen.end()), problem);
    EXPECT_TRUE(g) << problem;
    return g ? g->number : -1;
}

// Each checkpoint rewrites the whole set, so an unattended replay takes one
// before a date only when a checkpoint period has passed since the last save:
// the two-date schedule gets one more save when time runs fast.
TEST(SeasonModeTest, ReplayCheckpointsOnlyWhenThePeriodHasPassed) {
    const long still = GenerationAfterReplay(0);
    EXPECT_EQ(GenerationAfterReplay(5000), still + 1);
}

// A damaged restart point stops the replay before it plays or writes, with a
// message naming the file and the fault.
TEST(SeasonModeTest, DamagedRestartFilesStopTheReplay) {
    SeasonHome home;
    WriteShortSchedule(home.P("SHORT.SCH"));
    auto res = [](int slot, int gameNo, int games, int played) {
        std::string r(30, ' ');
        r.replace(0, 9, "SHORT.SCH");
        r.replace(12, 8, "04/01/41");
        PutLE16(r, 20, slot);
        PutLE16(r, 22, gameNo);
        PutLE16(r, 24, games);
        PutLE32(r, 26, played);
        return r;
    };
    const struct {
        const char* ext;
        std::string bytes;
        const char* message;
    } cases[] = {
        {".RES", "", "RUN.RES: it holds 0 bytes, not one record of 30"},
        {".RES", res(1, 1, 3, 1).substr(0, 15), "RUN.RES: it holds 15 bytes"},
        {".RES", res(1, 1, 3, 1).substr(0, 29), "RUN.RES: it holds 29 bytes"},
        {".RES", res(1, 1, 3, -5), "RUN.RES: its count of games played is negative"},
        {".RES", res(400, 1, 3, 1), "RUN.RES: its slot number 400 is out of range"},
        {".RES", res(1, 5, 3, 1), "RUN.RES: its game 5 of 3 in the slot is out of range"},
        {".RES", res(1, 1, 30000, 1), "RUN.RES: its game 1 of 30000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        for (const auto& e : fs::directory_iterator(home.dir))
            if (e.path().filename().string().rfind("RUN.", 0) == 0) fs::remove(e.path());
        {
            std::ofstream out(home.P(std::string("RUN") + c.ext), std::ios::binary);
            out << c.bytes;
        }
        ::testing::internal::CaptureStderr();
        EXPECT_GT(RunHeadless({"/SCH:SHORT.SCH", "/ST:RUN", "/X:Y"}), 0);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        EXPECT_NE(err.find("Nothing was played"), std::string::npos) << err;
        EXPECT_EQ(Bytes(home.P("RUN.STS")).size(), 0u);
        EXPECT_EQ(Bytes(home.P(std::string("RUN") + c.ext)), std::vector<unsigned char>(c.bytes.begin(), c.bytes.end()));
    }
}

// A replay started from the menus with damaged restart files beside a new
// set is refused before the set is loaded or saved: no file appears.
TEST(SeasonModeTest, RefusedReplayWritesNoFileOfItsSet) {
    SeasonHome home;
    WriteShortSchedule(home.P("SHORT.SCH"));
    std::ofstream(home.P("NEW.STD"), std::ios::binary) << std::string(30, ' ');
    testing::ConsoleFixture f{44, 102};
    f.s->prefs.StatsStem = "NEW";
    f.s->shell.SchFile = "SHORT.SCH";
    const std::string why = StartScheduleRun(*f.s);
    EXPECT_NE(why.find("NEW.STD: it ends in a partial record"), std::string::npos) << why;
    for (const char* ext : {".STS", ".STB", ".GEN"}) EXPECT_FALSE(fs::exists(home.dir / ("NEW" + std::string(ext)))) << ext;
}

TEST(SeasonModeTest, RestartThatFindsNothingLeftSaysSoAndPlaysNothing) {
    SeasonHome home;
    WriteShortSchedule(home.P("SHORT.SCH"));
    // A restart point on a date the schedule does not have.
    std::string res(30, ' ');
    res.replace(0, 5, "SHORT");
    res.replace(12, 8, "09/30/41");
    for (int i = 20; i < 30; ++i) res[i] = '\0';
    std::ofstream(home.P("GONE.RES"), std::ios::binary) << res;
    testing::ConsoleFixture f{44, 102};
    f.in.PushKeys(" ");
    StartupEnv env;
    env.headless = true;
    EXPECT_NE(Startup(*f.s, {"/SCH:SHORT.SCH", "/ST:GONE", "/X:Y"}, env), 0);
    EXPECT_FALSE(fs::exists(home.dir / "GONE.STS") && !Bytes(home.P("GONE.STS")).empty());
}

} // namespace
} // namespace krv::shell
