#pragma once
// The person's choice of pitchers before a game: the starter list and the
// rotation built from it.
#include <string>
#include <vector>

#include "shared/session.h"

namespace krv::manager {

struct StarterEntry {
    std::string line; // 60 characters
    int slot = 0;
};

// The starters of a team (most games started first), or, when fewer than
// five have started games, the first pitchers of the staff in slot order.
std::vector<StarterEntry> StarterList(const Session& s, int team);
std::string StarterLine(const Session& s, int slot, int team);

// Stores a rotation of the picked slots (1..5 of them) as the team's record,
// appending one when it has none. Only this team's record changes. FALSE
// when the list of records is full or nothing was picked.
bool StoreRotation(Session& s, int team, const std::vector<int>& picked);

// The starter pick list; pitcher (out) the chosen slot, 0 on Escape.
void SelectStarter(Session& s, int team, int topRow, int& pitcher);
// The rotation window; pitcher (out) its first starter, 0 when cancelled.
void PickRotation(Session& s, int team, int& pitcher);

} // namespace krv::manager
