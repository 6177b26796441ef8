#pragma once
// Highlights of a game: the simulation's list, the .STH file and the game's
// own lines for the StarBox file.
#include <string>

#include "shared/session.h"

namespace krv::records {

// The highlight text becomes the player's full name + "," + detail; nothing
// happens for a roster slot outside 1..51.
void AddHighlightText(Session& s, int team, int ref, const std::string& detail);
// Records the current highlight text in the list, the .STH file (statistics
// kept) and the game's lines (at most five).
void WriteHighlight(Session& s);
// The search at game over: clears the game's lines and flag, then tests the
// pitchers' strike-outs, the batters' hits, RBI, cycle, home runs and stolen
// bases, and the low-hit games of both teams.
void FindGameHighlights(Session& s);

} // namespace krv::records
