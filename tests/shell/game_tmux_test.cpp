// A game on a real terminal: under tmux, with Delay 1, the anthem plays
// before the first pitch until a key (where a MIDI synthesiser is installed),
// then the game screen shows the scoreboard and the play lines one after
// another. Skipped without tmux.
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

#include "support/tmux_session.h"
#include "platform/process.h"
#include "platform/sound.h"

extern char** environ;

namespace krv::shell {
namespace {

namespace fs = std::filesystem;

class GameTmuxTest : public krv::testing::BundledHomeTmuxTest {
protected:
    GameTmuxTest() : BundledHomeTmuxTest("5") {}
};

TEST_F(GameTmuxTest, PacedGameShowsTheScoreboardAndPlayLines) {
    Quiet({"new-session", "-d", "-s", "krv", "-x", "102", "-y", "44", "-c", dir_.string(), KRV_BINARY, "/V:2041ABOR",
           "/H:2041ACOM", "/VAM:Y", "/HAM:Y", "/DEL:1"});
    // The play window holds the announcer's lines: collect the different
    // first lines it shows over a few seconds.
    std::set<std::string> lines;
    std::string screen;
    bool anthem = false;
    for (int i = 0; i < 120 && lines.size() < 3; ++i) {
        screen = Text();
        if (screen.find("Click or hit any key to continue...") != std::string::npos) {
            anthem = true;
            Quiet({"send-keys", "-t", "krv", "Space"});
        }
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
    platform::Sound probe;
    probe.Allow(true);
    if (probe.PlayMusic((dir_ / "usan.mid").string())) {
        EXPECT_TRUE(anthem) << "the anthem prompt never showed";
    }
}

} // namespace
} // namespace krv::shell
