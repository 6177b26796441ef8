#include "manager/lineup_window.h"

#include "console/text.h"
#include "console/windows.h"
#include "manager/engine_calls.h"
#include "manager/lineup.h"

namespace krv::manager {

namespace {

bool BattingSlot(int p) { return p >= 1 && p <= 9; }

bool BenchSlot(const Session& s, int team, int p, int lastShown) {
    return p > s.g.tm.LastPitcherSlot(team) && p <= lastShown && p <= MaxPlayerSlot;
}

std::string Trimmed(std::string t) {
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
}

std::string Num(int n) { return std::to_string(n); }

} // namespace

int LastShownSlot(const Session& s, int team) {
    int last = s.g.tm.LastPitcherSlot(team);
    while (last < MaxPlayerSlot && s.g.pl.PlayerName(last + 1, team) > "!") ++last;
    return last;
}

std::optional<SwapRefusal> CheckLineupSwap(const Session& s, int team, int p1, int p2, int lastShown) {
    const auto& pl = s.g.pl;
    for (int field = 1; field <= 2; ++field) {
        const int p = field == 1 ? p1 : p2;
        if (!BattingSlot(p) && !BenchSlot(s, team, p, lastShown)) return SwapRefusal{" Out of range! ", 33, field};
    }
    const bool bat1 = BattingSlot(p1), bat2 = BattingSlot(p2);
    if (s.g.gs.Inning > 0 && bat1 && bat2)
        return SwapRefusal{" Can't change the batting order after the game starts! ", 11, 1};
    if (pl.UsedFlag(p1, team) != 0 || pl.UsedFlag(p2, team) != 0)
        return SwapRefusal{" You already sent that player to the showers. Try again. ", 15, 1};
    if (bat1 != bat2) {
        const int batter = bat1 ? p1 : p2, bench = bat1 ? p2 : p1;
        if (pl.PosCode(batter, team) == 1) return SwapRefusal{" Select [Bullpen] option to change pitchers! ", 15, 1};
        if (UsedPitcherName(s, team, pl.PlayerName(bench, team)))
            return SwapRefusal{" The bench player seems to be a used pitcher. Try again. ", 15, 1};
    }
    return std::nullopt;
}

int MakeLineupSwap(Session& s, int team, int p1, int p2) {
    auto& pl = s.g.pl;
    const bool bat1 = BattingSlot(p1), bat2 = BattingSlot(p2);
    if (bat1 == bat2) {
        PlayerSwitch(s, p1, p2, team);
        return 0;
    }
    const int b = bat1 ? p1 : p2, bench = bat1 ? p2 : p1;
    const int pos = pl.PosCode(b, team);
    const bool started = s.g.gs.Inning > 0;
    if (started) {
        const std::string abbrev = pos >= 0 && pos <= 11 ? Trimmed(s.g.k.PosAbbrev[pos]) : "";
        ScoreCardNote(s, "[SUB]" + console::ShortName(s.g, bench, team) + "(" + abbrev + ") for " +
                             console::ShortName(s.g, b, team));
    }
    PlayerSwitch(s, p1, p2, team);
    pl.PosCode(b, team) = pos;
    if (started) {
        pl.UsedFlag(bench, team) = TrueValue;
        AddSlotCode(s, b, team, pl.LineupRef(b, team));
    }
    return b;
}

bool MakeDoubleSwitch(Session& s, int team, int b) {
    auto& pl = s.g.pl;
    int q = 0;
    for (int k = 1; k <= 9 && q == 0; ++k)
        if (pl.PosCode(k, team) == 1) q = k;
    if (q == 0) {
        console::ShowMessageBox(s, "ERROR(LineUp): No Pitcher Found in Lineup|" + s.g.tm.TeamFile(team));
        return false;
    }
    s.g.gs.NewPitcherPending = FalseValue;
    auto dropLast = [](std::string& codes) { codes.resize(codes.size() >= 2 ? codes.size() - 2 : 0); };
    dropLast(pl.SlotCodes(b, team));
    dropLast(pl.SlotCodes(q, team));
    AddSlotCode(s, b, team, pl.LineupRef(q, team));
    AddSlotCode(s, q, team, pl.LineupRef(b, team));
    ScoreCardNote(s, "[DBL-SW]" + console::ShortName(s.g, b, team) + " bats #" + Num(q));
    ScoreCardNote(s, "        " + console::ShortName(s.g, q, team) + " bats #" + Num(b));
    PlayerSwitch(s, b, q, team);
    return true;
}

} // namespace krv::manager
