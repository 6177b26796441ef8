// Runs on team files that are damaged but can still be loaded: each game
// plays or stops with a message, and none spins.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "support/run_program.h"

namespace krv::shell {
namespace {

namespace fs = std::filesystem;

// A copy of the bundled home folder.
struct RunHome {
    fs::path dir;
    RunHome() {
        dir = fs::temp_directory_path() / ("krv_damaged_run_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::copy(fs::path(KRV_SOURCE_DIR) / "data", dir, fs::copy_options::recursive);
    }
    ~RunHome() { fs::remove_all(dir); }
    std::string P(const std::string& n) const { return (dir / n).string(); }

    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(P(name), std::ios::binary) << bytes;
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(P(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Runs the program headless with no input; its exit status and what it
    // wrote on standard error.
    std::pair<int, std::string> Run(const std::vector<std::string>& args) const {
        std::vector<std::string> argv = {KRV_BINARY};
        argv.insert(argv.end(), args.begin(), args.end());
        const std::string err = (dir.parent_path() / (dir.filename().string() + ".err")).string();
        const int status = krv::testing::RunWithInput(dir.string(), argv, {"KRV_HEADLESS=1", "KRV_SEED=7"},
                                                      "/dev/null", err);
        std::ifstream in(err);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        fs::remove(err);
        return {status, text};
    }
};

// A team file whose batting order holds a pitcher in the designated hitter's
// place and whose bench is lost: the computer manager cannot pinch-hit for
// him. Every game either plays or stops with a message naming the team; none
// spins (the run has a test timeout).
TEST(DamagedRunTest, APitcherBattingWithNoBenchNeverSpins) {
    RunHome home;
    std::string team, line;
    std::istringstream in(home.Read("2041ABOR.DAT"));
    bool bench = false;
    while (std::getline(in, line)) {
        if (line.rfind("; bench", 0) == 0) bench = true;
        if (bench && line.rfind("*WL", 0) != 0) continue;
        if (line.find("Pelden") != std::string::npos) line.replace(0, 8, "       1");
        team += line + "\n";
    }
    home.Write("SPIN.DAT", team);
    for (const char* dh : {"/DH:Y", "/DH:N"}) {
        for (const auto& pair : {std::vector<std::string>{"/V:SPIN", "/H:2041NTID"}, {"/V:2041NTID", "/H:SPIN"}}) {
            std::vector<std::string> args = pair;
            args.insert(args.end(), {"/N:10", "/X:Y", dh});
            const auto [status, err] = home.Run(args);
            SCOPED_TRACE(std::string(dh) + " " + pair[0]);
            if (status != 0) {
                EXPECT_NE(err.find("SPIN"), std::string::npos) << err;
            }
        }
    }
}

} // namespace
} // namespace krv::shell
