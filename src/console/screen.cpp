/*
 * Draws text on the console and saves and restores cells, through one optional held image and a
 * stack of screens. While s.ui.SavedScreen holds an image, PutScreenText draws into it and the
 * console stays unchanged until RestoreScreen shows it, so a SaveScreen needs a later
 * RestoreScreen. PrintAt takes that route in the text layout and otherwise prints at the cursor.
 * The stack, the block routines and ClearScreen work on the console directly and pass the held
 * image by.
 */
#include "console/screen.h"

namespace krv::console {
namespace {

// Keeps the low eight bits, so 263 becomes 7.
std::uint8_t Byte(int v) { return static_cast<std::uint8_t>(v & 0xFF); }

bool OnScreen(const Session& s, int row, int col) {
    return row >= 1 && row <= s.con.Rows() && col >= 1 && col <= s.con.Cols();
}

} // namespace

bool IsTextLayout(const Session& s) {
    return s.con.Rows() == 25 && s.con.Cols() == 80 && s.ui.GraphicsOn != TrueValue;
}

void PutScreenText(Session& s, int row, int col, std::string_view text, int attr) {
    if (text.empty() || !OnScreen(s, row, col)) return;
    const int cols = s.con.Cols();
    const std::size_t size = static_cast<std::size_t>(s.con.Rows()) * cols;
    // Cells are numbered from 0, row by row: on 80 columns, row 2, column 5 is 80 + 4 = 84.
    // Counting on from there is what carries long text into the next row.
    const std::size_t start = static_cast<std::size_t>(row - 1) * cols + (col - 1);
    if (s.ui.SavedScreen) {
        ScreenImage& img = *s.ui.SavedScreen;
        // The image's own size is tested as well, since it may differ from the console's present
        // size.
        for (std::size_t i = 0; i < text.size() && start + i < size && start + i < img.size(); ++i)
            img[start + i] = platform::Cell{static_cast<std::uint8_t>(text[i]), Byte(attr)};
        return;
    }
    for (std::size_t i = 0; i < text.size() && start + i < size; ++i) {
        const std::size_t at = start + i;
        s.con.Put(static_cast<int>(at / cols) + 1, static_cast<int>(at % cols) + 1,
                  static_cast<std::uint8_t>(text[i]), Byte(attr));
    }
}

void PrintAt(Session& s, int row, int col, std::string_view text, int attr) {
    if (IsTextLayout(s)) {
        PutScreenText(s, row, col, text, attr);
        return;
    }
    // A position outside the screen prints nothing: the text would otherwise
    // land on whatever row or column the cursor happens to be in.
    if (!OnScreen(s, row, col)) return;
    s.con.SetCursor(row, col);
    // An attribute of 31 splits into foreground 15 and background 1. The cursor and colours are
    // set before the length test, so they change even when the text turns out too long to print.
    s.ui.CurrentFg = (attr & 0xFF) % 16;
    s.ui.CurrentBg = (attr & 0xFF) / 16;
    const int len = static_cast<int>(text.size());
    // On 80 columns, three characters at column 78 make 81 and are printed; four make 82 and
    // nothing is printed, not even the part that would fit.
    if (col + len >= s.con.Cols() + 2) return; // would end past the last column
    s.con.Write(row, col, text, Byte(attr));
    const int next = col + len;
    // Text that ends in the last column would put the cursor one past it, so the cursor stays on
    // that column.
    s.con.SetCursor(row, next > s.con.Cols() ? s.con.Cols() : next);
}

platform::Cell CellAt(const Session& s, int row, int col) {
    if (!OnScreen(s, row, col)) return platform::Cell{};
    if (s.ui.SavedScreen) {
        const std::size_t at = static_cast<std::size_t>(row - 1) * s.con.Cols() + (col - 1);
        if (at < s.ui.SavedScreen->size()) return (*s.ui.SavedScreen)[at];
    }
    return s.con.Get(row, col);
}

// Reads the console itself, not the held image, so drawing still waiting in the slot is not
// captured. RestoreRect needs the same corners, because the buffer does not record its shape.
void SaveScreenRect(const Session& s, std::string& buffer, int top, int left, int bottom, int right) {
    buffer.clear();
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c) {
            const platform::Cell cell = s.con.Get(r, c);
            buffer.push_back(static_cast<char>(cell.ch));
            buffer.push_back(static_cast<char>(cell.attr));
        }
}

void RestoreRect(Session& s, const std::string& buffer, int top, int left, int bottom, int right) {
    const bool canvas = IsTextLayout(s);
    // Collects the cells in the slot so that they appear all at once. If the slot is already held,
    // SaveScreen keeps that image, and the RestoreScreen at the end shows it and empties the slot,
    // which ends the caller's hold too.
    if (canvas) SaveScreen(s);
    std::size_t i = 0;
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c, i += 2) {
            // Leaves only the inner loop, but i no longer advances, so each remaining row stops at
            // its first cell.
            if (i + 1 >= buffer.size()) break;
            PrintAt(s, r, c, std::string_view(&buffer[i], 1), static_cast<unsigned char>(buffer[i + 1]));
        }
    if (canvas) RestoreScreen(s);
}

void SaveScreen(Session& s) {
    // A second call keeps the first image, with whatever has been drawn into it since.
    if (!s.ui.SavedScreen) s.ui.SavedScreen = s.con.Cells();
}

void RestoreScreen(Session& s) {
    if (!s.ui.SavedScreen) return;
    s.con.SetCells(*s.ui.SavedScreen);
    s.ui.SavedScreen.reset();
}

CursorState SaveCursorState(const Session& s) {
    return CursorState{s.con.CursorRow(), s.con.CursorCol(), s.con.CursorSize(), s.con.CursorVisible()};
}

void RestoreCursorState(Session& s, const CursorState& c) {
    s.con.SetCursor(c.row, c.col);
    s.con.SetCursorSize(c.size);
    s.con.SetCursorVisible(c.visible);
}

ScreenImage SaveScreenBlock(const Session& s) { return s.con.Cells(); }
void RestoreScreenBlock(Session& s, const ScreenImage& image) { s.con.SetCells(image); }

void PushScreen(Session& s) {
    auto& ui = s.ui;
    if (ui.ScreenStackDepth == 0) ui.ScreenStack = {};
    if (ui.ScreenStackDepth >= 5) return;
    ++ui.ScreenStackDepth;
    // The depth is raised before it is used as an index, so entries 1 to 5 are used, entry 0 stays
    // empty and the array needs six.
    ScreenStackEntry& e = ui.ScreenStack[static_cast<std::size_t>(ui.ScreenStackDepth)];
    e.cursor = SaveCursorState(s);
    e.image = SaveScreenBlock(s);
}

void PopScreen(Session& s) {
    auto& ui = s.ui;
    if (ui.ScreenStackDepth <= 0) return;
    ScreenStackEntry& e = ui.ScreenStack[static_cast<std::size_t>(ui.ScreenStackDepth)];
    RestoreScreenBlock(s, e.image);
    // Drops the copy of the cells, which the stack would otherwise keep until the entry is used
    // again.
    e.image = ScreenImage{};
    RestoreCursorState(s, e.cursor);
    --ui.ScreenStackDepth;
}

void ClearScreen(Session& s, int attr) {
    ScreenImage blank(static_cast<std::size_t>(s.con.Rows()) * s.con.Cols(), platform::Cell{' ', Byte(attr)});
    s.con.SetCells(blank);
    s.con.SetCursor(1, 1);
}

// The results are offsets, not 1-based positions: 25x80 gives 0 and 0, 50x132 gives 13 and 26. A
// console smaller than the layout can give negative values.
void SetLayoutOrigin(Session& s) {
    s.ui.OriginRow = s.con.Rows() / 2 - 12;
    s.ui.OriginCol = s.con.Cols() / 2 - 40;
}

} // namespace krv::console
