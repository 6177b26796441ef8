/*
 * Waits for keys and mouse clicks between pitches until both teams are ready or a key ends the
 * wait, then puts the screen back. Run reads the input and turns a click into a key code or a
 * player window; Key offers that code to an open panel first and then to the general commands. The
 * strategy panels and menus are run by session hooks, while the code here keeps the screen cells
 * beneath them. Requests such as the box score only raise a flag, which the pitch stage serves
 * afterwards. Readiness must run before the loop, because a computer-managed team presses no keys.
 */
#include "engine/person_keys.h"

#include <cmath>
#include <string>

#include "console/keys.h"
#include "console/libraries.h"
#include "console/menu_bar.h"
#include "console/screen.h"
#include "console/stadiums.h"
#include "console/text.h"
#include "console/windows.h"
#include "engine/at_bat.h"
#include "engine/game_calls.h"
#include "engine/game_loop.h"

namespace krv::engine {

namespace {

bool Person(const Session& s, int t) { return s.g.tm.ComputerManaged[t] == 0; }
bool OptionsAllowed(const Session& s) { return s.prefs.NoOptionsOption != "Y"; }
// 13 is Enter and 32 the space bar; the other codes count as the same wish to go on with the
// pitch.
bool PitchKey(int key) { return key == 13 || key == 32 || key == 17 || key == 196 || key == 217; }

// The rectangle a team's compact panel covers (layout rows and columns).
console::Rect PanelRect(const Session& s, int team) {
    const int r0 = s.ui.OriginRow, c0 = s.ui.OriginCol;
    // The team at bat gets a panel one row shorter: with r0 = 1 its last row is 24, the fielding
    // team's is 25.
    const int bottom = s.g.gs.it == team ? 23 : 24;
    return team == 1 ? console::Rect{r0 + 10, c0 + 13, r0 + bottom, c0 + 36}
                     : console::Rect{r0 + 10, c0 + 44, r0 + bottom, c0 + 67};
}

// The rectangle of a team's full menu.
console::Rect MenuRect(const Session& s, int team) {
    const int r0 = s.ui.OriginRow, c0 = s.ui.OriginCol;
    const int bottom = s.g.gs.it == team ? 20 : 21;
    return team == 1 ? console::Rect{r0 + 10, c0 + 8, r0 + bottom, c0 + 38}
                     : console::Rect{r0 + 10, c0 + 42, r0 + bottom, c0 + 72};
}

// The line-up panels at the bottom corners: the team and batting slot of a
// clicked cell, or 0.
int PanelSlotAt(const Session& s, int row, int col, int& team) {
    // With 50 rows and 80 columns top is 38, so rows 39 to 47 are slots 1 to 9, columns 2 to 18
    // belong to team 1 and columns 63 to 79 to team 2. When the click misses, team keeps the
    // caller's value.
    const int top = s.con.Rows() - 12;
    const int k = row - top;
    if (k < 1 || k > 9) return 0;
    if (col >= 2 && col <= 18) team = 1;
    else if (col >= s.con.Cols() - 17 && col <= s.con.Cols() - 1) team = 2;
    else return 0;
    return k;
}

// A strategy window's rectangle: the cells under it, kept while it is open,
// and its text hole in the park photo (17 and 18 the visitors' and the home
// team's strategy windows, 30 the player window).
struct SavedRect {
    console::Rect r;
    std::string cells;
    int hole = 0;
    bool open = false;
};

// Must run before anything is drawn in the rectangle, since the cells are copied as they stand
// now. A second Save into an open record would replace the first copy; Key therefore opens a panel
// only while PanelOpen is false.
void Save(Session& s, SavedRect& saved, const console::Rect& r, int hole) {
    saved.r = r;
    saved.hole = hole;
    console::SaveScreenRect(s, saved.cells, r.top, r.left, r.bottom, r.right);
    console::OpenTextHole(s, saved.hole, r.top, r.left, r.bottom, r.right);
    saved.open = true;
}

void Restore(Session& s, SavedRect& saved) {
    // A closed record is left alone, so ClosePanels can be called whatever is open, and twice in a
    // row as happens after Q.
    if (!saved.open) return;
    console::RestoreRect(s, saved.cells, saved.r.top, saved.r.left, saved.r.bottom, saved.r.right);
    if (s.ui.GraphicsOn == TrueValue) {
        console::CloseTextHole(s, saved.hole);
        console::RefreshShownPhoto(s);
    }
    saved.open = false;
}

std::string Num(int n, const char* mask) { return console::FormatInt(n, mask); }

// The player window: the team-file figures of the player in slot k of team t.
void ShowPlayerWindow(Session& s, int k, int t, SavedRect& saved) {
    const auto& pl = s.g.pl;
    const int r0 = s.ui.OriginRow, c0 = s.ui.OriginCol;
    const console::Rect r{r0 + 8, c0 + 9, r0 + 14, c0 + 72};
    // The saved area goes one row and two columns past the window given to DispWindow, so an edge
    // drawn there is undone as well.
    Save(s, saved, {r.top, r.left, r.bottom + 1, r.right + 2}, 30);
    console::DispWindow(s, r.top, r.left, r.bottom, r.right, s.ui.ColorWindow, pl.PlayerName(k, t), "", 1, 0, 0);
    console::PrintAt(s, r.top + 2, r.left + 26, ".DAT File", s.ui.ColorWindow);
    console::PrintAt(s, r.top + 3, r.left + 2, " Avg    G    AB  Hit   2B  3B  HR  RBI   BB   SO S  SB  CS", s.ui.ColorWindow);
    // The line holds 58 characters and put counts columns from 1. The last field starts at column
    // 56 with a three-character mask and so ends exactly at 58; a changed column must also match
    // the heading above.
    std::string line(58, ' ');
    auto put = [&](int col, const std::string& text) { line.replace(static_cast<std::size_t>(col - 1), text.size(), text); };
    const int ab = pl.SeasonAB(k, t);
    // A player without at bats shows a zero average instead of dividing by zero; 150 hits in 500
    // at bats give .300.
    put(1, console::FormatDec(ab > 0 ? static_cast<float>(pl.SeasonH(k, t)) / static_cast<float>(ab) : 0.0f, ".###"));
    put(6, Num(pl.SeasonG(k, t), "####"));
    put(11, Num(ab, "#####"));
    put(17, Num(pl.SeasonH(k, t), "####"));
    put(22, Num(pl.Season2B(k, t), "####"));
    put(27, Num(pl.Season3B(k, t), "###"));
    put(31, Num(pl.SeasonHR(k, t), "###"));
    put(35, Num(pl.SeasonRBI(k, t), "####"));
    put(40, Num(pl.SeasonBB(k, t), "####"));
    put(45, Num(pl.SeasonSO(k, t), "####"));
    put(50, Num(pl.SpeedRating(k, t), "#"));
    put(52, Num(pl.SeasonSB(k, t), "###"));
    put(56, Num(pl.SeasonCS(k, t), "###"));
    console::PrintAt(s, r.top + 4, r.left + 2, line, s.ui.ColorText);
    s.con.SetCursor(1, 1);
}

// The state of one wait: which teams are ready and what the open windows cover. It lives for a
// single PersonKeyLoop call, so readiness does not carry over to the next pitch.
struct KeyLoop {
    explicit KeyLoop(Session& session) : s(session) {}
    Session& s;
    int visitorReady = 0, homeReady = 0;
    // The panels are indexed by team number, 1 or 2; element 0 stays unused.
    SavedRect panel[3], player;

    bool PanelOpen(int t) const { return panel[t].open; }
    bool AnyPanel() const { return panel[1].open || panel[2].open; }

    // A computer team facing a person is ready from the start, so the wait ends as soon as the
    // person's team is ready too. With two persons both flags start low.
    void Readiness() {
        visitorReady = !Person(s, 1) && Person(s, 2) ? TrueValue : FalseValue;
        homeReady = !Person(s, 2) && Person(s, 1) ? TrueValue : FalseValue;
    }
    int& Ready(int t) { return t == 1 ? visitorReady : homeReady; }

    void ClosePanel(int t) { Restore(s, panel[t]); }
    void ClosePanels() {
        ClosePanel(1);
        ClosePanel(2);
    }

    void OpenPanel(int t) {
        Save(s, panel[t], PanelRect(s, t), 16 + t);
        if (s.hooks.OpenStrategyPanel) s.hooks.OpenStrategyPanel(s, t);
    }

    void PanelKey(int t, int key) {
        if (s.hooks.StrategyPanelKey) s.hooks.StrategyPanelKey(s, t, key, Ready(t));
        // The flag is read after the hook has handled the key, so a team that is ready by then
        // loses its panel at once.
        if (Ready(t)) ClosePanel(t);
    }

    void FullMenu(int t) {
        // The covered cells sit in a local record, so AnyPanel and ClosePanels know nothing of the
        // full menu; it has to be restored before this method returns.
        SavedRect under;
        Save(s, under, MenuRect(s, t), 16 + t);
        int choice = 0;
        if (s.hooks.StrategyMenu) s.hooks.StrategyMenu(s, t, choice);
        Restore(s, under);
        if (!Person(s, 3 - t)) Ready(t) = TrueValue;
        // Choices 1 to 5 end the wait for both teams, even when the other one has a person who has
        // not acted yet.
        if (choice >= 1 && choice <= 5) visitorReady = homeReady = TrueValue;
    }

    // A panel's Esc: with the other team in the computer's hands the team is ready.
    void PanelEsc(int t) {
        if (Person(s, 3 - t)) return;
        Ready(t) = TrueValue;
        ClosePanel(t);
    }

    enum class Step { Go, Pitch, Restart };

    Step Key(int key) {
        const bool full = s.loop.FullStrategyMenus != 0;
        // Open panels get the key first: D goes to the visitors' panel while it is open and raises
        // DocRequest only when it is closed. Keys a panel does not use fall through to the
        // commands below.
        if (PanelOpen(1)) {
            switch (key) {
            case 'W': case 'X': case 'A': case 'D': PanelKey(1, key); return Step::Go;
            case 27: PanelEsc(1); return Step::Go;
            default: break;
            }
        }
        if (PanelOpen(2)) {
            switch (key) {
            case '8': case '2': case '4': case '6': PanelKey(2, key); return Step::Go;
            case 27: PanelEsc(2); return Step::Go;
            default: break;
            }
        }
        switch (key) {
        // Leaves the wait as if a pitch were wanted, but ServeRequest finds the flag before the
        // throw and sends the pass back to its start.
        case 'B': s.loop.BoxScoreRequest = TrueValue; return Step::Pitch;
        case 'D': s.loop.DocRequest = TrueValue; return Step::Pitch;
        case 'C': s.loop.ScoreCardRequest = TrueValue; return Step::Pitch;
        case 'Q':
            if (!OptionsAllowed(s)) return Step::Go;
            // The saved cells go back before the hook runs, so they cannot later overwrite what it
            // draws.
            ClosePanels();
            if (s.hooks.QuitPending) s.hooks.QuitPending(s);
            return Step::Restart;
        case 'O':
            if (!OptionsAllowed(s) || AnyPanel()) return Step::Go;
            if (s.hooks.QuickPlayOptions) s.hooks.QuickPlayOptions(s);
            AfterOptionsForm(s);
            // The managers are looked at again after the form: with no person left there is nobody
            // to wait for, otherwise the ready flags are worked out anew.
            if (!Person(s, 1) && !Person(s, 2)) return Step::Pitch;
            Readiness();
            return Step::Go;
        case 'V':
            if (Person(s, 1) && full) FullMenu(1);
            return Step::Go;
        case 'H':
            if (Person(s, 2) && full) FullMenu(2);
            return Step::Go;
        case 'S':
            if (Person(s, 1) && !full && !PanelOpen(1)) OpenPanel(1);
            return Step::Go;
        case '5':
            if (Person(s, 2) && !full && !PanelOpen(2)) OpenPanel(2);
            return Step::Go;
        default:
            // A pitch key is ignored while a panel is open; the panel has to be closed or its team
            // made ready first.
            return PitchKey(key) && !AnyPanel() ? Step::Pitch : Step::Go;
        }
    }

    // The Enter picture of the menu bar.
    void BlinkEnter() {
        s.clock.SleepMs(40);
        console::BlinkCells(s, s.con.Rows(), 2, 3, 4, 100, 0);
    }

    Step Run() {
        const int last = s.con.Rows();
        console::RecolorCells(s, last, 2, 3, s.ui.ColorBoard);
        console::ClearKeyboard(s);
        s.loop.MenuPtrVis = s.loop.MenuPtrHome = 1;
        Readiness();
        Step step = Step::Go;
        // Ends either on a key that returns Pitch or Restart, or with both flags up while step is
        // still Go, which PersonKeyLoop treats like Pitch.
        while (step == Step::Go && !(visitorReady && homeReady)) {
            if (!AnyPanel() && !player.open) BlinkEnter();
            const console::Key k = console::WaitKey(s);
            // The first key or click after the player window opens only closes it and is not
            // carried out as a command.
            if (player.open) {
                Restore(s, player);
                continue;
            }
            int key = 0;
            if (k.IsMouse()) {
                int team = 0;
                if (k.row == last) {
                    // A word of the menu bar stands for its key, any other cell for its character.
                    key = console::MenuBarKeyAt(s, 0, k.col);
                    if (key == 0) key = console::ClickedChar(s, k);
                    console::BlinkCells(s, k.row, k.col, 1, 2, 100, 0);
                } else if (const int slot = PanelSlotAt(s, k.row, k.col, team); slot != 0) {
                    console::BlinkCells(s, k.row, team == 1 ? 3 : s.con.Cols() - 16, 15, 2, 100, 0);
                    ShowPlayerWindow(s, slot, team, player);
                    continue;
                } else {
                    continue;
                }
            } else {
                key = k.Code();
            }
            // Small letters become capitals, so b (98) turns into B (66) and matches the cases in
            // Key.
            if (key >= 'a' && key <= 'z') key -= 32;
            step = Key(key);
        }
        ClosePanels();
        console::RecolorCells(s, last, 2, 3, s.ui.ColorAnnouncer);
        return step;
    }
};

} // namespace

int PitchCountPercent(const Session& s, int k) {
    if (k < 1 || k > 2) return 0;
    const int stamina = calls::PitcherStamina(s, s.g.tm.CurPitcher[k], k);
    // In the default rounding mode halves go to the even number: 30 pitches against a stamina of
    // 80 are 37.5 and give 38, while 25 against 200 are 12.5 and give 12. A stamina of zero or
    // less gives 0.
    return stamina > 0 ? static_cast<int>(std::nearbyint(s.g.tm.PitchCount[k] * 100.0 / stamina)) : 0;
}

void ShowPitchCount(Session& s, int k) {
    if (k < 1 || k > 2) return;
    int key = 0;
    console::PopUp(s, s.ui.OriginRow + 12, s.ui.OriginCol + 22,
                   "Current pitcher's pitch-count:" + console::NumText(s.g.tm.PitchCount[k]) + "  (" +
                       std::to_string(PitchCountPercent(s, k)) + "%)",
                   s.ui.ColorMsgBox, 0, key);
}

bool PersonKeyLoop(Session& s) {
    KeyLoop loop(s);
    return loop.Run() != KeyLoop::Step::Restart;
}

} // namespace krv::engine
