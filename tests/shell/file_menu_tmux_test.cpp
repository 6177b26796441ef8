// The series list's N on a real terminal: under tmux the person's editor
// (here a small script) gets the terminal, the program's screen is gone
// while it runs, and afterwards the list comes back with the new file in it.
// Skipped without tmux.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "support/tmux_session.h"

namespace krv::shell {
namespace {

namespace fs = std::filesystem;

TEST(FileMenuTmuxTest, TheEditorBorrowsTheTerminalAndGivesItBack) {
    if (!testing::TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    testing::TmuxSession tmux("filemenu");
    const fs::path dir = fs::temp_directory_path() / ("krv-filemenu-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const char* name : {"BASEBALL.CFG", "BASEBALL.MSG", "STADIUM.TXT"})
        fs::copy_file(fs::path(KRV_SOURCE_DIR) / "data" / name, dir / name);
    const fs::path editor = dir / "editor.sh";
    std::ofstream(editor) << "#!/bin/sh\nprintf 'EDITING %s\\n' \"$1\"\nread line\n"
                             "printf '/V:2041ABOR /H:2041NTID\\r\\n' >> \"$1\"\n";
    chmod(editor.c_str(), 0755);
    const auto waitFor = [&](const std::string& text) {
        for (int i = 0; i < 4; ++i)
            if (tmux.WaitFor(text)) return true;
        return false;
    };
    tmux.Start({"-c", dir.string(), "VISUAL=" + editor.string() + " " + KRV_BINARY + "; echo $? > EXIT.TXT"}, 80, 25);
    ASSERT_TRUE(waitFor("KRV")) << tmux.Screen();
    tmux.Keys("x");
    ASSERT_TRUE(waitFor("KRV Main Menu")) << tmux.Screen();
    for (const char* k : {"Down", "Down", "Down", "Enter"}) tmux.Keys(k);
    ASSERT_TRUE(waitFor("Dbl-click folder")) << tmux.Screen();
    tmux.Keys("Escape");
    ASSERT_TRUE(waitFor("Series Files")) << tmux.Screen();
    EXPECT_TRUE(waitFor("SER files are just a simple text listing")) << tmux.Screen();
    tmux.Keys("n");
    ASSERT_TRUE(waitFor("Enter filename of NEW File:")) << tmux.Screen();
    tmux.Keys("fresh.txt", true);
    tmux.Keys("Enter");
    ASSERT_TRUE(waitFor("EDITING " + (dir / "FRESH.SER").string())) << tmux.Screen();
    EXPECT_EQ(tmux.Screen().find("Series Files"), std::string::npos) << "the editor has the terminal";
    tmux.Keys("Enter");
    ASSERT_TRUE(waitFor("FRESH.SER")) << tmux.Screen();
    EXPECT_TRUE(waitFor("Series Files")) << tmux.Screen();
    std::ifstream in(dir / "FRESH.SER");
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "/V:2041ABOR /H:2041NTID\r");
    // Esc leaves the list, Esc in the main menu ends the program.
    tmux.Keys("Escape");
    ASSERT_TRUE(waitFor("KRV Main Menu")) << tmux.Screen();
    tmux.Keys("Escape");
    std::string status;
    for (int i = 0; i < 100 && status.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::ifstream exit(dir / "EXIT.TXT");
        std::getline(exit, status);
    }
    EXPECT_EQ(status, "0");
    fs::remove_all(dir);
}

} // namespace
} // namespace krv::shell
