#include "manager/lineup_checks.h"

#include <string>
#include <vector>

#include "console/text.h"
#include "console/windows.h"
#include "manager/bullpen.h"
#include "manager/engine_calls.h"
#include "manager/lineup.h"
#include "manager/reliever.h"

namespace krv::manager {

namespace {

int Wrap9(int k) { return ((k - 1) % 9 + 9) % 9 + 1; }

std::string TrimRight(std::string v) {
    while (!v.empty() && v.back() == ' ') v.pop_back();
    return v;
}

bool NamedLikeUsedPitcher(const Session& s, int team, const std::string& name) {
    for (int i = 1; i <= s.g.tm.np(team) && i <= MaxPitchersPerGame; ++i)
        if (s.g.pl.PlayerName(s.g.tm.iyp(i, team), team) == name) return true;
    return false;
}

} // namespace

bool DoubleSwitchWanted(Session& s, int newPitcher) {
    const int id = s.g.gs.id;
    if (s.prefs.NoDoubleSwitch != 0 || s.g.gs.DHInEffect != 0 || s.g.tm.ComputerManaged(id) == 0) return false;
    int stamina = PitcherStamina(s, newPitcher, id);
    if (s.g.gs.Inning == 9 && s.g.gs.Outs == 0 && stamina < 22) return false;
    if (stamina > 32) return true;
    return s.Rnd() < 0.5;
}

void DoubleSwitch(Session& s, bool& done, int& battingSlot, int& benchSlot) {
    done = false;
    if (s.g.gs.DHInEffect != 0) return;
    auto& pl = s.g.pl;
    const int id = s.g.gs.id;
    int p = 0;
    for (int k = 1; k <= 9 && p == 0; ++k)
        if (pl.PosCode(k, id) == 1) p = k;
    if (p == 0) {
        console::ShowMessageBox(s, "ERROR(DoubleSwitch): No Pitcher Found in Lineup|" + s.g.tm.TeamFile(id));
        return;
    }
    const int nb = Wrap9(s.g.tm.NextBatter(id) + 1);
    if (p != nb && p != Wrap9(nb + 1) && p != Wrap9(nb + 2)) return;
    float best = 999;
    int ba = 0, bb = 0, bpos = 0;
    for (int back = 1; back <= 3; ++back) {
        const int a = Wrap9(nb - back);
        const float va = CalcOPS(s, a, id);
        const int pos = pl.PosCode(a, id);
        int listed = 0;
        for (int b = s.g.tm.LastPitcherSlot(id) + 1; b <= MaxPlayerSlot && listed < 20; ++b) {
            if (pl.UsedFlag(b, id) != 0 || !(pl.PlayerName(b, id) > "!") || !BenchFits(s, pos, b, id) ||
                NamedLikeUsedPitcher(s, id, pl.PlayerName(b, id)))
                continue;
            ++listed;
            float noise = static_cast<float>(6 - s.RandomInt(11)) / 50.0f;
            float score = va - (CalcOPS(s, b, id) + noise);
            if (score < best) {
                best = score;
                ba = a;
                bb = b;
                bpos = pos;
            }
        }
    }
    if (ba == 0) return;
    ScoreCardNote(s, "[SUB]" + console::ShortName(s.g, bb, id) + "(" + TrimRight(s.g.k.PosAbbrev[bpos]) + ") for " +
                         console::ShortName(s.g, ba, id));
    PlayerSwitch(s, ba, bb, id);
    pl.UsedFlag(bb, id) = TrueValue;
    pl.PosCode(ba, id) = bpos;
    PlayerSwitch(s, ba, p, id);
    std::string& codes = pl.SlotCodes(p, id);
    codes = codes.size() > 2 ? codes.substr(0, codes.size() - 2) : std::string();
    AddSlotCode(s, p, id, pl.LineupRef(p, id));
    AddSlotCode(s, ba, id, pl.LineupRef(ba, id));
    ScoreCardNote(s, "[DBL-SW]" + console::ShortName(s.g, p, id) + " bats #" + std::to_string(p));
    ScoreCardNote(s, "        " + console::ShortName(s.g, ba, id) + " bats #" + std::to_string(ba));
    ++s.tuning.DoubleSwitchCount;
    done = true;
    battingSlot = p;
    benchSlot = bb;
}

void InitGameLineups(Session& s) {
    auto& m = s.mgr;
    m.LineupSnapshot0.Clear();
    m.LineupSnapshot.Clear();
    s.g.pl.SlotCodes.Clear();
    for (int team = 1; team <= 2; ++team)
        for (int slot = 1; slot <= MaxPlayerSlot; ++slot) {
            SnapshotEntry e{s.g.pl.LineupRef(slot, team), s.g.pl.PosCode(slot, team)};
            m.LineupSnapshot0(slot, team) = e;
            m.LineupSnapshot(slot, team) = e;
            if (slot <= 9) AddSlotCode(s, slot, team, e.ref);
        }
}

void RESTFRSNAP(Session& s) {
    for (int team = 1; team <= 2; ++team)
        ReportUnfilledPositions(s, team, "RESTFRSNAP1 error: Defense position ", " is empty ");
    for (int team = 1; team <= 2; ++team) {
        std::vector<int> order;
        for (int j = 1; j <= 9; ++j) order.push_back(j);
        for (int j = s.g.tm.LastPitcherSlot(team) + 1; j <= MaxPlayerSlot; ++j) order.push_back(j);
        for (int j : order) {
            const SnapshotEntry e = s.mgr.LineupSnapshot(j, team);
            for (int k : order)
                if (s.g.pl.LineupRef(k, team) == e.ref) {
                    if (k != j) PlayerSwitch(s, j, k, team);
                    break;
                }
            s.g.pl.PosCode(j, team) = e.pos;
        }
    }
    for (int team = 1; team <= 2; ++team)
        ReportUnfilledPositions(s, team, "RESTFRSNAP2 error: Defense position ", " is empty ");
}

void PitcherSlots(Session& s) {
    for (int team = 1; team <= 2; ++team) {
        int entry = 9;
        for (int k = 1; k <= 9; ++k)
            if (s.g.pl.PosCode(k, team) == 1) {
                entry = k;
                break;
            }
        InsertPitcher(s, entry, team);
    }
}

void SetBothAutoManaged(Session& s) {
    s.g.tm.ComputerManaged(1) = TrueValue;
    s.g.tm.ComputerManaged(2) = TrueValue;
}

bool PitcherInLineupCheck(Session& s, int slot) {
    const int id = s.g.gs.id;
    int pitchers = 0;
    for (int k = 1; k <= 9; ++k) pitchers += s.g.pl.PosCode(k, id) == 1;
    if (pitchers > 1) console::ShowMessageBox(s, "More than one pitcher in batting order! ");
    if (slot == 0 || s.g.tm.ComputerManaged(id) != 0) return false;
    // The person's team. With a reliever left he is asked in a window that
    // comes with the console's forms; until then the player leaves. With none
    // left he stays in: a pitcher of the staff takes the mound.
    int count = 0, last = 0;
    const int rule = s.prefs.DaysOffRule;
    s.prefs.DaysOffRule = 0;
    CountRelievers(s, id, count, last);
    s.prefs.DaysOffRule = rule;
    if (count > 0) return false;
    const std::string name = s.g.pl.PlayerName(slot, id);
    int j = FindPlayer(s, FirstPitcherSlot, s.g.tm.LastPitcherSlot(id), id, name, 0);
    if (j == 0) return false;
    if (s.prefs.Delay != 0) s.clock.SleepMs(2500);
    int np = 0;
    Bullpen(s, np, id, j, false);
    return true;
}

} // namespace krv::manager
