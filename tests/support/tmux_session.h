#pragma once
// A program run under tmux on a socket of its own, for tests of what a person
// sees on a real terminal: send keys and SGR mouse clicks, read the pane.
// Callers skip their test when tmux is not installed (Available()).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/process.h"
#include "support/run_program.h"

namespace krv::testing {

class TmuxSession {
public:
    static bool Available() { return !platform::FindOnPath("tmux").empty(); }

    // tag names the socket (with the process and the time, so that a server
    // still going down from the last test is never met again); the pane must
    // see a UTF-8 terminal.
    explicit TmuxSession(const std::string& tag)
        : socket_("krv-" + tag + "-" + std::to_string(getpid()) + "-" +
                  std::to_string(std::chrono::steady_clock::now().time_since_epoch().count())) {
        setenv("KRV_HEADLESS", "0", 1);
        setenv("LC_ALL", "C.UTF-8", 1);
        // The program makes sound on a terminal: on SDL's dummy device, so
        // that it plays (and waits for its anthems) alike on every machine
        // and nobody hears the tests.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    ~TmuxSession() { Quiet({"kill-server"}); }
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;

    // Starts the program in a detached session "krv" of cols x rows whose
    // pane stays after the program ends.
    void Start(const std::vector<std::string>& program, int cols = 100, int rows = 30) {
        std::vector<std::string> args = {"new-session", "-d", "-s", "krv", "-x", std::to_string(cols), "-y",
                                         std::to_string(rows)};
        args.insert(args.end(), program.begin(), program.end());
        Quiet(args);
        Quiet({"set-window-option", "-t", "krv", "remain-on-exit", "on"});
    }
    std::vector<std::string> Argv(const std::vector<std::string>& args) const {
        std::vector<std::string> argv = {"tmux", "-u", "-L", socket_, "-f", "/dev/null"};
        argv.insert(argv.end(), args.begin(), args.end());
        return argv;
    }
    // A tmux command whose output is read (the server must be running: a
    // server started here would keep the pipe open).
    std::string Tmux(const std::vector<std::string>& args) const { return CaptureOutput(Argv(args)); }
    void Quiet(const std::vector<std::string>& args) const {
        platform::StartProgram(Argv(args), platform::StartOptions{true, true});
    }
    std::string Screen() const { return Tmux({"capture-pane", "-p", "-t", "krv"}); }
    // Waits (at most fifteen seconds: a loaded machine starves the pane)
    // until the pane is as done(screen) wants it; returns the last screen read.
    template <class Done>
    std::string WaitUntil(Done done) const {
        std::string screen;
        for (int i = 0; i < 300; ++i) {
            screen = Screen();
            if (done(screen)) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return screen;
    }
    // Until every one of the texts is on the pane: a window is drawn line by
    // line, so its first line alone does not say the rest is there yet.
    std::string WaitForAll(std::initializer_list<std::string_view> texts) const {
        return WaitUntil([&](const std::string& screen) {
            return std::all_of(texts.begin(), texts.end(),
                               [&](std::string_view t) { return screen.find(t) != std::string::npos; });
        });
    }
    bool WaitFor(const std::string& text) const { return WaitForAll({text}).find(text) != std::string::npos; }
    // Named keys ("Tab", "F3", "BSpace") or, with literal, the text itself.
    void Keys(const std::string& keys, bool literal = false) const {
        if (literal) Tmux({"send-keys", "-t", "krv", "-l", keys});
        else Tmux({"send-keys", "-t", "krv", keys});
    }
    // The 1-based row and column of a text on the pane, columns counted in
    // characters; 0, 0 when it is not shown.
    std::pair<int, int> Find(const std::string& text) const {
        std::istringstream in(Screen());
        std::string line;
        for (int row = 1; std::getline(in, line); ++row) {
            const std::size_t at = line.find(text);
            if (at == std::string::npos) continue;
            int col = 1;
            for (std::size_t i = 0; i < at; ++i)
                if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) ++col;
            return {row, col};
        }
        return {0, 0};
    }
    // A left click (press and release) at a 1-based row and column, as the
    // terminal reports it in SGR mode.
    void Click(int row, int col) const {
        const std::string pos = std::to_string(col) + ";" + std::to_string(row);
        Keys("\x1b[<0;" + pos + "M\x1b[<0;" + pos + "m", true);
    }

private:
    std::string socket_;
};

// A test whose program runs under tmux; skipped when tmux is not installed.
class TmuxTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
        tmux_ = std::make_unique<TmuxSession>(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    std::string Tmux(const std::vector<std::string>& args) { return tmux_->Tmux(args); }
    void TmuxQuiet(const std::vector<std::string>& args) { tmux_->Quiet(args); }
    // Starts a program in a detached session "krv" whose pane stays after it ends.
    void StartSession(const std::string& program, int cols = 100, int rows = 30) { tmux_->Start({program}, cols, rows); }
    std::string Screen() { return tmux_->Screen(); }
    bool WaitFor(const std::string& text) { return tmux_->WaitFor(text); }
    std::string WaitForAll(std::initializer_list<std::string_view> texts) { return tmux_->WaitForAll(texts); }
    std::unique_ptr<TmuxSession> tmux_;
};

// A tmux test whose program runs in a scratch copy of the bundled home
// folder, with a fixed seed; skipped when the bundled teams are missing.
class BundledHomeTmuxTest : public TmuxTest {
protected:
    explicit BundledHomeTmuxTest(std::string seed) : seed_(std::move(seed)) {}
    void SetUp() override {
        namespace fs = std::filesystem;
        TmuxTest::SetUp();
        if (IsSkipped()) return;
        if (!fs::exists(fs::path(KRV_SOURCE_DIR) / "data" / "2041ABOR.DAT")) GTEST_SKIP() << "no bundled teams";
        setenv("KRV_SEED", seed_.c_str(), 1);
        dir_ = fs::temp_directory_path() / ("krv-home-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::copy(fs::path(KRV_SOURCE_DIR) / "data", dir_, fs::copy_options::recursive);
    }
    void TearDown() override {
        tmux_.reset(); // the server goes first: nothing runs in the folder any more
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
        unsetenv("KRV_SEED");
    }
    void Quiet(const std::vector<std::string>& args) { TmuxQuiet(args); }
    std::string Text() { return Screen(); }
    std::filesystem::path dir_;

private:
    std::string seed_;
};

} // namespace krv::testing
