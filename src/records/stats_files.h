#pragma once
// Loading and saving the statistics set, and the season-to-date figures of
// each game's players.
#include <string>

#include "shared/session.h"

namespace krv::records {

enum class LoadResult {
    Loaded,    // tables in memory, game-result file ready to append
    OldFormat, // .STB or .STP of an older layout: the caller returns to the main menu
    Unusable,  // damaged or refused set: the caller returns to the main menu
};

// Reads the set of s.prefs.StatsStem from the output folder. Every file is
// checked before anything is loaded; on a problem a message names the file,
// the stem is cleared and nothing is changed on disk.
LoadResult LoadStatsFiles(Session& s);
// Writes the three season tables whole (.STB, .STP, .STF). Returns false
// (after a message naming the file) when a file could not be written.
bool SaveStatsFiles(Session& s);
// Zeroes the season-to-date figures of both teams, or of one.
void ClearSimColumns(Session& s);
void ClearSimColumns(Session& s, int team);
// Zeroes one team's season-to-date figures and copies them for its players
// from the season tables.
void LoadSIMData(Session& s, int team);

} // namespace krv::records
