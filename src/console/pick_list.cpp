/*
 * Runs a paged list with a movable highlight, for keys and clicks alike. PickOpen draws the first
 * page; PickInput then takes one input at a time, turns a click into a key code where it stands
 * for one, and passes the code to HandleCode, which moves, pages, prints or ends the list.
 * PickList and PickFrPL wrap this in a loop, each with its own PickState in the session, so that a
 * later call can resume. Page, cursor and highlight live in that PickState, while PickSpec
 * describes the list and its window, so an open list needs the same spec for each input.
 */
#include "console/pick_list.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <vector>

#include "console/printing.h"
#include "console/screen.h"
#include "console/text.h"
#include "console/windows.h"
#include "platform/files.h"

namespace krv::console {
namespace {

constexpr unsigned char LineChar = 196;
constexpr std::size_t PlayerTextLength = 80;

// Clamped so that a negative count gives an empty list and one that is too large stops at the last
// item.
int Count(const PickSpec& spec) { return std::clamp(spec.count, 0, static_cast<int>(spec.items.size())); }
int Slots(const PickSpec& spec) { return std::max(spec.rows, 0) * std::max(spec.cols, 0); }

// Does no range check: n must already lie in 1..Count(spec).
const std::string& Item(const PickSpec& spec, int n) { return spec.items[static_cast<std::size_t>(n - 1)]; }

bool IsMarked(const PickSpec& spec, const std::string& item) { return !spec.playerList && !item.empty() && item[0] == '%'; }
bool IsHeading(const PickSpec& spec, const PickState& st, const std::string& item) {
    return !spec.playerList && st.HeadingMode && !item.empty() && item[0] == '~';
}

// The text an item shows, cut or padded to the width.
std::string ShownText(const PickSpec& spec, const PickState& st, const std::string& item) {
    if (spec.playerList) return LeftAlign(item.substr(0, std::min(item.size(), PlayerTextLength)), spec.width);
    if (IsMarked(spec, item) || IsHeading(spec, st, item)) return LeftAlign(item.substr(1), spec.width);
    return LeftAlign(item, spec.width);
}

bool IsSeparator(const PickSpec& spec, const PickState& st, const std::string& item) {
    // With a width of 0 the shown text is empty and all_of would be true for it, making every item
    // a separator.
    if (spec.playerList || spec.width <= 0) return false;
    // The test is made on the shown text, so an item of line characters shorter than the width is
    // padded with blanks and is not a separator.
    const std::string shown = ShownText(spec, st, item);
    return std::all_of(shown.begin(), shown.end(), [](char c) { return static_cast<unsigned char>(c) == LineChar; });
}

// Slots and items both count from 1: on a page that starts at item 21, slot 3 is item 23.
int ItemOfSlot(const PickState& st, int slot) { return st.PageStart[st.Page] + slot - 1; }

// Whether the highlight may rest on a slot of the page.
bool Selectable(const PickState& st, const PickSpec& spec, int slot) {
    if (slot < 1 || slot > st.Shown) return false;
    const int n = ItemOfSlot(st, slot);
    if (n < 1 || n > Count(spec)) return false;
    const std::string& item = Item(spec, n);
    return !IsMarked(spec, item) && !IsSeparator(spec, st, item);
}

// Steps from a slot in one direction, wrapping round the shown slots, until
// a slot that can carry the highlight; 0 when the page has none.
int StepToSelectable(const PickState& st, const PickSpec& spec, int slot, int dir) {
    if (st.Shown <= 0) return 0;
    // The starting slot is tested too, and at most Shown slots are tried, so a page of nothing but
    // separators ends the search. With 5 slots shown, starting at 6 in direction 1 tries slot 1
    // first.
    for (int i = 0; i < st.Shown; ++i) {
        if (slot < 1) slot = st.Shown;
        if (slot > st.Shown) slot = 1;
        if (Selectable(st, spec, slot)) return slot;
        slot += dir;
    }
    return 0;
}

void ClearHighlight(Session& s, PickState& st, const PickSpec& spec) {
    // HiRow 0 means that no highlight is on the screen. Otherwise the color saved by MoveHighlight
    // goes back over the whole width.
    if (st.HiRow != 0) RecolorCells(s, st.HiRow, st.HiCol, spec.width, st.UnderAttr);
    st.HiRow = 0;
}

// Puts the highlight on a slot (none in heading mode or on slot 0).
void MoveHighlight(Session& s, PickState& st, const PickSpec& spec, int slot) {
    // The old highlight has to go before UnderAttr is read below: moving to the same slot would
    // otherwise save the highlight color as the color underneath.
    ClearHighlight(s, st, spec);
    // The cursor is set in heading mode as well, where no highlight is drawn but PickCurrentItem
    // still follows it.
    st.Cursor = slot;
    if (st.HeadingMode || slot < 1) return;
    int row = 0, col = 0;
    PickSlotPos(spec, slot, row, col);
    st.UnderAttr = CellAt(s, row, col).attr;
    RecolorCells(s, row, col, spec.width, spec.hiAttr);
    st.HiRow = row;
    st.HiCol = col;
}

void DrawPage(Session& s, PickState& st, const PickSpec& spec) {
    const bool canvas = IsTextLayout(s);
    if (canvas) SaveScreen(s);
    // Forgotten rather than cleared: the page is printed over it, and restoring the old color
    // later would recolor a freshly drawn item.
    st.HiRow = 0;
    st.Shown = 0;
    st.LastPage = false;
    const int count = Count(spec);
    for (int slot = 1; slot <= Slots(spec); ++slot) {
        int row = 0, col = 0;
        PickSlotPos(spec, slot, row, col);
        const int n = ItemOfSlot(st, slot);
        if (n > count || n < 1) {
            PrintAt(s, row, col, std::string(static_cast<std::size_t>(std::max(spec.width, 0)), ' '), spec.attr);
            // LastPage becomes true only when a slot is left without an item; the blanks printed
            // above wipe what an earlier page showed there.
            st.LastPage = true;
            continue;
        }
        const std::string& item = Item(spec, n);
        int attr = spec.attr;
        if (IsMarked(spec, item)) attr = s.ui.ColorMarkedItem;
        else if (IsHeading(spec, st, item)) attr = s.ui.ColorWindow;
        PrintAt(s, row, col, ShownText(spec, st, item), attr);
        ++st.Shown;
    }
    if (canvas) RestoreScreen(s);
    // The wanted slot may lie beyond a short page, so it is brought inside first. Outside heading
    // mode the highlight then moves forward to an item that can carry it, or to slot 0 when there
    // is none.
    int slot = std::clamp(st.Cursor, 1, std::max(st.Shown, 1));
    if (!st.HeadingMode) slot = StepToSelectable(st, spec, slot, 1);
    else if (st.Shown == 0) slot = 0;
    MoveHighlight(s, st, spec, slot);
}

// Hands the whole list to the list printer (a printer target or a file);
// false when it could not be written (the person has been told).
bool PrintListLines(Session& s, const PickSpec& spec, const std::string& target) {
    const std::vector<std::string> lines(spec.items.begin(), spec.items.begin() + Count(spec));
    return PrintGameLog(s, lines, Count(spec), target, false);
}

void DumpList(Session& s, const PickSpec& spec) {
    if (!(spec.dumpName > "!")) return;
    // On failure PrintGameLog has already shown its message, so the notice below is left out.
    if (!PrintListLines(s, spec, platform::ResolvePath(s.prefs.WritePath, spec.dumpName))) return;
    int key = 0;
    PopUp(s, s.ui.OriginRow + 18, s.ui.OriginCol + 26, " Screen dumped to: " + s.prefs.WritePath + spec.dumpName,
          s.ui.ColorMsgBox, 2, key);
}

// The key a click stands for; 0 for a click that only moves the highlight.
int ClickCode(Session& s, PickState& st, const PickSpec& spec, const Key& k, int ch) {
    auto blinkAs = [&](int code) {
        BlinkCells(s, k.row, k.col, 1, 2, 100, 0);
        return code;
    };
    // These two characters are tested before the position, so they work wherever on the screen
    // they are clicked.
    if (ch == CloseDotChar) return blinkAs(KeyEsc);
    if (ch == GlyphBlockChar) return blinkAs(KeyEnter);
    if (InRect(spec.top, spec.left, spec.bottom, spec.right, k.row, k.col, false)) {
        if (st.Shown <= 0) return 0;
        // Inverse of PickSlotPos. With left 10, width 18 and rows 10, a click at column 35 gives
        // (35 - 12) / 20 = 1, the second column; three rows below top it is slot 3 + 10 = 13.
        const int column = spec.width + 2 > 0 ? (k.col - spec.left - 2) / (spec.width + 2) : 0;
        // A click on an empty slot is clamped to the last shown item.
        int slot = std::clamp((k.row - spec.top) + spec.rows * std::max(column, 0), 1, st.Shown);
        if (!st.HeadingMode) slot = StepToSelectable(st, spec, slot, 1);
        MoveHighlight(s, st, spec, slot);
        // The highlight has already moved, so a double click chooses the item just clicked.
        return k.MouseKind() == MouseDouble ? KeyEnter : 0;
    }
    // A click outside the window closes the list like Esc, without a blink.
    if (!InRect(spec.top, spec.left, spec.bottom, spec.right, k.row, k.col, true)) return KeyEsc;
    const std::string letters = "VEANFPQ";
    // Only capitals match here, so a capital letter in the caller's frame works as a button for
    // its key.
    if (ch != 0 && letters.find(static_cast<char>(ch)) != std::string::npos) return blinkAs(ch);
    if (!s.prefs.GlyphDown.empty() && ch == static_cast<unsigned char>(s.prefs.GlyphDown[0])) return blinkAs(KeyPgDn);
    if (!s.prefs.GlyphUp.empty() && ch == static_cast<unsigned char>(s.prefs.GlyphUp[0])) return blinkAs(KeyPgUp);
    return blinkAs(KeyEsc);
}

PickStep Ends(int choice, int key) {
    PickStep step;
    step.done = true;
    step.choice = choice;
    step.key = key;
    return step;
}

// Slot 1 is a stop, but the search itself wraps: from slot 2 with a separator in slot 1, the
// highlight goes on to the bottom of the page.
void StepUp(Session& s, PickState& st, const PickSpec& spec) {
    if (st.Cursor <= 1) return;
    const int slot = StepToSelectable(st, spec, st.Cursor - 1, -1);
    if (slot != 0) MoveHighlight(s, st, spec, slot);
}

// Mirrors StepUp: the last shown slot is a stop, yet when nothing below can carry the highlight
// the search wraps to the top.
void StepDown(Session& s, PickState& st, const PickSpec& spec) {
    if (st.Cursor < 1 || st.Cursor >= st.Shown) return;
    const int slot = StepToSelectable(st, spec, st.Cursor + 1, 1);
    if (slot != 0) MoveHighlight(s, st, spec, slot);
}

// Moves to the slot one column over. A target outside the shown slots is ignored, and a marked
// item or separator is passed downward for both directions.
void StepAcross(Session& s, PickState& st, const PickSpec& spec, int to) {
    if (to < 1 || to > st.Shown) return;
    const int slot = st.HeadingMode ? to : StepToSelectable(st, spec, to, 1);
    if (slot != 0) MoveHighlight(s, st, spec, slot);
}

void TurnPage(Session& s, PickState& st, const PickSpec& spec, int dir) {
    if (dir < 0) {
        st.Page = std::max(st.Page - 1, 1);
    } else {
        if (st.LastPage) return;
        // The next page starts right after the items shown: start 1 with 20 shown gives 21.
        // Recording it in PageStart is what lets PgUp find its way back.
        const int next = st.PageStart[st.Page] + st.Shown;
        // At PickMaxPages the last entry is used again, so the index stays inside the table.
        st.Page = std::min(st.Page + 1, PickMaxPages);
        st.PageStart[st.Page] = next;
    }
    st.Cursor = 1;
    DrawPage(s, st, spec);
}

PickStep HandleCode(Session& s, PickState& st, const PickSpec& spec, int code) {
    // Only codes 1 to 255 are folded to capitals; the others are key codes and stay as they are.
    const int letter = code > 0 && code < 256 ? std::toupper(code) : code;
    const bool general = !spec.playerList;
    switch (code) {
    case KeyUp: StepUp(s, st, spec); return {};
    case KeyDown: StepDown(s, st, spec); return {};
    // Left from the first column passes 0, which StepAcross ignores: with 10 rows, slot 13 goes to
    // 3 and slot 7 stays.
    case KeyLeft: StepAcross(s, st, spec, st.Cursor > spec.rows ? st.Cursor - spec.rows : 0); return {};
    case KeyRight: StepAcross(s, st, spec, st.Cursor + spec.rows); return {};
    case KeyPgUp: TurnPage(s, st, spec, -1); return {};
    case KeyPgDn: TurnPage(s, st, spec, 1); return {};
    case KeyEnter: return Ends(PickCurrentItem(st, spec), code);
    case KeyF3:
    case KeyEsc: return Ends(0, code);
    default: break;
    }
    if (letter == 'Q') return Ends(0, code);
    if (!general) return {};
    // These keys end the list with the current item, and the caller tells them apart by key. It
    // gets the code as it came in, so "v" and "V" differ there.
    if (code == KeyDel || letter == 'V' || letter == 'E' || letter == 'A') return Ends(PickCurrentItem(st, spec), code);
    if (letter == 'N' || code == KeyF10 || code == KeyF4) return Ends(0, code);
    // P and F leave the list open, so the loop goes on after printing.
    if (letter == 'P') PrintListLines(s, spec, "LPT1");
    if (letter == 'F') DumpList(s, spec);
    return {};
}

// The state outlives the call, so heading mode is switched off here; a later resume then runs as
// an ordinary list.
void FinishCall(Session& s, PickState& st) {
    st.HeadingMode = false;
    s.con.SetCursor(1, 1);
}

// Runs the input loop until a key or click ends the list.
PickStep RunLoop(Session& s, PickState& st, const PickSpec& spec) {
    for (;;) {
        const PickStep step = PickInput(s, st, spec, WaitKey(s));
        if (step.done) return step;
    }
}

PickSpec MakeSpec(std::span<const std::string> items, int count, int rows, int cols, int width, int top, int left,
                  int bottom, int right, int attr, int hiAttr, const std::string& dumpName, bool playerList) {
    // Filled by position, so the order must follow the fields of PickSpec; swapped numbers would
    // still compile. The items are only a view and must outlive the spec.
    return PickSpec{items, count, rows, cols, width, top, left, bottom, right, attr, hiAttr, dumpName, playerList};
}

// A resumed list whose items changed since the last call: the page and the
// highlight are brought back inside the list.
void KeepInsideList(Session& s, PickState& st, const PickSpec& spec) {
    st.Page = std::clamp(st.Page, 1, PickMaxPages);
    const int start = st.PageStart[st.Page];
    const int count = Count(spec);
    // Shown is cut before Selectable is asked, because that checks against it. A page starting at
    // 21 that showed 20 items has 5 left when the list shrinks to 25.
    st.Shown = std::clamp(count - start + 1, 0, std::min(st.Shown, Slots(spec)));
    if (st.Cursor > st.Shown || (st.Cursor >= 1 && !st.HeadingMode && !Selectable(st, spec, st.Cursor))) {
        // Only the old highlight is taken off; the page is not printed again, so a resumed call
        // relies on the caller's screen still showing it.
        ClearHighlight(s, st, spec);
        st.Cursor = st.HeadingMode ? std::min(st.Cursor, st.Shown) : StepToSelectable(st, spec, st.Shown, -1);
    }
}

} // namespace

// With top 5, left 10, rows 10 and width 18, slot 13 falls in column 2, at screen row 5 + 13 - 10
// = 8 and column 10 + 2 + 20 = 32. Treating rows below 1 as 1 avoids a division by zero.
void PickSlotPos(const PickSpec& spec, int slot, int& row, int& col) {
    const int rows = std::max(spec.rows, 1);
    const int c = (slot - 1) / rows + 1;
    row = spec.top + slot - (c - 1) * rows;
    col = spec.left + 2 + (c - 1) * (spec.width + 2);
}

int PickCurrentItem(const PickState& st, const PickSpec& spec) {
    if (st.Page < 1 || st.Page > PickMaxPages) return 0;
    if (!st.HeadingMode && !Selectable(st, spec, st.Cursor)) return 0;
    const int n = ItemOfSlot(st, st.Cursor);
    // Heading mode skips the Selectable test above, so the range of slot and item is checked again
    // here.
    return st.Cursor >= 1 && st.Cursor <= st.Shown && n >= 1 && n <= Count(spec) ? n : 0;
}

void PickOpen(Session& s, PickState& st, const PickSpec& spec, bool headingMode, int cursor) {
    // Only the entry of page 1 matters at first; TurnPage fills in each later one before that page
    // is drawn.
    st.PageStart.Fill(1);
    st.Page = 1;
    st.Cursor = std::max(cursor, 1);
    st.HeadingMode = headingMode;
    DrawPage(s, st, spec);
}

PickStep PickInput(Session& s, PickState& st, const PickSpec& spec, const Key& k) {
    if (!k.IsMouse()) return HandleCode(s, st, spec, k.Code());
    const int ch = ClickedChar(s, k);
    const int code = ClickCode(s, st, spec, k, ch);
    // A click that merely moved the highlight has code 0 and yields a step that is not done. All
    // others take the same path as the key they stand for.
    PickStep step = code == 0 ? PickStep{} : HandleCode(s, st, spec, code);
    step.mouse = true;
    step.mouseChar = ch;
    return step;
}

void PickList(Session& s, std::span<const std::string> items, int count, int rows, int cols, int width, int top,
              int left, int bottom, int right, int attr, int hiAttr, int& choice, int& key,
              const std::string& dumpName, bool& mouse, int& mouseChar) {
    PickState& st = s.ui.PickListMemo;
    const PickSpec spec =
        MakeSpec(items, count, rows, cols, width, top, left, bottom, right, attr, hiAttr, dumpName, false);
    mouse = false;
    choice = 0;
    if (key == PickResume) {
        KeepInsideList(s, st, spec);
    } else {
        PickOpen(s, st, spec, key == PickHeadings || key == PickHeadingsDrawOnly);
        if (key == PickHeadingsDrawOnly) {
            // Leaves before any input: choice is 0 and key keeps its entry value.
            FinishCall(s, st);
            return;
        }
    }
    ClearKeyboard(s);
    const PickStep step = RunLoop(s, st, spec);
    choice = step.choice;
    key = step.key;
    mouse = step.mouse;
    // After a key press mouseChar keeps the caller's value, so mouse has to be tested first.
    if (step.mouse) mouseChar = step.mouseChar;
    FinishCall(s, st);
}

void PickFrPL(Session& s, std::span<const std::string> items, int count, int rows, int cols, int width, int top,
              int left, int bottom, int right, int attr, int hiAttr, int& choice, int& key,
              const std::string& dumpName, int resume, const std::string& listName) {
    PickState& st = s.ui.PickFrPLMemo;
    const PickSpec spec =
        MakeSpec(items, count, rows, cols, width, top, left, bottom, right, attr, hiAttr, dumpName, true);
    choice = 0;
    try {
        if (key == PickResume) KeepInsideList(s, st, spec);
        else PickOpen(s, st, spec, false, resume != 0 ? st.Cursor : 1);
        const PickStep step = RunLoop(s, st, spec);
        choice = step.choice;
        key = step.key;
    } catch (const platform::InputExhausted&) {
        throw; // an unattended run that ran out of input stops as it always does
    } catch (const std::exception& e) {
        ShowMessageBox(s, "The " + listName + " could not be shown:|" + e.what());
        choice = 0;
        key = KeyEsc;
    }
    // Reached after a reported failure too, so the state is left ready for the next call.
    FinishCall(s, st);
}

} // namespace krv::console
