#include "manager/lineup.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <type_traits>
#include <utility>

#include "console/text.h"
#include "console/windows.h"
#include "engine/arithmetic.h"
#include "manager/engine_calls.h"

namespace krv::manager {

namespace {

// Calls fn once for each table that moves with a player between slots, with
// that table's cells of the team by slot (row[slot], slots 0..MaxPlayerSlot):
// the per-player tables, not those kept by roster slot nor the pitcher tables.
template <class Fn>
void ForEachSlotColumn(PlayerTables& pl, int team, Fn&& fn) {
    static_assert(PlayerTable<int>::lo1 == 0);
    fn(pl.UsedFlag.Row(team));
    fn(pl.PlayerName.Row(team));
    fn(pl.PlayerCol5.Row(team));
    fn(pl.PlayerHand.Row(team));
    fn(pl.PlayerCol81.Row(team));
    fn(pl.LineupRef.Row(team));
    fn(pl.PosCode.Row(team));
    fn(pl.SeasonAB.Row(team));
    fn(pl.SeasonH.Row(team));
    fn(pl.Season2B.Row(team));
    fn(pl.Season3B.Row(team));
    fn(pl.SeasonHR.Row(team));
    fn(pl.SeasonBB.Row(team));
    fn(pl.PlayerGrade.Row(team));
    fn(pl.SeasonSO.Row(team));
    fn(pl.SeasonRBI.Row(team));
    fn(pl.SeasonE.Row(team));
    fn(pl.SeasonSB.Row(team));
    fn(pl.SeasonCS.Row(team));
    fn(pl.SeasonG.Row(team));
    for (int k = 1; k <= 4; ++k) {
        fn(pl.PosCodeList.Row(team, k));
        fn(pl.PosGames.Row(team, k));
    }
    fn(pl.SpeedRating.Row(team));
}

std::string Upper(std::string v) {
    for (char& c : v) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return v;
}

int FirstBench(const Session& s, int team) { return s.g.tm.LastPitcherSlot(team) + 1; }

} // namespace

void PlayerSwitch(Session& s, int p1, int p2, int team) {
    auto bad = [&](const char* what, int v) {
        console::ShowMessageBox(s, std::string("Bad call to player switch: ") + what + "=" + console::NumText(v));
    };
    if (p1 < 1 || p1 > MaxPlayerSlot) return bad("P1", p1);
    if (p2 < 1 || p2 > MaxPlayerSlot) return bad("P2", p2);
    if (team < 1 || team > 2) return bad("team", team);
    BumpLineupRevision(s, team);
    ForEachSlotColumn(s.g.pl, team, [p1, p2](auto* row) {
        using std::swap;
        swap(row[p1], row[p2]);
    });
}

namespace {

// Whether a run of neighbouring slots holds the same in every table that
// moves with a player: moving players around it changes nothing (so the empty
// bench slots, which all share roster slot 0, are left alone). Slots that are
// no run count as unlike.
bool AllAlike(PlayerTables& pl, int team, const int* slots, int n) {
    const auto [lo, hi] = std::minmax_element(slots, slots + n);
    return *hi - *lo + 1 == n && SlotsAlike(pl, team, *lo, *hi);
}

} // namespace

bool SlotsAlike(PlayerTables& pl, int team, int lo, int hi) {
    bool alike = true;
    ForEachSlotColumn(pl, team, [&](auto* row) {
        if (!alike) return;
        if constexpr (std::is_same_v<std::remove_pointer_t<decltype(row)>, std::string>) {
            // Most such runs are of empty slots: their texts are alike when
            // all are empty, without a comparison of each.
            if (row[lo].empty()) {
                std::size_t sizes = 0;
                for (int k = lo + 1; k <= hi; ++k) sizes |= row[k].size();
                alike = sizes == 0;
                return;
            }
        }
        // Each slot against its neighbour: the same when every one is.
        alike = std::equal(row + lo + 1, row + hi + 1, row + lo);
    });
    return alike;
}

void PermuteSlots(Session& s, int team, const SlotPermutation& from) {
    // The permutation as cycles: slot c[0] receives c[1]'s player, c[1]
    // receives c[2]'s, ..., the last receives c[0]'s. Each column is then moved
    // along each cycle once, one move per slot.
    std::array<int, MaxPlayerSlot + 1> cycles; // each written before it is read
    std::array<int, MaxPlayerSlot + 1> starts, ends;
    std::array<bool, MaxPlayerSlot + 1> seen{};
    int n = 0, count = 0;
    for (int x = 0; x <= MaxPlayerSlot; ++x) {
        if (seen[x] || from[x] == x) continue;
        const int start = n;
        for (int y = x; !seen[y]; y = from[y]) {
            seen[y] = true;
            cycles[n++] = y;
        }
        if (AllAlike(s.g.pl, team, &cycles[start], n - start)) {
            n = start;
            continue;
        }
        starts[count] = start;
        ends[count++] = n;
    }
    if (count == 0) return;
    BumpLineupRevision(s, team);
    ForEachSlotColumn(s.g.pl, team, [&](auto* row) {
        for (int c = 0; c < count; ++c) {
            const int start = starts[c], end = ends[c];
            auto held = std::move(row[cycles[start]]);
            for (int i = start; i + 1 < end; ++i) row[cycles[i]] = std::move(row[cycles[i + 1]]);
            row[cycles[end - 1]] = std::move(held);
        }
    });
}

bool IsAvailable(const Session& s, const std::string& name, int team) { return LineupNames(s, team).IsAvailable(name); }

LineupNames::Key LineupNames::KeyOf(const std::string& name) {
    Key k{name.size(), 0};
    std::memcpy(&k.head, name.data(), std::min<std::size_t>(name.size(), sizeof k.head));
    return k;
}

void LineupNames::Read() {
    read_ = true;
    const Session& s = s_;
    const int team = team_;
    const auto& pl = s.g.pl;
    int n = 0;
    for (int k = 1; k <= 9; ++k) {
        const std::string& name = pl.PlayerName(k, team);
        if (!engine::SortsAfterBang(name)) break;
        entries_[static_cast<std::size_t>(n++)] = {KeyOf(name), &name, k, 0};
    }
    lineupCount_ = n;
    for (int k = FirstBench(s, team); k <= MaxPlayerSlot; ++k) {
        const std::string& name = pl.PlayerName(k, team);
        if (!engine::SortsAfterBang(name)) break;
        entries_[static_cast<std::size_t>(n++)] = {KeyOf(name), &name, k, 0};
    }
    // Chained from the last entry to the first, each put before the ones
    // already in its bucket: every chain is in list order.
    head_.fill(0);
    for (int i = n - 1; i >= 0; --i) {
        Entry& e = entries_[static_cast<std::size_t>(i)];
        std::uint8_t& h = head_[BucketOf(e.key)];
        e.next = h;
        h = static_cast<std::uint8_t>(i + 1);
    }
}

// Not when he is in the batting order, nor when the first bench slot of his
// name is of a player who has left the game.
bool LineupNames::IsAvailable(const std::string& name) {
    if (!read_) Read();
    const Key key = KeyOf(name);
    for (int i = head_[BucketOf(key)]; i != 0;) {
        const Entry& e = entries_[static_cast<std::size_t>(i - 1)];
        if (e.key == key && *e.name == name) return i > lineupCount_ && s_.g.pl.UsedFlag(e.slot, team_) == 0;
        i = e.next;
    }
    return true;
}

bool UsedPitcherName(const Session& s, int team, const std::string& name) {
    const auto& tm = s.g.tm;
    for (int i = 1; i <= tm.np(team) && i <= MaxPitchersPerGame; ++i)
        if (s.g.pl.PlayerName(tm.iyp(i, team), team) == name) return true;
    return false;
}

bool LineupHasDH(const Session& s, int team) {
    for (int k = 1; k <= 9; ++k)
        if (s.g.pl.PosCode(k, team) == 10) return true;
    return false;
}

bool BenchFits(const Session& s, int pos, int b, int team) {
    if (s.g.pl.PosCodeList(b, team, 1) > 0) return CanPlayPos(s, pos, b, team);
    return engine::PrimaryFits(pos, s.g.pl.PosCode(b, team));
}

// --- AUTOLINEUP

namespace {

struct Candidate {
    int slot = 0;
    float weight = 0, share = 0;
    int replacement = 0;
};

// The position code a player lists k-th; an empty first entry stands for his
// own position code.
int ListedCode(const Session& s, int c, int team, int k) {
    int code = s.g.pl.PosCodeList(c, team, k);
    if (k == 1 && code == 0) code = s.g.pl.PosCode(c, team);
    return code;
}

// The first bench slot that lists `pos` (not as a pitcher): where a batting
// slot's player would go when he moves to another position.
int Replacement(const Session& s, int team, int pos) {
    if (pos == 1) return 0;
    int first = FirstBench(s, team);
    for (int r = first; r <= MaxPlayerSlot; ++r) {
        if (r > first && s.g.pl.PosCode(r, team) == 0) break;
        for (int k = 1; k <= 4; ++k)
            if (ListedCode(s, r, team, k) == pos) return r;
    }
    return 0;
}

} // namespace

void ReportUnfilledPositions(Session& s, int team, const std::string& prefix, const std::string& suffix) {
    // The positions the batting order holds, read in one pass.
    const int* const code = s.g.pl.PosCode.Row(team);
    std::uint32_t held = 0;
    for (int k = 1; k <= 9; ++k)
        if (code[k] >= 2 && code[k] <= 9) held |= std::uint32_t{1} << code[k];
    for (int pos = 2; pos <= 9; ++pos)
        if ((held & (std::uint32_t{1} << pos)) == 0) console::ShowMessageBox(s, prefix + console::NumText(pos) + suffix);
}

void AUTOLINEUP(Session& s, int team, int& changed) {
    auto& pl = s.g.pl;
    ReportUnfilledPositions(s, team, "AUTOLINEUP detected error:|Def. position ", " unfilled");
    changed = 0;
    std::array<int, 10> order{};
    for (int k = 1; k <= 9; ++k) order[k] = k;
    for (int n = 0; n < 20; ++n) {
        int a = s.RandomInt(9), b = s.RandomInt(9);
        std::swap(order[a], order[b]);
    }
    const std::string ownPitcher = pl.PlayerName(s.g.tm.CurPitcher(team), team);
    const int opp = 3 - team;
    const int oppPitcher = s.g.tm.CurPitcher(opp);
    const std::string oppHand = oppPitcher != 0 ? Upper(pl.PlayerHand(oppPitcher, opp)) : std::string();
    std::array<bool, 10> processed{};
    const int first = FirstBench(s, team);

    for (int i = 1; i <= 9; ++i) {
        int s0 = order[i];
        int pos = pl.PosCode(s0, team);
        if (pos < 2) {
            processed[s0] = true;
            continue;
        }
        std::vector<Candidate> list;
        float total = 0;
        for (int c = 1; c <= MaxPlayerSlot;) {
            if (c > 9 && c >= first && pl.PosCode(c, team) == 0) break;
            int g = 0;
            for (int k = 1; k <= 4; ++k)
                if (pl.PosCodeList(c, team, k) > 1) g += pl.PosGames(c, team, k);
            for (int k = 1; k <= 4; ++k) {
                if (ListedCode(s, c, team, k) != pos) continue;
                int repl = 0;
                bool ok;
                if (c == s0 || c >= 10) {
                    ok = true;
                } else if (processed[c]) {
                    ok = false;
                } else {
                    repl = Replacement(s, team, pl.PosCode(c, team));
                    ok = repl != 0;
                }
                if (!ok || list.size() >= 12) continue;
                Candidate cd;
                cd.slot = c;
                cd.replacement = repl;
                float ab = static_cast<float>(pl.SeasonAB(c, team));
                cd.weight = g == 0 ? ab : ab * static_cast<float>(pl.PosGames(c, team, k)) / static_cast<float>(g);
                if (Upper(pl.PlayerCol5(c, team)) == "X" && oppPitcher != 0 && pl.PlayerHand(c, team) == oppHand)
                    cd.weight = 1.0f;
                if (pl.PlayerName(c, team) == ownPitcher) cd.weight = 0.0001f;
                total += cd.weight;
                list.push_back(cd);
            }
            c = c == 9 ? first : c + 1;
        }
        if (!list.empty()) {
            if (total > 0)
                for (auto& cd : list) cd.share = cd.weight / total;
            float x = static_cast<float>(s.Rnd()), sum = 0;
            const Candidate* chosen = &list.back();
            for (const auto& cd : list) {
                if (sum + cd.share > x) {
                    chosen = &cd;
                    break;
                }
                sum += cd.share;
            }
            int c = chosen->slot;
            if (c != s0) {
                changed = TrueValue;
                if (c <= 9) {
                    int old = pl.PosCode(c, team);
                    PlayerSwitch(s, s0, c, team);
                    pl.PosCode(s0, team) = pos;
                    PlayerSwitch(s, c, chosen->replacement, team);
                    pl.PosCode(c, team) = old;
                } else {
                    PlayerSwitch(s, s0, c, team);
                    pl.PosCode(s0, team) = pos;
                }
            }
        }
        processed[s0] = true;
    }
}

// --- BO

float SluggingAverage(const Session& s, int slot, int team) {
    const auto& pl = s.g.pl;
    int ab = pl.SeasonAB(slot, team);
    if (ab <= 0) return 0;
    float tb = static_cast<float>(pl.SeasonH(slot, team) + pl.Season2B(slot, team) + 2 * pl.Season3B(slot, team) +
                                  3 * pl.SeasonHR(slot, team));
    return tb / static_cast<float>(ab);
}

float OnBasePlusSlugging(const Session& s, int slot, int team) {
    const auto& pl = s.g.pl;
    int ab = pl.SeasonAB(slot, team);
    if (ab <= 0) return 0;
    int bb = pl.SeasonBB(slot, team);
    float obp = static_cast<float>(pl.SeasonH(slot, team) + bb) / static_cast<float>(ab + bb);
    return obp + SluggingAverage(s, slot, team);
}

namespace {

float PerPlateAppearance(const Session& s, int slot, int team, float numerator) {
    int pa = s.g.pl.SeasonAB(slot, team) + s.g.pl.SeasonBB(slot, team);
    return pa > 0 ? numerator / static_cast<float>(pa) : 0.0f;
}

class OrderBuilder {
public:
    OrderBuilder(Session& s, int team) : s_(s), team_(team) {}
    bool Placed(int k) const { return placed_[k]; }
    void Place(int k) { placed_[k] = true; }
    // Moves the unplaced slot with the greatest value (first of equals) into
    // the target; with nothing above `start` the target keeps its batter.
    template <class Value>
    void Best(int target, float start, Value value) {
        if (placed_[target]) return;
        int best = 0;
        float bestValue = start;
        for (int k = 1; k <= 9; ++k) {
            if (placed_[k]) continue;
            float v = value(k);
            if (v > bestValue) {
                bestValue = v;
                best = k;
            }
        }
        if (best != 0 && best != target) PlayerSwitch(s_, best, target, team_);
        placed_[target] = true;
    }

private:
    Session& s_;
    int team_;
    std::array<bool, 10> placed_{};
};

} // namespace

void BO(Session& s, int team) {
    auto& pl = s.g.pl;
    const bool dh = s.g.gs.DHInEffect != 0;
    OrderBuilder ob(s, team);
    if (!dh) {
        int p = 9;
        for (int k = 1; k <= 9; ++k)
            if (pl.PosCode(k, team) == 1) {
                p = k;
                break;
            }
        if (p != 9) PlayerSwitch(s, p, 9, team);
        ob.Place(9);
    }
    if (s.g.tm.BattingOrderMode(team) == "F") {
        // The file's order: the player loaded into slot k bats k-th, wherever
        // he stands now among the slots still to be placed.
        const int n = dh ? 9 : 8;
        for (int k = 1; k <= n; ++k) {
            for (int m = k; m <= n; ++m) {
                if (pl.PlayerName(m, team) == pl.RosterName(k, team)) {
                    if (m != k) PlayerSwitch(s, k, m, team);
                    ob.Place(k);
                    break;
                }
            }
        }
    }
    ob.Best(3, -1, [&](int k) { return OnBasePlusSlugging(s, k, team); });
    ob.Best(4, -1, [&](int k) { return PerPlateAppearance(s, k, team, static_cast<float>(pl.SeasonRBI(k, team))); });
    auto speed = [&](int k) { return PerPlateAppearance(s, k, team, 600.0f * static_cast<float>(pl.SeasonSB(k, team))); };
    ob.Best(1, -1, speed);
    ob.Best(2, -1, speed);
    for (int target : {5, 6, 7, 8}) ob.Best(target, 0, [&](int k) { return SluggingAverage(s, k, team); });
    if (dh && !ob.Placed(9)) {
        for (int k = 1; k <= 9; ++k)
            if (!ob.Placed(k)) {
                if (k != 9) PlayerSwitch(s, k, 9, team);
                break;
            }
    }
}

// --- Platoon

void Platoon(Session& s) {
    auto& pl = s.g.pl;
    for (int t = 1; t <= 2; ++t) {
        int o = 3 - t;
        int starter = s.g.tm.iyp(1, o);
        std::string h = Upper(pl.PlayerHand(starter, o));
        const std::string own = pl.PlayerName(s.g.tm.CurPitcher(t), t);
        for (int sl = 1; sl <= 9; ++sl) {
            if (pl.PosCode(sl, t) == 1 || pl.PlayerCol5(sl, t) == " " || pl.PlayerCol5(sl, t).empty() ||
                pl.PlayerHand(sl, t) != h)
                continue;
            int pos = pl.PosCode(sl, t);
            for (int b = FirstBench(s, t); b <= MaxPlayerSlot; ++b) {
                if (pl.PlayerCol5(b, t) != pl.PlayerCol5(sl, t) || pl.PlayerHand(b, t) == h ||
                    pl.PlayerName(b, t) == own || !BenchFits(s, pos, b, t))
                    continue;
                PlayerSwitch(s, sl, b, t);
                pl.PosCode(sl, t) = pos;
            }
        }
    }
}

} // namespace krv::manager
