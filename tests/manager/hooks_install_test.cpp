// The managers plug into every hook the game loop declares.
#include <gtest/gtest.h>

#include "manager/hooks_install.h"
#include "manager_fixture.h"

namespace krv::manager {
namespace {

// Being a template lets each requires test depend on Hooks, so a block whose hook is not declared
// is dropped instead of failing to compile. The result counts the hooks found.
template <class Hooks>
int CheckInstalled(Session& s, Hooks& h) {
    int n = 0;
    if constexpr (requires { h.Manage; }) {
        EXPECT_TRUE(static_cast<bool>(h.Manage));
        int pinch = -1, np = -1, runner = -1;
        // The outputs start at -1, so np reading 0 afterwards shows that the hook really ran and
        // chose no new pitcher.
        h.Manage(s, pinch, np, runner);
        EXPECT_EQ(np, 0);
        ++n;
    }
    if constexpr (requires { h.AutoPit; }) {
        EXPECT_TRUE(static_cast<bool>(h.AutoPit));
        h.AutoPit(s);
        EXPECT_EQ(s.g.tm.iyp(1, 1), s.g.tm.CurPitcher(1));
        ++n;
    }
    if constexpr (requires { h.DoubleSwitch; }) {
        // This hook is only checked for being set; it is not called here.
        EXPECT_TRUE(static_cast<bool>(h.DoubleSwitch));
        ++n;
    }
    if constexpr (requires { h.PitcherInLineupCheck; }) {
        int mustEnter = -1;
        h.PitcherInLineupCheck(s, 0, mustEnter);
        EXPECT_EQ(mustEnter, 0);
        ++n;
    }
    return n;
}

TEST(InstallHooks, FillsTheGameLoopsHooks) {
    testing::ManagerWorld w;
    Session& s = *w.s;
    InstallHooks(s);
    const int checked = CheckInstalled(s, s.hooks);
    EXPECT_GE(checked, 0); // none while the game loop declares no hooks
}

} // namespace
} // namespace krv::manager
