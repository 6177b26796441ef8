#pragma once
// Engine look-ups the managers call (runners on base, a player by name, the
// positions a player lists, on-base plus slugging, a pitcher's pitch limit)
// and the score-card calls. They stand in for the engine's own routines of
// the same names until those are in the build; then these forward to them.
#include <string>

#include "shared/session.h"

namespace krv::manager {

int RunnersOn(const Session& s);
// First slot from..to whose name is `name` (and PosCode `pos` when not 0);
// an empty name ends the search; 0 when none.
int FindPlayer(const Session& s, int from, int to, int team, const std::string& name, int pos);
bool CanPlayPos(const Session& s, int pos, int slot, int team);
float CalcOPS(const Session& s, int slot, int team);
int PitcherStamina(const Session& s, int slot, int team);
// Appends a roster slot (two digits) to a batting slot's history.
void AddSlotCode(Session& s, int battingSlot, int team, int rosterSlot);
// A score-card note (team 0, player 0, code "X").
void ScoreCardNote(Session& s, const std::string& text);

} // namespace krv::manager
