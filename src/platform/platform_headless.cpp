// A first backend: memory console with keys read from standard input. The
// terminal backend replaces the choice in OpenPlatform when a tty is present.
#include <cstdio>
#include <optional>

#include "platform/platform.h"

namespace krv::platform {
namespace {

class StdinInput final : public Input {
public:
    InputEvent Wait() override {
        int c = std::getchar();
        if (c == EOF) throw InputExhausted();
        if (c == '\n') c = 13;
        return InputEvent{InputEvent::Kind::Key, c};
    }
    std::optional<InputEvent> Poll() override { return std::nullopt; }
};

class HeadlessPlatform final : public Platform {
public:
    HeadlessPlatform(int rows, int cols) : console_(rows, cols) {}
    Console& console() override { return console_; }
    Input& input() override { return input_; }
    Clock& clock() override { return clock_; }
    bool headless() const override { return true; }

private:
    MemoryConsole console_;
    StdinInput input_;
    SystemClock clock_;
};

} // namespace

std::unique_ptr<Platform> OpenPlatform(int rows, int cols) { return std::make_unique<HeadlessPlatform>(rows, cols); }

} // namespace krv::platform
