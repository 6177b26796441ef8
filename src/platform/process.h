#pragma once
// Starting other programs, always from an argument vector (never a shell).
#include <string>
#include <vector>

namespace krv::platform {

struct StartOptions {
    bool wait = false;        // wait until the program ends
    bool nullStreams = false; // standard streams to /dev/null
};

// Starts argv[0] (looked up on PATH when it has no "/"). The program inherits
// only the standard streams, never this program's other open files. Returns the exit
// status when waiting, 0 when started without waiting, -1 when it could not start.
int StartProgram(const std::vector<std::string>& argv, const StartOptions& opt = {});

// The words of a command setting such as "xdg-open " or
// "\"/opt/My Office/soffice\" --writer": blanks separate words, double quotes
// keep blanks inside one word. Nothing else is special (no shell expansion).
std::vector<std::string> CommandWords(const std::string& command);

// The full path of a program found on PATH, or "" when there is none.
std::string FindOnPath(const std::string& program);

} // namespace krv::platform
