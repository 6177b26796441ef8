// A game on a real terminal: under tmux, with Delay 1, the game screen shows
// the scoreboard and the play lines one after another. Skipped without tmux.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <thread>

#include "support/run_program.h"
#include "platform/process.h"

extern char** environ;

namespace krv::shell {
namespace {

namespace fs = std::filesystem;

std::string Capture(const std::vector<std::string>& argv) { return krv::testing::CaptureOutput(argv); }

class GameTmuxTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (platform::FindOnPath("tmux").empty()) GTEST_SKIP() << "tmux is not installed";
        if (!fs::exists(fs::path(KRV_SOURCE_DIR) / "data" / "2041ABOR.DAT")) GTEST_SKIP() << "no bundled teams";
        socket_ = "krv-game-" + std::to_string(getpid());
        setenv("KRV_HEADLESS", "0", 1);
        setenv("KRV_SEED", "5", 1);
        setenv("LC_ALL", "C.UTF-8", 1);
        dir_ = fs::temp_directory_path() / socket_;
        fs::remove_all(dir_);
        fs::copy(fs::path(KRV_SOURCE_DIR) / "data", dir_, fs::copy_options::recursive);
    }
    void TearDown() override {
        if (!socket_.empty()) Quiet({"kill-server"});
        if (!dir_.empty()) fs::remove_all(dir_);
        unsetenv("KRV_SEED");
    }
    std::vector<std::string> Argv(const std::vector<std::string>& args) const {
        std::vector<std::string> argv = {"tmux", "-u", "-L", socket_, "-f", "/dev/null"};
        argv.insert(argv.end(), args.begin(), args.end());
        return argv;
    }
    void Quiet(const std::vector<std::string>& args) { platform::StartProgram(Argv(args), {true, true}); }
    std::string Text() { return Capture(Argv({"capture-pane", "-p", "-t", "krv"})); }
    std::string socket_;
    fs::path dir_;
};

TEST_F(GameTmuxTest, PacedGameShowsTheScoreboardAndPlayLines) {
    Quiet({"new-session", "-d", "-s", "krv", "-x", "102", "-y", "44", "-c", dir_.string(), KRV_BINARY, "/V:2041ABOR",
           "/H:2041ACOM", "/VAM:Y", "/HAM:Y", "/DEL:1"});
    // The play window holds the announcer's lines: collect the different
    // first lines it shows over a few seconds.
    std::set<std::string> lines;
    std::string screen;
    for (int i = 0; i < 120 && lines.size() < 3; ++i) {
        screen = Text();
        std::istringstream in(screen);
        std::string row1, row2;
        std::getline(in, row1);
        std::getline(in, row2);
        if (row2.find("R  H  E") != std::string::npos) {
            const auto bar = row2.find("E\u2502");
            if (bar != std::string::npos) {
                std::string play = row2.substr(bar + 4);
                const auto end = play.find_last_not_of(" \u2502");
                if (end != std::string::npos && play.find_first_not_of(' ') != std::string::npos) lines.insert(play);
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_NE(screen.find("Out:"), std::string::npos) << screen;
    EXPECT_NE(screen.find("41 Borealis"), std::string::npos) << screen;
    EXPECT_NE(screen.find("41 Comets"), std::string::npos) << screen;
    EXPECT_GE(lines.size(), 3u) << screen;
}

} // namespace
} // namespace krv::shell
