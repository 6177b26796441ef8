#pragma once
// The three views of the score: the scoreboard band across the top of the
// game screen, the one-line line score of a team, and the inning summary.
#include <string>

#include "console/line_score.h"
#include "shared/session.h"

namespace krv::engine {

// Draws the scoreboard: the whole frame first when frame is set; the current
// inning's cells, and every earlier one, on each call.
void ScoreBoard(Session& s, bool frame, bool all);
// The line-score text of team 1 or 2 (a console text helper; the game
// screen and the game's files share it).
using console::LineScore;
// Fills the inning-summary window from (row, col).
void InningSummary(Session& s, int row, int col);
// The announcer's line at the end of a half-inning (runs, hits, errors, left
// on base), in a short form when the long one is wider than `width`.
std::string HalfInningLine(const GameState& gs, int width);

} // namespace krv::engine
