// The full strategy menu of a team: a framed pick list of its items.
#include <string>
#include <vector>

#include "console/pick_list.h"
#include "console/windows.h"
#include "manager/bullpen_window.h"
#include "manager/strategy.h"

namespace krv::manager {

// The menu only ever sets a flag; clearing one is left to the compact panel. Rows are added in
// item order, the separator included, so the number picked is the item number that SetStrategyItem
// expects.
void StrategyMenu(Session& s, int team, int& choice) {
    choice = 0;
    const bool offence = s.g.gs.it == team;
    const int count = offence ? OffenceItemCount : DefenceItemCount;
    const int r0 = s.ui.OriginRow, c0 = s.ui.OriginCol;
    // The frame leaves one inner row for each item: nine between 10 and 20, ten between 10 and 21.
    const int top = r0 + 10, bottom = r0 + (offence ? 20 : 21);
    const int left = c0 + (team == 2 ? 42 : 8), right = c0 + (team == 2 ? 72 : 38);
    console::DispWindow(s, top, left, bottom, right, s.ui.ColorWindow, TrimmedTeamName(s, team), "", 0, 0, 2);
    std::vector<std::string> items;
    for (int k = 1; k <= count; ++k) {
        const StrategyItem& it = offence ? OffenceItem(k) : DefenceItem(k);
        std::string text = it.target == ItemTarget::Separator ? std::string(27, char(196)) : std::string(it.menuText);
        // The mark goes on the item that SetStrategyItem refuses with warm-up off; the 5 must
        // follow Call Bullpen's place in the offence table.
        if (offence && k == 5 && s.prefs.WarmupRule == 0) text = "%" + text;
        items.push_back(text);
    }
    int key = 0, mouseChar = 0;
    bool mouse = false;
    console::PickList(s, items, count, count, 1, 27, top, left, bottom, right, s.ui.ColorText, s.ui.ColorPick, choice,
                      key, "!", mouse, mouseChar);
    if (choice < 1 || choice > count || !SetStrategyItem(s, team, choice, TrueValue)) choice = 0;
}

} // namespace krv::manager
