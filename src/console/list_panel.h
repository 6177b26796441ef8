#pragma once
// The list panel: roster lines shown with a fixed left part and a right part
// that scrolls sideways, the first lines held as headings while the rest
// scroll up and down.
#include <span>
#include <string>

#include "shared/session.h"

namespace krv::console {

constexpr int ListPanelLastLine = 55; // the highest roster line number
constexpr std::size_t RosterLineLength = 140;

// Draws roster lines (line n is lines[n - 1]) from (top, left): lines 1..headLines, then from line
// vScroll + headLines + firstLine on, maxRows rows in all; each line's first fixedWidth characters,
// then panelWidth - fixedWidth of the rest from hScroll on. A "~" line is a heading in ColorWindow.
void ListPanel(Session& s, std::span<const std::string> lines, int firstLine, int maxRows, int vScroll, int hScroll,
               int top, int left, int headLines, int fixedWidth, int panelWidth);

} // namespace krv::console
