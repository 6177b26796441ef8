#pragma once
// Plugs the statistics and game-record routines into the game loop's hooks.
#include "records/box_score.h"
#include "shared/session.h"

namespace krv::records {

// Sets the records hooks of s.hooks: season-to-date figures at game start,
// the game-result file, highlights, roll-up, saving, box score and StarBox.
void InstallHooks(Session& s);
// What the box score reads from the engine and the manager in a running game:
// the line scores and the starting line-up snapshot.
BoxSources SessionBoxSources(Session& s);

} // namespace krv::records
