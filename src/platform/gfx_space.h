#pragma once
// The graphics window's coordinate space and console cells. The window is
// 1024 x 512 units whatever its size in cells; a window of `cols` columns
// gives column c (1-based) the units from CellToX(c) up to CellToX(c + 1),
// and rows likewise. All arithmetic is exact (integers), so a cell's first
// unit always maps back to that cell.
namespace krv::platform::gfx {

constexpr int Width = 1024;
constexpr int Height = 512;

// The first unit of column `col` of `cols` columns (row `row` of `rows`):
// (col - 1) x 1024 / cols rounded down; 0 when there are no columns.
int CellToX(int col, int cols);
int CellToY(int row, int rows);

// The column (row) of `cols` columns (`rows` rows) whose units hold x (y),
// kept within 1..cols; 0 when there are no columns.
int XToCell(int x, int cols);
int YToCell(int y, int rows);

// The row that shows a line of text drawn downward from y in a font
// `fontSize` units high: the row that holds the middle of the line, so that a
// credit drawn just above a row's first unit shows in that row.
int TextRow(int y, int fontSize, int rows);

} // namespace krv::platform::gfx
