#pragma once
#include <vector>
// The roll-up of a finished game into the season tables and the game-result file.
#include <set>
#include <string>

#include "shared/session.h"

namespace krv::records {

// Names whose game has already been counted in this roll-up (one list per team and table).
using CountedNames = std::set<std::string>;

// Appends the game's result record to the .STS file and adds every batter's,
// pitcher's and fielder's game to the season tables. Returns false when the
// game-result record could not be written (the tables are still updated).
bool AccumulateGameStats(Session& s);
// One batter's game (team, roster slot).
void AccumulateBatterStats(Session& s, int team, int ref, CountedNames& counted);
// One player's game at one position 1..12.
void AccumulateFielderStats(Session& s, int team, int ref, int pos, CountedNames& counted);
// Fills s.stats.GameResultRec from the game tables.
void FillGameResult(Session& s);
// Zeroes the tuning counters of the end-of-simulation report.
void ResetSimCounters(Session& s);
// The pitcher slots a team used, in order, each once; slots outside the
// staff range are skipped.
std::vector<int> PitchersUsed(const Session& s, int t);

} // namespace krv::records
