#pragma once
// The person's bullpen window and the reminder to get a reliever throwing.
#include <string>

#include "shared/session.h"

namespace krv::manager {

// Lets the person pick a pitcher of team; returns the one who may come in
// (0 on Escape, and always 0 when only warming up).
int BullpenWindow(Session& s, int team, bool warmUpOnly);
// For the batting team after its pitcher was batted or run for: unless a
// reliever is throwing, asks the person (up to three times) to start one.
void WarmUpBullpen(Session& s);
// The team's name without trailing blanks.
std::string TrimmedTeamName(const Session& s, int team);

} // namespace krv::manager
