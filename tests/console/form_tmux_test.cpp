// A form on the real terminal under tmux, filled in with keys and with SGR
// mouse clicks; the check program prints the values after the terminal is
// given back. Skipped when tmux is not installed.
#include <gtest/gtest.h>

#include <memory>

#include "support/tmux_session.h"

namespace krv::console {
namespace {

using krv::testing::TmuxSession;

class FormTmuxTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
        tmux = std::make_unique<TmuxSession>("form");
        tmux->Start({KRV_FORM_CHECK});
        ASSERT_TRUE(tmux->WaitFor("Sound [Y/N]")) << tmux->Screen();
    }
    std::unique_ptr<TmuxSession> tmux;
};

TEST_F(FormTmuxTest, KeysAndClicksFillTheForm) {
    TmuxSession& t = *tmux;
    t.Keys("bob", true);
    t.Keys("Tab");
    t.Keys("x", true); // typed over by the Backspace below
    t.Keys("BSpace");
    t.Keys("42", true);
    t.Keys("Down");
    ASSERT_TRUE(t.WaitFor("42")) << t.Screen();
    // A click on the N of the label stores it; a click on the name field
    // makes it current again, and Up from the first field stays there.
    const auto label = t.Find("[Y/N]");
    ASSERT_GT(label.first, 0) << t.Screen();
    t.Click(label.first, label.second + 3);
    const auto name = t.Find("BOB");
    ASSERT_GT(name.first, 0) << t.Screen();
    t.Click(name.first, name.second + 3);
    t.Keys("Up");
    t.Keys("sam", true);
    t.Keys("Escape");
    ASSERT_TRUE(t.WaitFor("FORM ")) << t.Screen();
    EXPECT_NE(t.Screen().find("FORM 27 [SAM     ] [42 ] [N]"), std::string::npos) << t.Screen();
}

TEST_F(FormTmuxTest, TheDotOfTheCloseBoxCancels) {
    TmuxSession& t = *tmux;
    t.Keys("al", true);
    ASSERT_TRUE(t.WaitFor("AL")) << t.Screen();
    const auto dot = t.Find("\u2219"); // the close box's dot
    ASSERT_GT(dot.first, 0) << t.Screen();
    t.Click(dot.first, dot.second);
    ASSERT_TRUE(t.WaitFor("FORM ")) << t.Screen();
    EXPECT_NE(t.Screen().find("FORM -61 [AL      ] [] [Y]"), std::string::npos) << t.Screen();
}

} // namespace
} // namespace krv::console
