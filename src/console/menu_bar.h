#pragma once
// The menu bar on the console's last row: the letter keys of the game screen
// and of the post-game screen, each word with its key letter highlighted, the
// mode label and the version. A click on a word of the bar stands for its key.
#include <string>
#include <vector>

#include "shared/session.h"

namespace krv::console {

constexpr const char* MenuBarVersion = " KRV v4.9.4";
constexpr int MenuBarModeColumn = 59;

// One word of the bar: it starts at a column, its first hotCount cells are
// highlighted, and a click anywhere on it gives key.
struct MenuBarItem {
    int col = 0;
    std::string text;
    int hotCount = 1;
    int key = 0;
};

// The words of the bar: mode > 0 after a game, otherwise during a game (by
// who manages each team, the play-by-play speed and a concealed strategy).
std::vector<MenuBarItem> MenuBarItems(const Session& s, int mode);
// Draws the bar of MenuBarItems on the last row, then the cursor goes to 1, 1 and is hidden.
void MenuBar(Session& s, int mode);
// The key a click on column col of the bar stands for; 0 off every word.
int MenuBarKeyAt(const Session& s, int mode, int col);

} // namespace krv::console
