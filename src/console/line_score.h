#pragma once
// The one-line line score of a team: its 12-character name, one cell per
// inning in groups of three, then runs, hits and errors. The game screen, the
// line-score and box-score files and the printed game logs all show it.
#include <string>

#include "shared/session.h"

namespace krv::console {

// The team's name as the score lines show it: 12 characters, blank-padded.
std::string LineScoreTeam(const Session& s, int team);
// The line-score text of team 1 or 2.
std::string LineScore(const Session& s, int team);

} // namespace krv::console
