/*
 * Reads the ballpark list, picks the camera and credit for a photo, and draws the photo behind the
 * text screen. The steps share ConsoleState and depend on their order: FindStadiumPhoto sets the
 * camera fields, PhotoCredit and GraphicsOn from BackgroundPhoto, ShowParkPhoto draws with the
 * graphics window hidden, and RevealPhoto makes the result visible. GraphicsOn gates the drawing,
 * and HidePhoto is the way back to text mode when a picture fails. ChooseParkPhoto runs the lookup
 * and the drawing for a new choice and leaves the redraw of the game screen to its caller.
 */
#include "console/stadiums.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "console/ballpark_menu.h"
#include "console/libraries.h"
#include "console/record_helpers.h"
#include "console/screen.h"
#include "console/text.h"
#include "platform/files.h"

namespace krv::console {
namespace {

constexpr int NameColumns = 20;

// Columns from..to (1-based) of a line, shorter where the line ends.
std::string Columns(const std::string& line, std::size_t from, std::size_t to) {
    // A line that ends before the first column gives an empty text, because substr throws when its
    // start lies beyond the end.
    if (line.size() < from) return "";
    return line.substr(from - 1, to - from + 1);
}

std::string StadiumPath(const Session& s) { return platform::ResolvePath(s.prefs.HomeFolder, StadiumFileName); }

void SetCamera(ConsoleState& ui, float x, float y, float z, float vertical, float horizontal) {
    ui.FieldGeomA = x;
    ui.FieldGeomB = y;
    ui.FieldGeomC = z;
    ui.FieldGeomD = vertical;
    ui.FieldGeomE = horizontal;
}

void SetOverheadCamera(ConsoleState& ui) {
    SetCamera(ui, OverheadCamera[0], OverheadCamera[1], OverheadCamera[2], OverheadCamera[3], OverheadCamera[4]);
}

bool GraphicsActive(const Session& s) { return s.ui.GraphicsOn == TrueValue; }

// Only the last three letters count, in either case and after trailing blanks are cut, so
// "park.bmp " is a bitmap. The length test keeps the subtraction from wrapping on a shorter name.
bool IsBitmapName(const std::string& name) {
    const std::string n = UpperCase(RTrim(name));
    return n.size() >= 3 && n.compare(n.size() - 3, 3, "BMP") == 0;
}

// Draws a photo stretched over the whole graphics window; false when the
// graphics library cannot read it.
bool DrawStretched(Session& s, const std::string& name, const std::string& path) {
    if (IsBitmapName(name)) {
        if (BitmapParam(s, path, 0) != 0) return false;
        StretchBitmap(s, path, 1024, 512);
    } else {
        if (ImageParam(s, path, 0) != 0) return false;
        StretchImage(s, path, 1024, 512);
    }
    return true;
}

void DrawCredit(Session& s, int size, int x, int y, const std::string& text) {
    GfxFontName(s, "Arial");
    GfxFontSize(s, size);
    DrawFrom(s, x, y);
    DrawTextRow(s, text, 0);
}

// A camera number fills six columns and is rounded to a whole number; blank columns give 0 through
// Val. In the default rounding mode halves go to the even neighbour, so "-12.5" becomes -12.
float CameraField(const std::string& line, std::size_t from) {
    return static_cast<float>(std::nearbyint(Val(Columns(line, from, from + 5))));
}

} // namespace

void LoadStadiums(const Session& s, std::vector<std::string>& list, int& count) {
    list.assign(1, NoStadium);
    if (const auto lines = platform::ReadTextLines(StadiumPath(s))) {
        for (const std::string& raw : *lines) {
            if (static_cast<int>(list.size()) >= MaxStadiumLines) break;
            if (!raw.empty() && raw[0] == '*') continue;
            const std::string line = UpperCase(raw);
            const std::string place = RTrim(Columns(line, 53, 78)) + ", " + RTrim(Columns(line, 80, 99));
            // The photo name takes exactly 20 columns and the place 35, so the credit starts at
            // column 56 of an entry; a longer "park, city" is cut.
            list.push_back(LeftAlign(Columns(line, 1, NameColumns), NameColumns) + LeftAlign(place, 35) +
                           RTrim(Columns(line, 100, 115)));
        }
    }
    count = static_cast<int>(list.size());
}

void FindStadiumPhoto(Session& s) {
    ConsoleState& ui = s.ui;
    const std::string found = FindLineInFile(StadiumPath(s), s.g.tm.BackgroundPhoto, 1, NameColumns);
    // The answers "0" and "1" stand for no usable line and lead to the default camera below.
    const std::optional<std::string> line = found == "0" || found == "1" ? std::nullopt : std::optional(found);
    ui.PhotoCredit.clear();
    if (!line) {
        SetCamera(ui, -75, -35, 40, -7, 14);
    } else if (line->size() > 45) {
        // The five camera numbers start at columns 21, 27, 33, 39 and 45, so this branch needs at
        // least 46 characters. A shorter line gets the fixed camera below and leaves the credit
        // empty.
        SetCamera(ui, CameraField(*line, 21), CameraField(*line, 27), CameraField(*line, 33), CameraField(*line, 39),
                  CameraField(*line, 45));
        ui.PhotoCredit = RTrim(Columns(*line, 53, 78)) + " - " + RTrim(Columns(*line, 80, 98)) + ":  " +
                         RTrim(line->size() >= 100 ? line->substr(99) : "");
    } else {
        SetCamera(ui, -100, 0, 70, -10, 0);
    }
    // GraphicsOn depends on the console and the picture file, not on the list: a photo without a
    // list line can still be shown, with the default camera set above.
    const bool shown = GraphicsPossible(s) && PictureFileWhole(PicturePath(s, s.g.tm.BackgroundPhoto));
    ui.GraphicsOn = shown ? TrueValue : FalseValue;
}

void RevealPhoto(Session& s) {
    if (!GraphicsActive(s)) return;
    GfxWindowMode5(s);
    GfxRefreshAll(s);
}

WindowHole::WindowHole(Session& s, int hole, int top, int left, int bottom, int right) : s_(s), hole_(hole) {
    OpenTextHole(s, hole, top, left, bottom, right);
}

WindowHole::~WindowHole() {
    // Tested again here rather than remembered from the constructor: HidePhoto may have run while
    // the window was open, and it closes the holes itself.
    if (!GraphicsActive(s_)) return;
    CloseTextHole(s_, hole_);
    RefreshShownPhoto(s_);
}

void RefreshShownPhoto(Session& s) {
    if (GraphicsActive(s) && s.ui.gfx.windowMode != 0) GfxRefreshAll(s);
}

void CloseTextHoles(Session& s) {
    for (int hole = 1; hole <= 32; ++hole) CloseTextHole(s, hole);
}

// No photo can be shown: the holes are closed and the graphics window hidden
// when it was in use, and the game screen goes on in text mode.
void HidePhoto(Session& s) {
    if (GraphicsActive(s)) {
        CloseTextHoles(s);
        GfxWindowMode0(s);
    }
    // Cleared last, because GraphicsActive reads this flag to decide whether there is a window to
    // hide.
    s.ui.GraphicsOn = FalseValue;
}

bool GraphicsPossible(const Session& s) {
    const bool small = s.con.Rows() == 25 && s.con.Cols() == 80;
    return GraphicsCapable(s) && !small && s.prefs.RetroMode != "Y";
}

std::string PicturePath(const Session& s, const std::string& name) {
    return platform::ResolvePath(s.prefs.HomeFolder, RTrim(name));
}

void ShowParkPhoto(Session& s) {
    ConsoleState& ui = s.ui;
    const std::string& photo = s.g.tm.BackgroundPhoto;
    const std::string path = PicturePath(s, photo);
    // HidePhoto clears GraphicsOn, so a missing or partial file falls into the next test and ends
    // with the overhead camera in place of the one FindStadiumPhoto set.
    if (!PictureFileWhole(path)) HidePhoto(s);
    if (!GraphicsActive(s)) {
        SetOverheadCamera(ui);
        return;
    }
    const int rows = s.con.Rows(), cols = s.con.Cols();
    CloseTextHoles(s);
    ConsoleGfx(s, 1, 6, cols, rows - 1);
    GfxWindowMode0(s);
    if (!DrawStretched(s, photo, path)) {
        HidePhoto(s);
        SetOverheadCamera(ui);
        return;
    }
    // The picture area runs from row 6 to rows - 1, which is rows - 6 text rows. On a 50-row
    // console that is rows 6 to 49, and the credit goes on the last of those 44.
    DrawCredit(s, 13, ColToGfxX(2, cols), RowToGfxY(rows - 6, rows - 6) - 1, "Photo credit: " + ui.PhotoCredit);
}

void ShowParkPhotoNoClear(Session& s) {
    const std::string& photo = s.prefs.FieldPhoto;
    const std::string path = PicturePath(s, photo);
    if (!GraphicsActive(s) || !PictureFileWhole(path)) return;
    const int rows = s.con.Rows(), cols = s.con.Cols();
    ConsoleGfx(s, 1, 1, cols, rows);
    // Unlike ShowParkPhoto, a failed draw here leaves GraphicsOn and the camera as they were.
    if (!DrawStretched(s, photo, path)) return;
    if (!s.ui.PhotoCredit.empty())
        DrawCredit(s, 14, ColToGfxX(2, cols), RowToGfxY(rows - 1, rows) + 4, "Photo credit:  " + s.ui.PhotoCredit);
}

bool ChooseParkPhoto(Session& s) {
    // Cleared ahead of the early return, so a request that cannot be met is not left standing.
    s.prefs.ChoosePhotoRequest = "N";
    std::string& photo = s.g.tm.BackgroundPhoto;
    const std::string kept = photo;
    if (s.con.Rows() == 25 || s.con.Cols() == 80 || !platform::FileExists(StadiumPath(s))) return false;
    std::vector<std::string> list;
    int count = 0;
    LoadStadiums(s, list, count);
    const int r0 = s.ui.OriginRow, c0 = s.ui.OriginCol;
    OpenTextHole(s, 30, r0 + 2, c0 + 3, r0 + 21, c0 + 78);
    std::string choice;
    GoToMenu(s, list, count, choice);
    CloseTextHole(s, 30);
    if (choice.empty()) {
        // GoToMenu works on the whole session, so the earlier photo name is put back when the menu
        // ends without a choice.
        photo = kept;
        if (GraphicsActive(s)) GfxRefreshAll(s);
        return false;
    }
    photo = choice;
    if (UpperCase(choice) == NoStadium) {
        s.ui.PhotoCredit.clear();
        HidePhoto(s);
    } else {
        PrintAt(s, r0 + 17, c0 + 20, " One moment please, stretching photograph... ", s.ui.ColorWindow);
        FindStadiumPhoto(s);
    }
    // After "--NONE--" graphics are off by now, and this call only sets the overhead camera.
    ShowParkPhoto(s);
    return true;
}

} // namespace krv::console
