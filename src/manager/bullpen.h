#pragma once
// Pitching changes: the new pitcher on the mound and in the pitcher's
// batting slot, with a batting line of his own.
#include <string>
#include <vector>

#include "shared/session.h"

namespace krv::manager {

// Carries out a pitching change (or, with warmUpOnly, only starts a reliever
// throwing). newPitcher receives the slot of the pitcher who enters, 0 when
// none does: a team that has used as many pitchers as the game's table holds
// makes no further change.
void Bullpen(Session& s, int& newPitcher, int team, int preset, bool warmUpOnly);
// A pitcher who comes in with the team ahead becomes a save candidate: the
// first when the tying run is on base, at bat or on deck, the second when
// the lead is at most three with the bases empty.
void MarkSaveCandidates(Session& s, int team);
// One line of the bullpen window's list (66 characters).
std::string BullpenLine(const Session& s, int slot, int team, bool warmUpOnly);
// The pitchers the bullpen window lists, at most 25, each with its line.
struct BullpenEntry {
    std::string line;
    int slot = 0;
};
std::vector<BullpenEntry> FillBullpenList(const Session& s, int team, bool warmUpOnly);

// Writes the pitcher of slot `pitcher` as batter into slot `entry`: his
// batting line by grade, or his own line from the team file.
void PitcherBattingLine(Session& s, int entry, int pitcher, int team);
// Puts the team's current pitcher into line-up entry `entry`.
void InsertPitcher(Session& s, int entry, int team);
// Copies a player's batting figures and listed positions to another slot.
void CopyPlayerStats(Session& s, int from, int to, int team);

} // namespace krv::manager
