#pragma once
// The ballpark menu: a framed pick list of the ballpark list from which a
// background picture is chosen.
#include <span>
#include <string>

#include "shared/session.h"

namespace krv::console {

// Lets the person pick a line of the ballpark list (item n is items[n - 1]); choice is its photo
// name (first 20 characters, right-trimmed), or "" when none was chosen. The screen is put back.
void GoToMenu(Session& s, std::span<const std::string> items, int count, std::string& choice);

} // namespace krv::console
