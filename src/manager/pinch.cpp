#include "manager/pinch.h"

#include "manager/engine_calls.h"
#include "manager/lineup.h"
#include "manager/reliever.h"

namespace krv::manager {

namespace {

// The newcomer from bench slot `slot` takes batting position b of the team at bat.
bool Substitute(Session& s, int slot, int b, const char* note) {
    auto& pl = s.g.pl;
    auto& tm = s.g.tm;
    const int it = s.g.gs.it;
    if (slot <= tm.LastPitcherSlot(it) || slot > MaxPlayerSlot || b < 1 || b > 9) return false;
    engine::AddScoreCardEntry(s, it, pl.LineupRef(b, it), "9", note);
    int pos = pl.PosCode(b, it);
    if (pos == 1) {
        // Batting for the pitcher: only while a reliever is left, and the
        // pitcher is then out of the game.
        int count = 0, last = 0;
        CountRelievers(s, it, count, last);
        if (count == 0) return false;
        pl.UsedFlag(tm.CurPitcher(it), it) = TrueValue;
    }
    PlayerSwitch(s, slot, b, it);
    pl.PosCode(b, it) = pos;
    pl.UsedFlag(slot, it) = TrueValue;
    AddSlotCode(s, b, it, pl.LineupRef(b, it));
    return true;
}

} // namespace

void PinchH(Session& s, int& slot) {
    if (s.g.tm.ComputerManaged(s.g.gs.it) == 0 || !Substitute(s, slot, s.g.gs.BatterSlot, "(for PH)")) slot = 0;
}

void PinchR(Session& s, int& slot, int& runnerPos) {
    if (s.g.tm.ComputerManaged(s.g.gs.it) == 0 || !Substitute(s, slot, runnerPos, "(for PR)")) {
        slot = 0;
        return;
    }
    engine::AddScoreCardEntry(s, s.g.gs.it, s.g.pl.LineupRef(runnerPos, s.g.gs.it), "7", "");
}

} // namespace krv::manager
