#pragma once
// Starting other programs, always from an argument vector (never a shell).
#include <string>
#include <vector>

namespace krv::platform {

struct StartOptions {
    bool wait = false;        // wait until the program ends
    bool nullStreams = false; // standard streams to /dev/null
};

// Starts argv[0] (looked up on PATH when it has no "/"). Returns the exit
// status when waiting, 0 when started without waiting, -1 when it could not start.
int StartProgram(const std::vector<std::string>& argv, const StartOptions& opt = {});

// The full path of a program found on PATH, or "" when there is none.
std::string FindOnPath(const std::string& program);

} // namespace krv::platform
