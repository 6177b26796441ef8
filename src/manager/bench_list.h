#pragma once
// The bench as the pinch-hit and pinch-run windows list it, and who of it
// may not come in.
#include <optional>
#include <string>
#include <vector>

#include "shared/session.h"

namespace krv::manager {

constexpr int MaxBenchShown = 30;

struct BenchEntry {
    std::string line; // 73 characters
    int slot = 0;
};

// The column titles above the list.
std::string BenchTitle(const Session& s, int team);
// One line of the list.
std::string BenchLine(const Session& s, int slot, int team);
// The bench players from the last pitcher slot on, up to the first empty
// name, at most MaxBenchShown.
std::vector<BenchEntry> BenchList(const Session& s, int team);
// The message refusing bench slot `slot` as pinch hitter (runner FALSE) or
// pinch runner; nothing when he may come in.
std::optional<std::string> PinchRefusal(const Session& s, int team, int slot, bool runner);

} // namespace krv::manager
