#pragma once
// Keys and the mouse. An event is a key string: one character for an
// ordinary key, character 0 and the scan code for an extended key, or four
// characters for a mouse event (255, 255, kind, button) with its 1-based
// screen position beside it. The key code of a string is its character code,
// or minus the scan code for an extended key.
#include <optional>
#include <string>

#include "shared/session.h"

namespace krv::console {

constexpr int KeyBackspace = 8, KeyTab = 9, KeyBackTab = -15, KeyEnter = 13, KeyEsc = 27;
constexpr int KeyF1 = -59, KeyF2 = -60, KeyF3 = -61, KeyF4 = -62, KeyF10 = -68;
constexpr int KeyUp = -72, KeyDown = -80, KeyLeft = -75, KeyRight = -77, KeyHome = -71, KeyEnd = -79;
constexpr int KeyPgUp = -73, KeyPgDn = -81, KeyIns = -82, KeyDel = -83;
// Codes made by the toolkit itself.
constexpr int KeyFormClick = -99, KeyPickModeA = -97, KeyPickModeB = -98;

// The event kinds of a mouse key string.
constexpr int MousePress = 1, MouseDouble = 2, MouseRelease = 8;

constexpr unsigned char GlyphBlockChar = 254; // the close box's square
constexpr unsigned char CloseDotChar = 249;   // the close box's dot

struct Key {
    std::string str;
    int row = 0, col = 0; // mouse events only

    bool IsMouse() const;
    bool IsExtended() const { return str.size() == 2 && str[0] == '\0'; }
    int MouseKind() const { return IsMouse() ? static_cast<unsigned char>(str[2]) : 0; }
    int MouseButton() const { return IsMouse() ? static_cast<unsigned char>(str[3]) : 0; }
    int Code() const;
};

// The key code of a key string: its character, or minus the scan code; 0 for
// an empty string or a mouse event.
int KeyCode(const std::string& keyString);
Key KeyFromCode(int code);
Key MouseKey(int kind, int button, int row, int col);
// The key of a platform event; nothing for events the program does not take
// (movement, resizes, and releases unless the viewer asked for them).
std::optional<Key> ToKey(const ConsoleState& ui, const platform::InputEvent& e);

// Waits for the next key or mouse event (pending ones included).
Key WaitKey(Session& s);
// The next pending key or mouse event, without waiting.
std::optional<Key> PollKey(Session& s);
// Drops every pending key, then waits for a fresh one.
Key GetKey(Session& s);
void ClearKeyboard(Session& s);

bool InRect(int top, int left, int bottom, int right, int row, int col, bool inclusive);

struct Rect {
    int top = 0, left = 0, bottom = 0, right = 0;
};
// Cuts a text line at (row, col) against the first of two rectangles that it
// touches, keeping the part outside; startCol = 0 when nothing is to be drawn.
void ClipText(std::string& text, int row, int col, const Rect& r1, const Rect& r2, int& startCol, int& endCol);

// The character shown at a clicked cell.
int ClickedChar(const Session& s, const Key& k);
// The key a click stands for in a window (top..bottom, left..right): outside
// it Esc; on the close box's square exitKey; on its dot Esc; else the clicked
// character. The click is acknowledged by one blink of the cell.
int ClickAsKey(Session& s, const Key& k, int top, int left, int bottom, int right, int exitKey, int blinkMs);

} // namespace krv::console
