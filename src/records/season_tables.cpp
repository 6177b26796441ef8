#include "records/season_tables.h"

#include <algorithm>
#include <cstring>

#include "engine/season_lookup.h"

namespace krv::records {

namespace {

void PutSentinel(SeasonTable& t, int i) {
    unsigned char* r = t.Rec(i);
    std::memset(r, 0, static_cast<std::size_t>(t.recLen));
    std::memset(r, 'Z', StatKeyLen);
}

void Grow(SeasonTable& t, int capacity) {
    t.bytes.resize(static_cast<std::size_t>(capacity + 1) * t.recLen, 0);
    t.capacity = capacity;
}

} // namespace

std::string PlayerKey(const std::string& league, const std::string& team, const std::string& player) {
    return engine::SeasonKey(league, team, player);
}

std::string RosterKey(const GameTables& g, int ref, int t) {
    return std::string(RosterKeyBuffer(g, ref, t).View());
}

engine::SeasonKeyBuffer RosterKeyBuffer(const GameTables& g, int ref, int t) {
    return {g.tm.LeagueLetter[t], g.tm.TeamName[t], g.pl.RosterName(ref, t)};
}

void CreateEmptyTable(SeasonTable& t) {
    t.bytes.assign(static_cast<std::size_t>(t.step + 1) * t.recLen, 0);
    t.capacity = t.step;
    t.Set(0, StatCountOffset, 1);
    PutSentinel(t, 1);
}

void LoadTableBytes(SeasonTable& t, const std::vector<unsigned char>& file) {
    const int m = static_cast<int>(file.size() / t.recLen);
    t.bytes.assign(static_cast<std::size_t>((m / t.step + 1) * t.step + 1) * t.recLen, 0);
    t.capacity = (m / t.step + 1) * t.step;
    std::copy(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(m) * t.recLen, t.bytes.begin());
}

std::vector<unsigned char> TableFileBytes(const SeasonTable& t) {
    const auto n = static_cast<std::size_t>(t.Count());
    return std::vector<unsigned char>(t.bytes.begin(), t.bytes.begin() + static_cast<std::ptrdiff_t>((n + 1) * t.recLen));
}

FindResult FindStat(const SeasonTable& t, std::string_view key) {
    FindResult r;
    if (t.Empty()) return r;
    // The three lookups differ only in the record length, which the table carries.
    if (t.recLen == PitcherRecLen) engine::FindPitStat(t, 1, StatKeyLen, 1, t.Count(), key, r.found, r.pos);
    else if (t.recLen == FielderRecLen) engine::FindFldStat(t, 1, StatKeyLen, 1, t.Count(), key, r.found, r.pos);
    else engine::FindBatStat(t, 1, StatKeyLen, 1, t.Count(), key, r.found, r.pos);
    return r;
}

namespace {

// Makes element p the key's record (zero counters, the hand letter at offset
// 29), moving p and the elements after it, the sentinel included, up by one.
int InsertAt(SeasonTable& t, int p, std::string_view key, char hand) {
    const int n = t.Count();
    if (t.capacity <= n) Grow(t, t.capacity + t.step);
    unsigned char* base = t.bytes.data();
    std::memmove(base + static_cast<std::size_t>(p + 1) * t.recLen, base + static_cast<std::size_t>(p) * t.recLen,
                 static_cast<std::size_t>(n - p + 1) * t.recLen);
    t.Set(0, StatCountOffset, n + 1);
    unsigned char* r = t.Rec(p);
    std::memset(r, 0, static_cast<std::size_t>(t.recLen));
    PutText(r, key, StatKeyLen);
    r[29] = static_cast<unsigned char>(hand);
    return p;
}

} // namespace

int FindOrInsert(SeasonTable& t, std::string_view key, char hand) {
    const FindResult f = FindStat(t, key);
    if (f.found > 0) return f.found;
    return InsertAt(t, f.pos, key, hand);
}

namespace {

// The key's element, or where it belongs, searched for outward from element
// `from`: first by doubling steps until the key is passed, then by halving.
// The records are kept in strictly ascending key order (a loaded file is
// checked for it, and inserts keep it), so this finds what the binary search
// of the whole table finds, in one or two comparisons when the key is at or
// next to `from` and in a few when inserts have moved it a little.
FindResult FindNear(const SeasonTable& t, std::string_view key, int from) {
    const int n = t.Count(); // elements 1..n, n the sentinel
    if (n < 1 || from < 1) return FindStat(t, key);
    from = std::min(from, n);
    const auto cmp = [&](int i) { return t.Key(i).compare(key); }; // unsigned bytes, as the search
    int c = cmp(from);
    if (c == 0) return {from, from};
    // The key lies strictly between elements lo and hi (0 and n + 1 standing
    // for the ends of the table).
    int lo = 0, hi = n + 1;
    if (c < 0) {
        lo = from;
        for (int step = 1;; step *= 2) {
            const int probe = from + step;
            if (probe > n) break;
            c = cmp(probe);
            if (c == 0) return {probe, probe};
            if (c > 0) {
                hi = probe;
                break;
            }
            lo = probe;
        }
    } else {
        hi = from;
        for (int step = 1;; step *= 2) {
            const int probe = from - step;
            if (probe < 1) break;
            c = cmp(probe);
            if (c == 0) return {probe, probe};
            if (c < 0) {
                lo = probe;
                break;
            }
            hi = probe;
        }
    }
    while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        c = cmp(mid);
        if (c == 0) return {mid, mid};
        if (c < 0) lo = mid;
        else hi = mid;
    }
    return {0, hi};
}

// A hint names the element that held the key, or minus the element the key
// belonged before when it was not in the table.
FindResult FindFromHint(const SeasonTable& t, std::string_view key, int& hint) {
    const FindResult f = FindNear(t, key, hint >= 0 ? hint : -hint);
    hint = f.found > 0 ? f.found : -f.pos;
    return f;
}

} // namespace

int FindStatHinted(const SeasonTable& t, std::string_view key, int& hint) { return FindFromHint(t, key, hint).found; }

int FindOrInsertHinted(SeasonTable& t, std::string_view key, char hand, int& hint) {
    const FindResult f = FindFromHint(t, key, hint);
    if (f.found > 0) return f.found;
    hint = InsertAt(t, f.pos, key, hand);
    return hint;
}

SlotRecordHints::Team& TeamHints(StatsData& st, std::string_view key) {
    constexpr std::size_t TeamPart = 13; // league letter and team name
    return st.hints.TeamOf(key.substr(0, TeamPart));
}

SlotRecordHints::Team& TeamHints(StatsData& st, const GameTables& g, int t) {
    return TeamHints(st, engine::SeasonKeyBuffer(g.tm.LeagueLetter[t], g.tm.TeamName[t], "").View());
}

int& SlotHint(const StatsData& st, SlotRecordHints::Team& team, const SeasonTable& t, int ref) {
    auto& hints = &t == &st.PitcherStatTable ? team.pit : &t == &st.FielderStatTable ? team.fld : team.bat;
    return hints[static_cast<std::size_t>(std::clamp(ref, 0, MaxPlayerSlot))];
}

int& SlotHint(StatsData& st, const SeasonTable& t, std::string_view key, int ref) {
    return SlotHint(st, TeamHints(st, key), t, ref);
}

} // namespace krv::records
