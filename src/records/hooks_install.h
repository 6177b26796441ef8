#pragma once
// Plugs the statistics and game-record routines into the game loop's hooks.
#include "shared/session.h"

namespace krv::records {

// Sets the records hooks of s.hooks: season-to-date figures at game start,
// the game-result file, highlights, roll-up, saving, box score and StarBox.
void InstallHooks(Session& s);

} // namespace krv::records
