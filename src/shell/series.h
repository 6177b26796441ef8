#pragma once
// Series files (<name>.SER): one option string per pairing, played in order.
#include <string>
#include <vector>

#include "shared/session.h"

namespace krv::shell {

// Games of a series file: "/N:" on a line adds its number (0 when it does not
// read), any other non-blank line adds 1.
int CountSeriesGames(const std::string& path);
// Why the series file cannot be played, as a message naming the file, the
// line and the fault ("" when it can): every line that is not blank is a
// line of options, in plain text, whose "/N:" is a number and whose "/V:" and
// "/H:" name a team. The teams it names are put into teams, each once.
std::string SeriesFileProblem(const std::string& path, std::vector<std::string>& teams);
// Reads a series file for a run; false when it cannot be read.
bool OpenSeries(Session& s, const std::string& path);
// The next line that is not empty or all blanks; false at the end of the file.
bool NextSeriesLine(Session& s, std::string& line);

} // namespace krv::shell
