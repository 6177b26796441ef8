/*
 * Carries a pitching change from the choice of the reliever to his place in the batting order.
 * Bullpen takes a preset pitcher, the computer's choice or the window's, and PutNewPitcherIn
 * records him in the game tables before anything that reads them runs. Without the designated
 * hitter, TakeBattingSlot then gives him the pitcher's line-up entry, with figures from his own
 * bench entry if he has one, otherwise from PitcherBattingLine. The list functions supply the rows
 * of the bullpen window.
 */
#include "manager/bullpen.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "console/text.h"
#include "console/windows.h"
#include "manager/bullpen_window.h"
#include "manager/engine_calls.h"
#include "manager/lineup.h"
#include "manager/reliever.h"
#include "manager/rotation.h"

namespace krv::manager {

namespace {

// Halves go to the even neighbour in the default rounding mode: 2.5 gives 2, 3.5 gives 4.
int Round(float x) { return static_cast<int>(std::nearbyint(x)); }

// Searches only above the pitcher slots, so a hit means the pitcher is also listed as a batter;
// callers take 0 as not found.
int BenchSlotOf(const Session& s, int team, const std::string& name) {
    return FindPlayer(s, s.g.tm.LastPitcherSlot(team) + 1, MaxPlayerSlot, team, name, 0);
}

// The result is hits per 100 at bats, so grade B bats .200. Only the first letter counts, in
// either case; an empty or other grade draws a random number for 16 or 17.
int HitsByGrade(Session& s, const std::string& grade) {
    char g = grade.empty() ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(grade[0])));
    switch (g) {
    case 'A': return 25;
    case 'B': return 20;
    case 'C': return 15;
    case 'D': return 10;
    case 'E': return 5;
    default: return s.Rnd() < 0.5 ? 16 : 17;
    }
}

// Without the designated hitter the new pitcher takes the pitcher's batting slot.
void TakeBattingSlot(Session& s, int team) {
    const LineupChange change(s, team); // the batting order changes (the bench through PlayerSwitch)
    auto& pl = s.g.pl;
    auto& tm = s.g.tm;
    const int ip = tm.CurPitcher(team);
    int j = 0;
    for (int k = 1; k <= 9 && j == 0; ++k)
        if (pl.PosCode(k, team) == 1) j = k;
    if (j == 0) {
        console::ShowMessageBox(s, "ERROR(BULL1): No Pitcher Found in Lineup:" + tm.TeamFile(team));
        return;
    }
    // PutNewPitcherIn has already counted the new man, so the previous pitcher is one entry back:
    // with np at 2 he is iyp(1).
    const int prevSlot = tm.np(team) > 1 ? tm.iyp(tm.np(team) - 1, team) : 0;
    const std::string prevName = pl.PlayerName(prevSlot, team);
    // Another name here means that someone else, such as a pinch hitter, holds the pitcher's
    // place. The previous pitcher is switched back in from the bench first, and the man who goes
    // to bench slot k is marked used and gets his primary position back.
    if (pl.PlayerName(j, team) != prevName) {
        int k = FindPlayer(s, tm.LastPitcherSlot(team) + 1, MaxPlayerSlot, team, prevName, 1);
        if (k != 0) {
            PlayerSwitch(s, j, k, team);
            pl.UsedFlag(k, team) = TrueValue;
            pl.PosCode(k, team) = pl.PrimaryPos(pl.LineupRef(k, team), team);
        } else {
            console::ShowMessageBox(s, "ERROR(BULL1): Failed to locate previous pitcher on bench|" + tm.TeamFile(team));
        }
    }
    const std::string name = pl.PlayerName(ip, team);
    int twoWay = BenchSlotOf(s, team, name);
    if (twoWay != 0)
        CopyPlayerStats(s, twoWay, j, team);
    else
        PitcherBattingLine(s, j, ip, team);
    pl.PlayerName(j, team) = name;
    // The entry refers to the pitcher slot even when the batting figures came from a bench slot.
    pl.LineupRef(j, team) = ip;
    pl.UsedFlag(j, team) = FalseValue;
    AddSlotCode(s, j, team, ip);
}

// The order matters: np must grow before iyp is written and before TakeBattingSlot looks one entry
// back, and gs.ip must name the new man before MarkSaveCandidates stores it.
void PutNewPitcherIn(Session& s, int team, int newPitcher) {
    auto& tm = s.g.tm;
    s.g.gs.ip = newPitcher;
    tm.CurPitcher(team) = newPitcher;
    tm.np(team) += 1;
    tm.iyp(tm.np(team), team) = newPitcher;
    tm.PitchCount(team) = 0;
    SetStaminaFactor(s, team);
    if (s.prefs.WarmupRule != 0) s.g.pl.WarmUp(newPitcher, team) = 0;
    MarkSaveCandidates(s, team);
    if (s.g.gs.DHInEffect == 0) TakeBattingSlot(s, team);
}

} // namespace

void MarkSaveCandidates(Session& s, int team) {
    auto& gs = s.g.gs;
    const int lead = s.g.tm.Runs(team) - s.g.tm.Runs(3 - team), ro = RunnersOn(s);
    // The tying run is on deck at the latest when the lead is at most the runners plus 2. With two
    // on, a lead of 4 counts (5 > 4); with one on it does not (4 > 4). When neither test holds,
    // earlier candidates stay as they are.
    if (lead > 0 && ro + 3 > lead) {
        gs.SavePitcher1 = gs.ip;
        gs.SaveTeam1 = team;
    }
    if (lead > 0 && lead < 4 && ro == 0) {
        gs.SavePitcher2 = gs.ip;
        gs.SaveTeam2 = team;
    }
}

void Bullpen(Session& s, int& newPitcher, int team, int preset, bool warmUpOnly) {
    // Set at once so that each early return reports that nobody entered.
    newPitcher = 0;
    const bool person = s.g.tm.ComputerManaged(team) == 0;
    // Warming up takes no entry in the table of used pitchers, so the limit does not stop it. A
    // computer-managed team is turned back without a message.
    if (!warmUpOnly && s.g.tm.np(team) >= MaxPitchersPerGame) {
        int key = 0;
        if (person)
            console::PopUp(s, s.ui.OriginRow + 12, s.ui.OriginCol + 18, " No more pitchers can be used in this game. ",
                           s.ui.ColorMsgBox, 2, key);
        return;
    }
    if (preset != 0) {
        newPitcher = preset;
    } else if (!warmUpOnly && !person) {
        newPitcher = ChooseReliever(s, team);
        if (newPitcher == 0) return;
    } else {
        // Warm-up opens the window for a computer-managed team too, and returns before any change
        // is recorded.
        const int p = BullpenWindow(s, team, warmUpOnly);
        if (warmUpOnly || p == 0) return;
        // Must come before PutNewPitcherIn, while gs.ip still names the outgoing pitcher.
        s.g.pl.UsedFlag(s.g.gs.ip, team) = TrueValue;
        newPitcher = p;
    }
    PutNewPitcherIn(s, team, newPitcher);
}

std::string BullpenLine(const Session& s, int slot, int team, bool warmUpOnly) {
    const auto& pl = s.g.pl;
    std::string line(66, ' ');
    auto put = [&](int col, int width, const std::string& text) { console::PlaceField(line, col, width, text); };
    std::string mark = " ";
    // The first rule that applies decides the mark: used or now pitching, then days off, then
    // warm-up. With the days-off rule on, warm-up is not shown.
    if (pl.UsedFlag(slot, team) != 0 || slot == s.g.tm.CurPitcher(team)) {
        mark = "x";
    } else if (s.prefs.DaysOffRule != 0) {
        const int rest = pl.RestDays(slot, team);
        mark = rest > 0 ? "-" + std::to_string(rest) : rest < 0 ? std::to_string(rest) : "";
    } else if (s.prefs.WarmupRule != 0) {
        const int w = pl.WarmUp(slot, team);
        // The warm-up window shows T sooner: a count of 9 is T there but still W when choosing a
        // new pitcher.
        mark = w > (warmUpOnly ? 8 : 10) ? "T" : w >= 1 ? "W" : "";
    }
    put(1, 2, mark);
    put(4, 17, pl.PlayerName(slot, team));
    put(22, 1, pl.PlayerHand(slot, team));
    put(26, 2, console::FormatInt(pl.SeasonE(slot, team), "##"));
    put(29, 2, console::FormatInt(pl.SeasonSB(slot, team), "##"));
    put(32, 2, console::FormatInt(pl.SeasonCS(slot, team), "##"));
    put(35, 2, console::FormatInt(pl.SeasonG(slot, team), "##"));
    put(39, 2, console::FormatInt(pl.PosGames(slot, team, 1), "##"));
    put(43, 4, console::FormatInt(pl.SeasonAB(slot, team), "####"));
    put(49, 4, console::FormatInt(pl.SeasonH(slot, team), "####"));
    put(55, 3, console::FormatInt(pl.SeasonBB(slot, team), "###"));
    put(59, 3, console::FormatInt(pl.SeasonSO(slot, team), "###"));
    // This figure is stored in hundredths: 345 is shown as 3.45.
    put(63, 4, console::FormatDec(static_cast<float>(pl.SeasonRBI(slot, team)) / 100.0f, "#.##"));
    return line;
}

std::vector<BullpenEntry> FillBullpenList(const Session& s, int team, bool warmUpOnly) {
    const auto& pl = s.g.pl;
    const int last = s.g.tm.LastPitcherSlot(team);
    std::vector<int> slots;
    // With a rotation the slots from 15 up come first, then the earlier ones whose first PosGames
    // figure is below SeasonG. With last at 12, slot 12 leads and the slots before it are
    // filtered.
    if (s.g.tm.RotationMode(team) != 0 && last > 10) {
        const int s0 = std::min(15, last);
        for (int k = s0; k <= last; ++k) slots.push_back(k);
        for (int k = FirstPitcherSlot; k < s0; ++k)
            if (pl.PosGames(k, team, 1) < pl.SeasonG(k, team)) slots.push_back(k);
    } else {
        // A long staff starts at slot 14: with last at 18, slots 14 to 18 are listed.
        for (int k = last > 17 ? 14 : FirstPitcherSlot; k <= last; ++k) slots.push_back(k);
    }
    std::vector<BullpenEntry> list;
    for (int k : slots) {
        if (list.size() >= 25) break;
        list.push_back({BullpenLine(s, k, team, warmUpOnly), k});
    }
    return list;
}

void PitcherBattingLine(Session& s, int entry, int pitcher, int team) {
    auto& pl = s.g.pl;
    // Grade C gives 15 hits, hence 0 home runs (0.375), 36 strikeouts (35.6), 2 doubles (2.1) and
    // 6 runs batted in (6.25).
    int h = HitsByGrade(s, pl.PlayerCol81(pitcher, team));
    float hf = static_cast<float>(h);
    pl.SeasonAB(entry, team) = 100;
    pl.SeasonH(entry, team) = h;
    pl.SeasonHR(entry, team) = Round(0.025f * hf);
    pl.SeasonSO(entry, team) = Round(49.1f - 0.9f * hf);
    pl.SeasonBB(entry, team) = 5;
    // His own line replaces the estimate only if it has at bats. Taking hf again from his real
    // hits makes the doubles, triples and runs batted in below follow them.
    if (pitcher >= FirstPitcherSlot && pitcher <= MaxPitcherSlot && pl.PitBatAB(pitcher, team) > 0) {
        pl.SeasonAB(entry, team) = pl.PitBatAB(pitcher, team);
        pl.SeasonH(entry, team) = pl.PitBatH(pitcher, team);
        pl.SeasonHR(entry, team) = pl.PitBatHR(pitcher, team);
        pl.SeasonBB(entry, team) = pl.PitBatBB(pitcher, team);
        pl.SeasonSO(entry, team) = pl.PitBatSO(pitcher, team);
        hf = static_cast<float>(pl.SeasonH(entry, team));
    }
    pl.Season2B(entry, team) = Round(0.14f * hf);
    pl.Season3B(entry, team) = Round(0.02f * hf);
    pl.SeasonRBI(entry, team) = Round(hf / 2.4f);
    std::string hand = pl.PlayerHand(pitcher, team);
    // A lower-case hand becomes the opposite side in upper case for batting; other values are
    // copied unchanged.
    if (hand == "r") hand = "L";
    else if (hand == "l") hand = "R";
    pl.PlayerHand(entry, team) = hand;
    pl.SeasonE(entry, team) = 0;
    pl.SpeedRating(entry, team) = 2;
    pl.SeasonSB(entry, team) = 1;
    pl.SeasonCS(entry, team) = 1;
}

void InsertPitcher(Session& s, int entry, int team) {
    if (entry < 1 || entry > MaxPlayerSlot || team < 1 || team > 2) {
        s.con.Beep();
        return;
    }
    auto& pl = s.g.pl;
    const int cp = s.g.tm.CurPitcher(team);
    pl.LineupRef(entry, team) = cp;
    pl.PosCode(entry, team) = 1;
    pl.PlayerName(entry, team) = pl.PlayerName(cp, team);
    int twoWay = BenchSlotOf(s, team, pl.PlayerName(cp, team));
    // The name was just written to entry, so when entry is itself a bench slot the search can find
    // it. Copying it onto itself would keep the former occupant's figures, so that case goes on to
    // the batting line.
    if (twoWay != 0 && twoWay != entry) {
        CopyPlayerStats(s, twoWay, entry, team);
        return;
    }
    PitcherBattingLine(s, entry, cp, team);
    // Clears the positions left by the former occupant; on the other path CopyPlayerStats
    // overwrites them.
    for (int k = 1; k <= 4; ++k) {
        pl.PosCodeList(entry, team, k) = 0;
        pl.PosGames(entry, team, k) = 0;
    }
}

// Name, LineupRef, PosCode and UsedFlag are not copied; the caller must set those that change.
void CopyPlayerStats(Session& s, int from, int to, int team) {
    auto& pl = s.g.pl;
    pl.SeasonAB(to, team) = pl.SeasonAB(from, team);
    pl.SeasonH(to, team) = pl.SeasonH(from, team);
    pl.SeasonHR(to, team) = pl.SeasonHR(from, team);
    pl.SeasonSO(to, team) = pl.SeasonSO(from, team);
    pl.SeasonBB(to, team) = pl.SeasonBB(from, team);
    pl.Season2B(to, team) = pl.Season2B(from, team);
    pl.Season3B(to, team) = pl.Season3B(from, team);
    pl.SeasonRBI(to, team) = pl.SeasonRBI(from, team);
    pl.PlayerHand(to, team) = pl.PlayerHand(from, team);
    pl.SeasonE(to, team) = pl.SeasonE(from, team);
    pl.SeasonSB(to, team) = pl.SeasonSB(from, team);
    pl.SeasonCS(to, team) = pl.SeasonCS(from, team);
    pl.SpeedRating(to, team) = pl.SpeedRating(from, team);
    for (int k = 1; k <= 4; ++k) {
        pl.PosCodeList(to, team, k) = pl.PosCodeList(from, team, k);
        pl.PosGames(to, team, k) = pl.PosGames(from, team, k);
    }
}

} // namespace krv::manager
