#pragma once
// What the program runs on: the console backend, the input and the clock.
// A terminal backend when standard input and output are terminals; without
// a terminal (or with KRV_HEADLESS=1) a memory console with keys read from
// standard input.
#include <memory>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/input.h"

namespace krv::platform {

class Platform {
public:
    virtual ~Platform() = default;
    virtual Console& console() = 0;
    virtual Input& input() = 0;
    virtual Clock& clock() = 0;
    virtual bool headless() const = 0;
};

// Chooses and opens the backend; rows x cols is the console size asked for.
std::unique_ptr<Platform> OpenPlatform(int rows, int cols);

} // namespace krv::platform
