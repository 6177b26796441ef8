#pragma once
// Pick lists: text lines in one or more columns inside a window the caller
// has drawn; the person moves a highlight with the arrow keys or the mouse,
// pages through the list and chooses a line. Items run down the first column,
// then down the next: slot s of a page lies in column c = (s - 1) / rows + 1,
// at row top + s - (c - 1) * rows and column left + 2 + (c - 1) * (width + 2).
//
// Item n is items[n - 1]. In the general list an item beginning with "%" is
// marked (shown in ColorMarkedItem, never highlighted), one that is
// character 196 across the whole width is a separator (never highlighted),
// and in heading mode one beginning with "~" is a heading (ColorWindow);
// the prefix is not shown. Player lists have no prefixes and show the first
// 80 characters of each item.
//
// PickState (shared/pick_state.h) holds a list's page and highlight; PickOpen
// and PickInput let a screen run a list inside its own loop, and PickList and
// PickFrPL are the whole modal choice on top of them.
#include <span>
#include <string>

#include "console/keys.h"
#include "shared/session.h"

namespace krv::console {

// Codes of the entry key: resume, heading mode, heading mode drawn only.
constexpr int PickResume = KeyFormClick, PickHeadings = KeyPickModeB, PickHeadingsDrawOnly = KeyPickModeA;

// A list and the window it is shown in.
struct PickSpec {
    std::span<const std::string> items; // item n is items[n - 1]
    int count = 0;                      // items in use (never read past items)
    int rows = 1, cols = 1, width = 1;
    int top = 0, left = 0, bottom = 0, right = 0; // the caller's window
    int attr = 7, hiAttr = 0x70;
    std::string dumpName = "!"; // file of the F key; not greater than "!" = none
    bool playerList = false;    // the player-list variant: no prefixes, fewer keys
};

// What one key or click did. done: the list ends with choice (0 = none) and key.
struct PickStep {
    bool done = false;
    int choice = 0;
    int key = 0;
    bool mouse = false; // the input was a click
    int mouseChar = 0;  // the character at the clicked cell
};

// Starts at page 1 with the highlight on slot `cursor` (or the next item that can carry it) and draws the page.
void PickOpen(Session& s, PickState& st, const PickSpec& spec, bool headingMode, int cursor = 1);
// Takes one key or click: moves the highlight, pages, prints, or ends the list.
PickStep PickInput(Session& s, PickState& st, const PickSpec& spec, const Key& k);
// The item under the highlight, or 0 when the highlight rests on no item of the list.
int PickCurrentItem(const PickState& st, const PickSpec& spec);
// Screen row and column of a slot of the page.
void PickSlotPos(const PickSpec& spec, int slot, int& row, int& col);

// The general pick list. key on entry: PickResume continues the last call, PickHeadings shows headings,
// PickHeadingsDrawOnly draws with headings and returns at once; anything else starts afresh. On return
// choice is the item chosen (0 none), key the code that ended the call, mouse whether it was a click.
void PickList(Session& s, std::span<const std::string> items, int count, int rows, int cols, int width, int top,
              int left, int bottom, int right, int attr, int hiAttr, int& choice, int& key,
              const std::string& dumpName, bool& mouse, int& mouseChar);

// The player pick list: as PickList without prefixes, letter keys or printing; resume non-zero keeps
// the highlight's slot of the last call. A failure while it runs is shown in a message box naming
// listName and ends the call with choice 0 and Esc.
void PickFrPL(Session& s, std::span<const std::string> items, int count, int rows, int cols, int width, int top,
              int left, int bottom, int right, int attr, int hiAttr, int& choice, int& key,
              const std::string& dumpName, int resume, const std::string& listName = "player list");

} // namespace krv::console
