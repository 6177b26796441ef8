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
#include "support/tmux_session.h"

namespace krv::shell {
namespace {

namespace fs = std::filesystem;

class ManagedTmuxTest : public krv::testing::BundledHomeTmuxTest {
protected:
    ManagedTmuxTest() : BundledHomeTmuxTest("4242") {}
    void Key(const std::string& k) {
        Quiet({"send-keys", "-t", "krv", k});
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
};

TEST_F(ManagedTmuxTest, TheHomeTeamIsManagedByHand) {
    Quiet({"new-session", "-d", "-s", "krv", "-x", "102", "-y", "44", "-c", dir_.string(), KRV_BINARY, "/V:2041ABOR",
           "/H:2041ACOM", "/VAM:Y", "/VP:1", "/DH:N", "/DEL:0"});
    std::string screen = WaitForAll({"Select Starting Pitcher for '41 Comets"});
    ASSERT_NE(screen.find("Select Starting Pitcher for '41 Comets"), std::string::npos) << screen;
    Key("Down");
    Key("Enter");
    screen = WaitForAll({"Lineup for '41 Comets", "[S]wap  [M]ore Lineups  ESC:Continue"});
    ASSERT_NE(screen.find("[S]wap  [M]ore Lineups  ESC:Continue"), std::string::npos) << screen;
    Key("Escape");
    screen = WaitForAll({"Want to change defensive positioning? [y/N]"});
    ASSERT_NE(screen.find("Want to change defensive positioning? [y/N]"), std::string::npos) << screen;
    Key("Escape");
    // The game screen: the at-bat keys on the bottom row.
    screen = WaitForAll({"Options  Box  Card  Doc  Home  Quit", "Out:"});
    EXPECT_NE(screen.find("Options  Box  Card  Doc  Home  Quit"), std::string::npos) << screen;
    EXPECT_NE(screen.find("Out:"), std::string::npos) << screen;
    // "H" opens the home team's defence menu; Esc closes it again.
    Key("H");
    screen = WaitForAll({"Intentional Walk", "Visit Mound", "Pitch-Around"});
    EXPECT_NE(screen.find("Visit Mound"), std::string::npos) << screen;
    EXPECT_NE(screen.find("Pitch-Around"), std::string::npos) << screen;
    Key("Escape");
    screen = tmux_->WaitUntil([](const std::string& now) { return now.find("Intentional Walk") == std::string::npos; });
    EXPECT_EQ(screen.find("Intentional Walk"), std::string::npos) << screen;
}

} // namespace
} // namespace krv::shell
