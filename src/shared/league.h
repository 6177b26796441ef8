#pragma once
// The league-average lines (built-in defaults and those of BASEBALL.CFG).
namespace krv {

struct LeagueData {};

} // namespace krv
