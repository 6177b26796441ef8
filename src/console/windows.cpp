/*
 * Draws framed windows, buttons and colour changes on the character screen, and runs the small
 * dialogs that wait for an answer. The message box and the pop-up save the cells they will cover,
 * draw, wait and then put the cells back, so saving has to come before the first print. While
 * graphics are on, closing a text hole is followed by a graphics refresh. Message text uses '|' as
 * its line break.
 */
#include "console/windows.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <vector>

#include "console/keys.h"
#include "console/libraries.h"
#include "console/screen.h"
#include "platform/input.h"

namespace krv::console {
namespace {

// A negative count gives an empty string; cast unclamped, it would become a huge size and the
// string constructor would throw.
std::string Repeat(unsigned char ch, int n) { return std::string(static_cast<std::size_t>(std::max(n, 0)), static_cast<char>(ch)); }
std::string Ch(unsigned char ch) { return std::string(1, static_cast<char>(ch)); }

std::vector<std::string> SplitLines(const std::string& msg) {
    std::vector<std::string> lines(1);
    for (char c : msg) {
        if (c == '|') lines.emplace_back();
        else lines.back().push_back(c);
    }
    return lines;
}

// A line cut where it would leave the screen, so that it neither wraps into
// the next row nor vanishes on the larger console.
std::string CutToScreen(const Session& s, int col, const std::string& line) {
    const int room = s.con.Cols() - col + 1;
    if (room <= 0) return {};
    return static_cast<int>(line.size()) > room ? line.substr(0, static_cast<std::size_t>(room)) : line;
}

void PrintLabel(Session& s, int row, int left, int right, const std::string& text, const FrameGlyphs& g, int attr) {
    if (text.empty()) return;
    // The two end glyphs belong to the label: with borders at 8 and 71 and a text of 10 characters
    // it starts at 39 - 5 - 1 = 33 and fills 12 cells, up to 44.
    const int col = (right + left) / 2 - static_cast<int>(text.size()) / 2 - 1;
    PrintAt(s, row, col, Ch(g.endLeft) + text + Ch(g.endRight), attr);
}

// Prints cells again with their present characters in another attribute.
void ShadeCells(Session& s, int row, int col, int count, int attr) {
    for (int c = col; c < col + count; ++c) {
        if (row < 1 || row > s.con.Rows() || c < 1 || c > s.con.Cols()) continue;
        PrintAt(s, row, c, Ch(CellAt(s, row, c).ch), attr);
    }
}

} // namespace

void DispWindow(Session& s, int top, int left, int bottom, int right, int attr, const std::string& title,
                const std::string& footer, int shadow, int frame, int closeBox) {
    const FrameGlyphs& g = frame == 0 ? SingleFrame : DoubleFrame;
    // One less than the width in cells: a row is a corner or side, w - 1 cells, and another. The
    // close boxes take 3 or 5 of those cells, hence w - 4 and w - 6 below.
    const int w = right - left;
    const bool canvas = IsTextLayout(s);
    if (canvas) SaveScreen(s);

    std::string topLine = Ch(g.topLeft);
    if (closeBox == 1) {
        topLine += Ch(g.endLeft) + Ch(GlyphBlockChar) + Ch(g.endRight) + Repeat(g.horizontal, w - 4);
    } else if (closeBox == 2) {
        topLine += Ch(g.endLeft) + Ch(GlyphBlockChar) + Ch(179) + Ch(CloseDotChar) + Ch(g.endRight) +
                   Repeat(g.horizontal, w - 6);
    } else {
        topLine += Repeat(g.horizontal, w - 1);
    }
    topLine += Ch(g.topRight);
    PrintAt(s, top, left, topLine, attr);
    PrintLabel(s, top, left, right, title, g, attr);

    const std::string inside = Ch(g.vertical) + Repeat(' ', w - 1) + Ch(g.vertical);
    for (int r = top + 1; r <= bottom - 1; ++r) PrintAt(s, r, left, inside, attr);

    PrintAt(s, bottom, left, Ch(g.bottomLeft) + Repeat(g.horizontal, w - 1) + Ch(g.bottomRight), attr);
    PrintLabel(s, bottom, left, right, footer, g, attr);

    if (shadow != 0)
        for (int r = top + 1; r <= bottom; ++r) ShadeCells(s, r, right + 1, 2, ShadowAttr);
    if (canvas) RestoreScreen(s);
    // Ends at right + 2 to meet the side strip: for borders 8 and 71 the side covers columns 72
    // and 73, the bottom 10 to 73.
    if (shadow != 0) ShadeCells(s, bottom + 1, left + 2, right - left + 1, ShadowAttr);
}

void Button(Session& s, int row, int col, int attr, const std::string& text, int shadow) {
    PrintAt(s, row, col, text, attr);
    if (shadow == 0) return;
    // Keeps only the background of the cell below and leaves the foreground black, so the half
    // blocks look like a shadow on whatever lies there: 0x1F gives 0x10.
    const int shade = CellAt(s, row + 1, col).attr & 0xF0;
    const int len = static_cast<int>(text.size());
    PrintAt(s, row + 1, col + 1, Repeat(223, len), shade);
    PrintAt(s, row, col + len, Ch(220), shade);
}

void RecolorCells(Session& s, int row, int col, int count, int attr) {
    if (row < 1 || row > s.con.Rows() || col < 1 || col > s.con.Cols()) return;
    s.con.SetCursor(row, col);
    // A run that would pass the last column is not clipped but left alone altogether, though the
    // cursor has already moved. On 80 columns, 10 cells from column 71 are recoloured, 11 are not.
    if (col + count >= s.con.Cols() + 2) return;
    for (int c = col; c < col + count; ++c)
        s.con.Put(row, c, s.con.Get(row, c).ch, static_cast<std::uint8_t>(attr & 0xFF));
}

void BlinkCells(Session& s, int row, int col, int count, int times, int delay, int attr) {
    const int normal = attr != 0 ? attr : s.con.Get(row, col).attr;
    const int bg = (normal & 0xFF) / 16;
    // Foreground equal to background makes the characters vanish: 0x1F gives 0x11. An even number
    // of times ends on the normal attribute, an odd one on the hidden.
    const int hidden = bg + 16 * bg;
    for (int i = 1; i <= times; ++i) {
        RecolorCells(s, row, col, count, i % 2 == 1 ? hidden : normal);
        s.clock.SleepMs(delay);
    }
}

int MessageBoxHeight(const std::string& msg) {
    const int n = static_cast<int>(std::count(msg.begin(), msg.end(), '|')) + 1;
    // One row more than the length over 60, bars included; in the default rounding mode halves go
    // to the even number, so 30 and 90 characters both give 2, and 100 give 3.
    int h = static_cast<int>(std::nearbyint(static_cast<double>(msg.size()) / 60.0 + 1.0));
    if (n > 1) h = std::max(h, n);
    return h;
}

void TellStandardError(Session& s, const std::string& msg) {
    if (s.shell.ToldOnStandardError == msg) return;
    s.shell.ToldOnStandardError = msg;
    std::string line = msg;
    for (char& c : line)
        if (c == '|') c = ' ';
    std::fprintf(stderr, "KRV: %s\n", line.c_str());
}

void ShowMessageBox(Session& s, const std::string& msg) {
    const int h = MessageBoxHeight(msg);
    // Leaves a blank row above and below the h text rows: with h = 1 the frame is on rows 9 and 13
    // from the origin, the text on 11.
    const int top = s.ui.OriginRow + 9, bottom = s.ui.OriginRow + h + 12;
    const int left = s.ui.OriginCol + 8, right = s.ui.OriginCol + 71;
    std::string under;
    SaveScreenRect(s, under, top, left, bottom, right);
    OpenTextHole(s, MessageBoxHole, top, left, bottom, right);
    DispWindow(s, top, left, bottom, right, s.ui.ColorWindow, "", "", 0, 0, 0);
    const std::vector<std::string> lines = SplitLines(msg);
    const int col = s.ui.OriginCol + 10;
    // Lines are not wrapped: 61 columns lie between the text start and the right border, so longer
    // text needs a '|' to stay inside.
    for (std::size_t i = 0; i < lines.size(); ++i)
        PrintAt(s, s.ui.OriginRow + 10 + static_cast<int>(i) + 1, col, CutToScreen(s, col, lines[i]), s.ui.ColorWindow);
    try {
        GetKey(s);
    } catch (const platform::InputExhausted&) {
        // A run without a terminal whose input ran out stops on this box:
        // what it says is why.
        if (s.shell.Headless) TellStandardError(s, msg);
        throw;
    }
    RestoreRect(s, under, top, left, bottom, right);
    if (s.ui.GraphicsOn == TrueValue) {
        CloseTextHole(s, MessageBoxHole);
        GfxRefresh(s, 0);
    }
}

void PopUp(Session& s, int row, int col, const std::string& text, int attr, int seconds, int& key) {
    const std::vector<std::string> lines = SplitLines(text);
    const int n = static_cast<int>(lines.size());
    int w = 0;
    for (const auto& l : lines) w = std::max(w, static_cast<int>(l.size()));
    const bool hole = s.ui.GraphicsOn == TrueValue && s.prefs.PopUpFlag != 0;
    if (hole) OpenTextHole(s, PopUpHole, row, col, row + n - 1, col + w - 1);

    std::string under;
    SaveScreenRect(s, under, row, col, row + n - 1, col + w - 1);
    for (int i = 0; i < n; ++i) {
        std::string line = lines[static_cast<std::size_t>(i)];
        line.resize(static_cast<std::size_t>(w), ' ');
        PrintAt(s, row + i, col, CutToScreen(s, col, line), attr);
    }

    if (seconds != 0) {
        // The timed form reads no input, so a key cannot close it early.
        s.clock.SleepMs(1000 * seconds);
        key = 0;
    } else {
        const Key k = WaitKey(s);
        key = k.IsMouse() ? ClickedChar(s, k) : static_cast<unsigned char>(k.str[0]);
    }

    RestoreRect(s, under, row, col, row + n - 1, col + w - 1);
    if (hole) {
        CloseTextHole(s, PopUpHole);
        GfxRefresh(s, 0);
    }
}

std::string AskYesNo(Session& s, int fg, int bg, int exitFg, int exitBg, const std::string& def) {
    const int row = s.con.CursorRow(), col = s.con.CursorCol();
    const int attr = fg + 16 * bg;
    PrintAt(s, row, col, def, attr);
    s.con.SetCursorVisible(true);
    s.con.SetCursor(row, col);

    const Key k = WaitKey(s);
    std::string answer;
    if (k.IsMouse()) {
        // A click answers with the character on the screen under it, so clicking a printed Y or N
        // works like typing it.
        answer = std::string(1, static_cast<char>(ClickedChar(s, k)));
        BlinkCells(s, k.row, k.col, 1, 2, 80, 0);
    } else {
        answer = k.str;
    }
    for (char& c : answer) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Any other input takes the default, which is returned as the caller gave it, not upper-cased.
    if (answer != "Y" && answer != "N") answer = def;

    PrintAt(s, row, col, answer, attr);
    s.ui.CurrentFg = exitFg;
    s.ui.CurrentBg = exitBg;
    s.con.SetCursor(1, 1);
    s.con.SetCursorVisible(false);
    return answer;
}

} // namespace krv::console
