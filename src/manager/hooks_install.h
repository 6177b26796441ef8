#pragma once
// Plugs the managers' routines into the game loop's hooks.
#include "shared/session.h"

namespace krv::manager {

void InstallHooks(Session& s);

} // namespace krv::manager
