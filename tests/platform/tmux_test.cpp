// The terminal backend seen from outside: under tmux, the check program
// draws a framed window, decodes a function key and a mouse click, and on
// exit gives the terminal back (normal screen, no mouse reports, usual modes).
// Skipped when tmux is not installed.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "support/run_program.h"
#include "support/tmux_session.h"
#include "platform/platform.h"
#include "platform/process.h"

extern char** environ;

namespace krv::platform {
namespace {

using krv::testing::TmuxTest;

TEST_F(TmuxTest, DrawsAWindowDecodesInputAndRestoresTheTerminal) {
    StartSession(KRV_TERM_CHECK);
    ASSERT_TRUE(WaitFor("Terminal check")) << Screen();
    const std::string screen = Screen();
    EXPECT_NE(screen.find("┌┤■├─────────┤KRV├────────────┐"), std::string::npos) << screen;
    EXPECT_NE(screen.find("└──────────┤q ends├───────────┘"), std::string::npos) << screen;
    EXPECT_EQ(Tmux({"display-message", "-p", "-t", "krv", "#{alternate_on} #{mouse_any_flag}"}), "1 1\n");
    EXPECT_EQ(Tmux({"display-message", "-p", "-t", "krv", "#{pane_title}"}), "KRV terminal check\n");

    Tmux({"send-keys", "-t", "krv", "F3"});
    EXPECT_TRUE(WaitFor("Key -61")) << Screen();
    Tmux({"send-keys", "-t", "krv", "BTab"});
    EXPECT_TRUE(WaitFor("Key -15")) << Screen();
    // The 80 x 25 console stands centred on the 100 x 30 terminal.
    Tmux({"send-keys", "-t", "krv", "-l", "\x1b[<0;22;9M\x1b[<0;22;9m\x1b[<0;22;9M"});
    EXPECT_TRUE(WaitFor("Click 7,12 kind 2")) << Screen();

    Tmux({"send-keys", "-t", "krv", "s"}); // the terminal handed over and taken back
    EXPECT_TRUE(WaitFor("Resumed")) << Screen();
    EXPECT_NE(Screen().find("┌┤■├─────────┤KRV├────────────┐"), std::string::npos) << Screen();
    EXPECT_EQ(Tmux({"display-message", "-p", "-t", "krv", "#{alternate_on} #{mouse_any_flag}"}), "1 1\n");

    Tmux({"send-keys", "-t", "krv", "q"});
    ASSERT_TRUE(WaitFor("RESTORED")) << Screen();
    EXPECT_NE(Screen().find("RESTORED icanon=1 echo=1 isig=1"), std::string::npos) << Screen();
    for (int i = 0; i < 100 && Tmux({"display-message", "-p", "-t", "krv", "#{pane_dead}"}) != "1\n"; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(Tmux({"display-message", "-p", "-t", "krv", "#{pane_dead} #{alternate_on} #{mouse_any_flag}"}), "1 0 0\n");
}

// A resize is followed at once: a larger terminal shows the console whole and
// centred (clicks still land on console positions), one too small says so,
// and the console comes back when the terminal grows again.
TEST_F(TmuxTest, FollowsATerminalResize) {
    TmuxQuiet({"new-session", "-d", "-s", "krv", "-x", "80", "-y", "25", KRV_TERM_CHECK});
    ASSERT_TRUE(WaitFor("Terminal check")) << Screen();
    auto rowOf = [&](const std::string& text, int& col) {
        const auto [row, at] = tmux_->Find(text);
        col = at;
        return row;
    };
    int col = 0;
    EXPECT_EQ(rowOf("Terminal check", col), 7);
    EXPECT_EQ(col, 12);

    TmuxQuiet({"resize-window", "-t", "krv", "-x", "120", "-y", "51"});
    for (int i = 0; i < 100 && rowOf("Terminal check", col) != 7 + 13; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(rowOf("Terminal check", col), 7 + 13) << Screen();
    EXPECT_EQ(col, 12 + 20);
    EXPECT_EQ(rowOf("┌┤■├", col), 5 + 13) << Screen(); // the frame is drawn again too
    // A click on the terminal is a click on the console.
    Tmux({"send-keys", "-t", "krv", "-l", "\x1b[<0;32;20M\x1b[<0;32;20m"});
    EXPECT_TRUE(WaitFor("Click 7,12")) << Screen();

    TmuxQuiet({"resize-window", "-t", "krv", "-x", "70", "-y", "20"});
    EXPECT_TRUE(WaitFor("KRV needs a terminal of 80 x 25; this one is 70 x 20.")) << Screen();
    TmuxQuiet({"resize-window", "-t", "krv", "-x", "80", "-y", "25"});
    for (int i = 0; i < 100 && rowOf("Terminal check", col) != 7; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(rowOf("Terminal check", col), 7) << Screen();
    EXPECT_EQ(Screen().find("KRV needs"), std::string::npos) << Screen();
    Tmux({"send-keys", "-t", "krv", "q"});
}

// Runs a program with bytes on its standard input; returns its exit status.
int RunWithInput(const std::vector<std::string>& argv, const std::string& input) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, fds[0], 0);
    posix_spawn_file_actions_addclose(&fa, fds[1]);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0].c_str(), &fa, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    close(fds[0]);
    if (rc != 0) {
        close(fds[1]);
        return -1;
    }
    if (!input.empty() && write(fds[1], input.data(), input.size()) < 0) input.size();
    close(fds[1]);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(HeadlessRunTest, KeysComeFromStandardInputAndRunningOutEndsWithStatusThree) {
    setenv("KRV_HEADLESS", "1", 1);
    EXPECT_EQ(RunWithInput({KRV_TERM_CHECK}, "ab"), ExitInputEnded);
    EXPECT_EQ(RunWithInput({KRV_TERM_CHECK}, ""), ExitInputEnded);
    EXPECT_EQ(RunWithInput({KRV_TERM_CHECK}, "\x1b[A\x1bOR\x1bq"), 0);
}

} // namespace
} // namespace krv::platform
