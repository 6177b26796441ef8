#pragma once
// The computer's choice of reliever and closer, and the count of relievers
// still available.
#include "shared/session.h"

namespace krv::manager {

// The pitchers still available to relieve and the highest-numbered of them.
// A team that has used as many pitchers as a game's table holds has none.
void CountRelievers(const Session& s, int team, int& count, int& last);
// Whether a pitcher is rested (his rest days are 0, or the rule is off).
bool IsRested(const Session& s, int slot, int team);
// A closer situation for the team in the field.
bool CloserSituation(const Session& s, int team);
// The automatic choice for a computer-managed team's pitching change: marks
// the outgoing pitcher used and returns the reliever's slot. When nobody can
// come in, reports it, leaves the outgoing pitcher in the game and returns 0.
int ChooseReliever(Session& s, int team);

} // namespace krv::manager
