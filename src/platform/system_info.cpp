/*
 * Builds two short descriptive texts from uname and the environment; a failed call or an empty
 * TERM gives a fixed word.
 */
#include "platform/system_info.h"

#include <sys/utsname.h>

#include <cstdlib>

namespace krv::platform {

std::string SystemName() {
    utsname u{};
    if (uname(&u) != 0) return "unknown";
    return std::string(u.sysname) + " " + u.release + " " + u.machine;
}

std::string TerminalName() {
    const char* term = std::getenv("TERM");
    return term && *term ? term : "none";
}

} // namespace krv::platform
