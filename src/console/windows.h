#pragma once
// Framed windows, buttons, recolouring and blinking cells, message boxes,
// pop-ups and the yes/no answer. Rows and columns are screen positions.
#include <string>

#include "shared/session.h"

namespace krv::console {

// Frame glyphs (code page 437).
struct FrameGlyphs {
    unsigned char topLeft, horizontal, topRight, vertical, bottomLeft, bottomRight, endLeft, endRight;
};
constexpr FrameGlyphs SingleFrame{218, 196, 191, 179, 192, 217, 180, 195};
constexpr FrameGlyphs DoubleFrame{201, 205, 187, 186, 200, 188, 181, 198};
constexpr int ShadowAttr = 8;
constexpr int MessageBoxHole = 32, PopUpHole = 31;

// A framed window: frame 0 single lines, else double; closeBox 0 none, 1 the
// square, 2 the square and the dot; shadow non-zero for a drop shadow. The
// inside is cleared to blanks in attr.
void DispWindow(Session& s, int top, int left, int bottom, int right, int attr, const std::string& title,
                const std::string& footer, int shadow, int frame, int closeBox);
// A button with a half-block drop shadow when shadow is non-zero.
void Button(Session& s, int row, int col, int attr, const std::string& text, int shadow);
// Gives count cells the attribute attr, characters kept.
void RecolorCells(Session& s, int row, int col, int count, int attr);
// Blinks count cells `times` times (hidden, normal, ...), delay ms apart;
// attr 0 takes the attribute of the first cell.
void BlinkCells(Session& s, int row, int col, int count, int times, int delay, int attr);

// A framed message ("|" separates lines); waits for any key or click.
// Without a terminal, when the input runs out at the box, its text goes to
// standard error before the run stops.
void ShowMessageBox(Session& s, const std::string& msg);
// Writes a message on standard error ("|" as blanks) unless it was the last
// one written there.
void TellStandardError(Session& s, const std::string& msg);
// The height of a message box's text area.
int MessageBoxHeight(const std::string& msg);
// A borderless block at a screen position; closes after `seconds` (0 = waits
// for a key); key receives the code that closed it (0 on time-out).
void PopUp(Session& s, int row, int col, const std::string& text, int attr, int seconds, int& key);
// Reads a yes/no answer at the cursor: returns "Y", "N" or the default.
std::string AskYesNo(Session& s, int fg, int bg, int exitFg, int exitBg, const std::string& def);

} // namespace krv::console
