#include "records/season_tables.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>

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
    ++t.generation;
    t.bytes.assign(static_cast<std::size_t>(t.step + 1) * t.recLen, 0);
    t.capacity = t.step;
    t.Set(0, StatCountOffset, 1);
    PutSentinel(t, 1);
}

void LoadTableBytes(SeasonTable& t, const std::vector<unsigned char>& file) {
    ++t.generation;
    ++t.writes;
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

// A record to insert: its key and hand letter (offset 29), and the element
// of the table as it was that it goes before.
struct Placed {
    std::string_view key;
    int before;
    char hand;
};

// Inserts records given in key order, with zero counters. The storage grows
// as it would insert by insert; then, from the end, each run of the old
// elements (the sentinel included) moves up once, by the new records before it.
void InsertSorted(SeasonTable& t, std::span<const Placed> records) {
    const int n = t.Count();
    const int k = static_cast<int>(records.size());
    while (t.capacity < n + k) Grow(t, t.capacity + t.step);
    const auto len = static_cast<std::size_t>(t.recLen);
    ++t.writes;
    unsigned char* base = t.bytes.data();
    int last = n; // the last old element still to move
    for (int i = k - 1; i >= 0; --i) {
        const Placed& r = records[static_cast<std::size_t>(i)];
        const int p = r.before;
        if (last >= p)
            std::memmove(base + static_cast<std::size_t>(p + i + 1) * len, base + static_cast<std::size_t>(p) * len,
                         static_cast<std::size_t>(last - p + 1) * len);
        unsigned char* rec = base + static_cast<std::size_t>(p + i) * len;
        std::memset(rec, 0, len);
        PutText(rec, r.key, StatKeyLen);
        rec[29] = static_cast<unsigned char>(r.hand);
        last = p - 1;
    }
    t.Set(0, StatCountOffset, n + k);
}

// Makes element p the key's record, moving p and the elements after it up by one.
int InsertAt(SeasonTable& t, int p, std::string_view key, char hand) {
    const Placed one{key, p, hand};
    InsertSorted(t, {&one, 1});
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
    const auto cmp = [&](int i) { return KeyOrder(t.Key(i), key); }; // unsigned bytes, as the search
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

engine::SeasonKeyBuffer TeamKeyBuffer(const GameTables& g, int t) {
    static const std::string noName;
    return {g.tm.LeagueLetter[t], g.tm.TeamName[t], noName};
}

namespace {

SlotRecordHints::Table& HintsOf(const StatsData& st, const SeasonTable& t, SlotRecordHints::Team& hints) {
    return &t == &st.PitcherStatTable ? hints.pit : &t == &st.FielderStatTable ? hints.fld : hints.bat;
}

std::string_view KeyView(const std::array<char, StatKeyLen>& key) { return {key.data(), key.size()}; }

} // namespace

TeamLookup::TeamLookup(StatsData& st, const SeasonTable& table, const engine::SeasonKeyBuffer& team)
    : TeamLookup(st, table, team, st.hints.TeamOf(team.TeamPart())) {}

TeamLookup::TeamLookup(StatsData& st, const SeasonTable& table, const engine::SeasonKeyBuffer& team,
                       SlotRecordHints::Team& hints)
    : table_(table), team_(team), hints_(HintsOf(st, table, hints)) {}

void TeamLookup::Resync() {
    const SeasonTable& table = table_;
    SlotRecordHints::Table& h = hints_;
    // Every key of the team is longer than its 13-byte part and begins with
    // it, so the search for that part ends at the team's first record.
    h.first = FindNear(table, team_.TeamPart(), h.first).pos;
    // Records are only ever inserted between loads, and a team's records lie
    // side by side: when the team still has exactly as many as it had, they
    // are the ones it had, and every answer still holds.
    const bool same = h.generation == table.generation && (h.count == 0 || TeamRecord(h.first + h.count - 1)) &&
                      !TeamRecord(h.first + h.count);
    if (!same) CountTeamRecords();
    h.generation = table.generation;
    h.rows = table.Count();
}

bool TeamLookup::TeamRecord(int element) const {
    return element >= 1 && element <= table_.Count() && table_.Key(element).starts_with(team_.TeamPart());
}

void TeamLookup::CountTeamRecords() {
    SlotRecordHints::Table& h = hints_;
    int end = h.first;
    while (TeamRecord(end)) ++end;
    h.count = end - h.first;
    for (SlotRecordHints::Slot& slot : h.slots) slot.known = false;
}

int TeamLookup::Search(const std::string& name, int ref) {
    SlotRecordHints::Slot& slot = SlotOf(ref);
    const int first = hints_.first;
    const engine::SeasonKeyBuffer key(team_, name);
    const FindResult f = FindNear(table_, key.View(), first + slot.at);
    slot.key = key.bytes;
    slot.nameLength = static_cast<int>(KeyNameLength(name));
    slot.at = (f.found > 0 ? f.found : f.pos) - first;
    slot.found = f.found > 0;
    slot.known = true;
    return f.found;
}

int TeamLookup::FindOrInsert(SeasonTable& table, const std::string& name, int ref, char hand) {
    if (const int e = Find(name, ref); e > 0) return e;
    const Wanted one{&name, ref, hand};
    InsertMissing(table, {&one, 1});
    return Find(name, ref);
}

void TeamLookup::InsertMissing(SeasonTable& table, std::span<const Wanted> players, std::span<int> elements) {
    InsertMissing(table, players);
    // Each player's slot now holds his record (found there by the look-up,
    // or inserted and followed): no second search. A player left without
    // one (not possible for a team's distinct roster slots) is looked up.
    for (std::size_t i = 0; i < players.size(); ++i) {
        const Wanted& w = players[i];
        const SlotRecordHints::Slot& slot = SlotOf(w.ref);
        elements[i] = slot.known && slot.found ? hints_.first + slot.at : FindOrInsert(table, *w.name, w.ref, w.hand);
#ifdef KRV_CHECKED
        if (elements[i] != FindOrInsert(table, *w.name, w.ref, w.hand)) {
            std::fputs("TeamLookup::InsertMissing: a player's record differs from his look-up\n", stderr);
            std::abort();
        }
#endif
    }
}

void TeamLookup::InsertMissing(SeasonTable& table, std::span<const Wanted> players) {
    // A team's players are its roster slots: at most one new record each.
    std::array<NewRecord, MaxPlayerSlot + 1> records;
    std::size_t k = 0;
    for (const Wanted& w : players) {
        if (Find(*w.name, w.ref) > 0) continue;
        const SlotRecordHints::Slot& slot = SlotOf(w.ref);
        const auto end = records.begin() + static_cast<std::ptrdiff_t>(k);
        if (k == records.size() || std::any_of(records.begin(), end, [&](const NewRecord& r) { return r.key == slot.key; }))
            continue;
        records[k++] = {slot.key, hints_.first + slot.at, w.hand};
    }
    if (k == 0) return;
    const std::span<NewRecord> inserted(records.data(), k);
    std::sort(inserted.begin(), inserted.end(),
              [](const NewRecord& a, const NewRecord& b) { return KeyOrder(KeyView(a.key), KeyView(b.key)) < 0; });
    std::array<Placed, MaxPlayerSlot + 1> placed;
    for (std::size_t i = 0; i < k; ++i) placed[i] = {KeyView(inserted[i].key), inserted[i].before, inserted[i].hand};
    InsertSorted(table, std::span<const Placed>(placed.data(), k));
    FollowInserts(inserted);
    hints_.count += static_cast<int>(k);
    hints_.rows = table.Count();
}

void TeamLookup::FollowInserts(std::span<const NewRecord> inserted) {
    const int lowest = inserted.front().before; // in key order: where the first went
    for (SlotRecordHints::Slot& slot : hints_.slots) {
        // A slot not known is searched for afresh when next asked; its place
        // is only where that search starts.
        if (!slot.known) continue;
        const int at = hints_.first + slot.at;
        if (at < lowest) continue; // every new record went after his
        int before = 0;   // new records now before his record, or before where his key belongs
        bool his = false; // his record is one of the new ones
        for (const NewRecord& r : inserted) {
            if (r.before > at) break; // in key order, so the elements they went before do not decrease
            if (r.before < at || slot.found) {
                ++before;
            } else {
                const int c = KeyOrder(KeyView(r.key), KeyView(slot.key));
                if (c < 0) ++before;
                his = his || c == 0;
            }
        }
        slot.at += before;
        slot.found = slot.found || his;
    }
}

} // namespace krv::records
