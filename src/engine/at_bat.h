#pragma once
// The at-bat loop: the next batter, the start of each pass (introduction,
// per-pass resets) and the wait between pitches with its command keys.
#include "shared/session.h"

namespace krv::engine {

// Moves on to the next batter of team it.
void NextBatterStep(Session& s);
// The start of a pass for the batter in BatterSlot.
void PassStart(Session& s);
// The wait between pitches; false when the pass must start again (after "Q").
bool WaitBetweenPitches(Session& s);
// The batter's season-to-date figures that the plate-appearance model reads.
void ComputeToDateFigures(Session& s);
// After the options form during a shown game: the ballpark choice it asked for, and the game
// screen drawn again when the photo changed.
void AfterOptionsForm(Session& s);
// The introduction lines of the batter's day so far.
void IntroduceBatter(Session& s);

} // namespace krv::engine
