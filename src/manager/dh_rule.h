#pragma once
// The designated-hitter rule and the line-ups that follow it.
#include <string>

#include "shared/session.h"

namespace krv::manager {

// Whether the designated hitter is used under rule letter `rule`; `current`
// is returned for a letter that decides nothing.
bool DHRuleInEffect(const Session& s, const std::string& rule, bool current);
// Sets DHInEffect from the rule letter and fits both line-ups to it.
void SetDHRule(Session& s);
// Puts a designated hitter in the pitcher's batting place.
void SetDHLineup(Session& s, int team);
// Sends the designated hitter to the bench and lets the pitcher bat ninth.
void SetNoDHLineup(Session& s, int team);

} // namespace krv::manager
