/*
 * Turns the finished game's counters into short highlight lines by comparing them with the
 * preference thresholds. Each find is first composed in the shared HighlightText and then recorded
 * by WriteHighlight, so the two steps must stay paired and in that order.
 */
#include "records/highlights.h"

#include "console/text.h"
#include "platform/files.h"
#include "records/stats_paths.h"

namespace krv::records {

namespace {

int Threshold(const Session& s, int i) { return s.prefs.HiliteThresholds[static_cast<std::size_t>(i)]; }

// A team with no pitcher slot in range yields FirstPitcherSlot - 1, which leaves the strike-out
// loop empty.
int LastPitcher(const Session& s, int t) {
    const int last = s.g.tm.LastPitcherSlot[t];
    return last < FirstPitcherSlot ? FirstPitcherSlot - 1 : std::min(last, MaxPitcherSlot);
}

void Highlight(Session& s, int t, int ref, const std::string& detail) {
    AddHighlightText(s, t, ref, detail);
    WriteHighlight(s);
}

void BatterHighlights(Session& s, int t, int r) {
    const auto& gc = s.g.gc;
    const int h = gc.GameH(r, t), d2 = gc.Game2B(r, t), t3 = gc.Game3B(r, t), hr = gc.GameHR(r, t);
    if (h >= Threshold(s, 1)) Highlight(s, t, r, console::NumText(h) + " hits");
    if (gc.GameRBI(r, t) >= Threshold(s, 3)) Highlight(s, t, r, console::NumText(gc.GameRBI(r, t)) + " RBI's");
    // The sum must stay below the hits so that at least one single remains: a double, triple and
    // homer in 4 hits give 3 < 4, but in 3 hits they fail.
    if (hr >= 1 && t3 >= 1 && d2 >= 1 && d2 + t3 + hr < h) Highlight(s, t, r, " hit for cycle");
    if (hr >= Threshold(s, 2)) Highlight(s, t, r, console::NumText(hr) + " HR's");
    if (gc.GameSB(r, t) >= Threshold(s, 4)) Highlight(s, t, r, console::NumText(gc.GameSB(r, t)) + " SB's");
}

void LowHitHighlight(Session& s, int t) {
    const int hits = s.g.tm.Hits[t];
    if (hits > Threshold(s, 5)) return;
    // The credit goes to the opposing side: 3 - 1 = 2 and 3 - 2 = 1.
    const int p = 3 - t;
    const int used = s.g.tm.np[p];
    const std::string hitText = hits == 0 ? "No" : std::to_string(hits);
    if (used == 1) {
        const int slot = s.g.tm.iyp(1, p);
        if (slot < 1 || slot > MaxPlayerSlot) return;
        s.stats.HighlightText = console::FullName(s.g.pl.RosterName(slot, p)) + ", " + hitText + "-Hitter";
        // A shared low-hit game counts only when it is hitless; one pitcher alone needs just the
        // threshold.
        WriteHighlight(s);
    } else if (used > 1 && hits == 0) {
        s.stats.HighlightText = RTrim(s.g.tm.TeamName[p]) + ", multi-pit. No-Hitter";
        WriteHighlight(s);
    }
}

} // namespace

void AddHighlightText(Session& s, int team, int ref, const std::string& detail) {
    // Returning here keeps the previous text, which a following WriteHighlight would record again.
    if (ref < 1 || ref > MaxPlayerSlot) return;
    s.stats.HighlightText = console::FullName(s.g.pl.RosterName(ref, team)) + "," + detail;
}

void WriteHighlight(Session& s) {
    auto& st = s.stats;
    const int game = s.shell.SchGamesPlayed + 1;
    // The game counts as outstanding even when the list is full, so the
    // StarBox file keeps receiving its box score.
    st.GameHasHighlight = TrueValue;
    if (static_cast<int>(st.HighlightList.size()) < MaxHighlights)
        st.HighlightList.push_back({game, st.HighlightText.substr(0, HighlightTextLen)});
    if (StatsKept(s))
        platform::WriteTextLines(StatPath(s, ".STH"), {console::LeftAlign(std::to_string(game), 6) + st.HighlightText},
                                 true);
    // Later finds still reach the list and the file once these lines are full, so the search order
    // decides which ones the game keeps.
    if (static_cast<int>(st.GameHighlights.size()) < MaxGameHighlights) st.GameHighlights.push_back(st.HighlightText);
}

void FindGameHighlights(Session& s) {
    // Clearing must precede every find of this game, including streak ends written by the roll-up.
    s.stats.GameHighlights.clear();
    s.stats.GameHasHighlight = FalseValue;
    for (int t = 1; t <= 2; ++t)
        for (int p = FirstPitcherSlot; p <= LastPitcher(s, t); ++p)
            if (s.g.gc.GamePitSO(p, t) >= Threshold(s, 6))
                Highlight(s, t, p, console::NumText(s.g.gc.GamePitSO(p, t)) + " K's");
    for (int t = 1; t <= 2; ++t) {
        for (int r = 1; r <= 9; ++r) BatterHighlights(s, t, r);
        for (int r = LastPitcher(s, t) + 1; r <= MaxPlayerSlot; ++r) BatterHighlights(s, t, r);
    }
    for (int t = 1; t <= 2; ++t) LowHitHighlight(s, t);
}

} // namespace krv::records
