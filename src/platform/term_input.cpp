/*
 * Collects terminal bytes in pending_ and decodes them from the front into events queued in out_.
 * Feed goes as far as complete sequences reach and leaves an unfinished tail waiting, so a
 * sequence split over two reads is still recognised; Timeout forces that tail out. The first byte
 * picks the path: Esc, a byte from 0x80 up, or a plain key. Each decoding step either removes at
 * least one byte and returns true, or leaves pending_ as it was and returns false, and both loops
 * depend on that to end.
 */
#include "platform/term_input.h"

#include <cstdlib>
#include <vector>

#include "platform/cp437.h"

namespace krv::platform {
namespace {

constexpr char Esc = '\x1b';

// Scan codes of the extended keys the program knows.
constexpr int ScanF1 = 59, ScanHome = 71, ScanUp = 72, ScanPgUp = 73, ScanLeft = 75, ScanRight = 77,
              ScanEnd = 79, ScanDown = 80, ScanPgDn = 81, ScanIns = 82, ScanDel = 83, ScanBackTab = 15,
              ScanF11 = 133, ScanF12 = 134;

int FunctionKey(int n) { // F1..F12
    // F1 to F10 have consecutive scan codes, so F10 is -(59 + 9) = -68; F11 and F12 lie apart and
    // need their own cases.
    if (n >= 1 && n <= 10) return -(ScanF1 + n - 1);
    if (n == 11) return -ScanF11;
    if (n == 12) return -ScanF12;
    return 0;
}

// The key of a "CSI n ~" sequence.
int TildeKey(int n) {
    switch (n) {
    case 1: case 7: return -ScanHome;
    case 2: return -ScanIns;
    case 3: return -ScanDel;
    case 4: case 8: return -ScanEnd;
    case 5: return -ScanPgUp;
    case 6: return -ScanPgDn;
    // The numbering skips 16 and 22, so each run has its own offset: 15 gives F5, 17 gives F6, 23
    // gives F11.
    case 11: case 12: case 13: case 14: case 15: return FunctionKey(n - 10);
    case 17: case 18: case 19: case 20: case 21: return FunctionKey(n - 11);
    case 23: case 24: return FunctionKey(n - 12);
    default: return 0;
    }
}

// The key of a final letter after CSI or SS3.
int LetterKey(char c) {
    switch (c) {
    case 'A': return -ScanUp;
    case 'B': return -ScanDown;
    case 'C': return -ScanRight;
    case 'D': return -ScanLeft;
    case 'H': return -ScanHome;
    case 'F': return -ScanEnd;
    case 'P': return FunctionKey(1);
    case 'Q': return FunctionKey(2);
    case 'R': return FunctionKey(3);
    case 'S': return FunctionKey(4);
    case 'Z': return -ScanBackTab;
    case 'M': return 13; // keypad Enter in application mode (SS3 only)
    default: return 0;
    }
}

// Splits the numbers of a sequence at semicolons. An empty place counts as 0, so "5;;7" gives 5,
// 0, 7.
std::vector<int> Params(std::string_view p) {
    std::vector<int> v;
    int cur = 0;
    bool any = false;
    for (char c : p) {
        if (c >= '0' && c <= '9') {
            cur = cur * 10 + (c - '0');
            // The cap keeps a long run of digits from overflowing the int.
            if (cur > 100000) cur = 100000;
            any = true;
        } else if (c == ';') {
            v.push_back(any ? cur : 0);
            cur = 0;
            any = false;
        }
    }
    // The last number has no semicolon behind it. This also makes the result at least one element
    // long, which DecodeCsi needs when it takes element 0.
    v.push_back(any ? cur : 0);
    return v;
}

} // namespace

void TerminalDecoder::Feed(std::string_view bytes, std::int64_t nowMs) {
    // Set before decoding, because Mouse measures the double click against it.
    now_ = nowMs;
    pending_.append(bytes);
    while (!pending_.empty() && DecodeOne(false)) {
    }
}

std::optional<InputEvent> TerminalDecoder::Next() {
    if (out_.empty()) return std::nullopt;
    InputEvent e = out_.front();
    out_.pop_front();
    return e;
}

// Once a forced Esc is split off, what followed it is decoded afresh: a stranded Esc [ 1 comes out
// as the keys 27, '[' and '1'.
void TerminalDecoder::Timeout() {
    while (!pending_.empty()) DecodeOne(true);
}

void TerminalDecoder::Key(int code) {
    InputEvent e;
    e.kind = InputEvent::Kind::Key;
    e.key = code;
    out_.push_back(e);
}

void TerminalDecoder::Mouse(int button, int col, int row, bool press, bool motion) {
    InputEvent e;
    e.row = row;
    e.col = col;
    e.button = button;
    // Motion is tested first: such reports arrive with press set too and would otherwise count as
    // clicks.
    if (motion) {
        e.kind = InputEvent::Kind::MouseMove;
    } else if (!press) {
        e.kind = InputEvent::Kind::MouseUp;
    } else if (button == lastButton_ && row == lastRow_ && col == lastCol_ && now_ - lastPressMs_ <= DoubleClickMs) {
        e.kind = InputEvent::Kind::MouseDouble;
        lastPressMs_ = -1000000; // a third press is a press again
    } else {
        e.kind = InputEvent::Kind::MouseDown;
        // Remembered for the next press: one at 1000 ms and another at 1300 ms on the same cell
        // make a double click, as 300 is within the limit.
        lastPressMs_ = now_;
        lastButton_ = button;
        lastRow_ = row;
        lastCol_ = col;
    }
    out_.push_back(e);
}

bool TerminalDecoder::DecodeOne(bool force) {
    const unsigned char b = static_cast<unsigned char>(pending_[0]);
    if (b == static_cast<unsigned char>(Esc)) return DecodeEscape(force);
    if (b >= 0x80) return DecodeUtf8(force);
    pending_.erase(0, 1);
    if (b == 0x7F || b == 0x08) Key(8);
    else if (b == '\r' || b == '\n') Key(13);
    else Key(b);
    return true;
}

bool TerminalDecoder::DecodeUtf8(bool force) {
    const unsigned char b = static_cast<unsigned char>(pending_[0]);
    // The high bits of the lead byte give the length: 0xC3 starts two bytes, 0xE2 three.
    std::size_t len = (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 1;
    if (len == 1) { // not a lead byte: dropped
        pending_.erase(0, 1);
        return true;
    }
    if (pending_.size() < len) {
        if (!force) return false;
        pending_.clear(); // a character cut short: dropped
        return true;
    }
    // The lead byte keeps its low bits and each further byte adds six: C3 A9 gives 3 * 64 + 0x29 =
    // 0xE9.
    char32_t u = b & (len == 2 ? 0x1F : len == 3 ? 0x0F : 0x07);
    for (std::size_t i = 1; i < len; ++i) u = (u << 6) | (static_cast<unsigned char>(pending_[i]) & 0x3F);
    pending_.erase(0, len);
    // A character without a code in the code page is used up but makes no event.
    if (auto c = UnicodeToCp437(u)) Key(*c);
    return true;
}

bool TerminalDecoder::DecodeEscape(bool force) {
    if (pending_.size() < 2) {
        if (!force) return false;
        pending_.erase(0, 1);
        Key(27);
        return true;
    }
    const char second = pending_[1];
    if (second == '[') return DecodeCsi(force);
    if (second == 'O') {
        if (pending_.size() < 3) {
            if (!force) return false;
            // Just the Esc goes; the 'O' stays in pending_ and becomes a key of its own on the
            // next pass.
            pending_.erase(0, 1);
            Key(27);
            return true;
        }
        const int k = LetterKey(pending_[2]);
        pending_.erase(0, 3);
        if (k != 0) Key(k);
        return true;
    }
    // Esc followed by anything else: the Esc key, then that key.
    pending_.erase(0, 1);
    Key(27);
    return true;
}

bool TerminalDecoder::DecodeCsi(bool force) {
    // Shared answer for a sequence that ends too early: wait for more, or when forced give up the
    // Esc.
    auto incomplete = [&] {
        if (!force) return false;
        pending_.erase(0, 1); // the Esc alone; the rest as plain keys
        Key(27);
        return true;
    };
    if (pending_.size() < 3) return incomplete();

    // The Linux console's F1..F5: Esc [ [ A..E.
    if (pending_[2] == '[') {
        if (pending_.size() < 4) return incomplete();
        const char c = pending_[3];
        pending_.erase(0, 4);
        if (c >= 'A' && c <= 'E') Key(FunctionKey(c - 'A' + 1));
        return true;
    }

    // The X10 mouse report: Esc [ M and three bytes.
    if (pending_[2] == 'M') {
        if (pending_.size() < 6) return incomplete();
        // The report adds 32 to each value to keep it printable, so column 1 arrives as byte 33.
        const int cb = static_cast<unsigned char>(pending_[3]) - 32;
        const int cx = static_cast<unsigned char>(pending_[4]) - 32;
        const int cy = static_cast<unsigned char>(pending_[5]) - 32;
        pending_.erase(0, 6);
        if ((cb & 64) == 0) {
            const int low = cb & 3;
            // A release in this form does not name its button, so the last one pressed is used, or
            // 1 if there was none.
            if (low == 3) Mouse(lastButton_ == 0 ? 1 : lastButton_, cx, cy, false, false);
            else Mouse(low == 0 ? 1 : low == 1 ? 3 : 2, cx, cy, true, (cb & 32) != 0);
        }
        return true;
    }

    // Parameter bytes, intermediate bytes, then the final byte.
    std::size_t i = 2;
    while (i < pending_.size() && pending_[i] >= 0x30 && pending_[i] <= 0x3F) ++i;
    while (i < pending_.size() && pending_[i] >= 0x20 && pending_[i] <= 0x2F) ++i;
    if (i >= pending_.size()) {
        if (i > 64) { // runaway sequence: dropped
            pending_.clear();
            return true;
        }
        return incomplete();
    }
    // Both parts are copied out before the erase, which shifts the bytes they are read from.
    const char final = pending_[i];
    const std::string params = pending_.substr(2, i - 2);
    pending_.erase(0, i + 1);
    if (final < 0x40 || final > 0x7E) return true; // not a sequence: dropped

    if (!params.empty() && params[0] == '<') { // SGR mouse: Esc [ < b ; x ; y M|m
        if (final != 'M' && final != 'm') return true;
        // The '<' is skipped: "<0;12;5" with a final M becomes a press of button 1 at column 12,
        // row 5.
        const std::vector<int> p = Params(std::string_view(params).substr(1));
        if (p.size() < 3) return true;
        const int cb = p[0];
        if (cb & 64) return true; // the wheel is not used
        const int low = cb & 3;
        const int button = low == 0 ? 1 : low == 1 ? 3 : low == 2 ? 2 : 0;
        if (button == 0 && final == 'M') { // movement with no button
            Mouse(0, p[1], p[2], true, true);
            return true;
        }
        Mouse(button, p[1], p[2], final == 'M', (cb & 32) != 0);
        return true;
    }

    int key = 0;
    if (final == '~') key = TildeKey(Params(params)[0]);
    else if (final != 'M') key = LetterKey(final);
    if (key != 0) Key(key);
    return true;
}

} // namespace krv::platform
