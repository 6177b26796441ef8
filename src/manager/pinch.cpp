#include "manager/pinch.h"

#include "console/windows.h"
#include "manager/engine_calls.h"
#include "manager/lineup.h"
#include "manager/reliever.h"

namespace krv::manager {

namespace {

// Relievers the team still has; a person's count ignores the days-off rule.
int RelieversLeft(Session& s, int team) {
    const int rule = s.prefs.DaysOffRule;
    if (s.g.tm.ComputerManaged(team) == 0) s.prefs.DaysOffRule = FalseValue;
    int count = 0, last = 0;
    CountRelievers(s, team, count, last);
    s.prefs.DaysOffRule = rule;
    return count;
}

} // namespace

bool PinchSubstitute(Session& s, int slot, int b, bool runner) {
    auto& pl = s.g.pl;
    auto& tm = s.g.tm;
    const int it = s.g.gs.it;
    if (slot <= tm.LastPitcherSlot(it) || slot > MaxPlayerSlot || b < 1 || b > 9) return false;
    const int pos = pl.PosCode(b, it);
    // Batting or running for the pitcher: only while a reliever is left, and
    // the pitcher is then out of the game. Checked before anything changes.
    if (pos == 1 && RelieversLeft(s, it) == 0) {
        if (tm.ComputerManaged(it) == 0) {
            int key = 0;
            console::PopUp(s, s.ui.OriginRow + 18, s.ui.OriginCol + 20, " You don't have any pitchers left! ",
                           s.ui.ColorMsgBox, 2, key);
        }
        return false;
    }
    engine::AddScoreCardEntry(s, it, pl.LineupRef(b, it), "9", runner ? "(for PR)" : "(for PH)");
    if (pos == 1) pl.UsedFlag(tm.CurPitcher(it), it) = TrueValue;
    PlayerSwitch(s, slot, b, it);
    pl.PosCode(b, it) = pos;
    pl.UsedFlag(slot, it) = TrueValue;
    AddSlotCode(s, b, it, pl.LineupRef(b, it));
    if (runner) engine::AddScoreCardEntry(s, it, pl.LineupRef(b, it), "7", "");
    return true;
}

void PinchH(Session& s, int& slot) {
    if (s.g.tm.ComputerManaged(s.g.gs.it) == 0) {
        PersonPinchH(s, slot);
        return;
    }
    if (!PinchSubstitute(s, slot, s.g.gs.BatterSlot, false)) slot = 0;
}

void PinchR(Session& s, int& slot, int& runnerPos) {
    if (s.g.tm.ComputerManaged(s.g.gs.it) == 0) {
        PersonPinchR(s, slot, runnerPos);
        return;
    }
    if (!PinchSubstitute(s, slot, runnerPos, true)) slot = 0;
}

} // namespace krv::manager
