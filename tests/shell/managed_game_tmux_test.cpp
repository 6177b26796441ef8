// A person manages the home team on a real terminal: under tmux the starter
// list, the line-up window, the at-bat keys on the bottom row and the
// strategy menu come up as keys are pressed. Skipped without tmux.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/process.h"
#include "support/run_program.h"

namespace krv::shell {
namespace {

namespace fs = std::filesystem;

class ManagedTmuxTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (platform::FindOnPath("tmux").empty()) GTEST_SKIP() << "tmux is not installed";
        if (!fs::exists(fs::path(KRV_SOURCE_DIR) / "data" / "2041ABOR.DAT")) GTEST_SKIP() << "no bundled teams";
        socket_ = "krv-managed-" + std::to_string(getpid());
        setenv("KRV_HEADLESS", "0", 1);
        setenv("KRV_SEED", "4242", 1);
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
    std::string Text() { return krv::testing::CaptureOutput(Argv({"capture-pane", "-p", "-t", "krv"})); }
    // Waits (up to 5 seconds) until the screen shows `what`; returns the screen.
    std::string WaitFor(const std::string& what) {
        std::string screen;
        for (int i = 0; i < 100; ++i) {
            screen = Text();
            if (screen.find(what) != std::string::npos) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return screen;
    }
    void Key(const std::string& k) {
        Quiet({"send-keys", "-t", "krv", k});
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
    std::string socket_;
    fs::path dir_;
};

TEST_F(ManagedTmuxTest, TheHomeTeamIsManagedByHand) {
    Quiet({"new-session", "-d", "-s", "krv", "-x", "102", "-y", "44", "-c", dir_.string(), KRV_BINARY, "/V:2041ABOR",
           "/H:2041ACOM", "/VAM:Y", "/VP:1", "/DH:N", "/DEL:0"});
    std::string screen = WaitFor("Select Starting Pitcher for '41 Comets");
    ASSERT_NE(screen.find("Select Starting Pitcher for '41 Comets"), std::string::npos) << screen;
    Key("Down");
    Key("Enter");
    screen = WaitFor("Lineup for '41 Comets");
    ASSERT_NE(screen.find("[S]wap  [M]ore Lineups  ESC:Continue"), std::string::npos) << screen;
    Key("Escape");
    screen = WaitFor("Want to change defensive positioning? [y/N]");
    ASSERT_NE(screen.find("Want to change defensive positioning? [y/N]"), std::string::npos) << screen;
    Key("Escape");
    // The game screen: the at-bat keys on the bottom row.
    screen = WaitFor("Quit");
    EXPECT_NE(screen.find("Options  Box  Card  Doc  Home  Quit"), std::string::npos) << screen;
    EXPECT_NE(screen.find("Out:"), std::string::npos) << screen;
    // "H" opens the home team's defence menu; Esc closes it again.
    Key("H");
    screen = WaitFor("Intentional Walk");
    EXPECT_NE(screen.find("Visit Mound"), std::string::npos) << screen;
    EXPECT_NE(screen.find("Pitch-Around"), std::string::npos) << screen;
    Key("Escape");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(Text().find("Intentional Walk"), std::string::npos);
}

} // namespace
} // namespace krv::shell
