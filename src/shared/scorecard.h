#pragma once
// The score-card records of a game: one per plate appearance, runner event,
// substitution and line-up entry, with where the runners stood and the runs
// of the half-inning when it was written.
#include <string>

#include "shared/table.h"

namespace krv {

constexpr int MaxScoreCardEntries = 300;
constexpr int ScoreCardLineWidth = 120;

struct ScoreCardEntry {
    short inning = 0;
    short team = 0;
    short slot = 0;        // roster slot, 0 = no player
    char code = ' ';       // kind of line
    std::string text;      // at most 30 characters, blank-padded
    std::string first = " .", second = " .", third = " ."; // " X" when a runner stands there
    std::string runs = "  ";  // runs of the half-inning so far, or two blanks
};

struct ScoreCard {
    Arr<ScoreCardEntry, 0, MaxScoreCardEntries> Entry; // records 1..300
    int Count = 0;
};

} // namespace krv
