#pragma once
// What the start-up report says about the machine: the operating system and
// the terminal the program draws on.
#include <string>

namespace krv::platform {

// The system's name, release and machine, e.g. "Linux 6.1.0-18-amd64 x86_64".
std::string SystemName();
// The terminal type from TERM, or "none" when it is not set.
std::string TerminalName();

} // namespace krv::platform
