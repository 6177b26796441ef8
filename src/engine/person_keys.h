#pragma once
// The wait between pitches while a person manages a team: the command keys,
// the strategy menus and panels of each person-managed team, and the player
// window opened by a click on a line-up panel.
#include "shared/session.h"

namespace krv::engine {

// Returns false when the pass must start again (after "Q").
bool PersonKeyLoop(Session& s);
// The current pitcher's pitch count of team k in a pop-up, until a key.
void ShowPitchCount(Session& s, int k);
// The pitch-count share as a whole percentage of the pitcher's stamina.
int PitchCountPercent(const Session& s, int k);

} // namespace krv::engine
