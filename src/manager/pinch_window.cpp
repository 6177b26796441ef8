// The person's pinch-hit and pinch-run windows: the bench list, the base of
// the runner to replace, and the refusals.
#include <algorithm>
#include <string>
#include <vector>

#include "console/stadiums.h"
#include "console/form.h"
#include "console/keys.h"
#include "console/pick_list.h"
#include "console/screen.h"
#include "console/text.h"
#include "console/windows.h"
#include "manager/bench_list.h"
#include "manager/bullpen_window.h"
#include "manager/pinch.h"

namespace krv::manager {

namespace {

// Row and column are absolute screen positions, so callers add the window origin themselves. The
// key that PopUp hands back is dropped, as no caller acts on it.
void Tell(Session& s, int row, int col, const std::string& text) {
    int key = 0;
    console::PopUp(s, row, col, text, s.ui.ColorMsgBox, 2, key);
}

// The base whose runner is replaced: 1..3, or 0 when the person cancels.
int AskBase(Session& s) {
    const auto& gs = s.g.gs;
    const int r0 = s.ui.OriginRow, c0 = s.ui.OriginCol;
    // Indexed by base number, with an unused entry at 0, so that the digit typed is also the
    // index. The values are batting positions, not roster slots, and 0 marks an empty base.
    const int runners[4] = {0, gs.Runner1, gs.Runner2, gs.Runner3};
    const char* labels[4] = {"", "1) First Base  - ", "2) Second Base - ", "3) Third Base  - "};
    console::DispWindow(s, r0 + 2, c0 + 8, r0 + 8, c0 + 72, s.ui.ColorWindow, "", "", 1, 0, 1);
    console::PrintAt(s, r0 + 3, c0 + 27, "The Baserunners are:", s.ui.ColorWindow);
    // Only occupied bases are printed, on successive rows: with runners on first and third they
    // stand at r0 + 4 and r0 + 5. Three runners end at r0 + 6, just above the question at r0 + 7.
    int row = r0 + 4;
    for (int b = 1; b <= 3; ++b)
        if (runners[b] != 0)
            console::PrintAt(s, row++, c0 + 10, labels[b] + console::LastName(s.g.pl.PlayerName(runners[b], gs.it)),
                             s.ui.ColorWindow);
    console::PrintAt(s, r0 + 7, c0 + 10, "Indicate by base number who you are running for [1 2 3]: ", s.ui.ColorWindow);
    for (;;) {
        console::EditRequest req;
        req.fg = s.ui.ColorInputFg;
        req.bg = s.ui.ColorInputBg;
        req.row = r0 + 7;
        req.col = c0 + 67;
        req.width = 1;
        req.type = "NE";
        req.min = 1;
        req.max = 3;
        const console::EditResult e = console::EditField(s, req);
        int base = 0;
        // A click counts as the character under the mouse, so clicking the "2" of "2) Second Base"
        // answers 2. A click on anything but 1, 2 or 3 leaves base at 0 and so cancels, just as
        // escape or an empty field does.
        if (e.mouseRow != 0) {
            const int ch = console::CellAt(s, e.mouseRow, e.mouseCol).ch;
            base = ch >= '1' && ch <= '3' ? ch - '0' : 0;
        } else if (!e.escaped && !e.text.empty()) {
            base = e.text[0] >= '1' && e.text[0] <= '3' ? e.text[0] - '0' : 0;
        }
        // Cancelling must be tested first, since runners[0] is 0 as well and would otherwise beep
        // and ask again. A valid digit for an empty base does go round the loop.
        if (base == 0) return 0;
        if (runners[base] != 0) return base;
        s.con.Beep();
    }
}

// The runner's batting position, 0 when there is none or the person cancels.
int ChooseRunner(Session& s) {
    const auto& gs = s.g.gs;
    const int on = (gs.Runner1 != 0) + (gs.Runner2 != 0) + (gs.Runner3 != 0);
    if (on == 0) {
        Tell(s, s.ui.OriginRow + 18, s.ui.OriginCol + 27, " There are no baserunners! ");
        return 0;
    }
    // A lone runner is taken without asking, so the base window opens only when there are two or
    // three to choose from.
    if (on == 1) return gs.Runner1 != 0 ? gs.Runner1 : gs.Runner2 != 0 ? gs.Runner2 : gs.Runner3;
    console::PushScreen(s);
    const console::WindowHole hole(s, 30, s.ui.OriginRow + 2, s.ui.OriginCol + 8, s.ui.OriginRow + 9, s.ui.OriginCol + 74);
    const int base = AskBase(s);
    console::PopScreen(s);
    // Turns the base into the batting position that PinchSubstitute expects; a cancelled question,
    // base 0, stays 0.
    return base == 1 ? gs.Runner1 : base == 2 ? gs.Runner2 : base == 3 ? gs.Runner3 : 0;
}

// The bench window; the chosen slot that may come in, 0 when none.
int ChooseFromBench(Session& s, bool runner) {
    const int it = s.g.gs.it;
    const int r0 = s.ui.OriginRow, c0 = s.ui.OriginCol;
    const auto list = BenchList(s, it);
    if (list.empty()) {
        Tell(s, r0 + 18, c0 + 25, " There is nobody on the bench! ");
        return 0;
    }
    std::vector<std::string> lines;
    for (const auto& e : list) lines.push_back(e.line);
    const int n = static_cast<int>(list.size());
    const int top = r0 + (runner ? 10 : 5);
    // The box needs n + 2 rows below its top but must end two rows above the screen's last. With
    // top 5, 20 players and 25 rows, bottom is 23 instead of 27, and the list shows 23 - 5 - 2 =
    // 16 lines at a time.
    const int bottom = std::min(top + 2 + n, s.con.Rows() - 2);
    console::PushScreen(s);
    const console::WindowHole hole(s, 30, top, c0 + 2, bottom + 1, c0 + 80);
    int chosen = 0;
    for (;;) {
        console::DispWindow(s, top, c0 + 2, bottom, c0 + 78, s.ui.ColorWindow, "'" + TrimmedTeamName(s, it) + " Bench",
                            "Dbl-click (or Enter) selection or ESC", 1, 0, 2);
        // True only when bottom was cut short above, so the scroll marks appear just when some
        // players are out of view.
        if (top + 2 + n > bottom) {
            const int mid = (top + bottom) / 2;
            const std::string marks[4] = {std::string(1, char(193)), s.prefs.GlyphUp, s.prefs.GlyphDown,
                                          std::string(1, char(194))};
            for (int k = 0; k < 4; ++k) console::PrintAt(s, mid - 1 + k, c0 + 78, marks[k], s.ui.ColorWindow);
        }
        console::PrintAt(s, top + 1, c0 + 3, BenchTitle(s, it), s.ui.ColorWindow);
        int choice = 0, key = 0;
        console::PickFrPL(s, lines, n, bottom - top - 2, 1, 74, top + 1, c0 + 2, bottom, c0 + 78, s.ui.ColorText,
                          s.ui.ColorPick, choice, key, "!", 0, "bench list");
        // Leaving the list without a valid choice ends the loop with chosen still 0.
        if (choice < 1 || choice > n) break;
        const int slot = list[static_cast<std::size_t>(choice - 1)].slot;
        // A refused player does not close the window: the reason is shown, then the loop draws the
        // bench again for another choice.
        if (const auto why = PinchRefusal(s, it, slot, runner)) {
            Tell(s, bottom, c0 + (runner ? 17 : 16), *why);
            continue;
        }
        chosen = slot;
        break;
    }
    console::PopScreen(s);
    return chosen;
}

} // namespace

// A slot of 0 on return covers both a cancelled window and a refusal by PinchSubstitute, for
// instance when the pitcher would leave with no reliever left.
void PersonPinchH(Session& s, int& slot) {
    slot = ChooseFromBench(s, false);
    if (slot == 0) return;
    if (!PinchSubstitute(s, slot, s.g.gs.BatterSlot, false)) slot = 0;
}

// The runner is chosen before the bench opens, so cancelling the first question skips the second.
// runnerPos keeps its value when the bench is cancelled or the substitution refused; only slot
// tells whether a change was made.
void PersonPinchR(Session& s, int& slot, int& runnerPos) {
    slot = 0;
    runnerPos = ChooseRunner(s);
    if (runnerPos == 0) return;
    slot = ChooseFromBench(s, true);
    if (slot == 0) return;
    if (!PinchSubstitute(s, slot, runnerPos, true)) slot = 0;
}

} // namespace krv::manager
