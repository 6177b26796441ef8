// The person's starter and rotation windows.
#include "manager/starter_window.h"

#include <string>
#include <vector>

#include "console/keys.h"
#include "console/pick_list.h"
#include "console/screen.h"
#include "console/windows.h"
#include "manager/bullpen_window.h"
#include "manager/rotation.h"

namespace krv::manager {

namespace {

// A blank stem, empty or led by a space, sorts below "!" and so means that no statistics are in
// use.
bool StatsInUse(const Session& s) { return s.prefs.StatsStem > "!"; }
bool SomeTeamPersonManaged(const Session& s) { return s.prefs.TeamNameCount > 0; }


// Returns the slot of the chosen entry, not its row in the list, and 0 for any choice outside
// 1..n, which the callers take as Escape.
int ListStarter(Session& s, int team, int topRow, int resume, const std::vector<StarterEntry>& list) {
    const int r0 = s.ui.OriginRow, c0 = s.ui.OriginCol;
    const int n = static_cast<int>(list.size());
    // The frame grows with the list but stops at row 23, and the pick list gets the rows that are
    // left. From row 3, ten pitchers give bottom 15 and ten visible rows; twenty give bottom 23
    // and eighteen rows.
    const int bottom = std::min(topRow + n + 2, 23);
    const std::string name = TrimmedTeamName(s, team);
    std::string title = "Select Starting Pitcher for '" + name, footer = "Dbl-click (or Enter) selection or ESC to Abort";
    int box = 2;
    // Outside mode "M" the wording depends on whether a team is managed by a person: if so the
    // footer no longer offers Escape, otherwise the window is titled as a rotation choice that
    // Escape ends.
    if (s.prefs.Mode != "M" && SomeTeamPersonManaged(s)) {
        footer = "Dbl-click (or Enter) selection";
        box = 1;
    } else if (s.prefs.Mode != "M") {
        title = "Select Pitching Rotation for '" + name;
        footer = "Dbl-click (or Enter) selection -- ESC When Done";
    }
    console::DispWindow(s, r0 + topRow, c0 + 7, r0 + bottom, c0 + 71, s.ui.ColorWindow, title, footer, 1, 0, box);
    console::PrintAt(s, r0 + topRow + 1, c0 + 10, "  Name              L/R   W  L  G  St  Inn Hits  BB  SO  ERA",
                     s.ui.ColorText);
    std::vector<std::string> lines;
    for (const auto& e : list) lines.push_back(e.line);
    int choice = 0, key = 0;
    console::PickFrPL(s, lines, n, bottom - topRow - 2, 1, 60, r0 + topRow + 1, c0 + 8, r0 + bottom, c0 + 71,
                      s.ui.ColorText, s.ui.ColorPick, choice, key, "!", resume, "starter list");
    return choice >= 1 && choice <= n ? list[static_cast<std::size_t>(choice - 1)].slot : 0;
}

// With the days-off rule, a person who picks a tired pitcher while a
// rested one is listed is asked to confirm.
bool ConfirmRest(Session& s, int team, int pitcher, const std::vector<StarterEntry>& list) {
    if (!SomeTeamPersonManaged(s) && s.prefs.Mode != "M") return true;
    // The question is only worth asking when rest is tracked and this pitcher still owes some.
    if (!StatsInUse(s) || s.prefs.DaysOffRule == 0 || RestDaysLeft(s, pitcher, team) == 0) return true;
    bool rested = false;
    for (const auto& e : list) rested = rested || RestDaysLeft(s, e.slot, team) == 0;
    // When the whole list is tired there is no better choice to point to, so the pick stands
    // without a question.
    if (!rested) return true;
    int key = 0;
    console::PopUp(s, s.con.Rows() / 2 + 8, s.con.Cols() / 2 - 20,
                   " That pitcher seems to have the day off. | Start this pitcher anyway? [Y/n] ", s.ui.ColorMsgBox, 0, key);
    // Only N refuses; Enter, Escape and other keys accept the tired pitcher.
    return key != 'N' && key != 'n';
}

// Repeats the list until a pick is confirmed or the person leaves it. Refusing a tired pitcher
// brings the list back, and an empty staff returns 0 just as Escape does.
int SelectOne(Session& s, int team, int topRow, int resume) {
    const auto list = StarterList(s, team);
    if (list.empty()) {
        console::ShowMessageBox(s, "No pitchers on the staff of|" + s.g.tm.TeamFile(team));
        return 0;
    }
    for (;;) {
        const int p = ListStarter(s, team, topRow, resume, list);
        if (p == 0 || ConfirmRest(s, team, p, list)) return p;
    }
}

void DrawSelected(Session& s, int team, const std::vector<int>& picked) {
    const int r0 = s.ui.OriginRow, c0 = s.ui.OriginCol;
    // The frame spans rows 18 to 24, which leaves five inner rows for the five picks a rotation
    // can hold.
    console::DispWindow(s, r0 + 18, c0 + 30, r0 + 24, c0 + 50, s.ui.ColorWindow, "Selected", "", 0, 0, 0);
    for (std::size_t k = 0; k < picked.size(); ++k)
        console::PrintAt(s, r0 + 18 + static_cast<int>(k) + 1, c0 + 32, s.g.pl.PlayerName(picked[k], team).substr(0, 17),
                         s.ui.ColorText);
}

// The buttons after Escape: 'O' (or Enter) keeps, 'C' cancels, anything else starts again.
int AskKeep(Session& s) {
    const int r0 = s.ui.OriginRow, c0 = s.ui.OriginCol;
    std::string under;
    // The cells below must be saved before the window is drawn over them, since they are put back
    // when the picking starts again.
    console::SaveScreenRect(s, under, r0 + 1, c0 + 33, r0 + 8, c0 + 46);
    console::DispWindow(s, r0 + 1, c0 + 33, r0 + 8, c0 + 46, s.ui.ColorMsgBox, "", "", 0, 0, 0);
    console::Button(s, r0 + 2, c0 + 35, s.ui.ColorMsgBox, " [O]K ", 1);
    console::Button(s, r0 + 4, c0 + 35, s.ui.ColorMsgBox, " C[L]ear ", 1);
    console::Button(s, r0 + 6, c0 + 35, s.ui.ColorMsgBox, " [C]ancel ", 1);
    const console::Key k = console::WaitKey(s);
    int key = k.Code();
    if (k.IsMouse()) {
        // A click is turned into the character under it, so from here on mouse and keyboard follow
        // the same tests.
        key = console::ClickedChar(s, k);
        console::BlinkCells(s, k.row, k.col, 1, 2, 100, 0);
    }
    if (key >= 'a' && key <= 'z') key -= 32;
    // The buttons are wiped only when the picking goes on; after keep or cancel they stay on the
    // screen for the caller to draw over.
    if (key != 'O' && key != 13 && key != 'C') console::RestoreRect(s, under, r0 + 1, c0 + 33, r0 + 8, c0 + 46);
    return key;
}

} // namespace

void SelectStarter(Session& s, int team, int topRow, int& pitcher) { pitcher = SelectOne(s, team, topRow, 0); }

// The inner loop collects picks until Escape, then AskKeep decides: cancel leaves pitcher at 0,
// keep stores the rotation, and any other key returns to the outer loop, where a new empty list of
// picks begins.
void PickRotation(Session& s, int team, int& pitcher) {
    pitcher = 0;
    for (;;) {
        std::vector<int> picked;
        for (;;) {
            DrawSelected(s, team, picked);
            const int p = SelectOne(s, team, 3, picked.empty() ? 0 : 1);
            if (p == 0) break;
            // After five picks further ones are ignored, but the list keeps coming back until
            // Escape. A pitcher picked twice takes two places.
            if (picked.size() < 5) picked.push_back(p);
        }
        const int key = AskKeep(s);
        if (key == 'C') return;
        if (key != 'O' && key != 13) continue;
        if (picked.empty()) {
            int k = 0;
            console::PopUp(s, s.ui.OriginRow + 10, s.ui.OriginCol + 20, " Pick at least one starter for the rotation. ",
                           s.ui.ColorMsgBox, 2, k);
            continue;
        }
        // The picks are not empty here, so a failure means that the record list is full. The first
        // pick still starts this game; only the rotation is lost.
        if (!StoreRotation(s, team, picked)) {
            console::ShowMessageBox(s, "The rotation list is full; the rotation of|" + s.g.tm.TeamFile(team) +
                                           "|is not kept.");
        }
        pitcher = picked.front();
        return;
    }
}

} // namespace krv::manager
