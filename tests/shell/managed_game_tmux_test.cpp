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
