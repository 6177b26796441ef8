#pragma once
// Printing at screen positions, saving and restoring rectangles of cells,
// the saved-screen slot (the off-screen canvas of the 80x25 console) and the
// five-deep stack of saved screens. Positions are 1-based screen rows and
// columns; attributes are foreground + 16 x background.
#include <string>
#include <string_view>

#include "shared/session.h"

namespace krv::console {

// True on the console of the 80x25 layout with graphics mode off: there the
// screens draw into the saved-screen slot and show it at once.
bool IsTextLayout(const Session& s);

// Prints text at (row, col) in attr. On the 80x25 console with graphics off
// the cells are written directly (PutScreenText). Otherwise the cursor moves
// there, the current colours become attr's, and the text is printed only when
// its last character falls within the last column; a position outside the
// screen prints nothing.
void PrintAt(Session& s, int row, int col, std::string_view text, int attr);
// Writes the text into consecutive cells from (row, col), running on into the
// next row; into the slot's image while the slot is held. Cells past the end
// of the screen are dropped.
void PutScreenText(Session& s, int row, int col, std::string_view text, int attr);

// The cell as the screens see it: from the slot's image while it is held.
platform::Cell CellAt(const Session& s, int row, int col);

// Two bytes per cell (character, attribute), row by row from the top.
void SaveScreenRect(const Session& s, std::string& buffer, int top, int left, int bottom, int right);
void RestoreRect(Session& s, const std::string& buffer, int top, int left, int bottom, int right);

// The saved-screen slot: SaveScreen takes an image when the slot is empty;
// RestoreScreen shows it and empties the slot.
void SaveScreen(Session& s);
void RestoreScreen(Session& s);

// The stack of up to five saved screens with their cursors; a sixth push and
// a pop of an empty stack are ignored.
void PushScreen(Session& s);
void PopScreen(Session& s);

CursorState SaveCursorState(const Session& s);
void RestoreCursorState(Session& s, const CursorState& c);
ScreenImage SaveScreenBlock(const Session& s);
void RestoreScreenBlock(Session& s, const ScreenImage& image);

// Clears the screen to blanks in attr and puts the cursor at 1, 1.
void ClearScreen(Session& s, int attr = 7);
// The origin of the 80x25 layout centred in the console.
void SetLayoutOrigin(Session& s);

} // namespace krv::console
