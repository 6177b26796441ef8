/*
 * Turns platform input events into key strings and integer codes, and offers waiting, polling and
 * flushing on top of that. WaitKey and PollKey pull events from the session's input and pass them
 * through ToKey, which drops the kinds the program does not take. The rest is screen geometry:
 * InRect serves both the clipping of a text line around rectangles and the reading of a click as a
 * key.
 */
#include "console/keys.h"

#include "console/screen.h"
#include "console/windows.h"

namespace krv::console {

// The casts matter where char is signed: there a stored 255 reads back as -1 and would not equal
// 255.
bool Key::IsMouse() const {
    return str.size() == 4 && static_cast<unsigned char>(str[0]) == 255 && static_cast<unsigned char>(str[1]) == 255;
}

int Key::Code() const { return IsMouse() ? 0 : KeyCode(str); }

int KeyCode(const std::string& keyString) {
    if (keyString.empty()) return 0;
    // Character 0 followed by 72 gives -72, which is KeyUp.
    if (keyString.size() == 2 && keyString[0] == '\0') return -static_cast<unsigned char>(keyString[1]);
    if (keyString.size() == 4 && static_cast<unsigned char>(keyString[0]) == 255 &&
        static_cast<unsigned char>(keyString[1]) == 255)
        return 0;
    return static_cast<unsigned char>(keyString[0]);
}

Key KeyFromCode(int code) {
    Key k;
    if (code < 0) {
        // Built by count, because a "\0" literal converted to a string would be empty and the scan
        // code would end up alone.
        k.str = std::string(1, '\0') + static_cast<char>(static_cast<unsigned char>(-code));
    } else {
        k.str = std::string(1, static_cast<char>(static_cast<unsigned char>(code)));
    }
    return k;
}

Key MouseKey(int kind, int button, int row, int col) {
    Key k;
    k.str = {static_cast<char>(255), static_cast<char>(255), static_cast<char>(kind), static_cast<char>(button)};
    k.row = row;
    k.col = col;
    return k;
}

std::optional<Key> ToKey(const ConsoleState& ui, const platform::InputEvent& e) {
    using K = platform::InputEvent::Kind;
    switch (e.kind) {
    case K::Key: return KeyFromCode(e.key);
    case K::MouseDown: return MouseKey(MousePress, e.button, e.row, e.col);
    case K::MouseDouble: return MouseKey(MouseDouble, e.button, e.row, e.col);
    case K::MouseUp:
        if (ui.MouseReleases) return MouseKey(MouseRelease, e.button, e.row, e.col);
        return std::nullopt;
    case K::MouseMove:
    case K::Resize: return std::nullopt;
    }
    return std::nullopt;
}

Key WaitKey(Session& s) {
    for (;;) {
        if (auto k = ToKey(s.ui, s.in.Wait())) return *k;
    }
}

// Events that ToKey rejects are consumed on the way, so an empty result means the queue has run
// dry.
std::optional<Key> PollKey(Session& s) {
    while (auto e = s.in.Poll()) {
        if (auto k = ToKey(s.ui, *e)) return k;
    }
    return std::nullopt;
}

// Pending mouse events and resizes are discarded along with the keys.
void ClearKeyboard(Session& s) {
    while (s.in.Poll()) {
    }
}

Key GetKey(Session& s) {
    ClearKeyboard(s);
    return WaitKey(s);
}

bool InRect(int top, int left, int bottom, int right, int row, int col, bool inclusive) {
    if (inclusive) return top <= row && row <= bottom && left <= col && col <= right;
    return top < row && row < bottom && left < col && col < right;
}

namespace {

// Scans the text's columns against one rectangle: firstIn is the first column
// inside it, startCol the first outside it (0 when none).
bool ScanAgainst(const Rect& r, int row, int col, int last, int& firstIn, int& startCol) {
    firstIn = 0;
    startCol = 0;
    for (int c = col; c <= last; ++c) {
        const bool in = InRect(r.top, r.left, r.bottom, r.right, row, c, true);
        if (in && firstIn == 0) firstIn = c;
        if (!in && startCol == 0) startCol = c;
    }
    return firstIn != 0;
}

} // namespace

void ClipText(std::string& text, int row, int col, const Rect& r1, const Rect& r2, int& startCol, int& endCol) {
    const int last = col + static_cast<int>(text.size()) - 1;
    endCol = last;
    int firstIn = 0;
    // The second rectangle is tried only when the first misses the text altogether.
    if (!ScanAgainst(r1, row, col, last, firstIn, startCol) && !ScanAgainst(r2, row, col, last, firstIn, startCol)) {
        startCol = col;
        endCol = last;
        return;
    }
    // Text and endCol stay uncut here, so callers must test startCol first.
    if (startCol == 0) return; // wholly inside: nothing to draw
    // Ten characters at column 5 against columns 8 to 10: startCol 5, firstIn 8, so three
    // characters remain and endCol is 7. Whatever lies right of the rectangle is dropped too.
    if (startCol < firstIn) {
        text = text.substr(0, static_cast<std::size_t>(firstIn - startCol));
        endCol = firstIn - 1;
    } else {
        // The text begins inside: ten characters at column 8 against columns 8 to 10 lose three
        // and start at column 11.
        text = text.substr(static_cast<std::size_t>(startCol - col));
    }
}

int ClickedChar(const Session& s, const Key& k) { return CellAt(s, k.row, k.col).ch; }

int ClickAsKey(Session& s, const Key& k, int top, int left, int bottom, int right, int exitKey, int blinkMs) {
    if (!InRect(top, left, bottom, right, k.row, k.col, true)) return KeyEsc;
    // Read before the blink touches the cell.
    const int ch = ClickedChar(s, k);
    BlinkCells(s, k.row, k.col, 1, 2, blinkMs, 0);
    if (ch == GlyphBlockChar) return exitKey;
    if (ch == CloseDotChar) return KeyEsc;
    return ch;
}

} // namespace krv::console
