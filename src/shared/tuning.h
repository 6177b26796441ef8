#pragma once
// Tuning counters of the "/DEBUG" report, raised by the engine and the managers.
namespace krv {

struct TuningCounters {};

} // namespace krv
