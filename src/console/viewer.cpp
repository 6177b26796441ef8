/*
 * Shows a text file on the full console, with scrolling, printing and saving under another name.
 * OpenViewer indexes the file and draws the first screen, FeedViewer applies one key or click and
 * redraws, and FileViewer loops over both until Close sets the closed flag. They share a
 * ViewerState with the top line, the column offset and one page of lines in memory; ViewerLine
 * loads another page from the noted file positions when a line outside it is wanted. Printing and
 * saving close the stream for a while and reopen it, so the index must still fit the file
 * afterwards.
 */
#include "console/viewer.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "console/colors.h"
#include "console/form.h"
#include "console/libraries.h"
#include "console/printing.h"
#include "console/screen.h"
#include "console/text.h"
#include "console/windows.h"
#include "platform/files.h"

namespace krv::console {
namespace fs = std::filesystem;
namespace {

constexpr int FormFeed = 12;
constexpr int StepCols = 10;
// The first repeat of a held click comes after 380 ms, later ones after 180 ms, so a short press
// does not run on.
constexpr int RepeatMs = 180, FirstRepeatExtraMs = 200;

// The file is read in binary mode, so the carriage return of a CR LF line end is still there and
// is dropped here. Padding to the full width also gives an empty line a first character for
// DrawViewer to test.
std::string Fit(std::string line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    line.resize(ViewerLineWidth, ' ');
    return line;
}

// The part of a name after its last folder separator.
std::string BaseName(const std::string& name) {
    const std::size_t at = name.find_last_of("\\/");
    return at == std::string::npos ? name : name.substr(at + 1);
}

void ReadPage(ViewerState& v, int page) {
    // The buffer is blanked first, so a short last page, or a stream that is not open, leaves
    // blank lines and not those of the page held before.
    v.buffer.assign(ViewerPageLines, std::string(ViewerLineWidth, ' '));
    v.pageHeld = page;
    if (!v.file.is_open()) return;
    // Reading up to the end of the file leaves the stream in a failed state, in which seekg would
    // not move; the flags have to go first.
    v.file.clear();
    v.file.seekg(v.pageStart[static_cast<std::size_t>(page)]);
    std::string line;
    for (int i = 0; i < ViewerPageLines && std::getline(v.file, line); ++i)
        v.buffer[static_cast<std::size_t>(i)] = Fit(line);
}

// Counts the lines and notes where each page starts; keeps page 1.
void IndexFile(ViewerState& v) {
    v.pageStart.assign(ViewerPages + 1, 0);
    v.buffer.assign(ViewerPageLines, std::string(ViewerLineWidth, ' '));
    std::string line;
    long n = 0;
    for (;;) {
        // The position is taken before the line is read, so it is the line's own start. pageStart
        // counts pages from 1, which is why it has one entry more than ViewerPages.
        const std::streamoff at = v.file.tellg();
        if (!std::getline(v.file, line)) break;
        // Reached only when a line was read beyond the last one allowed, so a file that exactly
        // fills the pages is not marked as too long.
        if (n == static_cast<long>(ViewerPageLines) * ViewerPages) {
            v.tooLong = true;
            break;
        }
        if (n % ViewerPageLines == 0) v.pageStart[static_cast<std::size_t>(n / ViewerPageLines + 1)] = at;
        if (n < ViewerPageLines) v.buffer[static_cast<std::size_t>(n)] = Fit(line);
        ++n;
    }
    v.linesRead = n;
    v.pageHeld = 1;
}

// The width columns of a line from column `from` (1-based) on.
std::string Columns(const std::string& line, int from, int width) {
    // A column below 1 counts as 1, and a start beyond the end gives blanks, so the result has
    // exactly `width` characters and overwrites a whole screen row.
    const std::size_t start = static_cast<std::size_t>(std::max(from, 1) - 1);
    std::string part = start < line.size() ? line.substr(start, static_cast<std::size_t>(width)) : std::string();
    part.resize(static_cast<std::size_t>(width), ' ');
    return part;
}

// Unsigned, so that a glyph above 127 stays positive when it is compared with a character code.
unsigned char GlyphChar(const std::string& glyph) { return glyph.empty() ? ' ' : static_cast<unsigned char>(glyph[0]); }

// The key a click stands for: the arrows of the status line, or the
// clicked character itself.
int ClickCode(const Session& s, int ch) {
    // The first match wins when two glyphs are set to the same character. Falling through to ch
    // lets a click on the T of [T]op act like the typed letter.
    const Prefs& p = s.prefs;
    if (ch == GlyphBlockChar) return KeyEsc;
    if (ch == GlyphChar(p.GlyphDown)) return KeyPgDn;
    if (ch == GlyphChar(p.GlyphUp)) return KeyPgUp;
    if (ch == GlyphChar(p.GlyphScrollDown)) return KeyDown;
    if (ch == GlyphChar(p.GlyphScrollUp)) return KeyUp;
    if (ch == GlyphChar(p.GlyphLeft)) return KeyLeft;
    if (ch == GlyphChar(p.GlyphRight)) return KeyRight;
    return ch;
}

bool IsMove(int code) { return code == KeyPgDn || code == KeyPgUp || code == KeyDown || code == KeyUp; }

// One scrolling key; false (after a beep) when it cannot move.
bool Move(Session& s, ViewerState& v, int code) {
    // The last row holds the status line, so a page is one row less than the console.
    const long page = s.con.Rows() - 1;
    bool moved = true;
    switch (code) {
    case KeyPgDn:
        // Moves only while the new top is still a line of the file. With 24 text rows and 60 lines
        // the top goes 1, 25, 49; the next step would be 73 and is refused.
        moved = v.top + page <= v.linesRead;
        if (moved) v.top += page;
        break;
    case KeyPgUp:
        moved = v.top > 1;
        // A top line within the first page goes to 1 and not below: with 24 text rows, 20 becomes
        // 1 and 30 becomes 6.
        if (moved) v.top = v.top <= page ? 1 : v.top - page;
        break;
    case KeyDown:
        moved = v.top + 1 <= v.linesRead;
        if (moved) ++v.top;
        break;
    case KeyUp:
        moved = v.top > 1;
        if (moved) --v.top;
        break;
    default: return false;
    }
    if (!moved) s.con.Beep();
    return moved;
}

void Close(Session& s, ViewerState& v) {
    // Gives back the setting OpenViewer saved before it turned release events on.
    s.ui.MouseReleases = v.mouseReleases;
    v.file.close();
    v.buffer.clear();
    v.buffer.shrink_to_fit();
    v.pageStart.clear();
    v.pageStart.shrink_to_fit();
    v.closed = true;
}

void Reopen(ViewerState& v) {
    v.file.close();
    v.file.clear();
    v.file.open(v.path, std::ios::binary);
}

bool SameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    // Compares the files on disk, so another spelling of the path or a link to the same file is
    // recognised. An error, such as a path that does not exist, counts as not the same.
    return fs::equivalent(a, b, ec);
}

// Copies through a temporary name beside the target, so a failed copy
// leaves the target as it was.
bool CopyFile(const std::string& from, const std::string& to, std::string& error) {
    const fs::path target(to);
    // The temporary file is in the target's own folder, so the rename does not have to cross file
    // systems. "report.txt" is first written as ".report.txt.krv-copy".
    const fs::path temp = target.parent_path() / ("." + target.filename().string() + ".krv-copy");
    std::error_code ec;
    fs::copy_file(from, temp, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::rename(temp, target, ec);
    if (ec) {
        // The clean-up has its own error code, so the message still tells why the copy or the
        // rename failed.
        std::error_code ignored;
        fs::remove(temp, ignored);
        error = ec.message();
        return false;
    }
    return true;
}

} // namespace

std::string ViewerStatusLine(const Prefs& p, const std::string& file, int width) {
    std::string t = std::string("[X]:Close [") + '\x1e' + " " + '\x1f' +
                    "]:PageUp/Dn  [< >] [u d] [T]op [B]ot [P]rint [S]aveAs " + '\xc3' + BaseName(file);
    // The positions are 1-based columns of the text above: 2 is the X of [X], 12 and 14 the page
    // arrows, 29 to 37 the scroll marks. A change to that text ahead of column 37 needs a change
    // here. ClickCode recognises these same characters on the screen.
    const std::pair<int, const std::string*> glyphs[] = {
        {2, nullptr}, {12, &p.GlyphUp}, {14, &p.GlyphDown}, {29, &p.GlyphLeft},
        {31, &p.GlyphRight}, {35, &p.GlyphScrollUp}, {37, &p.GlyphScrollDown}};
    for (const auto& [pos, glyph] : glyphs)
        t[static_cast<std::size_t>(pos - 1)] = static_cast<char>(glyph ? GlyphChar(*glyph) : GlyphBlockChar);
    // Cut or padded only after the glyphs are in, so a narrow console cannot put a glyph position
    // outside the text.
    t.resize(static_cast<std::size_t>(std::max(width, 0)), ' ');
    return t;
}

std::optional<ViewerState> OpenViewer(Session& s, const std::string& file) {
    const std::string path = platform::ResolvePath("", RTrim(file));
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        const int row = s.con.CursorRow();
        PrintAt(s, row, s.con.CursorCol(), file + " not found in the current directory.",
                ColorAttr(s.ui.CurrentFg, s.ui.CurrentBg));
        s.con.SetCursor(std::min(row + 1, s.con.Rows()), 1);
        return std::nullopt;
    }
    std::optional<ViewerState> v(std::in_place);
    v->name = file;
    v->path = path;
    v->file.open(path, std::ios::binary);
    IndexFile(*v);
    // Printed once here; DrawViewer stops one row above and leaves the status line alone.
    PrintAt(s, s.con.Rows(), 1, ViewerStatusLine(s.prefs, file, s.con.Cols()), ColorAttr(7, 0));
    s.con.SetCursorVisible(false);
    v->mouseReleases = s.ui.MouseReleases;
    // FeedViewer needs the release event to end the repeat of a held click.
    s.ui.MouseReleases = true;
    DrawViewer(s, *v);
    return v;
}

const std::string& ViewerLine(ViewerState& v, long n) {
    static const std::string none;
    if (n < 1 || n > v.linesRead) return none;
    // Line ViewerPageLines is the last entry of page 1, and the line after it is entry 0 of page
    // 2. The returned reference points into the buffer, so it holds only until another page is
    // read.
    const int page = static_cast<int>((n - 1) / ViewerPageLines) + 1;
    if (page != v.pageHeld) ReadPage(v, page);
    return v.buffer[static_cast<std::size_t>((n - 1) % ViewerPageLines)];
}

void DrawViewer(Session& s, ViewerState& v) {
    const int width = s.con.Cols();
    // The screen is saved and restored only as a pair within this call; one that was saved earlier
    // is left alone.
    const bool canvas = IsTextLayout(s) && !s.ui.SavedScreen;
    if (canvas) SaveScreen(s);
    const std::string blank(static_cast<std::size_t>(width), ' ');
    bool ended = false;
    for (int row = 1; row < s.con.Rows(); ++row) {
        const long n = v.top + row - 1;
        // The first row past the file carries the end marker, and the rows below are blanked so
        // that nothing of the previous screen remains. Ten lines shown from the top put the marker
        // on row 11.
        if (ended) {
            PrintAt(s, row, 1, blank, s.ui.ColorText);
        } else if (n > v.linesRead) {
            PrintAt(s, row, 1, LeftAlign(v.tooLong ? "<File Size Limit Exceeded>" : "<End of File>", width),
                    s.ui.ColorWindow);
            ended = true;
        } else if (const std::string& line = ViewerLine(v, n); line[0] == FormFeed) {
            PrintAt(s, row, 1, blank, s.ui.ColorText);
            PrintAt(s, row, 1, "<New Page>", s.ui.ColorWindow);
        } else if (line[0] == '~') {
            // The leading "~" only selects the colour. Starting one column further on keeps it off
            // the screen.
            PrintAt(s, row, 1, Columns(line, v.offset + 1, width), s.ui.ColorPick);
        } else {
            PrintAt(s, row, 1, Columns(line, v.offset, width), s.ui.ColorText);
        }
    }
    if (canvas) RestoreScreen(s);
}

bool FeedViewer(Session& s, ViewerState& v, const Key& k) {
    if (v.closed) return true;
    int code = k.Code();
    if (k.IsMouse()) {
        // A release only stops the repeat; it is not looked up as a click and causes no redraw.
        if (k.MouseKind() == MouseRelease) {
            v.repeat = false;
            return false;
        }
        code = ClickCode(s, CellAt(s, k.row, k.col).ch);
        if (k.row == s.con.Rows()) BlinkCells(s, k.row, k.col, 1, 2, 100, s.ui.ColorPick);
    }
    if (IsMove(code)) {
        v.lastMove = code;
        // Repeating starts only when the move succeeded and came from the mouse; a keyboard move
        // switches it off.
        v.repeat = Move(s, v, code) && k.IsMouse() && (k.MouseKind() == MouseDouble || k.MouseKind() == 4);
    }
    const int width = s.con.Cols();
    switch (code) {
    case KeyLeft:
        // The offset is a 1-based column, so a step that would take it to 0 or less is refused.
        if (v.offset - StepCols > 0) v.offset -= StepCols;
        break;
    case KeyRight:
        if (v.offset + StepCols < ViewerLineWidth - width) v.offset += StepCols;
        break;
    case 'T':
    case 't': v.top = 1; break;
    case 'B':
    case 'b': v.top = std::max(1L, v.linesRead - (s.con.Rows() - 2)); break;
    case 'P':
    case 'p': ViewerPrint(s, v); break;
    case 'S':
    case 's': ViewerSaveAs(s, v); break;
    case KeyEsc: Close(s, v); return true;
    default: break;
    }
    // Also clears away the windows that saving or printing may have put over the text.
    DrawViewer(s, v);
    return false;
}

void FileViewer(Session& s, const std::string& file) {
    std::optional<ViewerState> v = OpenViewer(s, file);
    if (!v) return;
    bool firstRepeat = true;
    while (!v->closed) {
        if (!v->repeat) {
            firstRepeat = true;
            FeedViewer(s, *v, WaitKey(s));
            continue;
        }
        // Waiting input goes ahead of the next repeat, so a release or another key ends the
        // scrolling. FeedViewer may switch the repeat on again for a new click.
        if (const std::optional<Key> k = PollKey(s)) {
            v->repeat = false;
            FeedViewer(s, *v, *k);
            continue;
        }
        s.clock.SleepMs(RepeatMs + (firstRepeat ? FirstRepeatExtraMs : 0));
        firstRepeat = false;
        // A repeat that has reached the end stops there rather than beep on.
        if (!Move(s, *v, v->lastMove)) v->repeat = false;
        DrawViewer(s, *v);
    }
}

void ViewerSaveAs(Session& s, ViewerState& v) {
    const ConsoleState& ui = s.ui;
    const int top = ui.OriginRow + 12, left = ui.OriginCol + 22;
    DispWindow(s, top, left, ui.OriginRow + 14, ui.OriginCol + 58, ui.ColorWindow, "Save As...",
               "ENTER:Save   ESC:Cancel", 0, 0, 0);
    EditRequest req;
    req.fg = ui.ColorInputFg;
    req.bg = ui.ColorInputBg;
    req.row = top + 1;
    req.col = left + 2;
    req.width = 32;
    req.type = "XE";
    req.def = RTrim(v.name);
    const EditResult r = EditField(s, req);
    const std::string name = RTrim(r.text);
    // The comparison with "!" turns away an empty name and one that begins with a blank, since
    // both sort before it. The ways out down to the overwrite question come before the stream is
    // closed, so they need no Reopen.
    if (r.escaped || name <= "!" || UpperCase(name) == UpperCase(RTrim(v.name))) return;
    const std::string target = platform::ResolvePath("", name);
    if (platform::FileExists(target)) {
        // The name may differ and still lead to the open file, which must not be replaced by a
        // copy of itself.
        if (SameFile(v.path, target)) return;
        PrintAt(s, req.row, req.col, LeftAlign("Replace existing file? [y/N]", req.width), ui.ColorWindow);
        s.con.SetCursor(req.row, req.col + 29);
        if (AskYesNo(s, ui.ColorInputFg, ui.ColorInputBg, ui.ColorFormFg, ui.ColorFormBg, "N") != "Y") return;
    }
    v.file.close();
    Delay(s, 500);
    std::string error;
    if (!CopyFile(v.path, target, error)) ShowMessageBox(s, "Could not save " + name + ": " + error);
    Delay(s, 500);
    // Needed after a failed copy too, because ReadPage gives blank lines without an open stream.
    Reopen(v);
}

// Printing goes the way of every print: to the spooler, else the document
// program (waited for), else the person is told where the file is.
void ViewerPrint(Session& s, ViewerState& v) {
    // The viewer gives up its own hold on the file while printing uses it. FeedViewer redraws
    // right after this returns, so the stream has to be open again by then.
    v.file.close();
    Delay(s, 500);
    PrintFile(s, v.path, true);
    Delay(s, 500);
    Reopen(v);
}

} // namespace krv::console
