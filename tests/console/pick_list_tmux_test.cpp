// A pick list on the real terminal, under tmux: driven by keys and by SGR
// mouse reports. Skipped when tmux is not installed.
#include <gtest/gtest.h>

#include "support/tmux_session.h"

namespace krv::console {
namespace {

class PickListTmuxTest : public krv::testing::TmuxTest {};

// An SGR mouse report of a left-button press (or release) at a 1-based cell.
std::string Sgr(int row, int col, bool press = true) {
    return "\x1b[<0;" + std::to_string(col) + ";" + std::to_string(row) + (press ? "M" : "m");
}

TEST_F(PickListTmuxTest, KeysAndClicksChooseItems) {
    StartSession(KRV_PICK_CHECK, 80, 25); // the console fills the pane: clicks are console cells
    ASSERT_TRUE(WaitFor("Alpha")) << Screen();
    EXPECT_NE(Screen().find("──────────────────── "), std::string::npos) << Screen(); // the separator

    // Down twice steps over the separator to Gamma.
    Tmux({"send-keys", "-t", "krv", "Down"});
    Tmux({"send-keys", "-t", "krv", "Down"});
    Tmux({"send-keys", "-t", "krv", "Enter"});
    EXPECT_TRUE(WaitFor("Chose 4 key 13 keyboard")) << Screen();

    // A double click on Beta (row 7) chooses it.
    Tmux({"send-keys", "-t", "krv", "-l", Sgr(7, 15) + Sgr(7, 15, false) + Sgr(7, 15)});
    EXPECT_TRUE(WaitFor("Chose 2 key 13 click")) << Screen();

    // A single click moves the highlight; the footer letter E then ends with it.
    Tmux({"send-keys", "-t", "krv", "-l", Sgr(11, 15) + Sgr(11, 15, false)});
    Tmux({"send-keys", "-t", "krv", "-l", Sgr(12, 19) + Sgr(12, 19, false)});
    EXPECT_TRUE(WaitFor("Chose 6 key 69 click")) << Screen();

    // A click outside the window is Esc.
    Tmux({"send-keys", "-t", "krv", "-l", Sgr(20, 60) + Sgr(20, 60, false)});
    EXPECT_TRUE(WaitFor("Chose 0 key 27 click")) << Screen();

    Tmux({"send-keys", "-t", "krv", "q"});
    // The program ends; tmux may mark the pane dead before it knows the
    // status, so a status, once known, must be 0.
    std::string state;
    for (int i = 0; i < 100 && state.rfind("1 ", 0) != 0; ++i) {
        state = Tmux({"display-message", "-p", "-t", "krv", "#{pane_dead} #{pane_dead_status}"});
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(state == "1 0\n" || state == "1 \n") << state;
}

} // namespace
} // namespace krv::console
