#pragma once
#include <string>
#include <vector>

namespace krv::shell {

// Runs the program with its command-line arguments; returns the exit status.
int RunProgram(const std::vector<std::string>& args);

} // namespace krv::shell
