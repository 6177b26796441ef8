#include "platform/console.h"

namespace krv::platform {

void Console::Resize(int rows, int cols) {
    rows_ = rows;
    cols_ = cols;
    for (auto& p : page_) p.assign(static_cast<std::size_t>(rows) * cols, Cell{});
}

void Console::Put(int row, int col, std::uint8_t ch, std::uint8_t attr) {
    if (row < 1 || row > rows_ || col < 1 || col > cols_) return;
    page_[active_][static_cast<std::size_t>(row - 1) * cols_ + (col - 1)] = Cell{ch, attr};
}

void Console::Write(int row, int col, std::string_view text, std::uint8_t attr) {
    for (std::size_t i = 0; i < text.size(); ++i)
        Put(row, col + static_cast<int>(i), static_cast<std::uint8_t>(text[i]), attr);
}

Cell Console::Get(int row, int col) const {
    if (row < 1 || row > rows_ || col < 1 || col > cols_) return Cell{};
    return page_[active_][static_cast<std::size_t>(row - 1) * cols_ + (col - 1)];
}

std::string Console::RowText(int row, int from, int to) const {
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

} // namespace krv::platform
