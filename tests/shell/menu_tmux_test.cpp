// A newcomer's first run on a real terminal: under tmux at the console of a
// current system and at 80 x 25, from the title screen through the main
// menu, the two team pickers and a game watched at a gentle pace, out
// through the quit question; the program ends with status 0 and hands the
// terminal back. Skipped without tmux.
#include <gtest/gtest.h>

#include <fstream>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "support/tmux_session.h"

namespace krv::shell {
namespace {

namespace fs = std::filesystem;

class MenuTmuxTest : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    void SetUp() override {
        if (!testing::TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
        tmux_ = std::make_unique<testing::TmuxSession>("menu");
        setenv("KRV_SEED", "11", 1);
        dir_ = fs::temp_directory_path() / ("krv-menu-" + std::to_string(getpid()) + "-" + std::to_string(GetParam().second));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        for (const char* name : {"BASEBALL.CFG", "BASEBALL.MSG", "STADIUM.TXT", "2041ABOR.DAT", "2041NTID.DAT"})
            fs::copy_file(fs::path(KRV_SOURCE_DIR) / "data" / name, dir_ / name);
    }
    void TearDown() override {
        tmux_.reset();
        if (!dir_.empty()) fs::remove_all(dir_);
        unsetenv("KRV_SEED");
    }
    // Waits up to twenty seconds: a loaded machine may be slow to start.
    bool WaitFor(const std::string& text) const {
        for (int i = 0; i < 4; ++i)
            if (tmux_->WaitFor(text)) return true;
        return false;
    }
    void Send(const std::vector<std::string>& keys) const {
        for (const std::string& k : keys) tmux_->Keys(k);
    }
    std::string Text() const { return tmux_->Screen(); }
    std::unique_ptr<testing::TmuxSession> tmux_;
    fs::path dir_;
};

TEST_P(MenuTmuxTest, NewcomerPicksTwoTeamsWatchesAGameAndQuits) {
    const auto [rows, cols] = GetParam();
    // The shell around the program writes its exit status to a file: tmux
    // can mark the pane dead before it has the status.
    tmux_->Start({"-c", dir_.string(), std::string(KRV_BINARY) + "; echo $? > EXIT.TXT"}, cols, rows);
    ASSERT_TRUE(WaitFor("KRV")) << Text();
    Send({"x"});
    ASSERT_TRUE(WaitFor("KRV Main Menu")) << Text();
    EXPECT_NE(Text().find("Two Team Multi-Game Mode"), std::string::npos);
    Send({"Enter"});
    // No statistics set for a first game: the recording form is left as it stands.
    ASSERT_TRUE(WaitFor("Statistics Recording")) << Text();
    Send({"Escape"});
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
    std::string status;
    for (int i = 0; i < 300 && status.empty(); ++i) {
        std::ifstream in(dir_ / "EXIT.TXT");
        std::getline(in, status);
        if (status.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(status, "0") << Text();
    // The terminal was given back: the program's screen is gone from the
    // main screen of the pane.
    EXPECT_EQ(Text().find("Out:"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Sizes, MenuTmuxTest, ::testing::Values(std::make_pair(44, 102), std::make_pair(25, 80)));

} // namespace
} // namespace krv::shell
