#pragma once
// Stolen-base attempts between pitches.
#include "shared/session.h"

namespace krv::engine {

// A steal (or a steal of home) by the batting team's runners; always ends by
// taking the batter's at-bat back, so the same batter stays up.
void STEAL(Session& s);

} // namespace krv::engine
