#pragma once
// The plate appearance: one call decides the outcome between the current
// batter and pitcher and hands it to its outcome routine.
#include "shared/session.h"

namespace krv::engine {

// Resolves the plate appearance of the current batter (gs.BatterSlot of team
// gs.it) against the current pitcher (gs.ip of team gs.id).
void PlateAppearance(Session& s);

} // namespace krv::engine
