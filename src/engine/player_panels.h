#pragma once
// The player panels of the game screen: the statistics of the current
// pitcher and batter beside the field, and the two line-up panels with the
// team names and logos at the bottom corners.
#include <string>

#include "shared/session.h"

namespace krv::engine {

// A statistics panel's text: the header, the team-file line and the
// season-to-date line (empty when no statistics are kept), uncut.
struct PanelText {
    std::string header, dat, sim;
};
PanelText PitcherPanelText(const Session& s, bool wide);
PanelText BatterPanelText(const Session& s, bool wide);

// The pitcher's and batter's panels; also sets the batter's season-to-date
// figures that the plate-appearance model reads (even when nothing is shown).
void ShowPlayerPanels(Session& s);
// The two line-up panels, logos and team names.
void DrawPhotos(Session& s);

// Whether the game screen is being drawn for someone to watch: shown, and
// either paced or with a person managing a team.
bool GameScreenWatched(const Session& s);

// The game loop's calls into the game screen; each draws only while the game
// is watched, so an unattended run neither draws nor waits.
// Start of a half-inning: the line-up panels and runners, then the fielders
// taking the field (step 1), and the statistics rows kept clear (step 2).
void ShowHalfInningPanels(Session& s);
void ShowFieldersTakingField(Session& s);
// The batter at the plate on the side he bats from (cleared at Delay 0).
void ShowBatterHand(Session& s);
// After the plate appearance: the batter leaves the plate.
void ClearBatterFromPlate(Session& s);
// After each pitch: the runners as they now stand.
void ShowRunners(Session& s);
// After a substitution: the line-up panels and runners, and the fielders
// when the defence changed.
void ShowSubstitution(Session& s, bool fielders);

} // namespace krv::engine
