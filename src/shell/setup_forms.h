#pragma once
// The short question forms of the season modes and of the end of a game:
// the default pitching rotation, the schedule filter and "Play again with
// same teams?". F3 (or the dot of the close box) cancels, Esc continues.
#include <string>

#include "shared/session.h"

namespace krv::shell {

// "Default Pitching Rotation Method": writes RotationMethod and
// RotationFlagBoth; FALSE when cancelled (the default method stays).
bool RotationOptions(Session& s);
// "Schedule Filter" on the schedule at schedulePath: writes the four
// filters; returns the key that ended the form (F3 = cancelled, nothing
// written).
int SchFilter(Session& s, const std::string& schedulePath);
// "Play again with same teams? [y/N] ": answer (out) "Y" or "N"; returns the
// key that ended the form (F3 = cancelled). The caller saves the screen.
int YesNoOptions(Session& s, std::string& answer);

} // namespace krv::shell
