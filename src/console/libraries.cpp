#include "console/libraries.h"

#include <algorithm>
#include <cmath>

#include "console/keys.h"
#include "console/screen.h"
#include "console/text.h"

namespace krv::console {
namespace {

void Record(Session& s, const std::string& name, std::initializer_list<std::string> args = {}) {
    std::string call = name;
    const char* sep = " ";
    for (const auto& a : args) {
        call += sep;
        call += a;
        sep = ",";
    }
    s.ui.gfx.Add(std::move(call));
}

std::string N(int v) { return std::to_string(v); }

bool GraphicsActive(const Session& s) { return s.ui.GraphicsOn == TrueValue; }

// A refused hole or fill: a notice at row 2, column 50 and a key press.
void ReportHoleFailure(Session& s, const std::string& what, int hole) {
    PrintAt(s, 2, 50, what + NumText(hole) + " ", s.ui.ColorWindow);
    WaitKey(s);
}

} // namespace

bool GraphicsCapable(const Session& s) { return s.con.PictureColours() >= 256; }

void InitConsoleTools(Session& s) { Record(s, "InitConsoleTools"); }

int WindowsVersion(int which) {
    switch (which) {
    case 1: return 10;
    case 2: return 0;
    case 3: return 19045;
    default: return 0;
    }
}

void ConsoleWindow(Session& s, int showState) { Record(s, "ConsoleWindow", {N(showState)}); }
void ConsoleTitle(Session& s, const std::string& title) { s.con.SetTitle(title); }
void ConsoleIcon(Session& s, int icon) { Record(s, "ConsoleIcon", {N(icon)}); }
void DeleteWindowMenuItem(Session& s, int item) { Record(s, "DeleteWindowMenuItem", {N(item)}); }
void ConsoleToolBar(Session& s, int a, int b) { Record(s, "ConsoleToolBar", {N(a), N(b)}); }

void ConsoleGfx(Session& s, int firstCol, int firstRow, int lastCol, int lastRow) {
    Record(s, "ConsoleGfx", {N(firstCol), N(firstRow), N(lastCol), N(lastRow)});
}

int GfxTextHole(Session& s, int hole, int firstCol, int firstRow, int lastCol, int lastRow) {
    Record(s, "GfxTextHole", {N(hole), N(firstCol), N(firstRow), N(lastCol), N(lastRow)});
    return 0;
}

void Delay(Session& s, int ms) { s.clock.SleepMs(ms); }

void GfxWindow(Session& s, int mode) {
    s.ui.gfx.windowMode = mode;
    Record(s, "GfxWindow", {N(mode)});
}
void GfxRefresh(Session& s, int what) { Record(s, "GfxRefresh", {N(what)}); }
int FillHole(Session& s, int hole) {
    Record(s, "FillHole", {N(hole)});
    return 0;
}
int BitmapParam(Session& s, const std::string& file, int flags) {
    Record(s, "BitmapParam", {file, N(flags)});
    return 0;
}
int ImageParam(Session& s, const std::string& file, int flags) {
    Record(s, "ImageParam", {file, N(flags)});
    return 0;
}
void StretchBitmap(Session& s, const std::string& file, int width, int height) {
    Record(s, "StretchBitmap", {file, N(width), N(height)});
}
void StretchImage(Session& s, const std::string& file, int width, int height) {
    Record(s, "StretchImage", {file, N(width), N(height)});
}
void DrawFrom(Session& s, int x, int y) { Record(s, "DrawFrom", {N(x), N(y)}); }
void GfxFontName(Session& s, const std::string& font) { Record(s, "GfxFontName", {font}); }
void GfxFontSize(Session& s, int size) { Record(s, "GfxFontSize", {N(size)}); }
void DrawTextRow(Session& s, const std::string& text, int flags) { Record(s, "DrawTextRow", {text, N(flags)}); }
int Gfx_OleStringParams() { return 0; }

void OpenTextHole(Session& s, int hole, int firstRow, int firstCol, int lastRow, int lastCol) {
    if (!GraphicsActive(s) || !s.ui.TextHoleState.InRange(hole) || s.ui.TextHoleState[hole] != 0) return;
    const int rows = s.con.Rows(), cols = s.con.Cols();
    // Clamping keeps the part of the rectangle inside the allowed band; a
    // rectangle wholly outside it clamps to nothing.
    firstCol = std::max(firstCol, 1);
    lastCol = std::min(lastCol, cols);
    if (firstCol > lastCol) return;
    firstRow = std::max(firstRow, 6);
    lastRow = std::min(lastRow, rows - 1);
    if (firstRow > lastRow) return;
    if (GfxTextHole(s, hole, firstCol, firstRow, lastCol, lastRow) == 0) {
        s.ui.TextHoleState[hole] = TrueValue;
    } else {
        s.ui.TextHoleState[hole] = 0;
        ReportHoleFailure(s, " Bad Hole:", hole);
    }
}

void CloseTextHole(Session& s, int hole) {
    if (!GraphicsActive(s) || !s.ui.TextHoleState.InRange(hole) || s.ui.TextHoleState[hole] == 0) return;
    if (FillHole(s, hole) == 0) {
        s.ui.TextHoleState[hole] = 0;
    } else {
        ReportHoleFailure(s, " Bad fill:", hole);
    }
}

void GfxWindowMode0(Session& s) { GfxWindow(s, 0); }
void GfxWindowMode5(Session& s) { GfxWindow(s, 5); }

void GfxRefreshAll(Session& s) {
    GfxWindow(s, -3);
    GfxRefresh(s, 0);
    GfxWindow(s, 2);
}

int RowToGfxY(int row, int rows) {
    if (rows <= 0) return 0;
    return static_cast<int>(std::floor((row - 1) * (512.0 / rows)));
}

int ColToGfxX(int col, int cols) {
    if (cols <= 0) return 0;
    return static_cast<int>(std::floor((col - 1) * (1024.0 / cols)));
}

} // namespace krv::console
