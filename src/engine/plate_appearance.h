#pragma once
// The plate appearance: one call decides the outcome between the current
// batter and pitcher and hands it to its outcome routine.
#include "shared/session.h"

namespace krv::engine {

// Resolves the plate appearance of the current batter (gs.BatterSlot of team
// gs.it) against the current pitcher (gs.ip of team gs.id).
void PlateAppearance(Session& s);

// The cumulative chances of walk, hit by pitch, single, double, triple and
// home run for the coming plate appearance (a draw above the last is a ball
// in play for an out or an error). Draws the performance-focus number when
// that is on, and raises the tuning counters, as PlateAppearance does.
struct OutcomeBands {
    float BrkPt[6];
    bool walkAdjusted; // pitch-around or after a home run
};
OutcomeBands PlateAppearanceBands(Session& s);

} // namespace krv::engine
