#pragma once
// The team data file: one team's league, season and name, a line per player
// with his season figures, ratings and positions, and the team's options.
// The loader fills the game tables of one team and derives what the engine
// needs beyond the file (speed ratings, rotation data, shared surnames, ...).
#include <string>

#include "shared/game_tables.h"
#include "shared/league.h"
#include "shared/session.h"
#include "shared/team_file_cache.h"

namespace krv::engine {

struct TeamLoadSettings {
    std::string DataPath;        // folder of the team files ("" = current folder)
    std::string LogoDirOverride; // folder that replaces the logo's folder ("" = none)
    std::string PictureFolder;   // where "PH=" and "LOGO=" names are looked for ("" = current folder)
    bool LogosShown = true;      // false: the console shows no pictures, "LOGO=" is not looked up
};

struct TeamLoadResult {
    bool ok = false;      // the team can be used
    bool missing = false; // the file does not exist
    int line = 0;         // line of the file at fault (1-based), 0 when none
    // The message to show: the missing file or the fault (the team is not
    // used); empty when loaded.
    std::string error;
    // The line-up warning (loaded all the same); empty when none.
    std::string warning;
};

// The file name of team t: TeamFile(t), with ".DAT" added when it has no ".".
std::string TeamFileName(const GameTables& g, int t);
// The same for a team name as a schedule, series or option names it.
std::string TeamFileName(const std::string& team);

// Loads team `it` (1 visitors, 2 home) from TeamFile(it) in the data folder.
// A missing or damaged file leaves the team's tables empty, sets
// TeamFileMissing and says why in the result. With a cache, a file that is
// unchanged since it was last parsed is not read again.
TeamLoadResult LoadTeamFile(GameTables& g, LeagueData& lg, const TeamLoadSettings& set, int it,
                            TeamFileCache* cache = nullptr);

// Why the team file `fileName` (as TeamFileName gives it) cannot be used,
// as the message LoadTeamFile would give; "" when it can. Fills the cache.
std::string TeamFileProblem(const TeamLoadSettings& set, const std::string& fileName, TeamFileCache* cache = nullptr);

// The same for the running program: shows the message boxes (with a beep)
// for a missing file, a damaged line and the line-up warning.
TeamLoadResult LoadTeamDataFiles(Session& s, int it);

// Game set-up: shared surnames, park factors and park numbers start again.
void ResetTeamSetUp(GameTables& g, LeagueData& lg);

} // namespace krv::engine
