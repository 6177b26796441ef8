/*
 * Builds the card's text once, frames a window over the saved screen and hands the lines to the
 * pick list again and again until Esc, then undoes the screen changes in reverse order.
 */
#include "records/score_card_window.h"

#include "console/keys.h"
#include "console/libraries.h"
#include "console/pick_list.h"
#include "console/screen.h"
#include "console/windows.h"
#include "engine/scorecard.h"
#include "records/stats_paths.h"

namespace krv::records {

namespace {

constexpr int ScoreCardHole = 30;
constexpr const char* DefaultDumpName = "SCORECRD.LOG";

} // namespace

void ShowScoreCard(Session& s) {
    const std::vector<std::string> lines = engine::ScoreCardText(s);
    const int rows = s.con.Rows(), cols = s.con.Cols();
    // On 25 rows by 80 columns this gives rows 6 to 23 and columns 1 to 79.
    const int top = 6, bottom = rows - 2, left = (cols - 78) / 2, right = cols - left;
    // Read once, so the hole is closed exactly when it was opened.
    const bool graphics = s.ui.GraphicsOn == TrueValue;
    console::PushScreen(s);
    if (graphics) console::OpenTextHole(s, ScoreCardHole, top, left, bottom, right);
    console::DispWindow(s, top, left, bottom, right, s.ui.ColorWindow, "Score Card", "ESC PgUp PgDown [P]rint [F]ile",
                        1, 1, 1);
    // The scroll marks on the right border, where a click pages the list.
    const int mid = rows / 2;
    console::PrintAt(s, mid, right, "\xc1", s.ui.ColorWindow);
    console::PrintAt(s, mid + 1, right, s.prefs.GlyphUp, s.ui.ColorWindow);
    console::PrintAt(s, mid + 2, right, s.prefs.GlyphDown, s.ui.ColorWindow);
    console::PrintAt(s, mid + 3, right, "\xc2", s.ui.ColorWindow);

    const std::string dump = IsSet(s.prefs.ScoreCardFile) ? RTrim(s.prefs.ScoreCardFile) : DefaultDumpName;
    int choice = 0, key = console::PickHeadings, mouseChar = 0;
    bool mouse = false;
    do {
        // The height rows - 9 is the space inside the frame, bottom - top - 1: 16 lines on a
        // 25-row screen.
        console::PickList(s, lines, static_cast<int>(lines.size()), rows - 9, 2, 37, top, left, bottom, right,
                          s.ui.ColorText, s.ui.ColorPick, choice, key, dump, mouse, mouseChar);
        // Only the first pass starts with PickHeadings; choice and key live outside the loop to
        // carry over between passes.
        if (key != console::KeyEsc) key = console::PickResume;
    } while (key != console::KeyEsc);
    if (graphics) console::CloseTextHole(s, ScoreCardHole);
    console::PopScreen(s);
}

} // namespace krv::records
