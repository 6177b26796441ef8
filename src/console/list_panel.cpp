/*
 * Draws a window onto a long list of text lines, where the heading lines and a left part stay in
 * place while the rest moves with two scroll offsets. ListPanel picks the line numbers and screen
 * rows; DrawLine cuts one line into its two parts, prints them and reports whether the scrolled
 * part was blank. That report ends the scrolling rows, while for heading lines it is ignored.
 */
#include "console/list_panel.h"

#include <algorithm>

#include "console/screen.h"
#include "console/text.h"

namespace krv::console {
namespace {

// Only a part with nothing but blanks counts as blank: a part that merely
// begins with a run of blanks still holds figures to show.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

// Draws one line; true when its scrolled part is blank across the whole width.
bool DrawLine(Session& s, std::span<const std::string> lines, int n, int row, int left, int hScroll, int fixedWidth,
              int panelWidth) {
    std::string line = n >= 1 && n <= static_cast<int>(lines.size()) ? lines[static_cast<std::size_t>(n - 1)] : "";
    // Padding to RosterLineLength makes a missing or short line print as blanks, which wipes what
    // stood in its row.
    line.resize(std::max(line.size(), RosterLineLength), ' ');
    const int scrolledWidth = std::max(panelWidth - fixedWidth, 0);
    const std::size_t from = static_cast<std::size_t>(std::max(hScroll, 0) + std::max(fixedWidth, 0));
    std::string fixed = line.substr(0, static_cast<std::size_t>(std::max(fixedWidth, 0)));
    const std::string raw = from < line.size() ? line.substr(from, static_cast<std::size_t>(scrolledWidth)) : "";
    std::string scrolled = LeftAlign(raw, scrolledWidth);
    int attr = s.ui.ColorText;
    if (!fixed.empty() && fixed[0] == '~') {
        // The blank added at the end makes up for the dropped "~", so the fixed part keeps its
        // width.
        fixed = fixed.substr(1) + " ";
        attr = s.ui.ColorWindow;
    }
    if (IsBlank(fixed)) fixed.assign(fixed.size(), ' ');
    const bool blankScrolled = IsBlank(scrolled);
    if (blankScrolled) scrolled.assign(scrolled.size(), ' ');
    PrintAt(s, row, left, fixed, attr);
    PrintAt(s, row, left + fixedWidth, scrolled, attr);
    // Near the right end raw comes out short, and such a row does not count as blank: a
    // 140-character line read from 130 with width 20 gives only 10.
    return blankScrolled && static_cast<int>(raw.size()) == scrolledWidth;
}

} // namespace

void ListPanel(Session& s, std::span<const std::string> lines, int firstLine, int maxRows, int vScroll, int hScroll,
               int top, int left, int headLines, int fixedWidth, int panelWidth) {
    const bool canvas = IsTextLayout(s);
    if (canvas) SaveScreen(s);
    int drawn = 0;
    for (int n = 1; n <= headLines && drawn < maxRows; ++n, ++drawn)
        DrawLine(s, lines, n, top + drawn, left, hScroll, fixedWidth, panelWidth);
    // With vScroll 2, headLines 3 and firstLine 1 the first scrolling line is 6.
    for (int n = vScroll + headLines + firstLine; drawn < maxRows && n <= ListPanelLastLine; ++n) {
        const bool blank = DrawLine(s, lines, n, top + drawn, left, hScroll, fixedWidth, panelWidth);
        ++drawn;
        if (blank) break;
    }
    if (canvas) RestoreScreen(s);
}

} // namespace krv::console
