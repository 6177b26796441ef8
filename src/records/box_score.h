#pragma once
// The box score of the current game (~BOX.PRN) and its copies in the
// box-score and StarBox files.
#include <functional>
#include <string>
#include <vector>

#include "shared/session.h"

namespace krv::records {

// What the box score reads from the other subsystems: the line-score text of
// a team and the position each batting slot held at the start of the game.
// An empty member reads the game's own: the engine's line score and the
// starting line-up snapshot.
struct BoxSources {
    std::function<std::string(int team)> lineScore;
    std::function<int(int slot, int team)> startPosition;
};

// The lines of the box score ("~" marks a heading line).
std::vector<std::string> BoxScoreLines(Session& s, const BoxSources& src);
// Writes the box score to ~BOX.PRN in the output folder (replacing it).
bool BoxScore(Session& s, const BoxSources& src = {});
// Copies ~BOX.PRN behind a dated header line to the target (appended in the
// output folder, or written anew for a printer port "LPT..."); the StarBox
// copy carries the game's highlight lines behind the header. A target that is
// not a plain name or is a file of the statistics set is refused.
bool AppendBoxScore(Session& s, const std::string& target, bool starBox);
// The StarBox and box-score step of game over.
void StarBoxAndBoxScoreFiles(Session& s, const BoxSources& src = {});

} // namespace krv::records
