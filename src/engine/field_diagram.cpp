/*
 * Places the fielders, runners and batter as text labels on the game screen, either in fixed cells
 * on a small console or by projecting field positions through the park photo's camera.
 * DefCoordinates gives a label's cell, a clipping step trims it around the photo panels, and the
 * result is printed, with a text hole opened first in graphics mode. Defens also stores the cells
 * for the base runners in FieldDotRow and FieldDotCol. DrawBaseRunners reads them, so it has
 * nothing to place until Defens has run. DrawBatter and MarkFielder work out their cells afresh
 * from the current camera.
 */
#include "engine/field_diagram.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "console/keys.h"
#include "console/libraries.h"
#include "console/screen.h"
#include "console/text.h"
#include "console/windows.h"
#include "engine/game_calls.h"

namespace krv::engine {
namespace {

constexpr float TwoPi = 6.2831853071f;

struct FieldSpot {
    float x, y;
};
// Where each fielder stands, in feet from home plate (x toward centre field,
// y toward right field).
constexpr std::array<FieldSpot, 10> FieldSpots{{
    {0, 0}, {58, -10}, {-3, -3}, {73, 53}, {128, 32}, {73, -63}, {128, -38}, {250, -150}, {350, -15}, {250, 150},
}};
// The small console's fixed cells, relative to the screen centre.
struct Offset {
    int row, col;
};
// Indexed by position like FieldSpots; entry 0 is filler, since DefCoordinates turns away
// positions below 1.
constexpr std::array<Offset, 10> SmallCells{{
    {0, 0}, {4, -6}, {9, -4}, {2, 11}, {0, 4}, {2, -16}, {0, -12}, {-3, -26}, {-5, -4}, {-3, 16},
}};

bool SmallConsole(const Session& s) { return s.con.Rows() < 28 || s.con.Cols() < 85; }
bool GraphicsOn(const Session& s) { return s.ui.GraphicsOn == TrueValue; }
// Exactly 25 by 80 without graphics. Such a console is also a SmallConsole, so the fixed cells
// match the field marks Defens prints.
bool TextLayout80x25(const Session& s) { return s.con.Rows() == 25 && s.con.Cols() == 80 && !GraphicsOn(s); }
int CenterRow(const Session& s) { return s.con.Rows() / 2; }
int CenterCol(const Session& s) { return s.con.Cols() / 2; }

std::string TrimRight(std::string t) {
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
}

int TeamAttr(const Session& s, int team, int fallback) {
    if (team < 1 || team > 2) return fallback;
    const int c = s.g.tm.TeamColor[team];
    // A team colour of 0 means none is set, and the general field colour is used.
    return c != 0 ? c : fallback;
}
// Fielders take the colour of the team in the field, runners and the batter that of the team at
// bat.
int FieldAttr(const Session& s) { return TeamAttr(s, s.g.gs.id, s.ui.ColorField); }
int RunnerAttr(const Session& s) { return TeamAttr(s, s.g.gs.it, s.ui.ColorField2); }

// The two photo panels at the bottom corners.
console::Rect LeftPanel(const Session& s) { return {s.con.Rows() - 12, 2, s.con.Rows() - 2, 18}; }
console::Rect RightPanel(const Session& s) {
    return {s.con.Rows() - 12, s.con.Cols() - 17, s.con.Rows() - 2, s.con.Cols() - 1};
}

// The four areas kept free of fielder labels, in the order they are tried.
std::array<console::Rect, 4> FreeAreas(const Session& s) {
    // The names stand two rows above the panels. An empty name gives a rectangle whose right edge
    // lies left of its left edge, which ClipFieldLabel skips.
    const int nameRow = s.con.Rows() - 14;
    const int vLen = static_cast<int>(TrimRight(s.g.tm.TeamName[1]).size());
    const int hLen = static_cast<int>(TrimRight(s.g.tm.TeamName[2]).size());
    const int hCol = s.con.Cols() - 15;
    return {LeftPanel(s), RightPanel(s), console::Rect{nameRow, 4, nameRow, 4 + vLen - 1},
            console::Rect{nameRow, hCol, nameRow, hCol + hLen - 1}};
}

// The player the fielding team has at a position (the pitcher is ip).
int FielderAt(const Session& s, int pos) { return pos == 1 ? s.g.gs.ip : calls::FielderSlot(s, pos); }

std::string FielderSurname(const Session& s, int pos) {
    const int slot = FielderAt(s, pos);
    const int id = s.g.gs.id;
    // An empty result stands for no player or no valid team; MarkFielder then blinks nothing
    // unless the fielder is the pitcher.
    if (slot <= 0 || id < 1 || id > 2) return "";
    return console::LastName(s.g.pl.PlayerName(slot, id));
}

std::string FielderLabel(const Session& s, int pos) {
    // Names are cut to 11 characters. The pitcher's hand mark adds three, in front for a
    // right-hander and behind otherwise; Defens blanks 14 cells for him to match.
    std::string name = FielderSurname(s, pos).substr(0, 11);
    if (pos != 1) return name;
    std::string hand = s.g.gs.id >= 1 && s.g.gs.id <= 2 ? s.g.pl.PlayerHand(s.g.gs.ip, s.g.gs.id) : "";
    const bool right = !hand.empty() && std::toupper(static_cast<unsigned char>(hand[0])) == 'R';
    return right ? "[R]" + name : name + "[L]";
}

void Pause(Session& s, int ms) {
    // In graphics mode the picture is refreshed before the wait, so the labels written so far are
    // on view during it.
    if (GraphicsOn(s)) console::GfxRefreshAll(s);
    console::Delay(s, ms);
}

void WriteShown(Session& s, int row, const ShownPart& part, int attr) {
    if (part.start > 0 && !part.text.empty()) console::PrintAt(s, row, part.start, part.text, attr);
}

// A label clipped against the two photo panels only (runners and batter).
ShownPart ClipToPanels(const Session& s, int row, int col, std::string text) {
    int start = 0, end = 0;
    console::ClipText(text, row, col, LeftPanel(s), RightPanel(s), start, end);
    // Callers need to test just the start, because a label that is wholly hidden comes back as an
    // empty ShownPart.
    if (start <= 0) return {};
    return {start, text};
}

std::string RunnerLabel(const Session& s, int battingPos) {
    const int it = s.g.gs.it;
    // At most nine characters of name, a slash and the speed, which fits the 15 blanks
    // DrawBaseRunners erases with.
    return console::ShortName(s.g, battingPos, it).substr(0, 9) + "/" +
           std::to_string(s.g.pl.SpeedRating(battingPos, it));
}

} // namespace

FieldCamera CurrentCamera(const Session& s) {
    return {s.ui.FieldGeomA, s.ui.FieldGeomB, s.ui.FieldGeomC, s.ui.FieldGeomD, s.ui.FieldGeomE};
}

float NormalizeAngle(float a) {
    // Angles within one turn either way pass unchanged, so -0.1 stays negative. Beyond that, 7.0
    // becomes about 0.717 and -7.0 about 5.566.
    if (a > TwoPi || a < -TwoPi) {
        const float q = a / TwoPi;
        float frac = TwoPi * (q - std::trunc(q));
        if (frac < 0) frac += TwoPi;
        a = frac;
    }
    return a;
}

// Gives the cell of a label before clipping. Callers must treat (0, 0) as nothing to draw; it is
// returned for a position outside 1 to 9 and for a projection without a finite result.
void DefCoordinates(const Session& s, int pos, int& row, int& col, const FieldCamera& cam) {
    if (pos < 1 || pos > 9) {
        row = col = 0;
        return;
    }
    const int rows = s.con.Rows(), cols = s.con.Cols();
    if (SmallConsole(s)) {
        // On 25 by 80 the centre is row 12, column 40, so the centre fielder's label starts at row
        // 7, column 36. The camera plays no part here.
        row = CenterRow(s) + SmallCells[pos].row;
        col = CenterCol(s) + SmallCells[pos].col;
        return;
    }
    // The camera angles are in degrees; 0.01745 converts them to radians.
    const float a1 = NormalizeAngle(0.01745f * cam.vertical);
    const float a2 = NormalizeAngle(0.01745f * cam.horizontal);
    const FieldSpot p = FieldSpots[pos];
    const float z = 0;
    const float dx = cam.x - p.x, dy = cam.y - p.y;
    // Distance along the ground from camera to fielder. At zero both angles stay 0, which avoids a
    // division by zero.
    const float d = std::sqrt(dx * dx + dy * dy);
    float t1 = 0, t2 = 0;
    if (d > 0) {
        t1 = NormalizeAngle(std::atan((cam.z - z) / d));
        t2 = NormalizeAngle(std::atan(dy / d));
    }
    // The camera's tilt plus the angle down to the fielder. Zero falls on the middle row; with 40
    // rows that is 22, and v = 0.1 moves the label about 3.2 rows down, to row 25.
    const float v = NormalizeAngle(a1 + t1);
    const float sv = v > 3.14159f ? 1.0f : -1.0f;
    const float rowOff = std::tan(v) * sv * 0.8f * static_cast<float>(rows);
    const float h = NormalizeAngle(a2 + t2);
    const float sh = h > 3.14159f ? 1.0f : -1.0f;
    // Works like the row offset but across the screen: with 120 columns, h = 0.1 moves the label
    // about 8.2 columns left of the centre, to column 52.
    const float colOff = std::tan(h) * sh * 0.8f * (0.85f * static_cast<float>(cols));
    const float c = static_cast<float>(CenterCol(s)) + colOff;
    const float r = static_cast<float>(5 + (rows - 6) / 2) - rowOff;
    // A camera looking past a right angle gives no usable cell: keep the label off.
    if (!std::isfinite(c) || !std::isfinite(r)) {
        row = col = 0;
        return;
    }
    // The inner clamp comes before the cast because converting a float outside the range of int is
    // undefined. The outer one keeps the cell on screen, with rows 1 to 5 left free.
    col = std::clamp(static_cast<int>(std::nearbyint(std::clamp(c, -1e6f, 1e6f))), 1, cols);
    row = std::clamp(static_cast<int>(std::nearbyint(std::clamp(r, -1e6f, 1e6f))), 6, rows - 1);
}

// Cuts a label against the first free area it touches and returns at once, so later areas are not
// checked. A label at column 15 with 11 characters, beside the left panel ending at column 18,
// starts at 19 with its last seven characters.
ShownPart ClipFieldLabel(const Session& s, int row, int col, const std::string& label) {
    const int last = col + static_cast<int>(label.size()) - 1;
    for (const auto& a : FreeAreas(s)) {
        if (a.right < a.left || row < a.top || row > a.bottom) continue;
        const int firstIn = std::max(col, a.left), lastIn = std::min(last, a.right);
        if (firstIn > lastIn) continue;
        if (col >= a.left && last <= a.right) return {};            // wholly inside
        // What would continue to the right of the area is dropped too, since a ShownPart holds a
        // single run of text.
        if (col < a.left) return {col, label.substr(0, a.left - col)}; // runs into it
        return {lastIn + 1, label.substr(static_cast<std::size_t>(lastIn + 1 - col))};
    }
    return {col, label};
}

// Clears the old labels first, then draws the nine one by one, pausing in between if paced. Along
// the way it records where the runner labels belong.
void Defens(Session& s, int pauseMs) {
    const auto cam = CurrentCamera(s);
    const int cr = CenterRow(s), cc = CenterCol(s);
    // Pauses need both a Delay preference above zero and a caller that asks for them.
    const bool paced = s.prefs.Delay > 0 && pauseMs > 0;
    if (TextLayout80x25(s)) {
        const std::string base(1, static_cast<char>(4)), dot(1, static_cast<char>(249));
        for (const auto& o : std::array<Offset, 4>{{{8, -1}, {0, -1}, {4, 11}, {4, -13}}})
            console::PrintAt(s, cr + o.row, cc + o.col, base, s.ui.ColorField);
        for (const auto& o : std::array<Offset, 13>{{{2, -19}, {2, 17}, {1, 20}, {2, -7}, {2, 5}, {1, -15}, {-1, -11},
                                                     {-2, -5}, {-2, 3}, {-1, 9}, {1, 13}, {-3, 32}, {-3, -34}}})
            console::PrintAt(s, cr + o.row, cc + o.col, dot, s.ui.ColorField);
    }
    if (GraphicsOn(s)) {
        // Holes 21 to 29 are the fielders' own, numbered 20 plus the position.
        for (int hole = 21; hole <= 29; ++hole) console::CloseTextHole(s, hole);
    } else {
        // The pitcher is not cleared in this pass; his old label is blanked just before the new
        // one is written below.
        for (int pos = 2; pos <= 9; ++pos) {
            int row = 0, col = 0;
            DefCoordinates(s, pos, row, col, cam);
            if (row > 0 && col > 0) WriteShown(s, row, ClipFieldLabel(s, row, col, std::string(11, ' ')), s.ui.ColorField);
        }
    }
    if (paced) Pause(s, pauseMs);
    // The same condition guards both GfxWindow calls, so the one after the loop always has its
    // counterpart before it.
    const bool holdGraphics = s.prefs.Delay == 0 && GraphicsOn(s);
    if (holdGraphics) console::GfxWindow(s, 2);
    const int attr = FieldAttr(s);
    for (int pos = 1; pos <= 9; ++pos) {
        int row = 0, col = 0;
        DefCoordinates(s, pos, row, col, cam);
        // A fielder without a cell is skipped, and the runner cell derived from him then keeps its
        // earlier value.
        if (row <= 0 || col <= 0) continue;
        const std::string label = FielderLabel(s, pos);
        const int width = pos == 1 ? 14 : 11;
        const ShownPart shown = ClipFieldLabel(s, row, col, label);
        if (GraphicsOn(s)) {
            if (shown.start > 0 && !shown.text.empty())
                console::OpenTextHole(s, 20 + pos, row, shown.start, row,
                                      shown.start + static_cast<int>(shown.text.size()) - 1);
        } else {
            // The blanks stay out of the free areas too, so the panels keep their lines.
            WriteShown(s, row, ClipFieldLabel(s, row, col, std::string(width, ' ')), s.ui.ColorField);
        }
        WriteShown(s, row, shown, attr);
        // Runner cells hang on the fielders near each base: the first baseman for first, the
        // shortstop for second and the third baseman for third. They use the cell before clipping,
        // because the runner labels are clipped on their own.
        if (pos == 3) s.ui.FieldDotRow[1] = row + 1, s.ui.FieldDotCol[1] = col - 3;
        if (pos == 6) s.ui.FieldDotRow[2] = row + 1, s.ui.FieldDotCol[2] = col + 3;
        if (pos == 5) s.ui.FieldDotRow[3] = row + (TextLayout80x25(s) ? 1 : 2), s.ui.FieldDotCol[3] = col - 2;
        if (paced) Pause(s, pauseMs);
    }
    if (holdGraphics) console::GfxWindow(s, -3);
    if (TextLayout80x25(s))
        console::PrintAt(s, s.ui.OriginRow + 14, s.ui.OriginCol + 33, std::string(1, static_cast<char>(249)),
                         s.ui.ColorField);
}

void MarkFielder(Session& s, int pos) {
    int row = 0, col = 0;
    DefCoordinates(s, pos, row, col, CurrentCamera(s));
    if (row <= 0 || col <= 0) return;
    // The blink length follows the label: three more cells for the pitcher's hand mark, and at
    // most nine for the third baseman.
    int count = static_cast<int>(FielderSurname(s, pos).size());
    if (pos == 1) count += 3;
    if (pos == 5) count = std::min(count, 9);
    if (count <= 0) return;
    // Slower games blink longer: a Delay of 3 or more gives 6, a Delay of 2 gives 4, and anything
    // lower 2.
    const int times = s.prefs.Delay > 2 ? 6 : s.prefs.Delay == 2 ? 4 : 2;
    console::BlinkCells(s, row, col, count, times, 100, 0);
}

void DrawBaseRunners(Session& s) {
    auto& ui = s.ui;
    if (GraphicsOn(s)) {
        for (int hole = 14; hole <= 16; ++hole) console::CloseTextHole(s, hole);
    } else {
        for (int base = 1; base <= 3; ++base) {
            // A row or column still at zero has not been set by Defens, so there is nothing to
            // erase.
            const int row = ui.FieldDotRow[base];
            if (row > 0 && row < s.con.Rows() && ui.FieldDotCol[base] > 0)
                WriteShown(s, row, ClipToPanels(s, row, ui.FieldDotCol[base], std::string(15, ' ')), ui.ColorField);
        }
    }
    const std::array<int, 4> runners{0, s.g.gs.Runner1, s.g.gs.Runner2, s.g.gs.Runner3};
    for (int base = 1; base <= 3; ++base) {
        const int runner = runners[base];
        const int row = ui.FieldDotRow[base], col = ui.FieldDotCol[base];
        // Runners are batting slots 1 to 9, and 0 is an empty base. All the old labels are already
        // gone, so skipping a base leaves it blank.
        if (runner < 1 || runner > 9 || row <= 0 || col <= 0) continue;
        const ShownPart shown = ClipToPanels(s, row, col, RunnerLabel(s, runner));
        if (shown.start <= 0) continue;
        if (GraphicsOn(s))
            console::OpenTextHole(s, 13 + base, row, shown.start, row, shown.start + static_cast<int>(shown.text.size()) - 1);
        WriteShown(s, row, shown, RunnerAttr(s));
    }
}

void DrawBatter(Session& s, const std::string& name, const std::string& side, bool eraseOnly) {
    int crow = 0, ccol = 0;
    // The catcher's cell serves as the plate, and the batter's label goes one row above it.
    DefCoordinates(s, 2, crow, ccol, CurrentCamera(s));
    if (crow < 1 || ccol < 1) return;
    const int row = crow - 1, cols = s.con.Cols();
    if (GraphicsOn(s)) {
        // Both sides are cleared whatever the new side is, since the previous batter may have
        // stood on the other one.
        console::CloseTextHole(s, 19);
        console::CloseTextHole(s, 20);
    } else {
        const std::string blanks(14, ' ');
        if (ccol - 13 > 0) WriteShown(s, row, ClipToPanels(s, row, ccol - 13, blanks), s.ui.ColorField);
        if (ccol + 6 + 14 <= cols) WriteShown(s, row, ClipToPanels(s, row, ccol + 6, blanks), s.ui.ColorField);
    }
    if (eraseOnly) return;
    const int it = s.g.gs.it;
    const int speed = it >= 1 && it <= 2 ? s.g.pl.SpeedRating(s.g.gs.BatterSlot, it) : 0;
    std::string label = name.substr(0, 12) + "/" + std::to_string(speed);
    int start = 0, hole = 0;
    if (side == "R") {
        // On side "R" the label ends at the catcher's column: eight characters at column 57 start
        // at 50. Long labels stop at column 1.
        start = std::max(1, ccol - static_cast<int>(label.size()) + 1);
        hole = 19;
    } else if (side == "L") {
        start = ccol + 6;
        if (start > cols) return;
        // On side "L" the label runs to the right, so it is cut at the last screen column.
        label = label.substr(0, static_cast<std::size_t>(cols - start + 1));
        hole = 20;
    } else {
        return;
    }
    const ShownPart shown = ClipToPanels(s, row, start, label);
    if (shown.start <= 0) return;
    if (GraphicsOn(s))
        console::OpenTextHole(s, hole, row, shown.start, row, shown.start + static_cast<int>(shown.text.size()) - 1);
    WriteShown(s, row, shown, RunnerAttr(s));
}

} // namespace krv::engine
