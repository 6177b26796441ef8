#include "console/libraries.h"

#include <algorithm>

#include "console/keys.h"
#include "console/screen.h"
#include "console/text.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/gfx_space.h"
#include "platform/picture_cells.h"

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

// The picture shows while graphics are on and the window is shown.
void ShowOrHide(Session& s) { s.con.SetPictureVisible(GraphicsActive(s) && s.ui.canvas.shown); }

void HandHolesToConsole(Session& s) {
    std::vector<platform::CellRect> open;
    for (int h = 0; h <= 32; ++h)
        if (!s.ui.canvas.holes[h].Empty()) open.push_back(s.ui.canvas.holes[h]);
    s.con.SetPictureHoles(std::move(open));
}

platform::Picture& CanvasOf(Session& s) {
    auto& c = s.ui.canvas;
    if (c.canvas.Empty()) c.canvas = platform::Picture(platform::gfx::Width, platform::gfx::Height);
    return c.canvas;
}

// A picture file decoded once while it stays unchanged; null when it is
// missing or does not decode.
std::shared_ptr<const platform::Picture> Decoded(Session& s, const std::string& file) {
    const std::string path = platform::ResolvePath(s.prefs.HomeFolder, RTrim(file));
    const auto stamp = platform::StampOf(path);
    if (!stamp) return nullptr;
    auto& kept = s.ui.canvas.decoded;
    for (const auto& d : kept)
        if (d.path == path && d.stamp == *stamp) return d.picture;
    std::shared_ptr<const platform::Picture> pic;
    if (auto p = platform::LoadPicture(path)) pic = std::make_shared<const platform::Picture>(std::move(*p));
    std::erase_if(kept, [&](const GraphicsCanvas::Decoded& d) { return d.path == path; });
    kept.push_back({path, *stamp, pic});
    // The oldest go first; the one just read always stays.
    auto bytes = [](const GraphicsCanvas::Decoded& d) { return d.picture ? d.picture->rgb.size() : 0; };
    std::size_t total = 0;
    for (const auto& d : kept) total += bytes(d);
    while (kept.size() > 1 && (kept.size() > GraphicsCanvas::DecodedKept || total > GraphicsCanvas::DecodedBytesKept)) {
        total -= bytes(kept.front());
        kept.erase(kept.begin());
    }
    return pic;
}

int PictureParam(Session& s, const std::string& file) { return Decoded(s, file) ? 0 : 1; }

void StretchPicture(Session& s, const std::string& file, int width, int height) {
    const auto pic = Decoded(s, file);
    if (!pic) return;
    auto& c = s.ui.canvas;
    platform::StretchOnto(CanvasOf(s), *pic, c.drawX, c.drawY, width, height);
    c.stale = true;
}

// A text cell over the picture: the character in black or white, whichever
// stands out from the colour of the picture's cell behind it.
platform::PictureCell TextOver(const platform::PictureCell& under, std::uint8_t ch) {
    platform::Rgb back = under.bg;
    if (under.glyph != U' ')
        back = {static_cast<std::uint8_t>((under.fg.r + under.bg.r) / 2),
                static_cast<std::uint8_t>((under.fg.g + under.bg.g) / 2),
                static_cast<std::uint8_t>((under.fg.b + under.bg.b) / 2)};
    const int luma = (299 * back.r + 587 * back.g + 114 * back.b) / 1000;
    const platform::Rgb ink = luma >= 128 ? platform::Rgb{0, 0, 0} : platform::Rgb{255, 255, 255};
    return {platform::Cp437ToUnicode(ch), ink, back};
}

// Texts stand in the cells that hold their drawing point, cut off at the
// window's edge.
void DrawTexts(const GraphicsCanvas& c, std::vector<platform::PictureCell>& cells) {
    const int rows = c.area.Rows(), cols = c.area.Cols();
    for (const auto& t : c.texts) {
        if (t.x < 0 || t.x >= platform::gfx::Width || t.y < 0 || t.y >= platform::gfx::Height) continue;
        const int row = platform::gfx::TextRow(t.y, t.fontSize, rows);
        int col = platform::gfx::XToCell(t.x, cols);
        for (const char ch : t.text) {
            if (col > cols) break;
            auto& cell = cells[static_cast<std::size_t>(row - 1) * cols + (col - 1)];
            cell = TextOver(cell, static_cast<std::uint8_t>(ch));
            ++col;
        }
    }
}

// Hands the console the canvas as cells of the covered area, made again only
// when the canvas, the area or the console's colours have changed.
void BringCellsUpToDate(Session& s) {
    auto& c = s.ui.canvas;
    const int colours = s.con.PictureColours();
    if (!c.stale && c.cellColours == colours) return;
    c.stale = false;
    c.cellColours = colours;
    if (c.canvas.Empty() || c.area.Empty() || !GraphicsCapable(s)) {
        s.con.ClearPicture();
        return;
    }
    auto cells = platform::PictureToCells(c.canvas, c.area.Cols(), c.area.Rows(), colours);
    if (!cells.empty()) DrawTexts(c, cells);
    s.con.SetPicture(c.area, std::move(cells));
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
    // A new window: a blank canvas over the given cells (those within the
    // console), drawn from its top-left corner.
    auto& c = s.ui.canvas;
    c.area = platform::CellRect{firstRow, firstCol, lastRow, lastCol}.ClippedTo(s.con.Rows(), s.con.Cols());
    CanvasOf(s).Fill({});
    c.drawX = c.drawY = 0;
    c.texts.clear();
    c.stale = true;
}

int GfxTextHole(Session& s, int hole, int firstCol, int firstRow, int lastCol, int lastRow) {
    Record(s, "GfxTextHole", {N(hole), N(firstCol), N(firstRow), N(lastCol), N(lastRow)});
    if (!s.ui.canvas.holes.InRange(hole)) return 1;
    const auto rect = platform::CellRect{firstRow, firstCol, lastRow, lastCol}.ClippedTo(s.con.Rows(), s.con.Cols());
    if (rect.Empty()) return 2;
    s.ui.canvas.holes[hole] = rect;
    HandHolesToConsole(s);
    return 0;
}

void Delay(Session& s, int ms) { s.clock.SleepMs(ms); }

// Mode 0 hides the window; 5 and 2 show it as the canvas stands now; -3
// (before a refresh) leaves it as it is.
void GfxWindow(Session& s, int mode) {
    s.ui.gfx.windowMode = mode;
    Record(s, "GfxWindow", {N(mode)});
    if (mode == 0) s.ui.canvas.shown = false;
    if (mode == 5 || mode == 2) {
        s.ui.canvas.shown = true;
        BringCellsUpToDate(s);
    }
    ShowOrHide(s);
}
void GfxRefresh(Session& s, int what) {
    Record(s, "GfxRefresh", {N(what)});
    BringCellsUpToDate(s);
    ShowOrHide(s);
}
int FillHole(Session& s, int hole) {
    Record(s, "FillHole", {N(hole)});
    if (!s.ui.canvas.holes.InRange(hole)) return 1;
    s.ui.canvas.holes[hole] = platform::CellRect{};
    HandHolesToConsole(s);
    return 0;
}
// Both read the picture ahead of drawing it: 0 when it decodes, 1 when it is
// missing, damaged or cut short (then drawing it draws nothing).
int BitmapParam(Session& s, const std::string& file, int flags) {
    Record(s, "BitmapParam", {file, N(flags)});
    return PictureParam(s, file);
}
int ImageParam(Session& s, const std::string& file, int flags) {
    Record(s, "ImageParam", {file, N(flags)});
    return PictureParam(s, file);
}
void StretchBitmap(Session& s, const std::string& file, int width, int height) {
    Record(s, "StretchBitmap", {file, N(width), N(height)});
    StretchPicture(s, file, width, height);
}
void StretchImage(Session& s, const std::string& file, int width, int height) {
    Record(s, "StretchImage", {file, N(width), N(height)});
    StretchPicture(s, file, width, height);
}
void DrawFrom(Session& s, int x, int y) {
    Record(s, "DrawFrom", {N(x), N(y)});
    s.ui.canvas.drawX = x;
    s.ui.canvas.drawY = y;
}
void GfxFontName(Session& s, const std::string& font) { Record(s, "GfxFontName", {font}); }
void GfxFontSize(Session& s, int size) {
    Record(s, "GfxFontSize", {N(size)});
    s.ui.canvas.fontSize = size;
}
void DrawTextRow(Session& s, const std::string& text, int flags) {
    Record(s, "DrawTextRow", {text, N(flags)});
    // A text drawn again at the same point takes the old one's place.
    auto& c = s.ui.canvas;
    std::erase_if(c.texts, [&](const GraphicsCanvas::Text& t) { return t.x == c.drawX && t.y == c.drawY; });
    c.texts.push_back({c.drawX, c.drawY, c.fontSize, text});
    c.stale = true;
}
int Gfx_OleStringParams() { return 0; }

void OpenTextHole(Session& s, int hole, int firstRow, int firstCol, int lastRow, int lastCol) {
    ShowOrHide(s); // graphics switched off since the last call: the picture goes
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
    ShowOrHide(s);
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

int RowToGfxY(int row, int rows) { return platform::gfx::CellToY(row, rows); }
int ColToGfxX(int col, int cols) { return platform::gfx::CellToX(col, cols); }

void SwitchGraphicsOff(Session& s) {
    if (GraphicsActive(s)) {
        for (int h = 1; h <= 32; ++h) CloseTextHole(s, h);
        GfxWindowMode0(s);
    }
    s.ui.GraphicsOn = FalseValue;
    ShowOrHide(s);
}

} // namespace krv::console
