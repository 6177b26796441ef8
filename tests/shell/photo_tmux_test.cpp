// The park photo of a watched game on a real terminal: under tmux at 102 x 44
// with 24-bit colour the home park's photo stands behind the field diagram
// and the panels, the scoreboard and the fielders' names are read through
// their holes; at 80 x 25 the same game runs in text mode. Skipped without
// tmux.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/tmux_session.h"

namespace krv::shell {
namespace {

class PhotoTmuxTest : public krv::testing::BundledHomeTmuxTest {
protected:
    PhotoTmuxTest() : BundledHomeTmuxTest("5") {}
    void StartGame(int cols, int rows) {
        Quiet({"new-session", "-d", "-s", "krv", "-x", std::to_string(cols), "-y", std::to_string(rows), "-c",
               dir_.string(), "env", "TERM=screen-256color", "COLORTERM=truecolor", KRV_BINARY, "/V:2041ABOR",
               "/H:2041NTID", "/VAM:Y", "/HAM:Y", "/DEL:2"});
    }
    // The pane's rows with their colour sequences.
    std::vector<std::string> ColourRows() {
        std::istringstream in(Tmux({"capture-pane", "-e", "-p", "-t", "krv"}));
        std::vector<std::string> rows;
        for (std::string line; std::getline(in, line);) rows.push_back(line);
        return rows;
    }
    static bool TrueColour(const std::string& row) {
        return row.find("38;2;") != std::string::npos || row.find("48;2;") != std::string::npos;
    }
};

TEST_F(PhotoTmuxTest, AWatchedGameShowsTheParkPhotoBehindTheField) {
    StartGame(102, 44);
    ASSERT_TRUE(WaitFor("Photo credit: HARBOR FIELD - TIDEWATER")) << Text();
    ASSERT_TRUE(WaitFor("HOME")) << Text();
    // The fielders take the field one after another: wait for the pitcher's label.
    bool pitcher = false;
    for (int i = 0; i < 100 && !pitcher; ++i) {
        const std::string t = Text();
        pitcher = t.find("[L]") != std::string::npos || t.find("[R]") != std::string::npos;
        if (!pitcher) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(pitcher) << Text();
    const std::string screen = Text();
    const auto rows = ColourRows();
    ASSERT_GE(rows.size(), 44u);
    // The photo fills rows 6 to 43; the scoreboard band above it is text.
    for (int r : {8, 15, 22, 30}) EXPECT_TRUE(TrueColour(rows[r - 1])) << "row " << r << ": " << rows[r - 1];
    for (int r = 1; r <= 5; ++r) EXPECT_FALSE(TrueColour(rows[r - 1])) << "row " << r;
    // Through the holes: the scoreboard's teams and both line-up panels.
    EXPECT_NE(screen.find("41 Borealis"), std::string::npos) << screen;
    EXPECT_NE(screen.find("41 Tidewater"), std::string::npos) << screen;
    EXPECT_NE(screen.find("VISI"), std::string::npos) << screen;
    EXPECT_NE(screen.find("\u2502CF "), std::string::npos) << screen;
}

TEST_F(PhotoTmuxTest, OnThe80x25ConsoleTheGameRunsInTextMode) {
    StartGame(80, 25);
    ASSERT_TRUE(WaitFor("41 Tidewater")) << Text();
    ASSERT_TRUE(WaitFor("HOME")) << Text();
    for (const std::string& row : ColourRows()) EXPECT_FALSE(TrueColour(row)) << row;
    EXPECT_EQ(Text().find("Photo credit"), std::string::npos) << Text();
}

} // namespace
} // namespace krv::shell
