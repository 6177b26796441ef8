// Pictures on a real terminal: under tmux, the picture check shows a photo
// (left half red, right half blue) behind the console in 24-bit colour or in
// the 256-colour palette, with the console's text seen through a text hole
// until the hole is closed. Skipped when tmux is not installed.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_folder.h"
#include "support/test_pictures.h"
#include "support/tmux_session.h"

namespace krv::platform {
namespace {

class PictureTmuxTest : public krv::testing::TmuxTest {
protected:
    void Start(const std::vector<std::string>& env) {
        dir_.Write("PARK.BMP", krv::testing::BmpOf(krv::testing::Bands(64, 32, {krv::testing::Red, krv::testing::Blue})));
        std::vector<std::string> program = {"env", "-u", "COLORTERM"};
        program.insert(program.end(), env.begin(), env.end());
        program.push_back(KRV_PICTURE_CHECK);
        program.push_back(dir_ / "PARK.BMP");
        tmux_->Start(program, 102, 44);
    }
    // The pane's rows with their colour sequences.
    std::vector<std::string> Rows() {
        std::istringstream in(Tmux({"capture-pane", "-e", "-p", "-t", "krv"}));
        std::vector<std::string> rows;
        for (std::string line; std::getline(in, line);) rows.push_back(line);
        rows.resize(44);
        return rows;
    }
    void Keys(const std::string& keys) { tmux_->Keys(keys); }
    static bool Has(const std::string& row, const std::string& part) { return row.find(part) != std::string::npos; }
    // Waits (at most fifteen seconds) for a part of a colour sequence on a row
    // (1-based): the exact colours are written just after the text.
    bool WaitForColour(int row, const std::string& part) {
        for (int i = 0; i < 300; ++i) {
            if (Has(Rows()[static_cast<std::size_t>(row - 1)], part)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    krv::testing::TempFolder dir_;
};

TEST_F(PictureTmuxTest, TheParkPhotoShowsInTrueColourWithTheTextThroughItsHole) {
    Start({"TERM=screen-256color", "COLORTERM=truecolor"});
    ASSERT_TRUE(WaitFor("Picture colours 16777216")) << Screen();
    ASSERT_TRUE(WaitFor("Through the hole")) << Screen();
    ASSERT_TRUE(WaitForColour(42, "2;0;0;255"));
    const auto rows = Rows();
    for (int r : {6, 20, 42}) {
        EXPECT_TRUE(Has(rows[r - 1], "2;255;0;0")) << r << ": " << rows[r - 1];
        EXPECT_TRUE(Has(rows[r - 1], "2;0;0;255")) << r << ": " << rows[r - 1];
    }
    EXPECT_FALSE(Has(rows[1], ";2;")) << rows[1]; // the scoreboard band is text
    EXPECT_FALSE(Has(rows[43], ";2;")) << rows[43];
    EXPECT_NE(Screen().find("Photo credit: Ours"), std::string::npos) << Screen();

    Keys("c");
    ASSERT_TRUE(WaitFor("Hole closed")) << Screen();
    EXPECT_EQ(Screen().find("Through the hole"), std::string::npos) << Screen();
    EXPECT_TRUE(WaitForColour(11, "2;255;0;0")) << Rows()[10];

    Keys("o");
    ASSERT_TRUE(WaitFor("Hole opened")) << Screen();
    EXPECT_TRUE(WaitFor("Through the hole")) << Screen();
    Keys("q");
}

TEST_F(PictureTmuxTest, ATerminalOf256ColoursGetsThePalettesColoursAndOneOf8NoPicture) {
    Start({"TERM=screen-256color"});
    ASSERT_TRUE(WaitFor("Picture colours 256")) << Screen();
    ASSERT_TRUE(WaitFor("Through the hole")) << Screen();
    EXPECT_TRUE(WaitForColour(20, "5;196")) << Rows()[19];
    EXPECT_TRUE(WaitForColour(20, "5;21")) << Rows()[19];
    Keys("q");
    // The 8-colour terminal on a server of its own: a new session on the
    // server whose last session was just killed could meet it going down.
    tmux_ = std::make_unique<krv::testing::TmuxSession>("picture-8-colours");
    Start({"TERM=screen"});
    ASSERT_TRUE(WaitFor("Picture colours 0")) << Screen();
    EXPECT_TRUE(WaitFor("Through the hole")) << Screen();
}


} // namespace
} // namespace krv::platform
