#include "manager/lineup_checks.h"

#include <array>
#include <string>
#include <vector>

#include <bit>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <tuple>
#include <utility>

#include "console/keys.h"
#include "console/libraries.h"
#include "console/screen.h"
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

// The places of the restore: the batting order, then the bench.
struct RestorePlaces {
    std::array<int, 9 + MaxPlayerSlot + 1> slot{};
    int count = 0;
};

// Where the restore puts each player: from[x] is the slot whose player ends
// in slot x, pos[p] the position that goes with the player of slot p.
struct RestoreMoves {
    SlotPermutation from;
    std::array<int, MaxPlayerSlot + 1> pos;
};

// The exchanges of the restore over the first n places, slot by slot: the
// first place holding his recorded roster slot is exchanged with it. They
// are worked out on the roster slots alone, for the players to be moved
// once, to where the exchanges would have taken them. `indexed`: the bench
// follows the batting order (every slot is then one place).
RestoreMoves Exchanges(const RestorePlaces& order, int n, bool indexed, const int* refRow, const int* posRow,
                       const SnapshotEntry* snap) {
    RestoreMoves mv;
    std::array<int, MaxPlayerSlot + 1> ref;
    for (int x = 0; x <= MaxPlayerSlot; ++x) {
        mv.from[x] = x;
        ref[x] = refRow[x];
        mv.pos[x] = posRow[x];
    }
    // The first place holding roster slot r (-1 when none).
    auto searchHolder = [&](int r) {
        for (int m = 0; m < n; ++m)
            if (ref[order.slot[m]] == r) return m;
        return -1;
    };
    // The places holding each roster slot as bits, the first the lowest: kept
    // when every slot is in the order once and holds a roster slot.
    std::array<std::uint64_t, MaxPlayerSlot + 1> places{};
    static_assert(std::tuple_size_v<decltype(RestorePlaces::slot)> <= 64);
    for (int m = 0; m < n && indexed; ++m) {
        const int r = ref[order.slot[m]];
        indexed = r >= 0 && r <= MaxPlayerSlot;
        if (indexed) places[r] |= std::uint64_t{1} << m;
    }
    auto firstHolder = [&](int r) {
        if (!indexed) return searchHolder(r);
        const int m = r < 0 || r > MaxPlayerSlot || places[r] == 0 ? -1 : std::countr_zero(places[r]);
#ifdef KRV_CHECKED
        if (m != searchHolder(r)) {
            std::fprintf(stderr, "RestoreSnapshot: the places of roster slot %d are out of step\n", r);
            std::abort();
        }
#endif
        return m;
    };
    for (int i = 0; i < n; ++i) {
        const int j = order.slot[i];
        const SnapshotEntry e = snap[j];
        const int m = firstHolder(e.ref);
        if (m >= 0 && order.slot[m] != j) {
            const int k = order.slot[m];
            if (indexed) { // places i and m trade their roster slots
                const std::uint64_t both = std::uint64_t{1} << i | std::uint64_t{1} << m;
                places[ref[j]] ^= both;
                places[ref[k]] ^= both;
            }
            std::swap(ref[j], ref[k]);
            std::swap(mv.from[j], mv.from[k]);
        }
        mv.pos[mv.from[j]] = e.pos; // the position goes with the player now in slot j
    }
    return mv;
}

// The first place of the bench's blank end: its last places, two or more,
// hold one roster slot, are recorded with it and are alike in every table;
// no other place holds or is recorded with that roster slot. The exchanges
// would only turn their players round among them (each place after the first
// exchanged with the first), which leaves their tables as they are but for
// the positions: each place after the first takes his recorded one. The
// place count when the bench has no such end.
int BlankEnd(PlayerTables& pl, int team, const RestorePlaces& order, const int* refRow, const SnapshotEntry* snap) {
    const int n = order.count;
    const int r = refRow[order.slot[n - 1]];
    int t = n;
    while (t > 9 && refRow[order.slot[t - 1]] == r && snap[order.slot[t - 1]].ref == r) --t;
    if (n - t < 2) return n;
    for (int m = 0; m < t; ++m)
        if (refRow[order.slot[m]] == r || snap[order.slot[m]].ref == r) return n;
    return SlotsAlike(pl, team, order.slot[t], order.slot[n - 1]) ? t : n;
}

// Puts each batting and bench slot's snapshot player back in his slot, at
// his snapshot position (see Exchanges).
void RestoreSnapshot(Session& s, int team) {
    auto& pl = s.g.pl;
    // The batting order, then the bench (a slot outside the tables is the
    // index error a table reports).
    const int bench = s.g.tm.LastPitcherSlot(team) + 1;
    if (bench <= MaxPlayerSlot) CheckIndex(bench, 0, MaxPlayerSlot);
    // The team's cells by slot, each row looked up once.
    const int* const refRow = pl.LineupRef.Row(team);
    int* const posRow = pl.PosCode.Row(team);
    const SnapshotEntry* const snap = s.mgr.LineupSnapshot.Row(team);
    RestorePlaces order;
    for (int j = 1; j <= 9; ++j) order.slot[order.count++] = j;
    for (int j = bench; j <= MaxPlayerSlot; ++j) order.slot[order.count++] = j;
    const int n = order.count;
    // The exchanges are worked out before the blank end of the bench only;
    // its places after the first take their recorded positions.
    const int blank = bench > 9 ? BlankEnd(pl, team, order, refRow, snap) : n;
    RestoreMoves mv = Exchanges(order, blank, bench > 9, refRow, posRow, snap);
    for (int i = blank + 1; i < n; ++i) mv.pos[order.slot[i]] = snap[order.slot[i]].pos;
#ifdef KRV_CHECKED
    // The same players and positions as the exchanges over every place (in
    // the blank end, a player alike to the one they would bring).
    const RestoreMoves all = Exchanges(order, n, bench > 9, refRow, posRow, snap);
    for (int i = 0; i < n; ++i) {
        const int x = order.slot[i];
        const bool same = (i < blank ? mv.from[x] == all.from[x] : mv.from[x] == x && all.from[x] >= order.slot[blank]) &&
                          mv.pos[mv.from[x]] == all.pos[all.from[x]];
        if (!same) {
            std::fprintf(stderr, "RestoreSnapshot: the blank end of team %d's bench is not what its exchanges give\n", team);
            std::abort();
        }
    }
#endif
    PermuteSlots(s, team, mv.from);
    for (int i = 0; i < n; ++i) posRow[order.slot[i]] = mv.pos[mv.from[order.slot[i]]];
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
                UsedPitcherName(s, id, pl.PlayerName(b, id)))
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
    for (int team = 1; team <= 2; ++team) RestoreSnapshot(s, team);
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

namespace {

// Pauses of the dialog; never at Delay 0.
void Pause(Session& s, int ms) {
    if (s.prefs.Delay != 0) s.clock.SleepMs(ms);
}

// The player's listed positions as " [1B/LF]"; nothing when he lists none.
std::string ListedPositions(const Session& s, int slot, int team) {
    std::string out;
    for (int k = 1; k <= 4; ++k) {
        const int code = s.g.pl.PosCodeList(slot, team, k);
        if (code <= 0 || code > 11) continue;
        out += (out.empty() ? "" : "/") + s.g.k.PosAbbrev[code].substr(0, 2);
    }
    return out.empty() ? out : " [" + out + "]";
}

// Two characters typed at a position (Enter ends, Backspace takes one back);
// stands in for the form field until the console's forms are in the build.
std::string ReadTwoCharacters(Session& s, int row, int col) {
    std::string text;
    const int attr = s.ui.ColorInputFg + 16 * s.ui.ColorInputBg;
    for (;;) {
        console::PrintAt(s, row, col, console::LeftAlign(text, 2), attr);
        const console::Key k = console::GetKey(s);
        const int code = k.Code();
        if (code == console::KeyEnter && !text.empty()) return text;
        if (code == console::KeyBackspace && !text.empty()) text.pop_back();
        else if (code >= 32 && code < 127 && text.size() < 2) text.push_back(static_cast<char>(code));
    }
}

// The field position (2..9) the person names for a player who stays in.
int AskFieldPosition(Session& s, int top, int col) {
    for (;;) {
        console::PrintAt(s, top + 3, col, "At which position? ", s.ui.ColorWindow);
        console::PrintAt(s, top + 4, col, "Enter a position: C 1B 2B SS 3B LF CF RF ", s.ui.ColorWindow);
        std::string entry = ReadTwoCharacters(s, top + 4, s.ui.OriginCol + 49);
        for (char& c : entry) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (entry.size() == 1) entry += " ";
        if (entry == " C") entry = "C ";
        if (entry == " P") entry = "P ";
        for (int k = 2; k <= 9; ++k)
            if (console::LeftAlign(s.g.k.PosAbbrev[k], 2) == entry) return k;
    }
}

// The person's answer whether the player who batted or ran for the pitcher
// stays in; returns TRUE when he took the mound himself.
bool AskToKeepPlayer(Session& s, int slot) {
    auto& ui = s.ui;
    const int id = s.g.gs.id;
    const int top = ui.OriginRow + 10, left = ui.OriginCol + 2, bottom = ui.OriginRow + 15, right = ui.OriginCol + 78;
    const int col = ui.OriginCol + 4;
    std::string under;
    console::SaveScreenRect(s, under, top, left, bottom, right);
    if (ui.GraphicsOn == TrueValue) console::OpenTextHole(s, console::MessageBoxHole, top, left, bottom, right);
    console::DispWindow(s, top, left, bottom, right, ui.ColorWindow, "", "", 0, 0, 0);
    console::PrintAt(s, top + 1, col, "You have pinch hit/run for your pitcher.", ui.ColorWindow);
    const std::string name = s.g.pl.PlayerName(slot, id);
    int count = 0, last = 0;
    const int rule = s.prefs.DaysOffRule;
    s.prefs.DaysOffRule = 0;
    CountRelievers(s, id, count, last);
    s.prefs.DaysOffRule = rule;
    std::string answer = "Y";
    if (count > 0) {
        const std::string q =
            "Do you want " + console::LastName(name) + ListedPositions(s, slot, id) + " to remain in the game? [y/N] ";
        console::PrintAt(s, top + 2, col, q, ui.ColorWindow);
        s.con.SetCursor(top + 2, col + static_cast<int>(q.size()));
        answer = console::AskYesNo(s, ui.ColorInputFg, ui.ColorInputBg, ui.ColorFormFg, ui.ColorFormBg, "N");
    } else {
        console::PrintAt(s, top + 2, col, console::LastName(name) + " will remain in the game. ", ui.ColorWindow);
        Pause(s, 2500);
    }
    bool tookMound = false;
    if (answer == "Y") {
        const int j = FindPlayer(s, FirstPitcherSlot, s.g.tm.LastPitcherSlot(id), id, name, 0);
        if (j != 0) {
            console::PrintAt(s, top + 3, col, "This player will be the new pitcher.", ui.ColorWindow);
            Pause(s, 2500);
            int np = 0;
            Bullpen(s, np, id, j, false);
            tookMound = np != 0;
        } else {
            const int k = AskFieldPosition(s, top, col);
            int q = 0;
            for (int b = 1; b <= 9 && q == 0; ++b)
                if (s.g.pl.PosCode(b, id) == k) q = b;
            if (q != 0) {
                ScoreCardNote(s, "** " + console::ShortName(s.g, slot, id) + " stays in at " + s.g.k.PosAbbrev[k]);
                ScoreCardNote(s, "** for " + console::ShortName(s.g, q, id));
                std::swap(s.g.pl.PosCode(slot, id), s.g.pl.PosCode(q, id));
            }
        }
    }
    console::RestoreRect(s, under, top, left, bottom, right);
    if (ui.GraphicsOn == TrueValue) console::CloseTextHole(s, console::MessageBoxHole);
    return tookMound;
}

} // namespace

bool PitcherInLineupCheck(Session& s, int slot) {
    const int id = s.g.gs.id;
    int pitchers = 0;
    for (int k = 1; k <= 9; ++k) pitchers += s.g.pl.PosCode(k, id) == 1;
    if (pitchers > 1) console::ShowMessageBox(s, "More than one pitcher in batting order! ");
    if (slot < 1 || slot > 9 || s.g.tm.ComputerManaged(id) != 0) return false;
    const LineupChange change(s); // the person may bring him to the mound
    return AskToKeepPlayer(s, slot);
}

} // namespace krv::manager
