// Seeded runs give the same games: each run below replays a few dozen games
// from a fixed seed and compares one checksum of every file it writes with
// the checksum recorded here. Work that makes the program faster must leave
// these figures alone; a change that alters the games on purpose records the
// new figure and says why in its commit.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "shell/startup.h"
#include "support/console_fixture.h"

namespace krv::shell {
namespace {

namespace fs = std::filesystem;

// A copy of the bundled home folder with a schedule of its first six days
// (48 games), made the current folder for the test.
struct ResultsHome {
    fs::path dir, old;
    explicit ResultsHome(const std::string& name) {
        dir = fs::temp_directory_path() / ("krv_results_" + std::to_string(::getpid()) + "_" + name);
        fs::remove_all(dir);
        fs::copy(fs::path(KRV_SOURCE_DIR) / "data", dir, fs::copy_options::recursive);
        constexpr std::size_t SchedRecLen = 430, Days = 6;
        std::ifstream in(dir / "2041.SCH", std::ios::binary);
        std::string sched((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::ofstream(dir / "SHORT.SCH", std::ios::binary) << sched.substr(0, SchedRecLen * (Days + 1));
        old = fs::current_path();
        fs::current_path(dir);
    }
    ~ResultsHome() {
        fs::current_path(old);
        fs::remove_all(dir);
    }
};

// 64-bit FNV-1a, fed file by file.
struct Fnv {
    std::uint64_t h = 14695981039346656037ull;
    void Add(const std::string& bytes) {
        for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    }
};

std::string Contents(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string Hex(std::uint64_t v) {
    std::ostringstream o;
    o << std::hex << v;
    return o.str();
}

struct SeededRun {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> files; // every file the run writes, in this order
    const char* checksum;
};

void PrintTo(const SeededRun& r, std::ostream* os) { *os << r.name; }

class SeededResultsTest : public ::testing::TestWithParam<SeededRun> {};

TEST_P(SeededResultsTest, FilesMatchTheRecordedChecksum) {
    const SeededRun& run = GetParam();
    ResultsHome home(run.name);
    ::setenv("KRV_SEED", "20261219", 1);
    {
        testing::ConsoleFixture f{44, 102};
        StartupEnv env;
        env.headless = true;
        ASSERT_EQ(Startup(*f.s, run.args, env), ExitOk);
    }
    Fnv all;
    std::string each;
    for (const std::string& name : run.files) {
        ASSERT_TRUE(fs::exists(home.dir / name)) << name;
        const std::string bytes = Contents(home.dir / name);
        all.Add(name);
        all.Add(bytes);
        Fnv one;
        one.Add(bytes);
        each += "\n  " + name + " " + std::to_string(bytes.size()) + " bytes " + Hex(one.h);
    }
    EXPECT_EQ(Hex(all.h), run.checksum) << "the games of this seeded run changed:" << each;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, SeededResultsTest,
    ::testing::Values(
        SeededRun{"Season",
                  {"/SCH:SHORT.SCH", "/ST:SEASON", "/BX:BOX.TXT", "/LS:LINES.TXT", "/X:Y"},
                  {"SEASON.STB", "SEASON.STP", "SEASON.STF", "SEASON.STS", "SEASON.STH", "BOX.TXT", "LINES.TXT",
                   "STARBOX.TXT", "~BOX.PRN"},
                  "d23dd86a08378176"},
        SeededRun{"TwoTeamsWithoutStatistics",
                  {"/V:2041ABOR", "/H:2041NTID", "/N:30", "/BX:BOX.TXT", "/LS:LINES.TXT", "/X:Y"},
                  {"BOX.TXT", "LINES.TXT", "~BOX.PRN"},
                  "8df8f931ac108e4f"},
        // The score card and the designated-hitter rule take other paths
        // through the plays and the manager than the two runs above.
        SeededRun{"ScoreCardWithoutDesignatedHitter",
                  {"/V:2041NSUM", "/H:2041ALAN", "/N:12", "/DH:N", "/SC:CARD.TXT", "/BX:BOX.TXT", "/X:Y"},
                  {"CARD.TXT", "BOX.TXT", "~BOX.PRN"},
                  "33ff9c5f58efecb5"}),
    [](const ::testing::TestParamInfo<SeededRun>& i) { return std::string(i.param.name); });

} // namespace
} // namespace krv::shell
