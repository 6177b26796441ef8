#pragma once
// League averages: reading a league-average line, finding a team's line (or
// its league's default line, or the built-in defaults), the per-team league
// rates, the normalisation league of "/ERA:" and the park factors of a game.
#include <string>
#include <vector>

#include "shared/game_tables.h"
#include "shared/league.h"
#include "shared/session.h"

namespace krv::engine {

// The figures used when neither the team's line nor its league's default
// line exists (no teams, so no park factors).
LeagueAverageRecord BuiltInLeagueDefaults();

// True when a (upper-cased) preference-file line is a league-average line:
// its first four characters are digits, or its first three are "DEF".
bool IsLeagueAverageLine(const std::string& line);

struct LeagueLineResult {
    bool isLeagueLine = false;
    LeagueAverageRecord record;
    // Figures no season can have (negative counts, rates above one): the
    // line is not stored, and a warning names it.
    bool refused = false;
    // Message-box texts about suspicious or refused figures.
    std::vector<std::string> warnings;
};
// Reads one upper-cased preference-file line. A rate whose divisor is 0 is 0.
LeagueLineResult ParseLeagueAverageLine(const std::string& line);
// Stores a record as the next entry; once 300 are stored, every later line
// overwrites entry 300.
void StoreLeagueAverage(LeagueData& lg, const LeagueAverageRecord& rec);
// Parse and store in one: returns false (and stores nothing) for a line that
// is no league-average line; warnings receives the message texts.
bool AddLeagueAverageLine(LeagueData& lg, const std::string& line, std::vector<std::string>& warnings);

struct LeagueLookup {
    bool found = false;
    int index = 0;
};
// id: season year + league letter (5 characters). Falls back to "DEF " + the
// league letter.
LeagueLookup FindLeagueAverage(const LeagueData& lg, const std::string& id);

// The league rates, hit shares, strength index, totals and number of teams of
// team t, from the line of TeamYear(t) + LeagueLetter(t).
void SetTeamLeagueRates(GameTables& g, LeagueData& lg, int t);

// Sets the normalisation league (index 3 of the Norm tables and
// NormLeagueHRRate) from the five-character "/ERA:" value.
void ApplyLeagueNorms(GameTables& g, LeagueData& lg, const std::string& eraNorm);
void ApplyLeagueNorms(Session& s);

// The park factors of both teams from the "PE=" numbers of the two team
// files (call after both are loaded).
void ComputeTeamFactors(GameTables& g, const LeagueData& lg);
// The same, only when PARK-EFFECTS is "Y".
void ComputeTeamFactors(Session& s);

// Game set-up: the park factors and the park numbers start again at 0.
void ResetParkTables(GameTables& g, LeagueData& lg);

} // namespace krv::engine
