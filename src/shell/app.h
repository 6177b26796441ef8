#pragma once
#include <string>
#include <vector>

#include "platform/platform.h"

namespace krv::shell {

// Runs the program on an open platform with its command-line arguments;
// returns the exit status.
int RunProgram(platform::Platform& platform, const std::vector<std::string>& args);

} // namespace krv::shell
