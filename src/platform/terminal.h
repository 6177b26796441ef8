#pragma once
// The terminal backend on ncursesw (used by OpenPlatform when a terminal is
// present).
#include <memory>

#include "platform/platform.h"

namespace krv::platform {

std::unique_ptr<Platform> OpenTerminalPlatform(int rows, int cols);

} // namespace krv::platform
