#pragma once
// The console toolkit's state: layout origin, saved screens, graphics mode,
// text holes, the current colours and the colour attributes of the screens.
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/files.h"
#include "platform/picture.h"
#include "shared/pick_state.h"
#include "shared/table.h"

namespace krv {

// A whole screen: every cell of the active page, row after row.
using ScreenImage = std::vector<platform::Cell>;

struct CursorState {
    int row = 1, col = 1;
    int size = 25;
    bool visible = true;
};

struct ScreenStackEntry {
    CursorState cursor;
    ScreenImage image;
};

// Every operation of the graphics window is recorded, so that tests can see
// what the screens asked for.
struct GraphicsRecord {
    static constexpr std::size_t Kept = 256;
    std::deque<std::string> calls; // the last Kept calls, "Name arg1,arg2"
    long total = 0;
    int windowMode = 0;
    void Add(std::string call) {
        ++total;
        calls.push_back(std::move(call));
        if (calls.size() > Kept) calls.pop_front();
    }
};

// The graphics window: a canvas of 1024 x 512 units that pictures are drawn
// on, the texts drawn over it, the cells it covers and the text holes cut
// into it. The console's picture layer shows it as cells.
struct GraphicsCanvas {
    struct Text {
        int x = 0, y = 0, fontSize = 13;
        std::string text;
    };
    // A decoded picture file, kept while the file is unchanged (logos are
    // drawn again at every half-inning).
    struct Decoded {
        std::string path;
        platform::FileStamp stamp;
        std::shared_ptr<const platform::Picture> picture; // null: the file does not decode
    };
    // At most this many files and this many bytes of pixels are kept.
    static constexpr std::size_t DecodedKept = 8;
    static constexpr std::size_t DecodedBytesKept = 32u * 1024 * 1024;

    platform::CellRect area;   // the cells the window covers, within the console
    platform::Picture canvas;  // 1024 x 512 once a window is given
    int drawX = 0, drawY = 0;  // the drawing point of the next picture or text
    int fontSize = 13;
    std::vector<Text> texts;
    Arr<platform::CellRect, 0, 32> holes; // empty: not cut
    bool shown = false;        // the window is shown (modes 5 and 2), not hidden (mode 0)
    bool stale = true;         // the cells no longer show the canvas
    int cellColours = 0;       // the console's picture colours the cells were made for
    std::vector<Decoded> decoded;
};

struct ConsoleState {
    // Origin of the 80x25 layout centred in the console (row rows\2-12,
    // column cols\2-40); 0, 0 on an 80x25 console.
    int OriginRow = 0, OriginCol = 0;

    // TRUE (-1) while the graphics window is in use; only -1 counts as on.
    int GraphicsOn = 0;
    Arr<int, 0, 32> TextHoleState; // -1 open, 0 closed

    // The saved-screen slot (the off-screen canvas of the 80x25 console).
    std::optional<ScreenImage> SavedScreen;
    // The stack of saved screens, entries 1..5.
    std::array<ScreenStackEntry, 6> ScreenStack;
    int ScreenStackDepth = 0;

    // The colours of the slow print path (PrintAt on a larger console) and of
    // AskYesNo's exit.
    int CurrentFg = 7, CurrentBg = 0;
    // Mouse button releases are delivered only while the viewer asks for them.
    bool MouseReleases = false;
    // How a form takes clicks outside its fields and labels, set by the two
    // screens that need it: 1 a clicked letter or digit goes into the current
    // field; 2 a click on layout row 8, columns 40..43, is the extra key.
    int FormField = 0;

    // Colour numbers held in their own settings, and the colour attributes.
    int ColorFormFg = 15, ColorFormBg = 1;   // ColorWindow
    int ColorInputFg = 0, ColorInputBg = 7;  // ColorPick
    int ColorFieldFg = 15, ColorFieldBg = 3; // the colour scheme (default 5)
    int ColorWindow = 31, ColorPick = 112, ColorField2 = 111, ColorBoard = 14, ColorPanel = 112,
        ColorMsgBox = 79, ColorBar = 15, ColorAnnouncer = 7, ColorAnnouncerDim = 3, ColorText = 23,
        ColorMarkedItem = 16;
    int ColorField = 63, ColorFieldDark = 48;

    GraphicsRecord gfx;
    GraphicsCanvas canvas;

    // The game screen's field diagram: the camera of the park photo (x, y,
    // height in feet, vertical and horizontal angle in degrees) and the cells
    // of the runner labels on bases 1..3, set while the fielders are drawn.
    // Until a park photo sets its own camera, the field is seen from the
    // overhead camera used when no photo is shown.
    float FieldGeomA = -130, FieldGeomB = 0, FieldGeomC = 350, FieldGeomD = -50, FieldGeomE = 0;
    Arr<int, 0, 3> FieldDotRow, FieldDotCol;
    // The player panels switch to their wide layout once a figure outgrows
    // the narrow one; the main-menu loop sets them back to FALSE.
    int WidePitcherPanel = 0, WideBatterPanel = 0;

    // The general pick list and the player pick list each keep their page and
    // highlight between calls.
    PickState PickListMemo, PickFrPLMemo;
    // The credit line of the park photo (park, city and photographer).
    std::string PhotoCredit;
};

} // namespace krv
