#include "platform/gfx_space.h"

#include <algorithm>

namespace krv::platform::gfx {
namespace {

// a / b rounded toward minus infinity (b > 0).
long long FloorDiv(long long a, long long b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

int FirstUnit(int cell, int cells, int span) {
    if (cells <= 0) return 0;
    return static_cast<int>(FloorDiv(static_cast<long long>(cell - 1) * span, cells));
}

// The cell k (from 1) is the last whose first unit is at or before u: the
// largest k - 1 with (k - 1) x span / cells rounded down <= u, that is with
// (k - 1) x span < (u + 1) x cells.
int CellOf(int u, int cells, int span) {
    if (cells <= 0) return 0;
    const long long k = FloorDiv((static_cast<long long>(u) + 1) * cells + span - 1, span);
    return static_cast<int>(std::clamp<long long>(k, 1, cells));
}

} // namespace

int CellToX(int col, int cols) { return FirstUnit(col, cols, Width); }
int CellToY(int row, int rows) { return FirstUnit(row, rows, Height); }
int XToCell(int x, int cols) { return CellOf(x, cols, Width); }
int YToCell(int y, int rows) { return CellOf(y, rows, Height); }

int TextRow(int y, int fontSize, int rows) { return YToCell(y + std::max(fontSize, 0) / 2, rows); }

} // namespace krv::platform::gfx
