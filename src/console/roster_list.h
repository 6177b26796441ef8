#pragma once
// Roster lines: a team's players as fixed-column text lines, one kind for
// pitchers and one for batters, each kind headed by a column-title line
// (lines beginning with "~"), for the list panel to show and scroll.
#include <string>
#include <vector>

#include "shared/session.h"

namespace krv::console {

constexpr int RosterListLines = MaxPlayerSlot + 4; // 55
constexpr std::size_t RosterLineWidth = 140;

std::string RosterPitcherLine(const Session& s, int slot, int team);
std::string RosterBatterLine(const Session& s, int slot, int team);

// The 55 lines (140 characters each, blank when unused) of slots fromSlot..toSlot of a team (at most 55); with header,
// a title line before each run of one kind. lastShown (out) is the last slot
// that has a player.
std::vector<std::string> BuildRosterList(const Session& s, int team, int fromSlot, int toSlot, bool header,
                                         int& lastShown);

} // namespace krv::console
