#pragma once
// Input in the program's own codes: a key is its character code, an extended
// key minus its scan code (Enter 13, Esc 27, F3 -61, Up -72, back-tab -15).
// A mouse event carries its kind, button and 1-based position.
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>

namespace krv::platform {

struct InputEvent {
    enum class Kind { Key, MouseDown, MouseUp, MouseDouble, MouseMove, Resize };
    Kind kind = Kind::Key;
    int key = 0;      // Kind::Key
    int button = 0;   // 1 left, 2 right, 3 middle
    int row = 0, col = 0;
    bool IsKey() const { return kind == Kind::Key; }
};

// Thrown when headless input runs out while the program waits for a key:
// the program stops (exit status 3) instead of hanging.
struct InputExhausted : std::runtime_error {
    InputExhausted() : std::runtime_error("input ended while waiting for a key") {}
};

class Input {
public:
    virtual ~Input() = default;
    // Waits for the next event; throws InputExhausted when there will be none.
    virtual InputEvent Wait() = 0;
    // The next event if one is ready, without waiting.
    virtual std::optional<InputEvent> Poll() = 0;
};

// Events given in advance (tests, and headless runs fed from standard input).
// Events pushed with Push/PushKey/PushKeys arrive while the program waits
// (Wait); Poll sees only events pushed as typed ahead (PushTypedAhead), which
// are already pending when the program looks, so a routine that first drops
// pending keys drops exactly those.
class ScriptedInput final : public Input {
public:
    void PushKey(int key) { Push(InputEvent{InputEvent::Kind::Key, key}); }
    void PushKeys(const std::string& keys) {
        for (unsigned char c : keys) PushKey(c == '\n' ? 13 : c);
    }
    void Push(const InputEvent& e) { q_.push_back({e, false}); }
    void PushTypedAhead(const InputEvent& e) { q_.push_back({e, true}); }
    void PushTypedAheadKey(int key) { PushTypedAhead(InputEvent{InputEvent::Kind::Key, key}); }
    // A left click at a 1-based screen position (press, or double click).
    void PushClick(int row, int col, bool dbl = false, int button = 1) {
        InputEvent e;
        e.kind = dbl ? InputEvent::Kind::MouseDouble : InputEvent::Kind::MouseDown;
        e.button = button;
        e.row = row;
        e.col = col;
        Push(e);
    }
    std::size_t Pending() const { return q_.size(); }

    InputEvent Wait() override {
        if (q_.empty()) throw InputExhausted();
        InputEvent e = q_.front().event;
        q_.pop_front();
        return e;
    }
    std::optional<InputEvent> Poll() override {
        if (q_.empty() || !q_.front().typedAhead) return std::nullopt;
        return Wait();
    }

private:
    struct Entry {
        InputEvent event;
        bool typedAhead;
    };
    std::deque<Entry> q_;
};

} // namespace krv::platform
