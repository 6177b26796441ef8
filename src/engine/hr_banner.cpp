/*
 * Shows the home run celebration over the game screen: a blinking banner with the batter's name,
 * then optional fireworks. ShowHomeRun decides whether anybody is watching, saves the screen, runs
 * the banner and restores the screen. Fireworks draws bursts as growing rings, and every character
 * of them goes through Point, which drops what falls off the screen. The banner opens text hole 30
 * when graphics are on and ShowHomeRun closes it, so HomeRunBanner called alone leaves it open.
 */
#include "engine/hr_banner.h"

#include <algorithm>
#include <cmath>

#include "console/colors.h"
#include "console/libraries.h"
#include "console/screen.h"
#include "console/text.h"
#include "console/windows.h"
#include "engine/player_panels.h"

namespace krv::engine {
namespace {

// In the default rounding mode halves go to the even number, so 2.5 gives 2 and 3.5 gives 4.
int Round(float x) { return static_cast<int>(std::nearbyint(x)); }

void SetConsoleColour(Session& s, int fg, int bg) {
    s.ui.CurrentFg = fg;
    s.ui.CurrentBg = bg;
}

void Point(Session& s, int row, int col, unsigned char ch, int attr) {
    // The last row and column are excluded too: on 25 rows, 1 to 24 are drawn. Ring relies on this
    // and does no checks of its own.
    if (row < 1 || row > s.con.Rows() - 1 || col < 1 || col > s.con.Cols() - 1) return;
    console::PrintAt(s, row, col, std::string(1, static_cast<char>(ch)), attr);
}

// Draws the ring in two passes, the sides row by row and then the top and bottom column by column,
// which keeps gaps small. Heights are scaled by 0.4 because character cells are taller than wide.
void Ring(Session& s, int row, int col, int r, unsigned char ch, int attr) {
    const float rf = static_cast<float>(r);
    const int lo = Round(-0.707f * rf), hi = Round(0.707f * rf);
    for (int d = lo; d <= hi; ++d) {
        // For r = 5, d runs from -4 to 4. At d = 4 the span is 3 and the row offset 1.6, rounded
        // to 2. Since d never exceeds r, the root stays real.
        const float span = std::sqrt(rf * rf - static_cast<float>(d * d));
        const int sc = Round(span);
        const int dr = Round(0.4f * static_cast<float>(d));
        Point(s, row + dr, col + sc, ch, attr);
        Point(s, row + dr, col - sc, ch, attr);
    }
    for (int d = lo; d <= hi; ++d) {
        const int e = Round(0.4f * std::sqrt(rf * rf - static_cast<float>(d * d)));
        Point(s, row + e, col + d, ch, attr);
        Point(s, row - e, col + d, ch, attr);
    }
}

// Colour numbers above 15 are no foreground colour; they show as the brightest.
int OnBlack(int colour) { return console::ColorAttr(std::clamp(colour, 0, 15), 0); }

} // namespace

// The 15 lines of 49 characters exactly fill the inside of the window drawn by HomeRunBanner, so a
// change in size must be made in both places.
const std::array<std::string, 15>& HomeRunBannerLines() {
    static const std::string blank(49, ' ');
    static const std::array<std::string, 15> lines{
        blank,
        "   HHHH  HHHH   OOOOOO    MMMM  MMMM   EEEEEEEE  ",
        "    HH    HH   OO    OO   MM MMMM MM    EE       ",
        "    HHHHHHHH   OO    OO   MM  MM  MM    EEEEE    ",
        "    HH    HH   OO    OO   MM      MM    EE       ",
        "   HHHH  HHHH   OOOOOO   MMMM    MMMM  EEEEEEEE  ",
        blank,
        "        RRRRRRR   UUUU  UUUU  NNNN   NNNN        ",
        "         RR  RR    UU    UU    NN N   NN         ",
        "         RRRRRR    UU    UU    NN  N  NN         ",
        "         RR   R    UU    UU    NN   N NN         ",
        "        RRR   RR    UUUUUU    NNNN   NNNN        ",
        blank,
        blank,
        blank,
    };
    return lines;
}

void HomeRunBanner(Session& s) {
    const int r0 = s.ui.OriginRow, c0 = s.ui.OriginCol;
    if (s.prefs.PopUpFlag != 0) s.clock.SleepMs(2000);
    SetConsoleColour(s, 12, 0);
    if (s.ui.GraphicsOn == TrueValue) console::OpenTextHole(s, 30, r0 + 6, c0 + 16, r0 + 22, c0 + 66);
    console::DispWindow(s, r0 + 6, c0 + 16, r0 + 22, c0 + 66, s.ui.ColorPanel, "", "", 0, 0, 0);
    const int red = console::ColorAttr(12, 0), black = console::ColorAttr(0, 0);
    const auto& lines = HomeRunBannerLines();
    for (int frame = 1; frame <= 5; ++frame) {
        // Black on black hides the letters on even frames. The count of five is odd, so the banner
        // ends visible in red.
        const int attr = frame % 2 == 1 ? red : black;
        for (std::size_t i = 0; i < lines.size(); ++i)
            console::PrintAt(s, r0 + 7 + static_cast<int>(i), c0 + 17, lines[i], attr);
        s.clock.SleepMs(200);
    }
    const int it = s.g.gs.it;
    const std::string name = it == 1 || it == 2 ? console::FullName(s.g.pl.PlayerName(s.g.gs.BatterSlot, it)) : "";
    // This row lies on one of the blank lines at the bottom of the banner. It is written after the
    // blinking, which would otherwise wipe it out.
    console::PrintAt(s, r0 + 20, c0 + 35, "...by " + name, red);
    s.clock.SleepMs(3000);
    if (s.prefs.FireworksOption == "Y") Fireworks(s, 6);
    SetConsoleColour(s, s.ui.ColorFieldFg, s.ui.ColorFieldBg);
}

void Fireworks(Session& s, int n) {
    const int rows = s.con.Rows(), cols = s.con.Cols();
    const bool colourful = s.prefs.FireworksColor == "C";
    for (int burst = 1; burst <= n; ++burst) {
        // On 25 rows the centre falls between 4 and 22. Large rings may still run over the edge,
        // where Point cuts them.
        const int row = Round(static_cast<float>(rows - 7) * static_cast<float>(s.Rnd()) + 4);
        const int col = Round(static_cast<float>(cols - 15) * static_cast<float>(s.Rnd()) + 8);
        Point(s, row, col, '*', console::ColorAttr(7, 0));
        const int rings = Round(5.0f * static_cast<float>(s.Rnd()) + 5);
        const int c = colourful ? Round(6.0f * static_cast<float>(s.Rnd()) + 10) : 7;
        for (int k = 1; k <= rings; ++k) {
            unsigned char ch = '*';
            int colour = c - 1;
            // There are at least five rings, so the last one never collides with the first three.
            // With c at 16 the inner colour is clamped to 15 by OnBlack.
            if (k == 1) ch = 250, colour = c;
            else if (k <= 3) ch = 249, colour = c;
            else if (k == rings) ch = 15, colour = c - 2;
            Ring(s, row, col, k + 1, ch, OnBlack(colour));
        }
        if (s.Rnd() < 0.3) s.clock.SleepMs(50);
    }
}

void ShowHomeRun(Session& s) {
    if (!GameScreenWatched(s) || s.prefs.Delay <= 0) return;
    console::PushScreen(s);
    HomeRunBanner(s);
    console::PopScreen(s);
    // The text hole is closed only after the saved screen is back, and then the graphics are
    // redrawn.
    if (s.ui.GraphicsOn == TrueValue) {
        console::CloseTextHole(s, 30);
        console::GfxRefreshAll(s);
    }
}

} // namespace krv::engine
