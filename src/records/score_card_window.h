#pragma once
// The score-card window: the current game's score card in a scrolling list
// of two columns, paged with the keys or the mouse, printed with P and
// written with F to the score-card file (SCORECRD.LOG when none is set).
#include "shared/session.h"

namespace krv::records {

// Shows the score card until the person leaves it with Esc.
void ShowScoreCard(Session& s);

} // namespace krv::records
