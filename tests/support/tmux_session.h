#pragma once
// A program run inside its own tmux server (a socket of its own per test),
// with its pane read and keys sent to it. Tests using it are skipped when
// tmux is not installed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/process.h"
#include "support/run_program.h"

namespace krv::testing {

class TmuxTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (platform::FindOnPath("tmux").empty()) GTEST_SKIP() << "tmux is not installed";
        socket_ = "krv-test-" + std::to_string(getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The pane must see a terminal, in UTF-8.
        setenv("KRV_HEADLESS", "0", 1);
        setenv("LC_ALL", "C.UTF-8", 1);
    }
    void TearDown() override {
        if (!socket_.empty()) TmuxQuiet({"kill-server"});
    }
    std::vector<std::string> TmuxArgv(const std::vector<std::string>& args) const {
        std::vector<std::string> argv = {"tmux", "-u", "-L", socket_, "-f", "/dev/null"};
        argv.insert(argv.end(), args.begin(), args.end());
        return argv;
    }
    // A tmux command whose output is read (the server must be running: a
    // server started here would keep the pipe open).
    std::string Tmux(const std::vector<std::string>& args) { return CaptureOutput(TmuxArgv(args)); }
    void TmuxQuiet(const std::vector<std::string>& args) {
        platform::StartProgram(TmuxArgv(args), platform::StartOptions{true, true});
    }
    // Starts a program in a detached session "krv" whose pane stays after it ends.
    void StartSession(const std::string& program, int cols = 100, int rows = 30) {
        TmuxQuiet({"new-session", "-d", "-s", "krv", "-x", std::to_string(cols), "-y", std::to_string(rows), program});
        TmuxQuiet({"set-window-option", "-t", "krv", "remain-on-exit", "on"});
    }
    std::string Screen() { return Tmux({"capture-pane", "-p", "-t", "krv"}); }
    // Waits (at most five seconds) for a text to appear on the pane.
    bool WaitFor(const std::string& text) {
        for (int i = 0; i < 100; ++i) {
            if (Screen().find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    std::string socket_;
};

} // namespace krv::testing
