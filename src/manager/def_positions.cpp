/*
 * Exchanges fielding positions between two of the nine batting slots and checks the fielding side.
 * The window loop reads two slot numbers, hands them to DefSwap and draws the list again from the
 * changed position codes. DefSwap makes its refusals before it writes anything; when the mound is
 * involved it also moves the current-pitcher state to the newcomer's staff slot. That takes a
 * search by name, since a pitcher who bats has one entry in the batting order and another on the
 * staff. The check of the fielding side shows messages and changes no positions.
 */
#include "manager/def_positions.h"

#include "console/stadiums.h"
#include "console/form.h"
#include "console/keys.h"
#include "console/screen.h"
#include "console/text.h"
#include "console/windows.h"
#include "engine/arithmetic.h"
#include "manager/bullpen.h"
#include "manager/engine_calls.h"
#include "manager/lineup.h"
#include "manager/rotation.h"

namespace krv::manager {

namespace {

std::string PosText(const Session& s, int pos) { return pos >= 0 && pos <= 11 ? s.g.k.PosAbbrev[pos] : "  "; }

// The pitcher slot of the staff member who plays in batting slot i, 0 when none.
int StaffSlotOf(const Session& s, int t, int i) {
    return FindPlayer(s, FirstPitcherSlot, s.g.tm.LastPitcherSlot(t), t, s.g.pl.PlayerName(i, t), 0);
}

// Called after the position codes have been exchanged: p is the newcomer's staff slot, leftMound
// the batting slot of the man who pitched until now.
void NewPitcherFromField(Session& s, int t, int p, int leftMound) {
    auto& gs = s.g.gs;
    auto& tm = s.g.tm;
    gs.ip = p;
    tm.CurPitcher(t) = p;
    tm.np(t) += 1;
    // The count of pitchers goes on rising past the limit, but the table of who pitched is written
    // only up to MaxPitchersPerGame, so its end is not overrun.
    if (tm.np(t) <= MaxPitchersPerGame) tm.iyp(tm.np(t), t) = p;
    tm.PitchCount(t) = 0;
    SetStaminaFactor(s, t);
    MarkSaveCandidates(s, t);
    engine::AddScoreCardEntry(s, gs.it, 0, "X", "[Relief-DefSw]" + console::ShortName(s.g, p, t));
    auto& e = s.g.gc.GameFieldE(p, t, 1);
    if (e == 0) e = 1;
    // The man who left the mound stays in the batting order. If the slots after the staff also
    // hold an entry under his name, that one is marked as used.
    const int k = FindPlayer(s, tm.LastPitcherSlot(t) + 1, MaxPlayerSlot, t, s.g.pl.PlayerName(leftMound, t), 0);
    if (k != 0) s.g.pl.UsedFlag(k, t) = TrueValue;
}

} // namespace

DefSwapResult DefSwap(Session& s, int t, int a, int b, std::string& message) {
    auto& pl = s.g.pl;
    message.clear();
    if (a < 1 || a > 9 || b < 1 || b > 9) return DefSwapResult::OutOfRange;
    if (a == b) return DefSwapResult::Same;
    // Whoever would take the mound must be on the pitching staff.
    int pa = 0, pb = 0;
    // With a on the mound it is b who would pitch, so b is looked up, and the other way round
    // below. Example: a = 4 plays 7 and b = 9 pitches, so pa becomes the staff slot of the man in
    // slot 4.
    if (pl.PosCode(a, t) == 1) {
        pb = StaffSlotOf(s, t, b);
        if (pb == 0) message = console::LastName(pl.PlayerName(b, t)) + " can't pitch. ";
    }
    if (message.empty() && pl.PosCode(b, t) == 1) {
        pa = StaffSlotOf(s, t, a);
        if (pa == 0) message = console::LastName(pl.PlayerName(a, t)) + " can't pitch. ";
    }
    // Nothing has been written so far, so a refusal leaves both players where they were.
    if (!message.empty()) return DefSwapResult::CantPitch;
    std::swap(pl.PosCode(a, t), pl.PosCode(b, t));
    if (s.g.gs.Inning > 0) {
        for (int k : {a, b})
            ScoreCardNote(s, "[DEF]" + console::ShortName(s.g, k, t) + " to " + PosText(s, pl.PosCode(k, t)));
    }
    // The codes are already exchanged. In the example slot 4 now has code 1, so pa takes over and
    // slot 9 is the one that left the mound. When neither slot has code 1, the pitcher stays the
    // same.
    if (pl.PosCode(a, t) == 1) NewPitcherFromField(s, t, pa, b);
    else if (pl.PosCode(b, t) == 1) NewPitcherFromField(s, t, pb, a);
    return DefSwapResult::Done;
}

bool InPosition(const Session& s, int i, int team) {
    const auto& pl = s.g.pl;
    const int p = pl.PosCode(i, team);
    if (p == 1 || p == 10) return true;
    // A player with games at his first listed position is judged by his list of four: codes 6 and
    // 4 accept him at 4 but not at 8. Without such games his primary position decides.
    if (pl.PosCodeList(i, team, 1) > 0 && pl.PosGames(i, team, 1) > 0) return CanPlayPos(s, p, i, team) != 0;
    return engine::PrimaryFits(p, pl.PrimaryPos(pl.LineupRef(i, team), team));
}

void DefCheck(Session& s, int showNotes) {
    const int id = s.g.gs.id;
    // The team number is used as an index below, so anything but 1 or 2 ends the check.
    if (id < 1 || id > 2) return;
    const int r0 = s.ui.OriginRow, c0 = s.ui.OriginCol;
    int key = 0;
    for (int i = 1; i <= 9; ++i) {
        // showNotes = 0 silences these notes only; a position nobody plays is still reported
        // below.
        if (InPosition(s, i, id) || showNotes == 0) continue;
        console::PopUp(s, r0 + 9, c0 + 20,
                       "Note: " + console::LastName(s.g.pl.PlayerName(i, id)) + " is playing out-of-position. ",
                       s.ui.ColorMsgBox, 2, key);
    }
    const bool dh = s.g.gs.DHInEffect != 0;
    // With the designated hitter the pitcher does not bat, so codes 2 to 10 must appear among the
    // nine; without him, 1 to 9.
    for (int pos = dh ? 2 : 1; pos <= (dh ? 10 : 9); ++pos) {
        bool played = false;
        for (int i = 1; i <= 9; ++i) played = played || s.g.pl.PosCode(i, id) == pos;
        if (!played)
            console::PopUp(s, r0 + 10, c0 + 20, "Lineup error: No Position" + console::NumText(pos), s.ui.ColorMsgBox, 2, key);
    }
}

namespace {

// One line of the positions list for batting slot i.
std::string PositionLine(const Session& s, int i, int t) {
    const auto& pl = s.g.pl;
    std::string line(75, ' ');
    auto put = [&](int col, int width, const std::string& text) { console::PlaceField(line, col, width, text); };
    using console::FormatInt;
    put(1, 1, FormatInt(i, "#"));
    put(3, 13, pl.PlayerName(i, t));
    put(17, 2, PosText(s, pl.PosCode(i, t)));
    put(20, 3, FormatInt(pl.SeasonG(i, t), "###"));
    const int ab = pl.SeasonAB(i, t);
    // No at-bats gives an average of 0 instead of a division by zero; 45 hits in 150 give 0.3.
    put(24, 4, console::FormatDec(ab > 0 ? static_cast<float>(pl.SeasonH(i, t)) / static_cast<float>(ab) : 0.0f, ".###"));
    put(29, 3, FormatInt(ab, "###"));
    put(33, 3, FormatInt(pl.SeasonH(i, t), "###"));
    put(37, 2, FormatInt(pl.SeasonHR(i, t), "##"));
    put(40, 3, FormatInt(pl.SeasonE(i, t), "###"));
    std::string games;
    for (int k = 1; k <= 4; ++k) {
        const int g = pl.PosGames(i, t, k);
        if (g <= 0) continue;
        const int code = pl.PosCodeList(i, t, k);
        games += FormatInt(g, "####") + " @" + (code > 9 ? std::string("DH") : FormatInt(code, "##"));
    }
    // 43 + 32 = 75, the width of the line, so longer text is cut and the row keeps its length.
    if (!games.empty()) line.replace(43, std::min<std::size_t>(games.size(), 32), games.substr(0, 32));
    return line;
}

void DrawPositions(Session& s, int top, int t) {
    const int c0 = s.ui.OriginCol;
    std::string heading = "  Name         Pos Gam  Avg  AB Hit HR Def Games@Pos";
    // "ERR" takes the place of "Def", which starts at offset 39; the equal length keeps the later
    // headings in their columns.
    if (s.g.tm.ErrColumn(t) != 0) heading.replace(39, 3, "ERR");
    console::PrintAt(s, top + 4, c0 + 3, heading, s.ui.ColorWindow);
    for (int i = 1; i <= 9; ++i) console::PrintAt(s, top + 4 + i, c0 + 3, PositionLine(s, i, t), s.ui.ColorText);
    // These are the nine player rows. The lines start at c0 + 3, which puts their column 17, the
    // position, at c0 + 19.
    for (int r = 5; r <= 13; ++r) console::RecolorCells(s, top + r, c0 + 19, 2, s.ui.ColorPick);
    console::PrintAt(s, top + 15, c0 + 9, "Enter the player numbers whose POSITION you want to switch.", s.ui.ColorWindow);
    console::PrintAt(s, top + 16, c0 + 39, s.prefs.GlyphLeft + "-" + s.prefs.GlyphRight, s.ui.ColorWindow);
}

} // namespace

void DefPositions(Session& s, int rowOffset, int team) {
    const int top = s.ui.OriginRow + rowOffset, c0 = s.ui.OriginCol;
    const console::WindowHole hole(s, 30, top, c0 + 1, top + 18, c0 + 80);
    console::DispWindow(s, top, c0 + 1, top + 17, c0 + 78, s.ui.ColorWindow, "'" + console::RTrim(s.g.tm.TeamName(team)) + " Lineup",
                        "ESC (or close window) to Continue", 1, 0, 1);
    console::PrintAt(s, top + 2, c0 + 18, "Change DEFENSIVE POSITIONING in Current Lineup", s.ui.ColorWindow);
    console::Form form =
        console::FormFromItems({"16", "35", "", "16", "37", "1", "X ", "16", "39", "", "16", "43", "1", "X "}, top, c0);
    bool redraw = true;
    for (;;) {
        if (redraw) {
            DrawPositions(s, top, team);
            // The fields must be blank again after an exchange, because two blank fields are what
            // ends the loop.
            form.Value(1) = form.Value(2) = " ";
            redraw = false;
        }
        s.ui.FormField = 1;
        console::ScreenForm(s, form, console::FormKeys{console::KeyEsc, 0, console::KeyEsc}, 1);
        s.ui.FormField = 0;
        const std::string v1 = form.Value(1), v2 = form.Value(2);
        if (v1.find_first_not_of(' ') == std::string::npos && v2.find_first_not_of(' ') == std::string::npos) break;
        std::string message;
        const DefSwapResult r = DefSwap(s, team, static_cast<int>(console::Val(v1)), static_cast<int>(console::Val(v2)), message);
        // One blank field reads as 0 and lands here: the form comes back with what was typed and
        // the list is not redrawn.
        if (r == DefSwapResult::OutOfRange) continue;
        if (r == DefSwapResult::CantPitch) {
            int key = 0;
            console::PopUp(s, s.ui.OriginRow + 13, c0 + 28, message, s.ui.ColorMsgBox, 2, key);
        }
        redraw = true;
    }
    s.con.SetCursor(1, 1);
}

void AskDefChange(Session& s, int& key, std::string& answer) {
    const int extra = s.con.Rows() > 28 ? 2 : 0;
    const int r = s.ui.OriginRow + 20 + extra, c = s.ui.OriginCol + 17;
    std::string under;
    console::SaveScreenRect(s, under, r, c, r + 4, c + 49);
    console::DispWindow(s, r, c, r + 4, c + 49, s.ui.ColorWindow, "", "ESC:Continue  F3:Cancel", 0, 0, 2);
    console::Form form = console::FormFromItems(
        {"22", "19", "Want to change defensive positioning? [y/N] ", "22", "63", "1", "X "}, s.ui.OriginRow + extra,
        s.ui.OriginCol);
    form.Value(1) = "N";
    const int window = s.ui.ColorWindow;
    for (;;) {
        // The form runs with the text colour as window colour. It is put back right after the
        // call, before either way out of the loop.
        s.ui.ColorWindow = s.ui.ColorText;
        key = console::ScreenForm(s, form, console::FormKeys{console::KeyF3, 0, console::KeyEsc}, 1);
        s.ui.ColorWindow = window;
        if (key == console::KeyF3) break;
        std::string& v = form.Value(1);
        // Lower-case ASCII letters lie 32 above the capitals: 'y' is 121 and 'Y' is 89. Any other
        // answer asks again.
        if (!v.empty() && (v[0] == 'y' || v[0] == 'n')) v[0] = static_cast<char>(v[0] - 32);
        if (v == "Y" || v == "N") break;
    }
    // F3 gives "N" even if "Y" stands in the field.
    answer = key == console::KeyF3 ? "N" : form.Value(1);
    console::RestoreRect(s, under, r, c, r + 4, c + 49);
}

} // namespace krv::manager
