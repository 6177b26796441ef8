#pragma once
// What the program runs on: the console backend, the input and the clock.
// A terminal backend when standard input and output are terminals; without
// a terminal (or with KRV_HEADLESS=1) a memory console with keys read from
// standard input.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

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

// Thrown when the terminal cannot show even the 80 x 25 console.
struct ConsoleTooSmall : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Chooses and opens the backend; rows x cols is the console size asked for.
// On a terminal that is smaller, the terminal is asked to grow; when it still
// does not fit, the console falls back to 25 x 80 (read the size back from
// console().Rows() and Cols()); when even that does not fit, ConsoleTooSmall.
// console().Resize(rows, cols) later follows the same rules. The terminal is
// restored when the platform is destroyed, at exit and on a fatal signal.
std::unique_ptr<Platform> OpenPlatform(int rows, int cols);

// The exit status of a run whose input ran out while it waited for a key.
constexpr int ExitInputEnded = 3;

// Opens the platform, runs body on it and returns body's status. When the
// input runs out while the program waits for a key: a message on standard
// error and ExitInputEnded; on any other failure: a message and 1. The
// terminal is given back before a message is written.
int RunOnPlatform(int rows, int cols, const std::function<int(Platform&)>& body);

// True when the program runs without a terminal: standard input or output is
// not a terminal, or KRV_HEADLESS=1.
bool HeadlessRequested();

} // namespace krv::platform
