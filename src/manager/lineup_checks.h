#pragma once
// Keeping a batting order consistent around substitutions: the double
// switch, the line-up snapshot, the pitcher's batting entries and the check
// after a pinch hitter or runner batted for the pitcher.
#include "shared/session.h"

namespace krv::manager {

// For the fielding team after a reliever came in: may replace one of the
// three who batted last and move the newcomer into the pitcher's slot.
void DoubleSwitch(Session& s, bool& done, int& battingSlot, int& benchSlot);
// Whether the at-bat loop tries a double switch for the new pitcher.
bool DoubleSwitchWanted(Session& s, int newPitcher);
// Takes both snapshots and starts the line-up histories.
void InitGameLineups(Session& s);
// Restores both teams from the snapshot of the series' first game.
void RESTFRSNAP(Session& s);
// Each team's current pitcher into its pitcher's batting entry.
void PitcherSlots(Session& s);
void SetBothAutoManaged(Session& s);
// The check at a half-inning start in the field: `slot` is the batting
// position holding position code 1 but not the current pitcher (0 = none).
// A computer-managed team lets him leave; a person is asked whether he stays
// (at a field position, or on the mound when he is a pitcher of the staff).
// Returns TRUE when he took the mound, so that no other pitcher comes in.
bool PitcherInLineupCheck(Session& s, int slot);

} // namespace krv::manager
