/*
 * Shows a team's batting order and bench in a text window and turns keys or clicks into player
 * exchanges. A swap takes two steps: CheckLineupSwap refuses bad slot pairs, then MakeLineupSwap,
 * which repeats none of those tests, moves the players. The batting slot it returns goes back
 * through the swap form to the window loop, which may then offer a double switch. Roster lines and
 * the last occupied slot are read before the keys are handled, so the loop reads them again after
 * an exchange. Inning, 0 until the game starts, decides which changes are allowed.
 */
#include "manager/lineup_window.h"

#include <string>
#include <vector>

#include "console/stadiums.h"
#include "console/form.h"
#include "console/keys.h"
#include "console/list_panel.h"
#include "console/roster_list.h"
#include "console/screen.h"
#include "console/text.h"
#include "console/windows.h"
#include "manager/bullpen_window.h"
#include "manager/engine_calls.h"
#include "manager/lineup.h"
#include "manager/rotation.h"

namespace krv::manager {

namespace {

bool BattingSlot(int p) { return p >= 1 && p <= 9; }

// The bench begins after the last pitcher. With a last pitcher slot of 20, slot 15 is neither a
// batting nor a bench slot, so the swap check refuses it.
bool BenchSlot(const Session& s, int team, int p, int lastShown) {
    return p > s.g.tm.LastPitcherSlot(team) && p <= lastShown && p <= MaxPlayerSlot;
}

std::string Num(int n) { return std::to_string(n); }

} // namespace

// Walks up from the last pitcher until a name is blank or empty, so a gap ends the bench. With no
// bench player the result is the last pitcher slot itself. The bound is tested first so that no
// name past MaxPlayerSlot is read.
int LastShownSlot(const Session& s, int team) {
    int last = s.g.tm.LastPitcherSlot(team);
    while (last < MaxPlayerSlot && s.g.pl.PlayerName(last + 1, team) > "!") ++last;
    return last;
}

// The tests run in a fixed order: the range comes first because the later ones use both numbers as
// table indexes.
std::optional<SwapRefusal> CheckLineupSwap(const Session& s, int team, int p1, int p2, int lastShown) {
    const auto& pl = s.g.pl;
    // Each number is tested on its own so that the refusal can name the field to edit again.
    for (int field = 1; field <= 2; ++field) {
        const int p = field == 1 ? p1 : p2;
        if (!BattingSlot(p) && !BenchSlot(s, team, p, lastShown)) return SwapRefusal{" Out of range! ", 33, field};
    }
    const bool bat1 = BattingSlot(p1), bat2 = BattingSlot(p2);
    // Two batting slots may trade places only before the first inning; two bench slots may do so
    // at any time.
    if (s.g.gs.Inning > 0 && bat1 && bat2)
        return SwapRefusal{" Can't change the batting order after the game starts! ", 11, 1};
    if (pl.UsedFlag(p1, team) != 0 || pl.UsedFlag(p2, team) != 0)
        return SwapRefusal{" You already sent that player to the showers. Try again. ", 15, 1};
    // One batter and one bench player, in either order of entry. These rules hold before the game
    // too, so the slot with position code 1 cannot be filled from the bench here.
    if (bat1 != bat2) {
        const int batter = bat1 ? p1 : p2, bench = bat1 ? p2 : p1;
        if (pl.PosCode(batter, team) == 1) return SwapRefusal{" Select [Bullpen] option to change pitchers! ", 15, 1};
        if (UsedPitcherName(s, team, pl.PlayerName(bench, team)))
            return SwapRefusal{" The bench player seems to be a used pitcher. Try again. ", 15, 1};
    }
    return std::nullopt;
}

int MakeLineupSwap(Session& s, int team, int p1, int p2) {
    auto& pl = s.g.pl;
    const bool bat1 = BattingSlot(p1), bat2 = BattingSlot(p2);
    if (bat1 == bat2) {
        PlayerSwitch(s, p1, p2, team);
        return 0;
    }
    const int b = bat1 ? p1 : p2, bench = bat1 ? p2 : p1;
    // The code is saved before the switch and written back to the batting slot afterwards, so the
    // newcomer takes over the position played there.
    const int pos = pl.PosCode(b, team);
    const bool started = s.g.gs.Inning > 0;
    // The note is written before the switch, while `bench` still names the man coming in and `b`
    // the man going out. A position code outside 0 to 11 gives empty brackets instead of a bad
    // table index.
    if (started) {
        const std::string abbrev = pos >= 0 && pos <= 11 ? console::RTrim(s.g.k.PosAbbrev[pos]) : "";
        ScoreCardNote(s, "[SUB]" + console::ShortName(s.g, bench, team) + "(" + abbrev + ") for " +
                             console::ShortName(s.g, b, team));
    }
    PlayerSwitch(s, p1, p2, team);
    pl.PosCode(b, team) = pos;
    if (started) {
        // After the switch the bench slot holds the man who was taken out, so this flag marks him,
        // not the substitute, and CheckLineupSwap refuses him from then on.
        pl.UsedFlag(bench, team) = TrueValue;
        AddSlotCode(s, b, team, pl.LineupRef(b, team));
    }
    return b;
}

// Expects the substitute to be in slot b already, with the pitcher still in his own batting slot.
bool MakeDoubleSwitch(Session& s, int team, int b) {
    auto& pl = s.g.pl;
    int q = 0;
    for (int k = 1; k <= 9 && q == 0; ++k)
        if (pl.PosCode(k, team) == 1) q = k;
    if (q == 0) {
        console::ShowMessageBox(s, "ERROR(LineUp): No Pitcher Found in Lineup|" + s.g.tm.TeamFile(team));
        return false;
    }
    // Cleared once a pitcher's slot is found; after the error return above, the switch stays
    // pending.
    s.g.gs.NewPitcherPending = FalseValue;
    // Takes the last two characters off a slot's codes: "0517" becomes "05". A shorter string
    // becomes empty, because the unsigned subtraction would otherwise wrap round.
    auto dropLast = [](std::string& codes) { codes.resize(codes.size() >= 2 ? codes.size() - 2 : 0); };
    dropLast(pl.SlotCodes(b, team));
    dropLast(pl.SlotCodes(q, team));
    // The references are crossed because the players have not moved yet: slot b records the man
    // now in q, and q the man now in b. Done after PlayerSwitch, this would record each man in the
    // slot he just left. With b = 7 and q = 9, the notes say the substitute bats #9 and the
    // pitcher #7.
    AddSlotCode(s, b, team, pl.LineupRef(q, team));
    AddSlotCode(s, q, team, pl.LineupRef(b, team));
    ScoreCardNote(s, "[DBL-SW]" + console::ShortName(s.g, b, team) + " bats #" + Num(q));
    ScoreCardNote(s, "        " + console::ShortName(s.g, q, team) + " bats #" + Num(b));
    PlayerSwitch(s, b, q, team);
    return true;
}

namespace {

std::string Glyph(unsigned char c) { return std::string(1, static_cast<char>(c)); }

// The window's rectangle, from the console size.
struct Box {
    int top, left, bottom, right;
};

// Centres the window. A console of 25 rows and 80 columns gives rows 1 to 25 and columns 1 to 80;
// 50 by 132 gives rows 13 to 37 and columns 27 to 106.
Box LineupBox(const Session& s) {
    const int top = (s.con.Rows() - 23) / 2, left = (s.con.Cols() - 78) / 2;
    return {top, left, top + 24, left + 79};
}

void Frame(Session& s, const Box& b, int team) {
    // The shadow needs space beyond the window's edge, which a 25 by 80 console lacks.
    const bool shadow = s.con.Rows() > 25 && s.con.Cols() > 81;
    console::DispWindow(s, b.top, b.left, b.bottom, b.right, s.ui.ColorWindow, "Lineup for '" + TrimmedTeamName(s, team),
                        s.prefs.GlyphLeftRight + ":SCROLL  [S]wap  [M]ore Lineups  ESC:Continue", shadow ? 1 : 0, 0, 1);
    const int line = b.bottom - 4;
    console::PrintAt(s, line, b.left + 1, std::string(static_cast<std::size_t>(b.right - b.left - 1), char(196)),
                     s.ui.ColorWindow);
    console::PrintAt(s, line, b.left + 36,
                     Glyph(180) + " " + s.prefs.GlyphLeft + " " + s.prefs.GlyphRight + " " + Glyph(195), s.ui.ColorWindow);
    // These signs also serve as mouse buttons: ScrollPanelKey recognises a click by the character
    // under the pointer.
    const int mid = s.con.Rows() / 2;
    const std::string marks[4] = {Glyph(193), s.prefs.GlyphUp, s.prefs.GlyphDown, Glyph(194)};
    for (int k = 0; k < 4; ++k) console::PrintAt(s, mid + 3 + k, b.right, marks[k], s.ui.ColorWindow);
}

// The other team's current pitcher in a small box at the window's foot.
void OpposingPitcher(Session& s, const Box& b, int team) {
    // Teams are numbered 1 and 2, so subtracting from 3 gives the other one.
    const int other = 3 - team;
    const int p = s.g.tm.CurPitcher(other);
    // A slot outside the staff means no pitcher is chosen yet, and the return below keeps it from
    // being used as a table index.
    const bool known = p >= FirstPitcherSlot && p <= MaxPitcherSlot;
    console::DispWindow(s, b.bottom - 3, b.left + 1, b.bottom - 1, b.right - 1, s.ui.ColorWindow,
                        known ? "Opposing Pitcher                     W  L   ERA    SIM:  W   L   ERA"
                              : "Opposing Pitcher not determined",
                        "", 0, 0, 0);
    if (!known) return;
    const auto& pl = s.g.pl;
    std::string line(69, ' ');
    auto put = [&](int col, int width, const std::string& text) { console::PlaceField(line, col, width, text); };
    put(1, 12, s.g.tm.TeamName(other));
    put(14, 20, console::FullName(pl.PlayerName(p, other)));
    put(35, 1, pl.PlayerHand(p, other));
    // For a pitcher these batting columns hold other figures: SeasonE is printed under W, SeasonSB
    // under L and SeasonRBI under ERA. The last is in hundredths, so 345 prints as 3.45.
    put(37, 2, console::FormatInt(pl.SeasonE(p, other), "##"));
    put(40, 2, console::FormatInt(pl.SeasonSB(p, other), "##"));
    put(43, 5, console::FormatDec(static_cast<float>(pl.SeasonRBI(p, other)) / 100.0f, "#0.##"));
    if (s.prefs.StatsStem > "!" && s.prefs.DaysOffRule != 0) {
        const int rest = RestDaysLeft(s, p, other);
        if (rest != 0) put(53, 1, std::to_string(rest));
    }
    console::PrintAt(s, b.bottom - 2, b.left + 5, line, s.ui.ColorText);
}

// Looks for the name in the slot with position code 1 in a second batting slot. It runs on every
// redraw, so the warning returns after each accepted key until the line-up is corrected. Without a
// code 1 in the order there is nothing to compare.
void PitcherCheck(Session& s, int team) {
    const auto& pl = s.g.pl;
    int q = 0;
    for (int k = 1; k <= 9 && q == 0; ++k)
        if (pl.PosCode(k, team) == 1) q = k;
    if (q == 0) return;
    for (int k = 1; k <= 9; ++k) {
        if (k == q || pl.PlayerName(k, team) != pl.PlayerName(q, team)) continue;
        int key = 0;
        console::PopUp(s, s.ui.OriginRow + 20, s.ui.OriginCol + 6,
                       " WARNING: The current pitcher is also in the lineup! Please correct. ", s.ui.ColorMsgBox, 4, key);
        return;
    }
}

struct Scroll {
    int v = 0, h = 0;
};

void DrawLineup(Session& s, const Box& b, int team, const std::vector<std::string>& lines, const Scroll& sc) {
    const int width = b.right - b.left - 3;
    console::ListPanel(s, lines, 1, 10, sc.v, sc.h, b.top + 2, b.left + 2, 10, 20, width);
    console::PrintAt(s, b.top + 12, b.left + 1, std::string(35, char(196)) + " Bench " + std::string(36, char(196)),
                     s.ui.ColorWindow);
    // Starts past the pitchers, which this window leaves out and ViewLineup shows. The panel gets
    // 24 - 17 = 7 rows, top + 13 to top + 19, ending just above the line at bottom - 4.
    const int firstBench = s.g.tm.LastPitcherSlot(team) + 4;
    console::ListPanel(s, lines, firstBench, b.bottom - b.top - 17, sc.v, sc.h, b.top + 13, b.left + 2, 0, 20, width);
    OpposingPitcher(s, b, team);
    PitcherCheck(s, team);
}

// The swap form's two numbers; values kept across a failed check.
struct SwapForm {
    console::Form form;
    int top = 0, left = 0, bottom = 0, right = 0;
};

SwapForm MakeSwapForm(const Session& s) {
    // A taller console moves the box and its fields down one row together.
    const int extra = s.con.Rows() > 25 ? 1 : 0;
    const int r0 = s.ui.OriginRow, c0 = s.ui.OriginCol;
    SwapForm f;
    f.form = console::FormFromItems({"23", "36", "", "23", "37", "2", "X ", "23", "42", "", "23", "43", "2", "X "},
                                    r0 + extra, c0);
    for (auto& it : f.form.items) it.value = "  ";
    f.top = r0 + 22 + extra;
    f.left = c0 + 23;
    f.bottom = r0 + 24 + extra;
    f.right = c0 + 61;
    return f;
}

// Gives -1 for anything outside 0 to 99, which the range test in CheckLineupSwap then refuses.
int NumberOf(const std::string& v) {
    const double x = console::Val(v);
    return x >= 0 && x <= 99 ? static_cast<int>(x) : -1;
}

bool Blank(const std::string& v) { return v.find_first_not_of(' ') == std::string::npos; }

// Runs the swap form until an exchange is made (TRUE), or it is cancelled or
// left empty (FALSE; close set when the whole window is to close).
bool SwapDialog(Session& s, int team, int lastShown, int& benchIn, bool& close) {
    // Made once, outside the loop, so the typed numbers are still there after a refusal.
    SwapForm f = MakeSwapForm(s);
    std::string under;
    console::SaveScreenRect(s, under, f.top, f.left, f.bottom, f.right);
    int start = 1;
    for (;;) {
        console::DispWindow(s, f.top, f.left, f.bottom, f.right, s.ui.ColorWindow, "Player Numbers to Swap",
                            "ESC:Continue F3:Cancel", 0, 0, 2);
        console::PrintAt(s, f.top + 1, s.ui.OriginCol + 40, s.prefs.GlyphScrollLeft + s.prefs.GlyphScrollRight,
                         s.ui.ColorWindow);
        const int key = console::ScreenForm(s, f.form, console::FormKeys{console::KeyEsc, 0, console::KeyF3}, start);
        // Tested before the fields are read, so F3 drops typed numbers too; `close` stays unset
        // and the line-up window remains open. Other keys that end the form, Escape included, go
        // on to the check.
        if (key == console::KeyF3) {
            s.con.Beep();
            console::RestoreRect(s, under, f.top, f.left, f.bottom, f.right);
            return false;
        }
        const std::string v1 = f.form.Value(1), v2 = f.form.Value(2);
        if (Blank(v1) && Blank(v2)) {
            console::RestoreRect(s, under, f.top, f.left, f.bottom, f.right);
            close = true;
            return false;
        }
        // A single blank field becomes 0, which is refused as out of range with the cursor put
        // back in that field.
        const int p1 = Blank(v1) ? 0 : NumberOf(v1), p2 = Blank(v2) ? 0 : NumberOf(v2);
        if (const auto why = CheckLineupSwap(s, team, p1, p2, lastShown)) {
            int k = 0;
            console::PopUp(s, f.top - 1, s.ui.OriginCol + why->column, why->message, s.ui.ColorMsgBox, 2, k);
            start = why->field;
            continue;
        }
        benchIn = MakeLineupSwap(s, team, p1, p2);
        console::RestoreRect(s, under, f.top, f.left, f.bottom, f.right);
        return true;
    }
}

void OfferDoubleSwitch(Session& s, int team, int b) {
    // Asked only when no designated hitter is in effect and a new pitcher is pending. Answering no
    // leaves the pending flag set, so the next substitution asks again.
    if (s.g.gs.DHInEffect != 0 || s.g.gs.NewPitcherPending == 0) return;
    const int r0 = s.ui.OriginRow, c0 = s.ui.OriginCol;
    console::DispWindow(s, r0 + 12, c0 + 13, r0 + 14, c0 + 67, s.ui.ColorWindow, "", "", 1, 0, 0);
    console::PrintAt(s, r0 + 13, c0 + 15, "Want to Double-Switch with the new pitcher? [y/N]", s.ui.ColorWindow);
    s.con.SetCursor(r0 + 13, c0 + 65);
    const std::string a =
        console::AskYesNo(s, s.ui.ColorInputFg, s.ui.ColorInputBg, s.ui.ColorFormFg, s.ui.ColorFormBg, "N");
    if (a == "Y" || a == "y") MakeDoubleSwitch(s, team, b);
}

} // namespace

int ScrollPanelKey(Session& s, int& vScroll, int& hScroll) {
    for (;;) {
        const console::Key k = console::WaitKey(s);
        int key = 0;
        if (k.IsMouse()) {
            console::BlinkCells(s, k.row, k.col, 1, 2, 100, 0);
            // A click acts as the key shown under it, so the arrows and the bracketed S and M in
            // the footer work as buttons.
            const int ch = console::ClickedChar(s, k);
            const std::string c(1, static_cast<char>(ch));
            if (c == s.prefs.GlyphUp) key = console::KeyUp;
            else if (c == s.prefs.GlyphDown) key = console::KeyDown;
            else if (c == s.prefs.GlyphLeft) key = console::KeyLeft;
            else if (c == s.prefs.GlyphRight) key = console::KeyRight;
            else if (ch == console::GlyphBlockChar) key = console::KeyEsc;
            else key = ch == 'v' ? ch : (ch >= 'a' && ch <= 'z' ? ch - 32 : ch);
        } else {
            key = k.Code();
            if (key >= 'a' && key <= 'z') key -= 32;
        }
        bool ok = true;
        switch (key) {
        case console::KeyEsc: case 'S': case 'M': break;
        // Sideways steps are 10 columns: 70 is still below 72, so the offset can reach 80. The
        // vertical offset stays within 0 to 30.
        case console::KeyLeft: ok = hScroll > 0; if (ok) hScroll -= 10; break;
        case console::KeyRight: ok = hScroll < 72; if (ok) hScroll += 10; break;
        case console::KeyUp: ok = vScroll > 0; if (ok) vScroll -= 1; break;
        case console::KeyDown: ok = vScroll < 30; if (ok) vScroll += 1; break;
        default: ok = false; break;
        }
        // Scroll keys are returned as well, because the caller has to redraw with the new offsets.
        if (ok) {
            s.con.SetCursor(1, 1);
            return key;
        }
        s.con.Beep();
    }
}

void LineUp(Session& s, int team, int& changed) {
    changed = FalseValue;
    const Box b = LineupBox(s);
    const console::WindowHole hole(s, 30, b.top, b.left, b.bottom + 1, b.right + 2);
    // The outer loop reads the roster again and resets the scrolling; the inner one just redraws
    // the same lines at new offsets.
    for (bool open = true; open;) {
        int lastShown = 0;
        const std::vector<std::string> lines = console::BuildRosterList(s, team, 1, MaxPlayerSlot, true, lastShown);
        Frame(s, b, team);
        Scroll sc;
        for (bool rebuild = false; !rebuild && open;) {
            DrawLineup(s, b, team, lines, sc);
            const int key = ScrollPanelKey(s, sc.v, sc.h);
            if (key == console::KeyEsc) {
                open = false;
            } else if (key == 'M') {
                rebuild = true;
                // The automatic line-up is limited to the time before the game. Its own result
                // `ch` is not passed on, so `changed` reports exchanges made by hand.
                if (s.g.gs.Inning == 0) {
                    int ch = 0;
                    AUTOLINEUP(s, team, ch);
                    BO(s, team);
                } else {
                    int k = 0;
                    console::PopUp(s, b.bottom - 4, s.ui.OriginCol + 10,
                                   " Sorry. Can't use this feature after the game has started. ", s.ui.ColorMsgBox, 2, k);
                }
            } else if (key == 'S') {
                int benchIn = 0;
                bool close = false;
                if (SwapDialog(s, team, lastShown, benchIn, close)) {
                    changed = TrueValue;
                    // benchIn is 0 when two batters or two bench players traded places, and then
                    // there is no substitute to move into the pitcher's slot.
                    if (benchIn != 0 && s.g.gs.Inning > 0) OfferDoubleSwitch(s, team, benchIn);
                }
                if (close) open = false;
                rebuild = true;
            }
        }
    }
}

void ViewLineup(Session& s, int team) {
    const int r0 = s.ui.OriginRow, c0 = s.ui.OriginCol;
    console::PushScreen(s);
    const console::WindowHole hole(s, 30, r0 + 1, c0 + 2, r0 + 23, c0 + 77);
    console::DispWindow(s, r0 + 1, c0 + 2, r0 + 23, c0 + 77, s.ui.ColorWindow, "'" + TrimmedTeamName(s, team) + " Lineup",
                        s.prefs.GlyphLeft + " " + s.prefs.GlyphRight, 0, 0, 0);
    const std::string marks[4] = {Glyph(193), s.prefs.GlyphUp, s.prefs.GlyphDown, Glyph(194)};
    for (int k = 0; k < 4; ++k) console::PrintAt(s, r0 + 16 + k, c0 + 77, marks[k], s.ui.ColorWindow);
    int lastShown = 0;
    const std::vector<std::string> lines = console::BuildRosterList(s, team, 1, MaxPlayerSlot, true, lastShown);
    Scroll sc;
    for (;;) {
        // The vertical offset is fixed at 0 here, so the batters stay in view while the lower
        // panel scrolls; both panels share the sideways offset.
        console::ListPanel(s, lines, 1, 10, 0, sc.h, r0 + 3, c0 + 4, 10, 20, 72);
        console::PrintAt(s, r0 + 13, c0 + 3,
                         std::string(26, char(196)) + " Pitchers and Bench " + std::string(28, char(196)), s.ui.ColorWindow);
        console::ListPanel(s, lines, 11, 9, sc.v, sc.h, r0 + 14, c0 + 4, 0, 20, 72);
        const int key = ScrollPanelKey(s, sc.v, sc.h);
        if (key == console::KeyEsc || key == console::KeyEnter) break;
    }
    // Pairs with PushScreen above, so the loop must be left by its break and not by a return.
    console::PopScreen(s);
}

} // namespace krv::manager
