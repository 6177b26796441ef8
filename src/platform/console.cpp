/*
 * Keeps a text screen as two pages of character cells and can lay a picture over it. Put, Write
 * and SetCells change the active page, while Composed reads the visible one, so a page can be
 * prepared unseen. Changes to the picture, its holes or its visibility only mark the mask as
 * stale, and the next Composed call on a valid cell rebuilds it. Rows and columns count from 1.
 */
#include "platform/console.h"

#include <algorithm>
#include <utility>

namespace krv::platform {

// Blanks both pages. Clearing the picture also marks the mask stale, which makes Composed rebuild
// it for the new size before indexing it.
void Console::Resize(int rows, int cols) {
    rows_ = rows;
    cols_ = cols;
    for (auto& p : page_) p.assign(static_cast<std::size_t>(rows) * cols, Cell{});
    // A picture made for the old size no longer fits.
    ClearPicture();
}

void Console::Put(int row, int col, std::uint8_t ch, std::uint8_t attr) {
    if (row < 1 || row > rows_ || col < 1 || col > cols_) return;
    // Cells lie row by row: with 80 columns, row 2, column 3 is index 82.
    page_[active_][static_cast<std::size_t>(row - 1) * cols_ + (col - 1)] = Cell{ch, attr};
}

// Text past the right edge is dropped cell by cell by Put and does not wrap.
void Console::Write(int row, int col, std::string_view text, std::uint8_t attr) {
    for (std::size_t i = 0; i < text.size(); ++i)
        Put(row, col + static_cast<int>(i), static_cast<std::uint8_t>(text[i]), attr);
}

Cell Console::Get(int row, int col) const {
    if (row < 1 || row > rows_ || col < 1 || col > cols_) return Cell{};
    return page_[active_][static_cast<std::size_t>(row - 1) * cols_ + (col - 1)];
}

std::string Console::RowText(int row, int from, int to) const {
    // A last column of 0, or one beyond the width, means the full row.
    if (to <= 0 || to > cols_) to = cols_;
    std::string s;
    for (int c = from; c <= to; ++c) s.push_back(static_cast<char>(Get(row, c).ch));
    return s;
}

void Console::CopyPage(int from, int to) {
    if (from < 0 || from > 1 || to < 0 || to > 1) return;
    page_[to] = page_[from];
}

void Console::SetCells(const std::vector<Cell>& cells) {
    if (cells.size() == page_[active_].size()) page_[active_] = cells;
}

CellRect CellRect::ClippedTo(int rows, int cols) const {
    return {std::max(top, 1), std::max(left, 1), std::min(bottom, rows), std::min(right, cols)};
}

void Console::SetPicture(CellRect area, std::vector<PictureCell> cells) {
    // The cells must match the unclipped area; a mismatch also removes the picture shown before.
    if (area.Empty() || cells.size() != static_cast<std::size_t>(area.Rows()) * area.Cols()) {
        ClearPicture();
        return;
    }
    pictureArea_ = area;
    pictureCells_ = std::move(cells);
    maskStale_ = true;
}

void Console::ClearPicture() {
    pictureArea_ = CellRect{};
    pictureCells_.clear();
    maskStale_ = true;
}

void Console::SetPictureVisible(bool visible) {
    if (visible == pictureVisible_) return;
    pictureVisible_ = visible;
    maskStale_ = true;
}

void Console::SetPictureHoles(std::vector<CellRect> holes) {
    pictureHoles_ = std::move(holes);
    maskStale_ = true;
}

void Console::UpdatePictureMask() const {
    maskStale_ = false;
    pictureMask_.assign(static_cast<std::size_t>(rows_) * cols_, 0);
    if (!pictureVisible_ || pictureCells_.empty()) return;
    // Only the drawing is clipped; an area wholly off the screen yields an empty range and leaves
    // the mask at 0.
    const CellRect shown = pictureArea_.ClippedTo(rows_, cols_);
    for (int r = shown.top; r <= shown.bottom; ++r)
        for (int c = shown.left; c <= shown.right; ++c) {
            const bool inHole = std::any_of(pictureHoles_.begin(), pictureHoles_.end(),
                                            [&](const CellRect& h) { return h.Contains(r, c); });
            if (!inHole) pictureMask_[static_cast<std::size_t>(r - 1) * cols_ + (c - 1)] = 1;
        }
}

ShownCell Console::Composed(int row, int col) const {
    if (row < 1 || row > rows_ || col < 1 || col > cols_) return {};
    if (maskStale_) UpdatePictureMask();
    const std::size_t i = static_cast<std::size_t>(row - 1) * cols_ + (col - 1);
    if (!pictureMask_[i]) return {false, page_[visible_][i], {}};
    // The offset uses the unclipped corner: with the top at 0, screen row 1 shows the picture's
    // second row.
    const std::size_t p =
        static_cast<std::size_t>(row - pictureArea_.top) * pictureArea_.Cols() + (col - pictureArea_.left);
    return {true, Cell{}, pictureCells_[p]};
}

} // namespace krv::platform
