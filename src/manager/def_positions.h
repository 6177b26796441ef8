#pragma once
// Defensive positioning: two players of the batting order exchange their
// fielding positions (an exchange with the pitcher makes the other player
// the new pitcher), the question before the game, and the check of the
// fielding team's positions at a half-inning start.
#include <string>

#include "shared/session.h"

namespace krv::manager {

enum class DefSwapResult {
    OutOfRange, // a number outside 1..9: the form is shown again
    Same,       // the same number twice: nothing changes
    CantPitch,  // the player who would take the mound is not on the staff
    Done,
};

// Exchanges the positions of batting slots a and b of team t. message (out)
// receives the text of a refusal.
DefSwapResult DefSwap(Session& s, int t, int a, int b, std::string& message);

// The window; rowOffset is the layout row of its top line.
void DefPositions(Session& s, int rowOffset, int team);
// "Want to change defensive positioning? [y/N] "; key (out) the key that
// ended it (F3 cancels), answer (out) "Y" or "N".
void AskDefChange(Session& s, int& key, std::string& answer);
// Warnings about the fielding team's players out of position and positions
// nobody plays.
void DefCheck(Session& s, int showNotes);
// Whether the player in batting slot i of team plays his position.
bool InPosition(const Session& s, int i, int team);

} // namespace krv::manager
