/*
 * Shows the list in a framed window over the current screen and turns the picked line into a name.
 * The screen is pushed first and popped last with no return between them, so the caller's picture
 * comes back whether or not a line was picked.
 */
#include "console/ballpark_menu.h"

#include "console/pick_list.h"
#include "console/screen.h"
#include "console/windows.h"

namespace krv::console {

void GoToMenu(Session& s, std::span<const std::string> items, int count, std::string& choice) {
    const int top = s.ui.OriginRow + 2, left = s.ui.OriginCol + 3;
    const int bottom = s.ui.OriginRow + 21, right = s.ui.OriginCol + 78;
    PushScreen(s);
    DispWindow(s, top, left, bottom, right, s.ui.ColorWindow, "", "Where ya wanna go today? [PgUp/PgDown]", 0, 0, 2);
    // Four characters, printed one below another on the right border from row 9 to row 12 under
    // the origin.
    const std::string marker = std::string(1, static_cast<char>(193)) + s.prefs.GlyphUp.substr(0, 1) +
                               s.prefs.GlyphDown.substr(0, 1) + std::string(1, static_cast<char>(194));
    for (int i = 0; i < static_cast<int>(marker.size()); ++i)
        PrintAt(s, s.ui.OriginRow + 9 + i, right, marker.substr(static_cast<std::size_t>(i), 1), s.ui.ColorWindow);

    int chosen = 0, key = 0, mouseChar = 0;
    bool mouse = false;
    PickList(s, items, count, 18, 1, 73, top, left, bottom, right, s.ui.ColorText, s.ui.ColorPick, chosen, key, "!",
             mouse, mouseChar);
    choice.clear();
    // A count larger than the list is cut to its size, so the pick cannot index past the end.
    const int n = std::min(count, static_cast<int>(items.size()));
    if (chosen > 0 && chosen <= n) {
        choice = items[static_cast<std::size_t>(chosen - 1)].substr(0, 20);
        while (!choice.empty() && choice.back() == ' ') choice.pop_back();
    }
    PopScreen(s);
}

} // namespace krv::console
