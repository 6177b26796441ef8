// A newcomer's first run on a real terminal: under tmux at the console of a
// current system and at 80 x 25, from the title screen through the main
// menu, the two team pickers and a game watched at a gentle pace, out
// through the quit question; the program ends with status 0 and hands the
// terminal back. Skipped without tmux.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/process.h"
#include "support/run_program.h"

namespace krv::shell {
namespace {

namespace fs = std::filesystem;

class MenuTmuxTest : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    void SetUp() override {
        if (platform::FindOnPath("tmux").empty()) GTEST_SKIP() << "tmux is not installed";
        socket_ = "krv-menu-" + std::to_string(getpid()) + "-" + std::to_string(GetParam().second);
        setenv("KRV_HEADLESS", "0", 1);
        setenv("KRV_SEED", "11", 1);
        setenv("LC_ALL", "C.UTF-8", 1);
        dir_ = fs::temp_directory_path() / socket_;
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        for (const char* name : {"BASEBALL.CFG", "BASEBALL.MSG", "STADIUM.TXT", "2041ABOR.DAT", "2041NTID.DAT"})
            fs::copy_file(fs::path(KRV_SOURCE_DIR) / "data" / name, dir_ / name);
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
    std::string Text() { return testing::CaptureOutput(Argv({"capture-pane", "-p", "-t", "krv"})); }
    void Send(const std::vector<std::string>& keys) {
        std::vector<std::string> args{"send-keys", "-t", "krv"};
        args.insert(args.end(), keys.begin(), keys.end());
        Quiet(args);
    }
    // Waits (at most 20 s) until the pane shows the text.
    bool WaitFor(const std::string& text) {
        for (int i = 0; i < 200; ++i) {
            if (Text().find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }
    std::string socket_;
    fs::path dir_;
};

TEST_P(MenuTmuxTest, NewcomerPicksTwoTeamsWatchesAGameAndQuits) {
    const auto [rows, cols] = GetParam();
    // The shell stays the pane's process and records the program's status
    // (tmux alone may mark the pane dead before it has the status).
    Quiet({"new-session", "-d", "-s", "krv", "-x", std::to_string(cols), "-y", std::to_string(rows), "-c", dir_.string(),
           std::string(KRV_BINARY) + "; exit $?"});
    Quiet({"set-option", "-t", "krv", "remain-on-exit", "on"});
    ASSERT_TRUE(WaitFor("KRV")) << Text();
    Send({"x"});
    ASSERT_TRUE(WaitFor("KRV Main Menu")) << Text();
    EXPECT_NE(Text().find("Two Team Multi-Game Mode"), std::string::npos);
    Send({"Enter"});
    ASSERT_TRUE(WaitFor("Dbl-click folder")) << Text();
    Send({"Escape"});
    ASSERT_TRUE(WaitFor("VISITING TEAM")) << Text();
    ASSERT_TRUE(WaitFor("2041ABOR.DAT")) << Text();
    Send({"Enter"});
    ASSERT_TRUE(WaitFor("Dbl-click folder")) << Text();
    Send({"Escape"});
    ASSERT_TRUE(WaitFor("HOME TEAM")) << Text();
    Send({"Down", "Enter"});
    // Each team's starter: the first in the list.
    for (const char* team : {"Borealis", "Tidewater"}) {
        ASSERT_TRUE(WaitFor(std::string("Select Starting Pitcher for '41 ") + team)) << Text();
        Send({"Enter"});
    }
    ASSERT_TRUE(WaitFor("Use Designated Hitter?")) << Text();
    Send({"n"});
    ASSERT_TRUE(WaitFor("Use Automatic Runner?")) << Text();
    Send({"n"});
    // Each team's line-up as it stands, and no change of positions.
    for (const char* team : {"Borealis", "Tidewater"}) {
        ASSERT_TRUE(WaitFor(std::string("Lineup for '41 ") + team)) << Text();
        Send({"Escape"});
        ASSERT_TRUE(WaitFor("Want to change defensive positioning?")) << Text();
        Send({"Escape"});
    }
    ASSERT_TRUE(WaitFor("Manager Options and other Preferences")) << Text();
    // The computer manages both sides; delay 1 to watch.
    Send({"Y", "Y", "1", "Escape"});
    ASSERT_TRUE(WaitFor("Out:")) << Text();
    Send({"q"});
    ASSERT_TRUE(WaitFor("for Main Menu")) << Text();
    Send({"q"});
    // The program ends: the pane is dead, with status 0 where tmux has
    // learnt it. tmux marks the pane dead a moment before it records the
    // status, and now and then never reports it; the headless test of the
    // main menu checks the status itself.
    std::string state;
    auto pane = [&] {
        return testing::CaptureOutput(Argv({"display-message", "-p", "-t", "krv", "#{pane_dead} #{pane_dead_status}"}));
    };
    for (int i = 0; i < 300 && state.rfind("1 ", 0) != 0; ++i) {
        state = pane();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    for (int i = 0; i < 20 && state == "1 \n"; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        state = pane();
    }
    EXPECT_TRUE(state == "1 0\n" || state == "1 \n") << state << Text();
    // The terminal was given back: the program's screen is gone from the
    // main screen of the pane.
    EXPECT_EQ(Text().find("Out:"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Sizes, MenuTmuxTest, ::testing::Values(std::make_pair(44, 102), std::make_pair(25, 80)));

} // namespace
} // namespace krv::shell
