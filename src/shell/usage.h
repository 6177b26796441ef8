#pragma once
// The short usage text of "krv --help".
#include <string>
#include <vector>

namespace krv::shell {

// True when the arguments ask only for the usage text ("--help" or "-h").
bool WantsUsage(const std::vector<std::string>& args);
// How to start each mode from the command line, one screenful.
std::string UsageText();

} // namespace krv::shell
