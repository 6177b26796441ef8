#pragma once
// Score-card records of a game and their text lines, and the line-up slot
// histories.
#include <string>
#include <vector>

#include "shared/session.h"

namespace krv::engine {

// Appends one record for (team, roster slot) with the first character of
// `code` and the first 30 characters of `text`, taking the runners and the
// half-inning's runs from the game state. The 301st record is dropped.
void AddScoreCardEntry(Session& s, int team, int slot, const std::string& code, const std::string& text);
// Appends the player's roster slot (two digits) to a batting slot's history.
void AddSlotCode(Session& s, int battingSlot, int team, int rosterSlot);
// The records as 120-character lines with a heading at each change of the
// batting team; at most 300 lines.
std::vector<std::string> ScoreCardText(const Session& s);

} // namespace krv::engine
