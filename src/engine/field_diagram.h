#pragma once
// The field diagram in the middle of the game screen: the fielders of the
// team in the field at their positions, the runners with their speed
// ratings, and the batter beside the plate.
#include <string>

#include "shared/session.h"

namespace krv::engine {

// The camera of the park photo the diagram projects onto.
struct FieldCamera {
    float x = 0, y = 0, z = 0, vertical = 0, horizontal = 0;
};
FieldCamera CurrentCamera(const Session& s);

// Reduces an angle outside one turn (either way) into 0..2 pi.
float NormalizeAngle(float a);

// The cell where the label of position pos (1..10) starts; (0, 0) = not drawn.
void DefCoordinates(const Session& s, int pos, int& row, int& col, const FieldCamera& cam);

// Redraws the nine fielders of the team in the field, pausing pauseMs after
// each one when the game is paced.
void Defens(Session& s, int pauseMs);
// Blinks the label of the fielder at pos.
void MarkFielder(Session& s, int pos);
// Redraws the runner labels from Runner1 to Runner3.
void DrawBaseRunners(Session& s);
// The batter's label beside the plate on side "R" or "L"; eraseOnly just
// clears the label cells.
void DrawBatter(Session& s, const std::string& name, const std::string& side, bool eraseOnly);

// The part of a label at (row, col) that stays outside the areas kept free
// for the photo panels and team names; start 0 when nothing is shown.
struct ShownPart {
    int start = 0;
    std::string text;
};
ShownPart ClipFieldLabel(const Session& s, int row, int col, const std::string& label);

} // namespace krv::engine
