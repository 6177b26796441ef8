#pragma once
// Pinch hitters and runners: the substitution itself, which the computer
// manager's choice and the person's bench window both end in.
#include "shared/session.h"

namespace krv::manager {

// Bench slot `slot` bats for the batter in BatterSlot; slot becomes 0 when
// no substitution is made.
void PinchH(Session& s, int& slot);
// Bench slot `slot` runs for the runner at batting position runnerPos.
void PinchR(Session& s, int& slot, int& runnerPos);

// Bench slot `slot` takes batting position b of the team at bat (as pinch
// runner when `runner`). FALSE, with nothing changed, when the slot is no
// bench slot or the pitcher would be replaced with no reliever left.
bool PinchSubstitute(Session& s, int slot, int b, bool runner);

// The person's windows (the bench list, the runner's base).
void PersonPinchH(Session& s, int& slot);
void PersonPinchR(Session& s, int& slot, int& runnerPos);

} // namespace krv::manager
