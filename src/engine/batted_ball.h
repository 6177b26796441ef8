#pragma once
// Balls put in play for an out: the fielder who takes the ball, the error
// tests, the catch of a ball in the air and the ground-ball plays.
#include <string>

#include "shared/session.h"

namespace krv::engine {

// Turns the out the plate-appearance model drew into a play.
void OUTorERR(Session& s);
// Pull tendency of the batter against the pitcher (0.22..0.78).
float PullFactor(const Session& s);
// Infielder (1..6) who fields a ground ball; outfield direction (7..9) of a
// ball in the air.
int GroundBallFielder(Session& s, float pull);
int FlyBallFielder(Session& s, float pull);
// The outfielder behind an infield position (8 when `centre`).
int OutfielderBehind(int pos, bool centre);
// Batting slot of the fielding team's player at a position (the pitcher's
// slot for 1; 9 when no slot 1..8 holds it).
int FielderSlot(const Session& s, int pos);
// Error test for the fielder at `pos` who fields a hit; sets FieldErrorFlag.
void FieldError(Session& s, int pos);

// The catch of a ball in the air: line-drive double plays, tag-ups.
void FLY(Session& s, bool lineDrive, bool& longDrive, bool quickDeep, const std::string& variant);
// A ground ball fielded cleanly by the infielder at WhoAPos.
void Ground(Session& s);

} // namespace krv::engine
