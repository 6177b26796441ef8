#pragma once
// Roster lines: a team's players as fixed-column text lines for the list
// panel and the line-up window, one kind for pitchers and one for batters,
// each kind headed by a column-title line (a line beginning with "~").
#include <string>
#include <vector>

#include "shared/session.h"

namespace krv::console {

// The list holds at most this many lines, each RosterLineWidth characters.
constexpr int RosterListLines = MaxPlayerSlot + 4;
constexpr std::size_t RosterLineWidth = 140;

// The column titles of the two kinds of line; a team whose file gives errors
// in place of a defence value shows "ERR" over that column.
inline constexpr const char* PitcherTitle = "~    Name             L/R   W  L  S  G  St   Inn  Hits HR  BB  SO  ERA";
std::string BatterTitle(const Session& s, int team);

// True when the slot's line is a pitcher line: a pitcher on the staff (slots
// 10 to the team's last pitcher slot); a pitcher in the batting order is a batter.
bool IsPitcherLine(const Session& s, int slot, int team);
// The player's name in at most width characters: the stored name when it
// fits, else his short name ("F.Surname" or the surname, ShortName), cut
// only when even that is too long. The columns after it never move.
std::string RosterName(const Session& s, int slot, int team, int width);
// The 70-character line of a pitcher and the line of a batter (72
// characters, then his games at each listed position).
std::string RosterPitcherLine(const Session& s, int slot, int team);
std::string RosterBatterLine(const Session& s, int slot, int team);

// The RosterListLines lines (RosterLineWidth characters each, blank when
// unused) of the players in slots fromSlot..toSlot of the team, with a title
// line before each run of one kind when header is set. The first slot
// without a name ends the list; lastShown is the last slot shown.
std::vector<std::string> BuildRosterList(const Session& s, int team, int fromSlot, int toSlot, bool header,
                                         int& lastShown);

} // namespace krv::console
