#pragma once
// The console: a buffer of cells (a CP437 byte and a colour attribute) on two
// pages, with a cursor, a title and a beep. The program always draws into the
// buffer; a backend shows it. Attributes are foreground + 16 * background in
// the console's colour order (0 black, 1 blue, 2 green, 3 cyan, 4 red, ...).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/picture_cells.h"

namespace krv::platform {

struct Cell {
    std::uint8_t ch = ' ';
    std::uint8_t attr = 7;
    bool operator==(const Cell&) const = default;
};

// A rectangle of cells, 1-based and inclusive; empty when a first row or
// column lies beyond the last.
struct CellRect {
    int top = 1, left = 1, bottom = 0, right = 0;
    bool Empty() const { return top > bottom || left > right; }
    bool Contains(int row, int col) const { return row >= top && row <= bottom && col >= left && col <= right; }
    int Rows() const { return Empty() ? 0 : bottom - top + 1; }
    int Cols() const { return Empty() ? 0 : right - left + 1; }
    // The part within a console of rows x cols.
    CellRect ClippedTo(int rows, int cols) const;
    bool operator==(const CellRect&) const = default;
};

// What a person sees at a cell: the console's own cell, or a picture's cell
// (then `text` is left blank).
struct ShownCell {
    bool picture = false;
    Cell text;
    PictureCell pic;
    bool operator==(const ShownCell&) const = default;
};

class Console {
public:
    Console(int rows, int cols) { Resize(rows, cols); }
    virtual ~Console() = default;

    int Rows() const { return rows_; }
    int Cols() const { return cols_; }
    virtual void Resize(int rows, int cols);

    // Positions are 1-based; writes outside the buffer are clipped.
    void Put(int row, int col, std::uint8_t ch, std::uint8_t attr);
    void Write(int row, int col, std::string_view text, std::uint8_t attr);
    Cell Get(int row, int col) const;
    // The text of a row (columns from..to, 1-based inclusive), for tests and
    // for code that reads the screen back.
    std::string RowText(int row, int from = 1, int to = 0) const;

    // Two pages: drawing goes to the active page, the visible one is shown.
    int ActivePage() const { return active_; }
    int VisiblePage() const { return visible_; }
    void SetActivePage(int p) { active_ = (p == 1) ? 1 : 0; }
    void SetVisiblePage(int p) { visible_ = (p == 1) ? 1 : 0; }
    void CopyPage(int from, int to);

    // The whole screen as cells, for saving and restoring screens.
    const std::vector<Cell>& Cells() const { return page_[active_]; }
    void SetCells(const std::vector<Cell>& cells);

    void SetCursor(int row, int col) { curRow_ = row; curCol_ = col; }
    int CursorRow() const { return curRow_; }
    int CursorCol() const { return curCol_; }
    void SetCursorVisible(bool v) { cursorVisible_ = v; }
    bool CursorVisible() const { return cursorVisible_; }
    void SetCursorSize(int percent) { cursorSize_ = percent; }
    int CursorSize() const { return cursorSize_; }

    virtual void SetTitle(const std::string& title) { title_ = title; }
    const std::string& Title() const { return title_; }
    virtual void Beep() { ++beeps_; }
    int Beeps() const { return beeps_; }

    // Shows what changed since the last call (the terminal backend); called
    // when the program waits for a key, sleeps or ends.
    virtual void Present() {}

    // Hands the terminal to a program started in the foreground and takes it
    // back afterwards (showing the whole screen again); nothing without one.
    virtual void Suspend() {}
    virtual void Resume() {}

    // How many colours the backend can give a picture drawn behind the text:
    // 0 when it cannot show pictures at all, 256 with a palette, 16777216
    // with 24-bit colour. Tests set it on the memory console.
    int PictureColours() const { return pictureColours_; }
    void SetPictureColours(int colours) { pictureColours_ = colours; }

    // The picture layer: the cells of a picture over a rectangle of the
    // console (row after row; cells of another count clear the layer). While
    // it is visible, each cell of the rectangle that lies in no open hole
    // shows the picture's cell instead of the console's.
    void SetPicture(CellRect area, std::vector<PictureCell> cells);
    void ClearPicture();
    void SetPictureVisible(bool visible);
    void SetPictureHoles(std::vector<CellRect> holes);
    bool PictureVisible() const { return pictureVisible_; }
    const CellRect& PictureArea() const { return pictureArea_; }
    // The cell of the visible page as it is seen: console text or picture.
    ShownCell Composed(int row, int col) const;

protected:
    int rows_ = 0, cols_ = 0;
    std::vector<Cell> page_[2];
    int active_ = 0, visible_ = 0;
    int curRow_ = 1, curCol_ = 1;
    bool cursorVisible_ = true;
    int cursorSize_ = 25;
    std::string title_;
    int beeps_ = 0;
    int pictureColours_ = 0;

private:
    void UpdatePictureMask() const;

    CellRect pictureArea_;
    std::vector<PictureCell> pictureCells_;
    std::vector<CellRect> pictureHoles_;
    bool pictureVisible_ = false;
    // Per cell: 1 where the picture shows; made again when it is next read
    // after a change.
    mutable std::vector<std::uint8_t> pictureMask_;
    mutable bool maskStale_ = true;
};

// The backend of tests and of headless runs: the buffer alone.
class MemoryConsole final : public Console {
public:
    MemoryConsole(int rows = 25, int cols = 80) : Console(rows, cols) {}
};

} // namespace krv::platform
