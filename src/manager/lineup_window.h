#pragma once
// The line-up window of a person-managed team: its batting order and bench,
// the exchange of two players (any two before the game, a bench player for a
// batter once it has started), the double switch after a pitching change,
// and the rebuild by the computer's rules before the game.
#include <optional>
#include <string>

#include "shared/session.h"

namespace krv::manager {

// Why an exchange is refused: the message, its layout column and the field
// of the swap form that is edited again.
struct SwapRefusal {
    std::string message;
    int column = 0;
    int field = 1;
};

// Checks the exchange of slots p1 and p2 of team; lastShown is the last
// occupied slot. Nothing when the exchange may be made.
std::optional<SwapRefusal> CheckLineupSwap(const Session& s, int team, int p1, int p2, int lastShown);

// Makes an exchange that passed the check. Returns the batting slot a bench
// player came into (0 when two batting slots or two bench slots changed places).
int MakeLineupSwap(Session& s, int team, int p1, int p2);

// The double switch after a substitution into batting slot b: the substitute
// bats in the pitcher's place and the pitcher in b. FALSE (with a message)
// when the team has no pitcher in its batting order.
bool MakeDoubleSwitch(Session& s, int team, int b);

// The last occupied slot of a team (the end of its roster list).
int LastShownSlot(const Session& s, int team);

// The line-up window; changed (out) TRUE when an exchange was made.
void LineUp(Session& s, int team, int& changed);
// The read-only view of a team's line-up during a game.
void ViewLineup(Session& s, int team);
// Waits for a key the line-up panels act on (Esc, S, M, and the arrows
// within the scroll limits) and moves the scroll offsets; others beep.
int ScrollPanelKey(Session& s, int& vScroll, int& hScroll);

} // namespace krv::manager
