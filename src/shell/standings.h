#pragma once
// The standings: a won-lost table of every team that has played, by league
// and division.
#include <string>

#include "shared/session.h"

namespace krv::shell {

// Index (1-based) of the team's entry, added with no games when absent;
// 0 when the table is full.
int SearchSta(Session& s, const std::string& league, const std::string& division, const std::string& team);
// Adds a game: the home team wins when it scored more runs, else the visitors.
void RecordStandings(Session& s, int visitorRuns, int homeRuns);
// Computes every entry's key and sorts the table: leagues and divisions in
// descending letter order, the best record first.
void SortStandings(Session& s);
// The percentage as shown: "1.00" above a key of 0998, else "." and three digits.
std::string StandingsPct(const std::string& key);
// Draws the standings screen (interactive: waits for Esc).
void Standings(Session& s, bool interactive);
// The 26-byte record of <stem>.STD and back.
std::string PackStandings(const StandingsRecord& r);
StandingsRecord UnpackStandings(const std::string& bytes);

} // namespace krv::shell
