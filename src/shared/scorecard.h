#pragma once
// The score-card records of a game and their count.
namespace krv {

struct ScoreCard {};

} // namespace krv
