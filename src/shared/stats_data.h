#pragma once
// The season statistics tables of a simulation and its season-to-date arrays.
namespace krv {

struct StatsData {};

} // namespace krv
