// Backend selection, and the headless backend: a memory console with keys
// read from standard input (decoded like a terminal's, so arrows and function
// keys can be scripted); when the input ends while the program waits for a
// key, InputExhausted stops it instead of letting it hang.
#include "platform/platform.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/term_input.h"
#include "platform/terminal.h"

namespace krv::platform {
namespace {

std::int64_t SteadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

class StdinInput final : public Input {
public:
    InputEvent Wait() override {
        for (;;) {
            if (auto e = decoder_.Next()) return *e;
            if (ended_) throw InputExhausted();
            if (decoder_.Partial()) { // the rest of a sequence, or a lone Esc?
                pollfd p{0, POLLIN, 0};
                if (poll(&p, 1, TerminalDecoder::EscWaitMs) == 0) {
                    decoder_.Timeout();
                    continue;
                }
            }
            char buf[256];
            const ssize_t n = read(0, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                ended_ = true;
                decoder_.Timeout();
                continue;
            }
            decoder_.Feed(std::string_view(buf, static_cast<std::size_t>(n)), SteadyMs());
        }
    }
    // Keys on standard input are keys still to come, never typed ahead: a
    // routine that drops pending keys must not drop the script.
    std::optional<InputEvent> Poll() override { return std::nullopt; }

private:
    TerminalDecoder decoder_;
    bool ended_ = false;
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
    UnattendedClock clock_;
};

} // namespace

bool HeadlessRequested() {
    const char* h = std::getenv("KRV_HEADLESS");
    if (h && std::strcmp(h, "1") == 0) return true;
    return !isatty(0) || !isatty(1);
}

int RunOnPlatform(int rows, int cols, const std::function<int(Platform&)>& body) {
    std::unique_ptr<Platform> platform;
    try {
        platform = OpenPlatform(rows, cols);
        const int status = body(*platform);
        platform.reset();
        return status;
    } catch (const InputExhausted& e) {
        platform.reset();
        std::fprintf(stderr, "KRV: %s\n", e.what());
        return ExitInputEnded;
    } catch (const std::exception& e) {
        platform.reset();
        std::fprintf(stderr, "KRV: %s\n", e.what());
        return 1;
    }
}

std::unique_ptr<Platform> OpenPlatform(int rows, int cols) {
    if (HeadlessRequested()) return std::make_unique<HeadlessPlatform>(rows, cols);
    return OpenTerminalPlatform(rows, cols);
}

} // namespace krv::platform
