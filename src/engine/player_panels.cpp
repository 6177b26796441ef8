/*
 * Draws the pitcher's and batter's statistics panels, the two line-up panels and the batter at the
 * plate while a game is watched. For a statistics panel the figures are first gathered into a
 * plain struct, from the season tables or from the season to date plus this game, then laid out as
 * a fixed-column line and printed at a place chosen from the console size. Each panel is narrow
 * until a figure needs more columns, and the width is remembered in the session's screen state.
 * The public routines mostly return at once when nobody watches, but ShowPlayerPanels must still
 * run, as it computes to-date figures that the plate appearance uses.
 */
#include "engine/player_panels.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "console/libraries.h"
#include "console/screen.h"
#include "console/stadiums.h"
#include "console/text.h"
#include "console/windows.h"
#include "engine/arithmetic.h"
#include "engine/at_bat.h"
#include "engine/field_diagram.h"

namespace krv::engine {
namespace {

using console::FormatDec;
using console::FormatInt;

bool GraphicsOn(const Session& s) { return s.ui.GraphicsOn == TrueValue; }
bool ValidTeam(int t) { return t == 1 || t == 2; }

// Writes text right-aligned into columns from..to (1-based) of line.
void Put(std::string& line, int from, int to, const std::string& text) {
    // Both ends are included, so columns 6 to 8 are offset 5 with width 3. Replacing just as many
    // characters as the field has keeps the later columns in place.
    const int width = to - from + 1;
    line.replace(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(width), console::RightAlign(text, width));
}

// One printed line of pitching figures, whichever source it came from. inn holds whole innings
// only, and gDash prints a dash in place of the number of games.
struct PitcherFigures {
    int g = 0, inn = 0, h = 0, bb = 0, so = 0, w = 0, l = 0, sv = 0;
    float era = 0;
    bool gDash = false;
};

// The batting counterpart of PitcherFigures. avg is held at or below .999 by both routines that
// fill it.
struct BatterFigures {
    int g = 0, ab = 0, h = 0, bb = 0, so = 0, hr = 0, rbi = 0;
    float avg = 0;
    bool gDash = false;
};

// Reads the figures by line-up slot. A team or slot outside the tables gives a line of zeros
// instead of an access out of range.
PitcherFigures PitcherFromTeamFile(const Session& s) {
    const auto& pl = s.g.pl;
    const int p = s.g.gs.ip, t = s.g.gs.id;
    PitcherFigures f;
    if (!ValidTeam(t) || !pl.SeasonG.InRange(p, t)) return f;
    f.g = pl.SeasonG(p, t);
    f.gDash = f.g <= 0;
    // Pitchers share the season columns with batters: innings stand in the at-bats column, and
    // wins, losses and saves in those for errors, stolen bases and caught stealing.
    f.inn = pl.SeasonAB(p, t);
    f.h = pl.SeasonH(p, t), f.bb = pl.SeasonBB(p, t), f.so = pl.SeasonSO(p, t);
    f.w = pl.SeasonE(p, t), f.l = pl.SeasonSB(p, t), f.sv = pl.SeasonCS(p, t);
    // The RBI column holds a pitcher's earned run average times 100, so 345 is shown as 3.45.
    f.era = static_cast<float>(pl.SeasonRBI(p, t)) / 100.0f;
    return f;
}

// Where the pitcher in the field stands in the season to date: his slot and
// team, his roster slot, whether the season tables know him, and his innings
// including this game. Empty when the slot or team is outside the tables.
struct PitcherToDateSource {
    int p = 0, t = 0, ref = 0;
    bool known = false;
    float ip = 0;
};

// The one place that works out which table rows belong to the current pitcher, so that the panel
// and the width test can't disagree about his innings.
std::optional<PitcherToDateSource> CurrentPitcherToDate(const Session& s) {
    const auto& sim = s.stats.sim;
    const auto& gc = s.g.gc;
    PitcherToDateSource src;
    src.p = s.g.gs.ip;
    src.t = s.g.gs.id;
    if (!ValidTeam(src.t) || !gc.GamePitOuts.InRange(src.p, src.t)) return std::nullopt;
    // The season-to-date tables go by roster slot, while this game's pitching tables go by line-up
    // slot. Mixing up the two reads another player's figures.
    src.ref = s.g.pl.LineupRef(src.p, src.t);
    src.known = sim.SimPitIP.InRange(src.ref, src.t);
    const float before = src.known ? sim.SimPitIP(src.ref, src.t) : 0.0f;
    // The game counts outs, so three make an inning: 100 innings before and 7 outs today give
    // 102.33.
    src.ip = before + static_cast<float>(gc.GamePitOuts(src.p, src.t)) / 3.0f;
    return src;
}

// The pitcher's season to date including this game; ip is his innings.
PitcherFigures PitcherToDate(const Session& s, float& ip) {
    const auto& sim = s.stats.sim;
    const auto& gc = s.g.gc;
    PitcherFigures f;
    ip = 0;
    const std::optional<PitcherToDateSource> src = CurrentPitcherToDate(s);
    if (!src) return f;
    // The names bind by position and must follow the order of the members in PitcherToDateSource.
    const auto [p, t, ref, known, innings] = *src;
    ip = innings;
    // The game in progress counts as one more appearance, so a pitcher without earlier games shows
    // 1.
    f.g = (sim.SimG.InRange(ref, t) ? sim.SimG(ref, t) : 0) + 1;
    f.inn = static_cast<int>(std::floor(ip));
    f.h = (known ? sim.SimPitH(ref, t) : 0) + gc.GamePitH(p, t);
    f.bb = (known ? sim.SimPitBB(ref, t) : 0) + gc.GamePitBB(p, t);
    f.so = (known ? sim.SimPitSO(ref, t) : 0) + gc.GamePitSO(p, t);
    // This game adds nothing to wins, losses and saves. A pitcher unknown to the season tables
    // keeps the zeros.
    if (known) f.w = sim.SimPitW(ref, t), f.l = sim.SimPitL(ref, t), f.sv = sim.SimPitS(ref, t);
    const float er = static_cast<float>(gc.GamePitER(p, t) + (known ? sim.SimPitER(ref, t) : 0));
    // With no out recorded yet, a third of an inning stands in for zero: one earned run gives
    // 27.27. Four would give 109.09 and are cut to 99.99, the widest value the five columns hold.
    f.era = std::min(9.0f * er / (ip == 0.0f ? 0.33f : ip), 99.99f);
    return f;
}

// Whether the pitcher's season to date outgrows the narrow panel: the same
// innings, walks, strike-outs and saves as PitcherToDate, without the rest
// (asked at every pass, watched or not).
bool PitcherOutgrowsNarrowPanel(const Session& s) {
    const auto& sim = s.stats.sim;
    const auto& gc = s.g.gc;
    const std::optional<PitcherToDateSource> src = CurrentPitcherToDate(s);
    if (!src) return false;
    const auto [p, t, ref, known, ip] = *src;
    // The limits are the field widths of the narrow line: three digits for innings, walks and
    // strike-outs, two for saves.
    if (ip > 999) return true;
    // Without a valid roster slot the season tables must not be read, so this game's figures alone
    // decide.
    if (!known) return gc.GamePitBB(p, t) > 999 || gc.GamePitSO(p, t) > 999;
    return sim.SimPitBB(ref, t) + gc.GamePitBB(p, t) > 999 || sim.SimPitSO(ref, t) + gc.GamePitSO(p, t) > 999 ||
           sim.SimPitS(ref, t) > 99;
}

BatterFigures BatterFromTeamFile(const Session& s) {
    const auto& pl = s.g.pl;
    const int b = s.g.gs.BatterSlot, t = s.g.gs.it;
    BatterFigures f;
    if (!ValidTeam(t) || !pl.SeasonG.InRange(b, t)) return f;
    f.g = pl.SeasonG(b, t);
    f.gDash = f.g <= 0;
    f.ab = pl.SeasonAB(b, t), f.h = pl.SeasonH(b, t), f.bb = pl.SeasonBB(b, t), f.so = pl.SeasonSO(b, t);
    f.hr = pl.SeasonHR(b, t), f.rbi = pl.SeasonRBI(b, t);
    // No at-bats gives .000 rather than a division by zero. A perfect 5 for 5 shows as .999, since
    // the four-column field has no room for 1.000.
    f.avg = f.ab > 0 ? std::min(static_cast<float>(f.h) / static_cast<float>(f.ab), 0.999f) : 0.0f;
    return f;
}

// Takes at-bats, hits and home runs ready-made from the game state, so ComputeToDateFigures has to
// run first for the current batter. The other figures are added up here.
BatterFigures BatterToDate(const Session& s) {
    const auto& gs = s.g.gs;
    const auto& sim = s.stats.sim;
    const auto& gc = s.g.gc;
    const int t = gs.it;
    BatterFigures f;
    if (!ValidTeam(t) || !sim.SimG.InRange(gs.Ref, t)) return f;
    const int ref = gs.Ref;
    f.g = sim.SimG(ref, t) + 1;
    f.ab = gs.ToDateAB, f.h = gs.ToDateH, f.hr = gs.ToDateHR;
    // Unlike the pitching tables, this game's batting tables are read by the same roster slot as
    // the season's.
    f.bb = sim.SimBB(ref, t) + gc.GameBB(ref, t);
    f.so = sim.SimSO(ref, t) + gc.GameSO(ref, t);
    f.rbi = sim.SimRBI(ref, t) + gc.GameRBI(ref, t);
    f.avg = f.ab > 0 ? std::min(static_cast<float>(f.h) / static_cast<float>(f.ab), 0.999f) : 0.0f;
    return f;
}

// The column ranges must match the headings in PitcherPanelText, where each heading ends on the
// last column of its field. A field moved here has to be moved there too, in both widths.
std::string PitcherFiguresLine(const std::string& label, const PitcherFigures& f, bool wide) {
    std::string line(wide ? 46 : 39, ' ');
    // The label replaces exactly five characters. A label of another length would shift the whole
    // line against its header.
    line.replace(0, 5, label);
    if (wide) {
        Put(line, 6, 8, f.gDash ? "  -" : FormatInt(f.g, "###"));
        Put(line, 10, 13, FormatInt(f.inn, "####"));
        Put(line, 15, 18, FormatInt(f.h, "####"));
        Put(line, 20, 23, FormatInt(f.bb, "####"));
        Put(line, 25, 28, FormatInt(f.so, "####"));
        Put(line, 30, 32, FormatInt(f.w, "###"));
        Put(line, 34, 36, FormatInt(f.l, "###"));
        Put(line, 38, 40, FormatInt(f.sv, "###"));
        Put(line, 42, 46, FormatDec(f.era, "#0.##"));
    } else {
        Put(line, 6, 8, f.gDash ? "  -" : FormatInt(f.g, "###"));
        Put(line, 10, 12, FormatInt(f.inn, "###"));
        Put(line, 14, 16, FormatInt(f.h, "###"));
        Put(line, 18, 20, FormatInt(f.bb, "###"));
        Put(line, 22, 24, FormatInt(f.so, "###"));
        Put(line, 26, 27, FormatInt(f.w, "##"));
        Put(line, 29, 30, FormatInt(f.l, "##"));
        Put(line, 32, 33, FormatInt(f.sv, "##"));
        Put(line, 35, 39, FormatDec(f.era, "#0.##"));
    }
    return line;
}

// Follows the headings in BatterPanelText in the same way. Only the wide form has room for
// four-digit counts.
std::string BatterFiguresLine(const std::string& label, const BatterFigures& f, bool wide) {
    std::string line(wide ? 43 : 37, ' ');
    line.replace(0, 5, label);
    if (wide) {
        Put(line, 6, 9, f.gDash ? "   -" : FormatInt(f.g, "####"));
        Put(line, 11, 14, FormatInt(f.ab, "####"));
        Put(line, 16, 19, FormatInt(f.h, "####"));
        Put(line, 21, 24, FormatInt(f.bb, "####"));
        Put(line, 26, 29, FormatInt(f.so, "####"));
        Put(line, 31, 33, FormatInt(f.hr, "###"));
        Put(line, 35, 38, FormatInt(f.rbi, "####"));
        Put(line, 40, 43, FormatDec(f.avg, ".###"));
    } else {
        Put(line, 6, 8, f.gDash ? "  -" : FormatInt(f.g, "###"));
        Put(line, 10, 12, FormatInt(f.ab, "###"));
        Put(line, 14, 16, FormatInt(f.h, "###"));
        Put(line, 18, 20, FormatInt(f.bb, "###"));
        Put(line, 22, 24, FormatInt(f.so, "###"));
        Put(line, 26, 28, FormatInt(f.hr, "###"));
        Put(line, 30, 32, FormatInt(f.rbi, "###"));
        Put(line, 34, 37, FormatDec(f.avg, ".###"));
    }
    return line;
}

// Where a statistics panel goes and how much of its left edge is cut.
struct Placement {
    // hole is the number of the text hole opened for the panel in graphics mode. cut counts the
    // characters dropped from the left of the header and of each line. centred marks a panel
    // placed relative to the screen origin instead of at a side, which also changes its colour.
    int row = 0, col = 0, cut = 0, hole = 6;
    bool centred = false;
};

void DrawPanelLine(Session& s, int row, int col, std::string line, int cut, bool wide, int panelAttr,
                   bool seasonLine) {
    // The caller's line begins with this same five-character label. It is needed again here
    // because the label has its own colour.
    const std::string label = seasonLine ? " Sim " : ".DAT ";
    // A narrow line is printed in two pieces and ignores cut, which is 0 in every narrow
    // placement.
    if (!wide) {
        console::PrintAt(s, row, col, label, panelAttr);
        console::PrintAt(s, row, col + 5, line.substr(5), s.ui.ColorPick);
        return;
    }
    std::string shown = line.substr(static_cast<std::size_t>(cut));
    // Cutting two characters would leave "im " or "AT " of the label, so a three-letter short form
    // takes their place.
    if (cut == 2) shown.replace(0, 3, seasonLine ? "Sm " : "DT ");
    console::PrintAt(s, row, col, shown, s.ui.ColorPick);
    // Whatever is left of the label gets the panel colour: five cells uncut, three with a cut of
    // 2, none with a cut of 5.
    if (cut < 5) console::RecolorCells(s, row, col, 5 - cut, panelAttr);
}

void DrawPanel(Session& s, const Placement& at, const PanelText& text, bool wide, int panelAttr) {
    // An empty sim line means that no statistics are kept, and the panel then has two rows instead
    // of three.
    const bool withStats = !text.sim.empty();
    // The hole must cover just the printed cells. A 46-character header with a cut of 5 at column
    // 2 is 41 wide and ends at column 42.
    const int width = static_cast<int>(text.header.size()) - at.cut;
    if (GraphicsOn(s))
        console::OpenTextHole(s, at.hole, at.row, at.col, at.row + (withStats ? 2 : 1), at.col + width - 1);
    const int attr = at.centred ? s.ui.ColorFieldDark : panelAttr;
    console::PrintAt(s, at.row, at.col, text.header.substr(static_cast<std::size_t>(at.cut)), attr);
    DrawPanelLine(s, at.row + 1, at.col, text.dat, at.cut, wide, attr, false);
    if (withStats) DrawPanelLine(s, at.row + 2, at.col, text.sim, at.cut, wide, attr, true);
}

// Tries a full panel at the side, then a wide one without its label, and last a place relative to
// the screen origin. The right-hand column is the console width less the panel's printed width, so
// a new line width has to be carried over here.
Placement PitcherPlacement(const Session& s, bool wide) {
    const int rows = s.con.Rows(), cols = s.con.Cols();
    const bool left = s.g.gs.it == 2; // the visitors pitch: their side
    // On a 100-column console a wide panel on the right starts at column 54 and ends at 99, one
    // short of the edge.
    if (rows > 27 && cols > 90) return {9, left ? 2 : cols - (wide ? 46 : 39), 0, left ? 6 : 7, false};
    // Between 84 and 90 columns the five label characters are given up: 46 less 5 leaves the 41
    // used here.
    if (wide && rows > 27 && cols > 83) return {9, left ? 2 : cols - 41, 5, left ? 6 : 7, false};
    if (wide) return {s.ui.OriginRow + 17, s.ui.OriginCol + 19, 2, 6, true};
    return {s.ui.OriginRow + 17, s.ui.OriginCol + 21, 0, 6, true};
}

Placement BatterPlacement(const Session& s, bool wide) {
    const int rows = s.con.Rows(), cols = s.con.Cols();
    // The opposite test to the pitcher's, so where both panels stand at the sides they take
    // different sides and different holes.
    const bool left = s.g.gs.it == 1;
    if (rows > 27 && cols > 90) return {9, left ? 2 : cols - (wide ? 43 : 37), 0, left ? 6 : 7, false};
    // The wide batter line is 43 characters, and 38 remain without the label.
    if (wide && rows > 27 && cols > 83) return {9, left ? 2 : cols - 38, 5, left ? 6 : 7, false};
    if (wide) return {s.ui.OriginRow + 22, s.ui.OriginCol + 19, 0, 7, true};
    return {s.ui.OriginRow + 22, s.ui.OriginCol + 22, 0, 7, true};
}

int TeamAttr(const Session& s, int team) {
    if (!ValidTeam(team)) return s.ui.ColorField;
    // A team colour of 0 counts as not set and falls back to the field colour.
    return s.g.tm.TeamColor[team] != 0 ? s.g.tm.TeamColor[team] : s.ui.ColorField;
}

std::string TrimRight(std::string t) {
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
}

// One team's nine line-up lines in its panel.
void DrawLineupLines(Session& s, int team, int top, int col) {
    // Each line is 15 cells: two for the position, a blank, and twelve for name and hand.
    // DrawPhotos recolours the same 15 cells to mark the next batter.
    const auto& pl = s.g.pl;
    for (int slot = 1; slot <= 9; ++slot) {
        const int pos = pl.PosCode(slot, team);
        const std::string abbrev = s.g.k.PosAbbrev.InRange(pos) ? s.g.k.PosAbbrev[pos] : "  ";
        // The name keeps a blank before the handedness letter: a longer one
        // is cut (the initial of a shared surname stays).
        std::string name = console::LeftAlign(console::ShortName(s.g, slot, team).substr(0, 10), 12);
        const std::string hand = pl.PlayerHand(slot, team);
        // Index 11 is the last of the twelve name cells. The name fills ten at most, so the letter
        // never touches it.
        name[11] = hand.empty() ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(hand[0])));
        // Slot 1 goes one row below top, because top itself is the frame's upper border.
        console::PrintAt(s, top + slot, col, console::LeftAlign(abbrev, 2) + " " + name, s.ui.ColorPanel);
    }
}

} // namespace

// A human manager on either side keeps the screen live even with no delay. Two computer managers
// with a delay of 0 count as unwatched.
bool GameScreenWatched(const Session& s) {
    if (s.prefs.PopUpFlag == 0) return false;
    const bool bothComputer = s.g.tm.ComputerManaged[1] != 0 && s.g.tm.ComputerManaged[2] != 0;
    return s.prefs.Delay > 0 || !bothComputer;
}

PanelText PitcherPanelText(const Session& s, bool wide) {
    PanelText p;
    p.header = wide ? "       G  Inn  Hit   BB   SO   W   L   S   ERA" : "       G Inn Hit  BB  SO  W  L  S   ERA";
    p.dat = PitcherFiguresLine(".DAT ", PitcherFromTeamFile(s), wide);
    // When no statistics are kept, sim stays empty, which DrawPanel takes as the sign to leave out
    // the third row.
    if (StatsKept(s)) {
        float ip = 0;
        p.sim = PitcherFiguresLine(" Sim ", PitcherToDate(s, ip), wide);
    }
    return p;
}

PanelText BatterPanelText(const Session& s, bool wide) {
    PanelText p;
    p.header = wide ? "        G   AB  Hit   BB   SO  HR  RBI  Avg" : "       G  AB Hit  BB  SO  HR RBI  Avg";
    p.dat = BatterFiguresLine(".DAT ", BatterFromTeamFile(s), wide);
    if (StatsKept(s)) p.sim = BatterFiguresLine(" Sim ", BatterToDate(s), wide);
    return p;
}

// The order matters: each width is settled before its panel is drawn, and the batter's width can't
// be judged until his to-date figures are computed.
void ShowPlayerPanels(Session& s) {
    auto& ui = s.ui;
    const bool home = s.g.gs.it == 2;
    // The flag is only raised here, never lowered, so the panel stays wide for the pitchers who
    // follow. This also happens while nobody watches.
    if (ui.WidePitcherPanel == 0 && StatsKept(s) && PitcherOutgrowsNarrowPanel(s)) {
        ui.WidePitcherPanel = TrueValue;
        if (GraphicsOn(s)) console::CloseTextHole(s, home ? 6 : 7);
    }
    const bool show = GameScreenWatched(s);
    if (show) {
        const bool wide = ui.WidePitcherPanel != 0;
        DrawPanel(s, PitcherPlacement(s, wide), PitcherPanelText(s, wide), wide, TeamAttr(s, s.g.gs.id));
    }
    // The batter's figures are needed by the plate appearance whether shown or not.
    ComputeToDateFigures(s);
    // The narrow line has three columns for at-bats, so the thousandth widens the panel.
    if (s.g.gs.ToDateAB > 999 && ui.WideBatterPanel == 0) {
        ui.WideBatterPanel = TrueValue;
        if (GraphicsOn(s)) console::CloseTextHole(s, home ? 7 : 6);
    }
    if (show) {
        const bool wide = ui.WideBatterPanel != 0;
        DrawPanel(s, BatterPlacement(s, wide), BatterPanelText(s, wide), wide, TeamAttr(s, s.g.gs.it));
    }
}

namespace {

// A team's logo above its line-up panel, from console column col; a logo file
// that has gone or is damaged is skipped.
void DrawLogo(Session& s, const std::string& logo, int col) {
    if (logo.empty()) return;
    const std::string path = console::PicturePath(s, logo);
    // Checked before the drawing position is touched, so a bad picture leaves the graphics state
    // as it was.
    if (!console::PictureFileWhole(path)) return;
    console::DrawFrom(s, console::ColToGfxX(col, s.con.Cols()), console::RowToGfxY(s.con.Rows() - 24, s.con.Rows() - 6));
    console::StretchImage(s, path, 96, 64);
}

} // namespace

// Logos, team names and frames are drawn only when they are not on the screen yet. The line-ups
// and the marks of the next batters are redrawn at every call.
void DrawPhotos(Session& s) {
    const int rows = s.con.Rows(), cols = s.con.Cols();
    const int top = rows - 12, rightStart = cols - 16;
    const auto& tm = s.g.tm;
    // In the top of the first inning the frames are drawn afresh whatever the screen shows, so
    // that panels left there can't keep other teams' names.
    const bool firstHalf = s.g.gs.Inning <= 1 && s.g.gs.it == 1;
    // The colour of the frame's corner cell tells whether the panels still stand. Anything that
    // paints over that cell makes the next call draw them all again.
    const bool framed = console::CellAt(s, top, 2).attr == s.ui.ColorPanel && !firstHalf;
    if (!framed) {
        if (GraphicsOn(s)) {
            DrawLogo(s, tm.TeamLogoFile[1], 4);
            DrawLogo(s, tm.TeamLogoFile[2], rightStart + 1);
        }
        const std::string vName = TrimRight(tm.TeamName[1]), hName = TrimRight(tm.TeamName[2]);
        if (GraphicsOn(s)) {
            // Closed before opening, since an empty name opens no hole and the earlier one would
            // otherwise stay.
            console::CloseTextHole(s, 10);
            console::CloseTextHole(s, 11);
            // The hole is as wide as the name, which is why trailing blanks were trimmed: a
            // five-letter name takes columns 4 to 8.
            if (!vName.empty()) console::OpenTextHole(s, 10, top - 2, 4, top - 2, 4 + static_cast<int>(vName.size()) - 1);
            if (!hName.empty())
                console::OpenTextHole(s, 11, top - 2, rightStart + 1, top - 2,
                                      rightStart + static_cast<int>(hName.size()));
        } else {
            // Without holes the old text has to be blanked first, or a shorter name would leave
            // the end of a longer one standing.
            console::PrintAt(s, top - 2, 4, std::string(14, ' '), s.ui.ColorField);
            console::PrintAt(s, top - 2, rightStart + 1, std::string(14, ' '), s.ui.ColorField);
        }
        console::PrintAt(s, top - 2, 4, vName, s.ui.ColorPanel);
        console::PrintAt(s, top - 2, rightStart + 1, hName, s.ui.ColorPanel);
        if (GraphicsOn(s)) {
            // The hole has the same corners as the window drawn below. Its eleven rows are two
            // borders and nine batters.
            console::OpenTextHole(s, 12, top, 2, top + 10, 18);
            console::OpenTextHole(s, 13, top, rightStart - 1, top + 10, cols - 1);
        }
        console::DispWindow(s, top, 2, top + 10, 18, s.ui.ColorPanel, tm.TeamWLText[1], "VISI", 0, 0, 0);
        console::DispWindow(s, top, rightStart - 1, top + 10, cols - 1, s.ui.ColorPanel, tm.TeamWLText[2], "HOME", 0, 0,
                            0);
    }
    // Rewriting every line in the plain panel colour also removes the mark from the previous next
    // batter.
    DrawLineupLines(s, 1, top, 3);
    DrawLineupLines(s, 2, top, rightStart);
    if (s.prefs.Delay > 0) {
        for (int team = 1; team <= 2; ++team) {
            const int next = tm.NextBatter[team];
            // A slot outside 1 to 9 marks nobody; used as a row offset it would recolour cells
            // outside the list.
            if (next < 1 || next > 9) continue;
            // The batting team's next man gets the bright colour and the fielding team's the dim
            // one.
            console::RecolorCells(s, top + next, team == 1 ? 3 : rightStart, 15,
                                  team == s.g.gs.it ? s.ui.ColorAnnouncer : s.ui.ColorAnnouncerDim);
        }
    }
}

void ShowHalfInningPanels(Session& s) {
    if (!GameScreenWatched(s)) return;
    if (GraphicsOn(s)) console::GfxWindow(s, -3);
    DrawPhotos(s);
    DrawBaseRunners(s);
    if (GraphicsOn(s)) console::GfxRefreshAll(s);
}

void ShowFieldersTakingField(Session& s) {
    if (!GameScreenWatched(s)) return;
    Defens(s, 60);
    const int rows = s.con.Rows(), cols = s.con.Cols();
    if (GraphicsOn(s)) {
        // Holes 6 and 7 belong to the two statistics panels, which are taken down while the
        // fielders come out.
        console::CloseTextHole(s, 6);
        console::CloseTextHole(s, 7);
        console::GfxRefreshAll(s);
    } else if (rows > 27 && cols > 83) {
        const std::string blanks(41, ' ');
        // Rows 9 to 11 are the header and the two figure lines of a panel placed at the side.
        for (int row = 9; row <= 11; ++row) {
            console::PrintAt(s, row, 2, blanks, s.ui.ColorField);
            console::PrintAt(s, row, cols - 41, blanks, s.ui.ColorField);
        }
    }
}

void ShowBatterHand(Session& s) {
    if (!GameScreenWatched(s)) return;
    const auto& gs = s.g.gs;
    // Both teams index the player tables below, so neither may be outside 1 and 2.
    if (!ValidTeam(gs.it) || !ValidTeam(gs.id)) return;
    if (s.prefs.Delay == 0) {
        DrawBatter(s, "", "", true);
        return;
    }
    auto upper = [](const std::string& t) {
        return t.empty() ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(t[0])));
    };
    const char bats = upper(s.g.pl.PlayerHand(gs.BatterSlot, gs.it));
    // Anything but L counts as right-handed for now, including a blank hand.
    std::string side = bats == 'L' ? "L" : "R";
    // A switch hitter, written S or B, stands opposite the pitcher's hand: L against R, otherwise
    // R, also when the pitcher's hand is blank.
    if (bats == 'S' || bats == 'B') side = upper(s.g.pl.PlayerHand(gs.ip, gs.id)) == 'R' ? "L" : "R";
    DrawBatter(s, console::LastName(s.g.pl.PlayerName(gs.BatterSlot, gs.it)), side, false);
}

void ClearBatterFromPlate(Session& s) {
    // With a delay of 0 there is nothing to take away, as ShowBatterHand then draws no batter.
    if (GameScreenWatched(s) && s.prefs.Delay > 0) DrawBatter(s, "", "", true);
}

void ShowRunners(Session& s) {
    if (GameScreenWatched(s)) DrawBaseRunners(s);
}

void ShowSubstitution(Session& s, bool fielders) {
    if (!GameScreenWatched(s)) return;
    // The defence is redrawn only on request, while the line-up panels and runners are redrawn
    // after every substitution that is watched.
    if (fielders) Defens(s, 0);
    DrawPhotos(s);
    DrawBaseRunners(s);
}

} // namespace krv::engine
