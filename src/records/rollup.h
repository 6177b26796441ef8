#pragma once
// The roll-up of a finished game into the season tables and the game-result file.
#include <vector>

#include "shared/session.h"

namespace krv::records {

// Appends the game's result record to the .STS file and adds every batter's,
// pitcher's and fielder's game to the season tables. Returns false when the
// game-result record could not be written (the tables are still updated).
bool AccumulateGameStats(Session& s);
// Fills s.stats.GameResultRec from the game tables.
void FillGameResult(Session& s);
// Zeroes the tuning counters of the end-of-simulation report.
void ResetSimCounters(Session& s);
// The pitcher slots a team used, in order, each once; slots outside the
// staff range are skipped.
std::vector<int> PitchersUsed(const Session& s, int t);

} // namespace krv::records
