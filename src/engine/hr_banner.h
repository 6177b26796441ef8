#pragma once
// The blinking "HOME RUN" banner with the batter's name, and the fireworks
// of asterisks that may follow it. The caller saves and restores the screen.
#include <array>
#include <string>

#include "shared/session.h"

namespace krv::engine {

// The banner's fifteen lines of 49 characters.
const std::array<std::string, 15>& HomeRunBannerLines();

// The banner for the current batter.
void HomeRunBanner(Session& s);
// n bursts of fireworks at random places.
void Fireworks(Session& s, int n);
// The game loop's call after a home run: saves the screen, shows the banner
// and restores it; nothing while the game is not watched or not paced.
void ShowHomeRun(Session& s);

} // namespace krv::engine
