#include "manager/def_positions.h"

#include "console/keys.h"
#include "console/screen.h"
#include "console/text.h"
#include "console/windows.h"
#include "manager/bullpen.h"
#include "manager/engine_calls.h"
#include "manager/rotation.h"

namespace krv::manager {

namespace {

std::string PosText(const Session& s, int pos) { return pos >= 0 && pos <= 11 ? s.g.k.PosAbbrev[pos] : "  "; }

// The pitcher slot of the staff member who plays in batting slot i, 0 when none.
int StaffSlotOf(const Session& s, int t, int i) {
    return FindPlayer(s, FirstPitcherSlot, s.g.tm.LastPitcherSlot(t), t, s.g.pl.PlayerName(i, t), 0);
}

void NewPitcherFromField(Session& s, int t, int p, int leftMound) {
    auto& gs = s.g.gs;
    auto& tm = s.g.tm;
    gs.ip = p;
    tm.CurPitcher(t) = p;
    tm.np(t) += 1;
    if (tm.np(t) <= MaxPitchersPerGame) tm.iyp(tm.np(t), t) = p;
    tm.PitchCount(t) = 0;
    SetStaminaFactor(s, t);
    MarkSaveCandidates(s, t);
    engine::AddScoreCardEntry(s, gs.it, 0, "X", "[Relief-DefSw]" + console::ShortName(s.g, p, t));
    auto& e = s.g.gc.GameFieldE(p, t, 1);
    if (e == 0) e = 1;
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
    if (pl.PosCode(a, t) == 1) {
        pb = StaffSlotOf(s, t, b);
        if (pb == 0) message = console::LastName(pl.PlayerName(b, t)) + " can't pitch. ";
    }
    if (message.empty() && pl.PosCode(b, t) == 1) {
        pa = StaffSlotOf(s, t, a);
        if (pa == 0) message = console::LastName(pl.PlayerName(a, t)) + " can't pitch. ";
    }
    if (!message.empty()) return DefSwapResult::CantPitch;
    std::swap(pl.PosCode(a, t), pl.PosCode(b, t));
    if (s.g.gs.Inning > 0) {
        for (int k : {a, b})
            ScoreCardNote(s, "[DEF]" + console::ShortName(s.g, k, t) + " to " + PosText(s, pl.PosCode(k, t)));
    }
    if (pl.PosCode(a, t) == 1) NewPitcherFromField(s, t, pa, b);
    else if (pl.PosCode(b, t) == 1) NewPitcherFromField(s, t, pb, a);
    return DefSwapResult::Done;
}

bool InPosition(const Session& s, int i, int team) {
    const auto& pl = s.g.pl;
    const int p = pl.PosCode(i, team);
    if (p == 1 || p == 10) return true;
    if (pl.PosCodeList(i, team, 1) > 0 && pl.PosGames(i, team, 1) > 0) return CanPlayPos(s, p, i, team) != 0;
    const int q = pl.PrimaryPos(pl.LineupRef(i, team), team);
    switch (p) {
    case 2: return q == 2;
    case 3: return q == 3 || q == 5;
    case 4: return q == 4 || q == 6;
    case 5: return q == 5 || q == 6;
    case 6: return q == 6;
    case 7: case 8: case 9: return q >= 7 && q <= 9;
    default: return false;
    }
}

void DefCheck(Session& s, int showNotes) {
    const int id = s.g.gs.id;
    if (id < 1 || id > 2) return;
    const int r0 = s.ui.OriginRow, c0 = s.ui.OriginCol;
    int key = 0;
    for (int i = 1; i <= 9; ++i) {
        if (InPosition(s, i, id) || showNotes == 0) continue;
        console::PopUp(s, r0 + 9, c0 + 20,
                       "Note: " + console::LastName(s.g.pl.PlayerName(i, id)) + " is playing out-of-position. ",
                       s.ui.ColorMsgBox, 2, key);
    }
    const bool dh = s.g.gs.DHInEffect != 0;
    for (int pos = dh ? 2 : 1; pos <= (dh ? 10 : 9); ++pos) {
        bool played = false;
        for (int i = 1; i <= 9; ++i) played = played || s.g.pl.PosCode(i, id) == pos;
        if (!played)
            console::PopUp(s, r0 + 10, c0 + 20, "Lineup error: No Position" + console::NumText(pos), s.ui.ColorMsgBox, 2, key);
    }
}

} // namespace krv::manager
