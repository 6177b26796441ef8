/*
 * Picks the pitcher who relieves for a computer-managed team, counts the relievers still available
 * and judges whether score and inning call for a closer. ChooseReliever hides the outgoing pitcher
 * by marking him used, then has Chooser build weighted lists: closers first if the situation asks
 * for one, then middle relievers, and finally whoever is still free. A random draw over the
 * weights settles the pick. Only the slot is returned; the current pitcher and the count of
 * pitchers used are not changed here.
 */
#include "manager/reliever.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "console/windows.h"
#include "manager/engine_calls.h"
#include "manager/lineup.h"
#include "manager/rotation.h"

namespace krv::manager {

bool IsRested(const Session& s, int slot, int team) {
    return s.g.pl.RestDays(slot, team) == 0 || s.prefs.DaysOffRule == 0;
}

// Both loops walk the staff upwards, so last ends as the highest slot that passed every test. When
// nobody passes, or the pitcher table is full, count and last are both 0.
void CountRelievers(const Session& s, int team, int& count, int& last) {
    count = 0;
    last = 0;
    const auto& pl = s.g.pl;
    const auto& tm = s.g.tm;
    if (tm.np(team) >= MaxPitchersPerGame) return;
    // The team's settings, read once: nothing in the loop changes them.
    const int lastSlot = tm.LastPitcherSlot(team), current = tm.CurPitcher(team);
    const bool rotation = tm.RotationMode(team) != 0, fromLineup = tm.NoReliefFromLineup(team) != 0;
    LineupNames names(s, team);
    if (lastSlot <= MaxPitcherSlot) {
        // The staff within the pitcher tables (as always in practice): the
        // cells read by row, with the same tests in the same order.
        static_assert(PlayerTable<int>::lo1 == 0 && PitcherTable<int>::lo1 == FirstPitcherSlot);
        // RestDays starts at FirstPitcherSlot while the other tables start at 0, so its row alone
        // is read with k - FirstPitcherSlot. The static_assert above stops the build if either
        // lower bound changes.
        const int *used = pl.UsedFlag.Row(team), *rest = pl.RestDays.Row(team), *starts = pl.PosGames.Row(team, 1),
                  *games = pl.SeasonG.Row(team);
        const std::string* name = pl.PlayerName.Row(team);
        const bool restRule = s.prefs.DaysOffRule != 0;
        for (int k = FirstPitcherSlot; k <= lastSlot; ++k) {
            if (used[k] != 0 || k == current || (rest[k - FirstPitcherSlot] != 0 && restRule)) continue;
            // In rotation mode a man who has only started is no reliever: 30 starts in 30 games is
            // skipped, 30 in 31 counts. One with no games at all is skipped too, as 0 >= 0.
            if (rotation && starts[k] >= games[k]) continue;
            if (fromLineup && !names.IsAvailable(name[k])) continue;
            ++count;
            last = k;
        }
        return;
    }
    for (int k = FirstPitcherSlot; k <= lastSlot; ++k) {
        if (pl.UsedFlag(k, team) != 0 || k == current || !IsRested(s, k, team)) continue;
        if (rotation && pl.PosGames(k, team, 1) >= pl.SeasonG(k, team)) continue;
        // Last, as the dearest test: it looks for his name in the line-up.
        if (fromLineup && !names.IsAvailable(pl.PlayerName(k, team))) continue;
        ++count;
        last = k;
    }
}

// Teams are 1 and 2, so 3 - team is the opponent. A lead of 0 to 3 is required; the strict rule
// narrows that to 1 to 3 from the ninth on. Without it a tie in the ninth counts, and so does the
// eighth once there is an out or a runner on base.
bool CloserSituation(const Session& s, int team) {
    const int lead = s.g.tm.Runs(team) - s.g.tm.Runs(3 - team);
    if (lead < 0 || lead > 3) return false;
    const int inning = s.g.gs.Inning;
    if (s.prefs.StrictCloserRule != 0) return inning > 8 && lead > 0;
    return inning > 8 || (inning == 8 && (s.g.gs.Outs > 0 || RunnersOn(s) > 0));
}

namespace {

struct Weighted {
    float weight;
    int slot;
};

// The pitchers a draw chooses from: at most 25, kept in place (a list on the
// heap grew through several allocations at every relief).
class WeightList {
public:
    static constexpr std::size_t Capacity = 25;
    // There is no bounds check here: whoever fills the list must test size() against Capacity
    // first, as the loops in Chooser do. front() and back() likewise need a list that is not
    // empty.
    void push_back(const Weighted& w) { items_[n_++] = w; }
    std::size_t size() const { return n_; }
    bool empty() const { return n_ == 0; }
    const Weighted& front() const { return items_[0]; }
    const Weighted& back() const { return items_[n_ - 1]; }
    Weighted* begin() { return items_.data(); }
    Weighted* end() { return items_.data() + n_; }
    const Weighted* begin() const { return items_.data(); }
    const Weighted* end() const { return items_.data() + n_; }

private:
    std::array<Weighted, Capacity> items_{};
    std::size_t n_ = 0;
};

// Works out the exclusions once, when built, but reads used and rest days from the session's
// tables at each test. A pitcher marked used after construction therefore drops out at once, which
// ChooseReliever relies on.
class Chooser {
public:
    Chooser(Session& s, int team)
        : s_(s), team_(team), last_(s.g.tm.LastPitcherSlot(team)), byRow_(last_ <= MaxPitcherSlot),
          restRule_(s.prefs.DaysOffRule != 0), used_(s.g.pl.UsedFlag.Row(team)), rest_(s.g.pl.RestDays.Row(team)) {
        excluded_.Fill(false);
        if (s.g.tm.NoReliefFromLineup(team) != 0) {
            LineupNames names(s, team);
            for (int k = FirstPitcherSlot; k <= last_; ++k)
                if (!names.IsAvailable(s.g.pl.PlayerName(k, team))) excluded_[k] = true;
        }
    }

    // A staff slot within the pitcher tables is read by row (as always in
    // practice); the tables' own look-ups, which stop at a slot outside
    // them, otherwise.
    bool Free(int k) const {
        if (byRow_) return used_[k] == 0 && !excluded_[k];
        return s_.g.pl.UsedFlag(k, team_) == 0 && !excluded_[k];
    }
    bool FreeRested(int k) const {
        if (byRow_) return Free(k) && (rest_[k - FirstPitcherSlot] == 0 || !restRule_);
        return Free(k) && IsRested(s_, k, team_);
    }

    WeightList Closers() const {
        WeightList c;
        const auto& pl = s_.g.pl;
        if (s_.g.tm.HasSaves(team_) != 0) {
            // The search starts higher up for a larger staff: at slot 10 when the last slot is
            // below 15, at 14 for 15 to 17, and at 15 beyond that.
            int first = last_ < 15 ? 10 : last_ <= 17 ? 14 : 15;
            float total = 0;
            for (int k = first; k <= last_ && c.size() < WeightList::Capacity; ++k)
                if (FreeRested(k) && pl.SeasonCS(k, team_) > 0) {
                    c.push_back({static_cast<float>(pl.SeasonCS(k, team_)), k});
                    total += static_cast<float>(pl.SeasonCS(k, team_));
                }
            // Turns counts into shares: 20 and 5 become 0.8 and 0.2. The total cannot be 0 here,
            // because only counts above 0 were added and an empty list skips the loop.
            for (auto& w : c) w.weight /= total;
        } else {
            // With no saves figures the closer is simply slot 15, or the last slot of a shorter
            // staff, provided he is free and rested.
            int k = std::min(15, last_);
            if (k >= FirstPitcherSlot && FreeRested(k)) c.push_back({1.0f, k});
        }
        return c;
    }

    // Also gives back in top the slot with the largest weight, the lowest such slot on a tie. It
    // stays 0 for a team without saves figures or with an empty list, and then GeneralDraw never
    // draws again.
    WeightList Middle(int& top) const {
        WeightList c;
        top = 0;
        const auto& pl = s_.g.pl;
        float total = 0;
        if (s_.g.tm.HasSaves(team_) != 0) {
            int rot = FindRotation(s_, s_.g.tm.TeamFile(team_));
            const RotationRecord* rec = rot > 0 ? &s_.mgr.RotationList[rot - 1] : nullptr;
            bool startersOut = rec != nullptr && (rec->spotFlag == " " || s_.prefs.StartersMayRelieve == 0);
            // The rotation's starters by slot, looked through once.
            std::uint64_t starters = 0;
            // One bit for each starter's slot below 64 replaces a search for each pitcher; higher
            // slots fall back to std::find in the loop below.
            if (startersOut)
                for (auto it = rec->starters.begin() + 1; it != rec->starters.end(); ++it)
                    if (*it >= 0 && *it < 64) starters |= std::uint64_t{1} << *it;
            float best = 0;
            for (int k = FirstPitcherSlot; k <= last_ && c.size() < WeightList::Capacity; ++k) {
                if (startersOut && (k < 64 ? (starters >> k & 1) != 0
                                           : std::find(rec->starters.begin() + 1, rec->starters.end(), k) != rec->starters.end()))
                    continue;
                if (!FreeRested(k)) continue;
                int g = pl.SeasonG(k, team_), gs = pl.PosGames(k, team_, 1);
                int rg = g - gs;
                if (rg <= 0) continue;
                // Leaves the closers out: 10 saves in 40 relief games is 0.25 and is skipped, 5 in
                // 40 is 0.125 and stays. The test above keeps rg from being 0 in this division.
                if (static_cast<float>(pl.SeasonCS(k, team_)) / static_cast<float>(rg) >= 0.2f) continue;
                // For one who mostly relieved, the weight is SeasonAB less 6 for each start: 40
                // games, 2 starts and 300 give 288. Otherwise it is twice his relief games: 30
                // games with 20 starts give 20.
                float w = g / 2 > gs ? static_cast<float>(pl.SeasonAB(k, team_) - 6 * gs) : 2.0f * static_cast<float>(rg);
                if (w <= 0) continue;
                c.push_back({w, k});
                total += w;
                if (w > best) {
                    best = w;
                    top = k;
                }
            }
        } else {
            // Slot 15 is kept for Closers, which uses the same slot when there are no saves
            // figures. A staff ending at 15 offers only slot 14, a longer one starts at 16, and a
            // shorter one offers just its last slot.
            int first = last_ < 15 ? last_ : last_ == 15 ? 14 : 16;
            for (int k = std::max(first, FirstPitcherSlot); k <= last_ && c.size() < WeightList::Capacity; ++k)
                if (k != 15 && FreeRested(k)) {
                    c.push_back({static_cast<float>(pl.SeasonAB(k, team_)), k});
                    total += static_cast<float>(pl.SeasonAB(k, team_));
                }
        }
        for (auto& w : c) w.weight = total > 0 ? w.weight / total : 0.0f;
        return c;
    }

    // Adds up the shares until they pass the random number: with 0.5, 0.3 and 0.2, a draw of 0.6
    // takes the second. The last entry catches rounding and a list whose weights are all 0. A
    // single candidate uses up no random number.
    int Draw(const WeightList& c) {
        if (c.size() == 1) return c.front().slot;
        float r = static_cast<float>(s_.Rnd()), sum = 0;
        for (const auto& w : c) {
            sum += w.weight;
            if (sum > r) return w.slot;
        }
        return c.back().slot;
    }

    // From the seventh inning on, the heaviest-weighted man is drawn again one time in four, which
    // saves him a little for later. If he is the only candidate he still comes back, once a random
    // number reaches 0.25.
    int GeneralDraw(const WeightList& c, int top) {
        int pick = Draw(c);
        while (pick == top && s_.g.gs.Inning > 6 && s_.Rnd() < 0.25) pick = Draw(c);
        return pick;
    }

    // Rest days no longer count here, only being free: slot 15 first if the staff reaches it, then
    // from the highest slot down. 0 means nobody is left.
    int LastResort() const {
        if (last_ > 14 && Free(15)) return 15;
        for (int k = last_; k >= FirstPitcherSlot; --k)
            if (Free(k)) return k;
        return 0;
    }

private:
    Session& s_;
    int team_, last_;
    bool byRow_, restRule_;
    const int *used_, *rest_; // UsedFlag by slot, RestDays from FirstPitcherSlot on
    Arr<bool, 0, MaxPitcherSlot> excluded_;
};

} // namespace

int ChooseReliever(Session& s, int team) {
    auto& tm = s.g.tm;
    const int outgoing = tm.CurPitcher(team);
    if (tm.np(team) >= MaxPitchersPerGame) return 0; // the game's table of pitchers is full
    Chooser ch(s, team);
    // The outgoing pitcher cannot be chosen; he is marked used only once a
    // reliever is found, so that he stays in the game otherwise.
    const int saved = s.g.pl.UsedFlag(outgoing, team);
    // The chooser already exists, but it reads this same table, so from here on Free() turns the
    // outgoing pitcher down.
    s.g.pl.UsedFlag(outgoing, team) = TrueValue;
    const bool closer = CloserSituation(s, team);
    int pick = 0;
    if (closer) {
        auto c = ch.Closers();
        if (!c.empty()) {
            pick = ch.Draw(c);
            tm.CloserUsed(team) = TrueValue;
        }
    }
    // Also reached in a closer situation when no closer was free and rested; CloserUsed then stays
    // unset.
    if (pick == 0) {
        int top = 0;
        auto m = ch.Middle(top);
        pick = !m.empty() ? ch.GeneralDraw(m, top) : ch.LastResort();
    }
    if (pick == 0) {
        s.g.pl.UsedFlag(outgoing, team) = saved;
        console::ShowMessageBox(s, std::string(closer ? "Bullpen Error-Closer: Out of Pitchers"
                                                       : "Bullpen Error-General: Out of Pitchers") +
                                       "|" + tm.TeamFile(team));
    }
    return pick;
}

} // namespace krv::manager
