#pragma once
// The person's strategy menus: the offence items for the team at bat, the
// defence items for the team in the field, each setting the request flag of
// its decision (the same flag the computer manager sets), and the compact
// panels two persons use when they hide their choices from each other.
#include <optional>
#include <string>

#include "shared/requests.h"
#include "shared/session.h"

namespace krv::manager {

// What an item of a menu stands for.
enum class ItemTarget { Decision, OwnLineup, OtherLineup, Separator };

struct StrategyItem {
    const char* menuText;  // 27 characters
    const char* panelText; // 20 characters
    ItemTarget target;
    Decision decision;     // for ItemTarget::Decision
};

constexpr int OffenceItemCount = 9, DefenceItemCount = 10;
const StrategyItem& OffenceItem(int item); // 1..9
const StrategyItem& DefenceItem(int item); // 1..10
// The item's decision for a menu of `team`; the view items name the line-up
// of the team they show; nothing for the separator or a number outside.
std::optional<Decision> ItemDecision(int team, bool offence, int item);
// Sets the flag of item `item` of team's menu (the offence menu when the team
// is at bat) to value; "Call Bullpen" only with WARMUP-RULE on. Returns FALSE
// when the item sets nothing.
bool SetStrategyItem(Session& s, int team, int item, int value);

// The full menu of a team: a framed pick list; sets the chosen item's flag.
// choice (out) is the item number, 0 when nothing was chosen.
void StrategyMenu(Session& s, int team, int& choice);

// The compact panel of a team.
struct StrategyPanelState {
    int pointer = 1; // 1 = EXIT, item n at n + 1
};
// Draws the panel's lines inside the window top..bottom, left..right (side 1
// offence, otherwise defence).
void StrategyPanel(Session& s, int top, int left, int bottom, int right, int side);
// Moves the pointer up ("U") or down ("D") for team, skipping the separator
// and, with WARMUP-RULE off, "Call Bullpen"; the glyph is redrawn at
// (row + pointer, col).
void MovePanelPointer(Session& s, int team, StrategyPanelState& p, char direction, int row, int col);
// Sets (value TRUE) or clears the item under the pointer; the EXIT row sets
// the team's ready flag `ready`. The choice is acknowledged by a blinking
// mark in the panel's two mark columns.
void SetPanelItem(Session& s, int team, const StrategyPanelState& p, int value, int& ready);

// The at-bat loop's panel calls: the panel window of a team with its
// pointer, and a key of an open panel (W X A D for the visitors, 8 2 4 6 for
// the home team: up, down, set, clear).
void OpenStrategyPanel(Session& s, int team);
void StrategyPanelKey(Session& s, int team, int key, int& ready);

} // namespace krv::manager
