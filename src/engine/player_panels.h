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

} // namespace krv::engine
