#pragma once
// Runner advance: the one place where runners move on a play and runs score.
#include "shared/session.h"

namespace krv::engine {

// Moves the runners on first, second and third by adv1 (0..3), adv2 (0..2)
// and adv3 (0..1, any non-zero counts as 1) bases, from third down, scoring
// every runner who crosses the plate: team runs, scoreboard and line score,
// the batter's run batted in, the pitcher's run and earned run, and the
// pitchers of record. A failure inside shows "ERROR: Advance" and returns.
void Advance(Session& s, int adv1, int adv2, int adv3);
// Calls the run of the runner from batting position `slot` ahead of
// Advance, which then does not call it again. Nothing happens for 0.
void AnnounceCode(Session& s, int slot);
// The pitchers-of-record bookkeeping after a run by the batting team;
// `chargedPitcher` is the pitcher charged with the runner who scored.
void RecordOfRun(Session& s, int chargedPitcher);

} // namespace krv::engine
