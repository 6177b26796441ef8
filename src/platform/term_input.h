#pragma once
// Turns the bytes a terminal sends into the program's input events: keys in
// the program's codes (extended keys as minus their scan code), xterm SGR
// mouse reports (and the older X10 form) with 1-based positions, and double
// clicks made from two presses of one button on one cell close together.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "platform/input.h"

namespace krv::platform {

class TerminalDecoder {
public:
    // An Esc with nothing after it for this long is the Esc key itself.
    static constexpr int EscWaitMs = 40;
    // Two presses within this time on one cell make a double click.
    static constexpr int DoubleClickMs = 400;

    // Adds bytes that arrived at time nowMs (any steady clock in ms).
    void Feed(std::string_view bytes, std::int64_t nowMs);
    // The next decoded event.
    std::optional<InputEvent> Next();
    // True when bytes wait for the rest of a sequence.
    bool Partial() const { return !pending_.empty(); }
    // Called when no byte followed for EscWaitMs: a partial sequence is taken
    // as the keys it holds (an Esc alone is Esc).
    void Timeout();

private:
    // Decodes one event from the front of pending_; false when more bytes are
    // needed. `force` takes an incomplete sequence as plain keys.
    bool DecodeOne(bool force);
    bool DecodeEscape(bool force);
    bool DecodeCsi(bool force);
    bool DecodeUtf8(bool force);
    void Key(int code);
    void Mouse(int button, int col, int row, bool press, bool motion);

    std::string pending_;
    std::deque<InputEvent> out_;
    std::int64_t now_ = 0;
    std::int64_t lastPressMs_ = -1000000;
    int lastButton_ = 0, lastRow_ = 0, lastCol_ = 0;
};

} // namespace krv::platform
