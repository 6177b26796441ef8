#pragma once
// The text-file viewer: a file shown full-screen one page of lines at a
// time, scrolled by keys or the mouse, opened in the document program for
// printing and saved under another name. The lines of one page are held in
// memory; the start of every page is kept so that any page is read again
// when it is scrolled to.
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "console/keys.h"
#include "shared/session.h"

namespace krv::console {

constexpr int ViewerPageLines = 815;  // lines held in memory: one page
constexpr int ViewerPages = 1000;     // pages indexed: 815,000 lines at most
constexpr int ViewerLineWidth = 210;  // longer lines are cut, shorter padded

// One open viewer.
struct ViewerState {
    std::string name; // as the caller gave it
    std::string path; // where it was found
    std::ifstream file;
    std::vector<std::string> buffer;        // the lines of the page held
    std::vector<std::streamoff> pageStart;  // byte position of pages 1..1000
    long linesRead = 0;
    int pageHeld = 0;
    bool tooLong = false; // the file has more lines than the pages hold
    long top = 1;         // the first line shown
    int offset = 1;       // the first column shown, in steps of 10
    int lastMove = 0;     // the last PgDn, PgUp, Down or Up, for auto-repeat
    bool repeat = false;  // a double click asked for auto-repeat
    bool closed = false;
    bool mouseReleases = false; // the caller's setting, given back on closing
};

// Opens and indexes the file and draws the status line and the first
// lines; when no file
// matches, prints "<name> not found in the current directory." at the
// cursor and returns nothing.
std::optional<ViewerState> OpenViewer(Session& s, const std::string& file);
// Draws the lines from top on rows 1 .. rows - 1.
void DrawViewer(Session& s, ViewerState& v);
// The text of line n (from 1) as held, reading its page from the file when
// it is not the one in memory; "" past the last line.
const std::string& ViewerLine(ViewerState& v, long n);
// Takes one key or click and redraws; returns true when the viewer closed.
bool FeedViewer(Session& s, ViewerState& v, const Key& k);
// Shows the file until the person closes the viewer.
void FileViewer(Session& s, const std::string& file);

// The status line of a file (cut or padded to width), arrows from the
// session's glyphs.
std::string ViewerStatusLine(const Prefs& p, const std::string& file, int width);
// Copies the file shown to a new name after the Save As window: never onto
// itself (names compared without regard to case, or the same file by
// another path), and only after a yes when another file has that name.
void ViewerSaveAs(Session& s, ViewerState& v);
// Opens the file in the document program and waits for it; without one (or
// when it fails) the person is told where the file is.
void ViewerPrint(Session& s, ViewerState& v);

} // namespace krv::console
