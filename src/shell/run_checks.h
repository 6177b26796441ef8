#pragma once
// The files a run started from the command line reads before its first game,
// checked before any of them is used: the schedule or series, every team file
// they (or /V: and /H:) name, the statistics set and its restart files.
#include <string>

#include "shared/session.h"

namespace krv::shell {

// Why the run cannot start, as the message naming the file, the record or
// line and the fault; "" when every file is sound or no run is named. Reads
// only (the parsed team files are kept in the session's cache).
std::string RunInputProblem(Session& s);

} // namespace krv::shell
