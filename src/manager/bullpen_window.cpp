// The person's bullpen window: pick a pitcher to come in, or one to start
// throwing, from the staff list; and the reminder to get someone throwing.
#include "manager/bullpen_window.h"

#include <string>
#include <vector>

#include "console/stadiums.h"
#include "console/keys.h"
#include "console/pick_list.h"
#include "console/screen.h"
#include "console/text.h"
#include "console/windows.h"
#include "manager/bullpen.h"
#include "manager/bullpen_rules.h"

namespace krv::manager {

namespace {

bool Yes(int key) { return key == 'Y' || key == 'y'; }

void Tell(Session& s, int row, int col, const std::string& text, int seconds, int& key) {
    console::PopUp(s, row, col, text, s.ui.ColorMsgBox, seconds, key);
}

} // namespace

int BullpenWindow(Session& s, int team, bool warmUpOnly) {
    const int r0 = s.ui.OriginRow, c0 = s.ui.OriginCol;
    auto list = FillBullpenList(s, team, warmUpOnly);
    int key = 0;
    // Leaves before PushScreen, so there is no saved screen to pop on this path.
    if (list.empty()) {
        Tell(s, r0 + 12, c0 + 20, " There is no pitcher in the bullpen. ", 2, key);
        return 0;
    }
    console::PushScreen(s);
    const console::WindowHole hole(s, 30, r0 + 5, c0 + 5, std::min(r0 + 7 + static_cast<int>(list.size()), s.con.Rows() - 1) + 1,
                                   c0 + 77);
    int chosen = 0;
    for (;;) {
        // Size and rows are worked out again on each pass because the list may have been refilled
        // after someone got up to throw.
        const int n = static_cast<int>(list.size());
        const int bottom = std::min(r0 + 7 + n, s.con.Rows() - 1);
        // Messages go two rows below the window while there is room. With 25 rows, r0 = 1 and 20
        // pitchers, rows 28 and 30 are both held to 24, so the message then covers the window's
        // last row.
        const int msgRow = std::min(r0 + 9 + n, s.con.Rows() - 1);
        console::DispWindow(s, r0 + 5, c0 + 5, bottom, c0 + 75, s.ui.ColorWindow,
                            "'" + TrimmedTeamName(s, team) + " Bullpen", "Dbl-click (or Enter) selection or ESC", 1, 0, 2);
        console::PrintAt(s, r0 + 6, c0 + 7, "  Name              L/R   W  L  S  G  St   Inn  Hits   BB  SO  ERA",
                         s.ui.ColorWindow);
        std::vector<std::string> lines;
        for (const auto& e : list) lines.push_back(e.line);
        int choice = 0, how = 0;
        // The height passed is n when the window fits; in the 25-row case above it is 24 - 7 - 1 =
        // 16.
        console::PickFrPL(s, lines, n, bottom - 7 - r0, 1, 66, r0 + 6, c0 + 5, bottom, c0 + 75, s.ui.ColorText,
                          s.ui.ColorPick, choice, how, "!", 0, "bullpen list");
        if (choice < 1 || choice > n) break;
        // The choice counts list lines from 1, which are not pitcher slots, so the slot has to
        // come from the entry.
        const int p = list[static_cast<std::size_t>(choice - 1)].slot;
        BullpenAnswer a = CheckBullpenPick(s, team, p, warmUpOnly, false);
        if (a.outcome == PickOutcome::AskRest) {
            Tell(s, msgRow, c0 + a.column, a.message, 0, key);
            if (!Yes(key)) continue;
            // The second call runs every check again, so a pitcher who needs rest can still be
            // refused for another reason or told to start throwing.
            a = CheckBullpenPick(s, team, p, warmUpOnly, true);
        }
        if (!a.message.empty()) Tell(s, msgRow, c0 + a.column, a.message, a.seconds, key);
        if (a.outcome == PickOutcome::StartedThrowing) list = FillBullpenList(s, team, warmUpOnly);
        // A refusal, a pitcher getting up and one not yet warm all lead back to the list; leaving
        // takes an accepted pick or a choice outside 1..n.
        if (a.outcome != PickOutcome::Accepted) continue;
        chosen = p;
        break;
    }
    console::PopScreen(s);
    return chosen;
}

std::string TrimmedTeamName(const Session& s, int team) { return console::RTrim(s.g.tm.TeamName(team)); }

void WarmUpBullpen(Session& s) {
    const int it = s.g.gs.it;
    auto& pl = s.g.pl;
    for (int k = FirstPitcherSlot; k <= s.g.tm.LastPitcherSlot(it) && k <= MaxPitcherSlot; ++k) {
        // A value of 8 is above neither limit in ThrowingCount, so he no longer counts toward the
        // two who may throw at once, yet it is still above 0 and spares the person the reminder.
        if (pl.WarmUp(k, it) > 8) pl.WarmUp(k, it) = 8;
        if (pl.WarmUp(k, it) > 0) return;
    }
    auto throwing = [&] {
        for (int k = FirstPitcherSlot; k <= MaxPitcherSlot; ++k)
            if (pl.WarmUp(k, it) > 0) return true;
        return false;
    };
    // The test runs before each try, so the reminder stops as soon as a pick has left a warm-up
    // value above 0, and gives up after three.
    for (int tries = 0; tries < 3 && !throwing(); ++tries) {
        int key = 0;
        Tell(s, s.ui.OriginRow + 8, s.ui.OriginCol + 22, "Start someone throwing in your bullpen...", 2, key);
        console::ClearKeyboard(s);
        int none = 0;
        // Called for warming up only; the pitcher it may hand back is not used, since what counts
        // here is the warm-up value it leaves behind.
        Bullpen(s, none, it, 0, true);
    }
}

} // namespace krv::manager
