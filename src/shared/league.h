#pragma once
// League figures: the league-average lines (from BASEBALL.CFG, with a
// per-league default line and built-in defaults), the league named for
// cross-era normalisation, and the park numbers of the two team files.
#include <string>

#include "shared/table.h"

namespace krv {

constexpr int MaxLeagueAverages = 300;

// One league-average line as stored: the rates are per batter faced
// (strike-outs also per out); the totals are the league's season figures.
struct LeagueAverageRecord {
    std::string Key;     // season year, or "DEF " for a league's default line
    std::string League;  // league letter
    float WalkRate = 0, KPerOut = 0, KRate = 0;
    float SingleRate = 0, DoubleRate = 0, TripleRate = 0, HomeRunRate = 0;
    float Col67 = 0;     // columns 67-72, kept but unused by the engine
    int Teams = 0;       // teams (parks) in the league
    int IP = 0, H = 0, Doubles = 0, Triples = 0, HomeRuns = 0, Walks = 0;
    int Strength = 100;  // league strength index, 100 = standard
};

struct LeagueData {
    Arr<LeagueAverageRecord, 0, MaxLeagueAverages> LeagueAverageTable; // entries 1..count
    int LeagueAverageCount = 0;

    // Home-run rate of the "/ERA:" league; 0 = no named normalisation league.
    float NormLeagueHRRate = 0;

    // Teams in each team's league (for the park factors).
    Arr<int, 0, 2> LeagueTeams;
    // Park numbers of each team's "PE=" option (0 = none), and those of the
    // home team as the park of the game.
    Arr<float, 0, 2> ParkNum1, ParkNum2;
    float GamePark1 = 0, GamePark2 = 0;
};

} // namespace krv
