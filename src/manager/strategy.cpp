/*
 * Turns a person's strategy choices into the request flags of the decisions. Two fixed tables, one
 * for the side at bat and one for the side in the field, give each item number its texts and its
 * meaning, and SetStrategyItem chooses between them by who is at bat at that moment. The compact
 * panels work on the same numbers: the pointer stands one above the item, because the EXIT row
 * comes first. Each team's pointer lives in the session, so it survives from one key to the next,
 * and an open panel must be drawn by OpenStrategyPanel before StrategyPanelKey moves or marks
 * anything on it.
 */
#include "manager/strategy.h"

#include "console/screen.h"
#include "console/windows.h"

namespace krv::manager {

namespace {

using T = ItemTarget;
using D = Decision;

// The place in the table is the item number, so moving a row also means changing BullpenItem,
// SeparatorItem and the bullpen test in StrategyMenu. The decision given for view items and the
// separator is a filler that ItemDecision does not read.
const StrategyItem kOffence[OffenceItemCount] = {
    {" Pinch Hit                 ", "     Pinch Hit        ", T::Decision, D::PinchHit},
    {" Pinch Run                 ", "     Pinch Run        ", T::Decision, D::PinchRun},
    {" View Lineup               ", "     View Line-up     ", T::OwnLineup, D::ViewHomeLineup},
    {" View Opponent             ", "     View Opponent    ", T::OtherLineup, D::ViewHomeLineup},
    {" Call Bullpen              ", "     Call Bullpen     ", T::Decision, D::CallBullpen},
    {"", "", T::Separator, D::PinchHit},
    {" Steal                     ", "     Steal            ", T::Decision, D::Steal},
    {" Bunt/Squeeze              ", "     Bunt/Squeeze     ", T::Decision, D::Bunt},
    {" Hit and Run               ", "     Hit & Run        ", T::Decision, D::HitAndRun},
};

// The separator has to stay sixth here as in the offence table, because one SeparatorItem serves
// both in MovePanelPointer.
const StrategyItem kDefence[DefenceItemCount] = {
    {" Visit Mound               ", "     Visit Mound      ", T::Decision, D::VisitMound},
    {" Player Substitution       ", "     Substitute       ", T::Decision, D::Substitute},
    {" Swap Positions            ", "     Swap Positions   ", T::Decision, D::SwapPositions},
    {" View Line-up              ", "     View Line-up     ", T::OwnLineup, D::ViewHomeLineup},
    {" View Opponent             ", "     View Opponent    ", T::OtherLineup, D::ViewHomeLineup},
    {"", "", T::Separator, D::PinchHit},
    {" Intentional Walk          ", "     Intent. Walk     ", T::Decision, D::IntentWalk},
    {" Infield Tight             ", "     Infield In       ", T::Decision, D::InfieldIn},
    {" Pitch-Out                 ", "     Pitch-Out        ", T::Decision, D::PitchOut},
    {" Pitch-Around              ", "     Pitch-Around     ", T::Decision, D::PitchAround},
};

// Item numbers, counted from 1; on the panel the pointer reaches these rows at 6 and 7.
constexpr int BullpenItem = 5, SeparatorItem = 6;

Decision LineupOf(int team) { return team == 2 ? D::ViewHomeLineup : D::ViewVisitorLineup; }

bool AtBat(const Session& s, int team) { return s.g.gs.it == team; }

} // namespace

// Items count from 1 and the number is not checked here, so the caller must keep it within the
// table, as ItemDecision does.
const StrategyItem& OffenceItem(int item) { return kOffence[item - 1]; }
const StrategyItem& DefenceItem(int item) { return kDefence[item - 1]; }

std::optional<Decision> ItemDecision(int team, bool offence, int item) {
    const int count = offence ? OffenceItemCount : DefenceItemCount;
    if (item < 1 || item > count) return std::nullopt;
    const StrategyItem& it = offence ? OffenceItem(item) : DefenceItem(item);
    switch (it.target) {
    case T::Decision: return it.decision;
    case T::OwnLineup: return LineupOf(team);
    // With teams numbered 1 and 2, 3 - team is the opponent: 1 gives 2 and 2 gives 1.
    case T::OtherLineup: return LineupOf(3 - team);
    case T::Separator: break;
    }
    return std::nullopt;
}

bool SetStrategyItem(Session& s, int team, int item, int value) {
    // The same number means different things on the two sides: item 7 is Steal at bat and
    // Intentional Walk in the field.
    const bool offence = AtBat(s, team);
    // The rule holds for the offence table only; item 5 of the defence table is View Opponent and
    // goes through.
    if (offence && item == BullpenItem && s.prefs.WarmupRule == 0) return false;
    const auto d = ItemDecision(team, offence, item);
    if (!d) return false;
    RequestFlag(s.g.req, *d) = value;
    return true;
}

// Item k is printed at top + 2 + k, below the On/Off heading and the EXIT row. SetPanelItem and
// the pointer count on that layout, so an extra line here would shift their marks away from the
// items.
void StrategyPanel(Session& s, int top, int left, int /*bottom*/, int /*right*/, int side) {
    const bool offence = side == 1;
    const int attr = s.ui.ColorWindow;
    console::PrintAt(s, top + 1, left + 1, "  On               Off", attr);
    console::PrintAt(s, top + 2, left + 1, "     EXIT             ", attr);
    const int count = offence ? OffenceItemCount : DefenceItemCount;
    for (int k = 1; k <= count; ++k) {
        const StrategyItem& it = offence ? OffenceItem(k) : DefenceItem(k);
        std::string text = it.target == T::Separator ? "     " + std::string(20, char(196)) : it.panelText;
        // The text stays in place when the bullpen item is off, so the rows below it keep their
        // numbers; only its attribute changes.
        const bool dim = offence && k == BullpenItem && s.prefs.WarmupRule == 0;
        console::PrintAt(s, top + 2 + k, left + 1, text, dim ? 16 : attr);
    }
}

void MovePanelPointer(Session& s, int team, StrategyPanelState& p, char direction, int row, int col) {
    const bool atBat = AtBat(s, team);
    const bool warmUp = s.prefs.WarmupRule != 0;
    int& v = p.pointer;
    // The old glyph is erased before the pointer changes, while its row is still known.
    console::PrintAt(s, row + v, col, " ", s.ui.ColorWindow);
    const int sep = SeparatorItem + 1, bullpen = BullpenItem + 1;
    // Going up, the separator at 7 is met before the bullpen row at 6, so it must be tested first:
    // from 8 the pointer drops to 7, then 6, and with warm-up off on to 5. At 1 it stays.
    if (direction == 'U') {
        if (v > 1) --v;
        if (v == sep) --v;
        if (atBat && !warmUp && v == bullpen) --v;
    } else {
        // The last row is one above the item count for the EXIT row: 10 at bat, 11 in the field.
        const int last = (atBat ? OffenceItemCount : DefenceItemCount) + 1;
        if (v < last) ++v;
        // Going down, the tests run the other way round: from 5 the pointer steps to 6, past the
        // bullpen to 7, then past the separator to 8.
        if (atBat && !warmUp && v == bullpen) ++v;
        if (v == sep) ++v;
    }
    console::PrintAt(s, row + v, col, std::string(1, char(175)), s.ui.ColorWindow);
}

void SetPanelItem(Session& s, int team, const StrategyPanelState& p, int value, int& ready) {
    // The panel begins at row 10 and its EXIT row is two below, so pointer 1 falls on row 12 and
    // item n on row 12 + n.
    const int r = s.ui.OriginRow + 11 + p.pointer;
    const int c1 = s.ui.OriginCol + (team == 1 ? 16 : 47), c2 = s.ui.OriginCol + (team == 1 ? 34 : 65);
    // Three blinks of 40 ms on and 40 ms off hold the caller for about a quarter of a second, and
    // they come before the flag is set.
    for (int k = 0; k < 3; ++k) {
        console::PrintAt(s, r, c1, "*", s.ui.ColorWindow);
        console::PrintAt(s, r, c2, "*", s.ui.ColorWindow);
        s.clock.SleepMs(40);
        console::PrintAt(s, r, c1, " ", s.ui.ColorWindow);
        console::PrintAt(s, r, c2, " ", s.ui.ColorWindow);
        s.clock.SleepMs(40);
    }
    // EXIT takes the value as well, so the clear key on this row withdraws a team's ready mark.
    if (p.pointer == 1) {
        ready = value;
        return;
    }
    SetStrategyItem(s, team, p.pointer - 1, value);
}

namespace {

// The panel window of a team (layout rows and columns).
struct PanelBox {
    int top, left, bottom, right;
};

PanelBox PanelOf(const Session& s, int team) {
    const int r0 = s.ui.OriginRow, c0 = s.ui.OriginCol;
    // The defence list has one item more than the offence list and gets one row more.
    const int bottom = r0 + (AtBat(s, team) ? 23 : 24);
    return team == 1 ? PanelBox{r0 + 10, c0 + 13, bottom, c0 + 36} : PanelBox{r0 + 10, c0 + 44, bottom, c0 + 67};
}

// Returns a reference into the session, so StrategyPanelKey can store the moved pointer through
// it.
int& PointerOf(Session& s, int team) { return team == 1 ? s.loop.MenuPtrVis : s.loop.MenuPtrHome; }

} // namespace

void OpenStrategyPanel(Session& s, int team) {
    const PanelBox b = PanelOf(s, team);
    const char* footer = team == 1 ? "  W\\X   A-D " : "  8|2   4-6 ";
    console::DispWindow(s, b.top, b.left, b.bottom, b.right, s.ui.ColorWindow, AtBat(s, team) ? "Offense" : "Defense",
                        footer, 0, 0, 0);
    StrategyPanel(s, b.top, b.left, b.bottom, b.right, AtBat(s, team) ? 1 : 2);
    // The glyph goes on last because the panel lines begin in the same column and would blank it
    // out.
    console::PrintAt(s, s.ui.OriginRow + 11 + PointerOf(s, team), b.left + 1, std::string(1, char(175)), s.ui.ColorWindow);
}

// Works on a copy of the team's pointer and writes it back at the end, so a key of the other team
// or an unknown one changes nothing. Letters are matched as capitals only.
void StrategyPanelKey(Session& s, int team, int key, int& ready) {
    const bool home = team == 2;
    StrategyPanelState p{PointerOf(s, team)};
    const int col = PanelOf(s, team).left + 1, row = s.ui.OriginRow + 11;
    if (key == (home ? '8' : 'W')) MovePanelPointer(s, team, p, 'U', row, col);
    else if (key == (home ? '2' : 'X')) MovePanelPointer(s, team, p, 'D', row, col);
    else if (key == (home ? '4' : 'A')) SetPanelItem(s, team, p, TrueValue, ready);
    else if (key == (home ? '6' : 'D')) SetPanelItem(s, team, p, FalseValue, ready);
    PointerOf(s, team) = p.pointer;
}

} // namespace krv::manager
