// The title screen on a real terminal: the program runs under tmux at the
// console size of a current system and at 80 x 25, and Q ends it.
// Skipped when tmux is not installed.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

#include "support/run_program.h"
#include "platform/files.h"
#include "platform/process.h"

// Drives the program as a user would and judges it by what the terminal shows. The fixture gives
// each test a scratch folder and a private tmux server; Start launches the program there in a
// detached session, WaitFor polls until the title has appeared, and only then are frame positions
// compared. Pane text passes through Decode so that a column is a character, not a byte.
// ExpectEndsWithQ comes last because it ends the program.
extern char** environ;

namespace krv::shell {
namespace {

namespace fs = std::filesystem;

std::string RunCapture(const std::vector<std::string>& argv) { return krv::testing::CaptureOutput(argv); }

// A line of the pane as code points, so that columns count characters.
std::u32string Decode(const std::string& s) {
    // The lead byte gives the sequence length and its payload bits, and each following byte adds
    // six more. For '┌' (E2 94 8C) n is 3, the mask 0x0F leaves 2, and the steps give 0x94, then
    // 0x250C. The bound on i + k keeps a sequence cut off at the end from reading past s.
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = n == 1 ? c : c & (0x3F >> (n - 1));
        for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<std::size_t>(n);
    }
    return out;
}

class TitleTmuxTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (platform::FindOnPath("tmux").empty()) GTEST_SKIP() << "tmux is not installed";
        // The process id keeps test processes running at the same time apart, both in the socket
        // and in the folder named after it.
        socket_ = "krv-title-" + std::to_string(getpid());
        // Set before the first tmux command, because the new server takes its environment from
        // that client and hands it on to the program.
        setenv("KRV_HEADLESS", "0", 1);
        setenv("LC_ALL", "C.UTF-8", 1);
        dir_ = fs::temp_directory_path() / socket_;
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        for (const char* name : {"BASEBALL.CFG", "BASEBALL.MSG", "STADIUM.TXT"})
            fs::copy_file(fs::path(KRV_SOURCE_DIR) / "data" / name, dir_ / name);
    }
    void TearDown() override {
        // TearDown also runs after a skip, when both names are still empty. The server goes first,
        // since its program runs inside the folder.
        if (!socket_.empty()) Quiet({"kill-server"});
        if (!dir_.empty()) fs::remove_all(dir_);
    }
    std::vector<std::string> Argv(const std::vector<std::string>& args) const {
        // With -L and -f /dev/null neither a running tmux nor a personal configuration can affect
        // the result.
        std::vector<std::string> argv = {"tmux", "-u", "-L", socket_, "-f", "/dev/null"};
        argv.insert(argv.end(), args.begin(), args.end());
        return argv;
    }
    std::string Tmux(const std::vector<std::string>& args) { return RunCapture(Argv(args)); }
    void Quiet(const std::vector<std::string>& args) { platform::StartProgram(Argv(args), {true, true}); }
    std::vector<std::u32string> Screen() {
        std::vector<std::u32string> rows;
        std::istringstream in(Tmux({"capture-pane", "-p", "-t", "krv"}));
        for (std::string line; std::getline(in, line);) rows.push_back(Decode(line));
        return rows;
    }
    std::string Text() { return Tmux({"capture-pane", "-p", "-t", "krv"}); }
    bool WaitFor(const std::string& text) {
        // Gives up after 100 looks 50 ms apart, about five seconds plus the time of the captures.
        for (int i = 0; i < 100; ++i) {
            if (Text().find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    void Start(int cols, int rows) {
        Quiet({"new-session", "-d", "-s", "krv", "-x", std::to_string(cols), "-y", std::to_string(rows), "-c",
               dir_.string(), KRV_BINARY});
        // Keeps the pane after its program ends; otherwise the session would close and
        // ExpectEndsWithQ could not ask for pane_dead.
        Quiet({"set-window-option", "-t", "krv", "remain-on-exit", "on"});
    }
    // The cell at a 1-based position of the pane.
    char32_t At(const std::vector<std::u32string>& screen, int row, int col) {
        if (row < 1 || row > static_cast<int>(screen.size())) return 0;
        const auto& line = screen[static_cast<std::size_t>(row - 1)];
        // tmux trims trailing blanks from captured lines, so a column past the end counts as a
        // space, while a row outside the capture gives 0.
        return col >= 1 && col <= static_cast<int>(line.size()) ? line[static_cast<std::size_t>(col - 1)] : U' ';
    }
    void ExpectEndsWithQ() {
        Tmux({"send-keys", "-t", "krv", "Q"});
        std::string dead;
        for (int i = 0; i < 100; ++i) {
            dead = Tmux({"display-message", "-p", "-t", "krv", "#{pane_dead} #{pane_dead_status}"});
            if (dead.rfind("1", 0) == 0) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        // Under load tmux sometimes records no status for the dead pane; the
        // status itself is checked by the headless runs.
        EXPECT_TRUE(dead == "1 0\n" || dead == "1 \n") << dead;
    }
    void ExpectTitleAt(int top, int left, int bottom, int right) {
        const auto screen = Screen();
        std::string shown = Text();
        EXPECT_EQ(At(screen, top, left), U'┌') << shown;
        EXPECT_EQ(At(screen, top, right), U'┐') << shown;
        EXPECT_EQ(At(screen, bottom, left), U'└') << shown;
        EXPECT_EQ(At(screen, bottom, right), U'┘') << shown;
        const std::u32string krv = screen[static_cast<std::size_t>(top + 4 - 1)];
        // Adding 2 turns the 0-based index of K into the 1-based column of R, the middle letter:
        // index 49 gives 51, which is (22 + 80) / 2. When the text is not found the sum is 1,
        // which matches neither test's centre.
        EXPECT_EQ(static_cast<int>(krv.find(U"KRV")) + 2, (left + right) / 2) << shown;
    }
    std::string socket_;
    fs::path dir_;
};

TEST_F(TitleTmuxTest, CentredOnTheConsoleOfACurrentSystem) {
    Start(102, 44);
    ASSERT_TRUE(WaitFor("K o r v a n e")) << Text();
    ExpectTitleAt(11, 22, 33, 80);
    EXPECT_EQ(Tmux({"display-message", "-p", "-t", "krv", "#{pane_title}"}), "Korvane Baseball Simulator 4.9.4\n");
    ExpectEndsWithQ();
}

TEST_F(TitleTmuxTest, CentredOnTheTextModeConsole) {
    // Must precede Start, and changes only the scratch copy of the file.
    ASSERT_TRUE(platform::WriteTextLines((dir_ / "BASEBALL.CFG").string(), {"TEXT-MODE=Y"}));
    Start(80, 25);
    ASSERT_TRUE(WaitFor("K o r v a n e")) << Text();
    ExpectTitleAt(2, 11, 23, 69);
    ExpectEndsWithQ();
}

} // namespace
} // namespace krv::shell
