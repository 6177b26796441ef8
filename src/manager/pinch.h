#pragma once
// The pinch-hit and pinch-run substitutions of a computer-managed team (the
// person's bench window comes with the console's pick lists).
#include "shared/session.h"

namespace krv::manager {

// Bench slot `slot` bats for the batter in BatterSlot; slot becomes 0 when
// no substitution is made.
void PinchH(Session& s, int& slot);
// Bench slot `slot` runs for the runner at batting position runnerPos.
void PinchR(Session& s, int& slot, int& runnerPos);

} // namespace krv::manager
