#pragma once
// Our own layer in place of the console-control and graphics libraries.
// Console operations act on the console (title, timed delay); the window
// decorations have no meaning on a terminal and are recorded.
//
// The graphics window is a canvas of 1024 x 512 units (ConsoleState::canvas)
// over the cells that ConsoleGfx gives. Pictures are stretched onto it at
// the drawing point; texts stand in the cells that hold their drawing point.
// A refresh (or showing the window, modes 5 and 2) turns the canvas into
// cells for the console's picture layer, which shows them outside the text
// holes while GraphicsOn is TRUE and the window is not hidden (mode 0), on a
// console that shows pictures (GraphicsCapable). Every operation is also
// recorded in ConsoleState::gfx.
//
// The text holes of the graphics window and the conversion of console cells
// to graphics coordinates sit on top of them.
#include <string>

#include "shared/session.h"

namespace krv::console {

// Console library.
void InitConsoleTools(Session& s);
// 1 major version, 2 minor version, 3 build number of the system the console
// stands for (a current one: the console size of a current system applies).
int WindowsVersion(int which);
void ConsoleWindow(Session& s, int showState);
void ConsoleTitle(Session& s, const std::string& title);
void ConsoleIcon(Session& s, int icon);
void DeleteWindowMenuItem(Session& s, int item);
void ConsoleToolBar(Session& s, int a, int b);
void ConsoleGfx(Session& s, int firstCol, int firstRow, int lastCol, int lastRow);
int GfxTextHole(Session& s, int hole, int firstCol, int firstRow, int lastCol, int lastRow);
// The console library's timed pause (not the play-by-play speed).
void Delay(Session& s, int ms);

// Graphics library.
void GfxWindow(Session& s, int mode);
void GfxRefresh(Session& s, int what);
int FillHole(Session& s, int hole);
// 0 when the picture file (a name in the home folder) decodes; 1 when it is
// missing, damaged or cut short.
int BitmapParam(Session& s, const std::string& file, int flags);
int ImageParam(Session& s, const std::string& file, int flags);
void StretchBitmap(Session& s, const std::string& file, int width, int height);
void StretchImage(Session& s, const std::string& file, int width, int height);
void DrawFrom(Session& s, int x, int y);
void GfxFontName(Session& s, const std::string& font);
void GfxFontSize(Session& s, int size);
void DrawTextRow(Session& s, const std::string& text, int flags);
// The call-back the graphics library looks up: does nothing.
int Gfx_OleStringParams();

// True when the console can show the graphics window at all: its backend
// draws pictures in at least 256 colours.
bool GraphicsCapable(const Session& s);

// Text holes 0..32 of the graphics window (nothing unless GraphicsOn is TRUE).
// Rows are clamped to 6..rows-1 and columns to the console.
void OpenTextHole(Session& s, int hole, int firstRow, int firstCol, int lastRow, int lastCol);
void CloseTextHole(Session& s, int hole);
void GfxWindowMode0(Session& s);
void GfxWindowMode5(Session& s);
void GfxRefreshAll(Session& s);
int RowToGfxY(int row, int rows);
int ColToGfxX(int col, int cols);
// Graphics off at once: with graphics on, holes 1..32 closed and the window
// hidden; then GraphicsOn FALSE.
void SwitchGraphicsOff(Session& s);

} // namespace krv::console
