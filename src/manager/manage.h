#pragma once
// The computer manager's move before a pitch: request flags for the team in
// the field and for the team at bat.
#include "shared/session.h"

namespace krv::manager {

// Sets the manager request flags for each computer-managed team; pinchSlot
// and runnerPos name a pinch hitter or runner, newPitcher stays 0 (the
// reliever is chosen when the change is carried out).
void Manage(Session& s, int& pinchSlot, int& newPitcher, int& runnerPos);

// The pieces of the decisions that tests and tuning read directly.
// Run allowance, early and late allowance of a staff before a change.
struct RunAllowance {
    int all, early, late;
};
RunAllowance RunAllowanceFor(float pitchFactor);
// Steal tendency by speed rating with no caught-stealing figures; ratings
// outside 1..9 count as the nearest end of the table.
float StealTendencyBySpeed(int speed);
// Pitch-out base threshold for a lead runner on first by his speed.
int PitchOutBase(int speed);

} // namespace krv::manager
