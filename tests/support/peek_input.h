#pragma once
// Scripted input that lets a test look at the screen each time the program
// waits for a key (while a message box or pop-up stands, for instance).
#include <functional>
#include <memory>
#include <optional>

#include "console/screen.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/input.h"
#include "shared/session.h"

namespace krv::testing {

class PeekInput final : public platform::Input {
public:
    std::function<void()> onWait;
    platform::ScriptedInput keys;
    platform::InputEvent Wait() override {
        if (onWait) onWait();
        return keys.Wait();
    }
    std::optional<platform::InputEvent> Poll() override { return keys.Poll(); }
};

struct PeekFixture {
    explicit PeekFixture(int rows = 25, int cols = 80) : con(rows, cols), s(std::make_unique<Session>(con, in, clock)) {
        console::SetLayoutOrigin(*s);
    }
    platform::MemoryConsole con;
    PeekInput in;
    platform::FakeClock clock;
    std::unique_ptr<Session> s;

    // The text of a screen row.
    std::string Row(int row) const {
        std::string t;
        for (int c = 1; c <= con.Cols(); ++c) t += static_cast<char>(con.Get(row, c).ch);
        return t;
    }
    // Every row of the screen, one text.
    std::string Screen() const {
        std::string t;
        for (int r = 1; r <= con.Rows(); ++r) t += Row(r) + "\n";
        return t;
    }
};

} // namespace krv::testing
