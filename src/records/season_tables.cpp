#include "records/season_tables.h"

#include <algorithm>
#include <cstdint>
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
    ++t.generation;
    t.bytes.assign(static_cast<std::size_t>(t.step + 1) * t.recLen, 0);
    t.capacity = t.step;
    t.Set(0, StatCountOffset, 1);
    PutSentinel(t, 1);
}

void LoadTableBytes(SeasonTable& t, const std::vector<unsigned char>& file) {
    ++t.generation;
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

engine::SeasonKeyBuffer TeamKeyBuffer(const GameTables& g, int t) {
    static const std::string noName;
    return {g.tm.LeagueLetter[t], g.tm.TeamName[t], noName};
}

namespace {

SlotRecordHints::Table& HintsOf(StatsData& st, const SeasonTable& t, const engine::SeasonKeyBuffer& team) {
    SlotRecordHints::Team& hints = st.hints.TeamOf(team.TeamPart());
    return &t == &st.PitcherStatTable ? hints.pit : &t == &st.FielderStatTable ? hints.fld : hints.bat;
}

} // namespace

namespace {

std::uint64_t Word(const char* p) {
    std::uint64_t w = 0;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// The first n (at most 16) bytes of a and b are the same: two words each
// (overlapping when n is not a multiple of the word).
bool SameStart(const char* a, const char* b, std::size_t n) {
    if (n >= 8) return Word(a) == Word(b) && Word(a + n - 8) == Word(b + n - 8);
    if (n >= 4) {
        std::uint32_t x[2] = {}, y[2] = {};
        std::memcpy(&x[0], a, 4), std::memcpy(&x[1], a + n - 4, 4);
        std::memcpy(&y[0], b, 4), std::memcpy(&y[1], b + n - 4, 4);
        return x[0] == y[0] && x[1] == y[1];
    }
    for (std::size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

} // namespace

TeamLookup::TeamLookup(StatsData& st, const SeasonTable& table, const engine::SeasonKeyBuffer& team)
    : table_(table), team_(team), hints_(HintsOf(st, table, team)) {}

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

SlotRecordHints::Slot& TeamLookup::SlotOf(int ref) {
    return hints_.slots[static_cast<std::size_t>(std::clamp(ref, 0, MaxPlayerSlot))];
}

int TeamLookup::Find(const std::string& name, int ref) {
    if (table_.Empty()) return 0;
    Sync();
    SlotRecordHints::Slot& slot = SlotOf(ref);
    const int first = hints_.first;
    // The same name (its first 16 bytes, which the key holds) makes the same
    // key; the team's part is the same for every slot.
    const auto length = static_cast<int>(std::min<std::size_t>(name.size(), 16));
    if (slot.known && slot.nameLength == length && SameStart(slot.key.data() + 13, name.data(), static_cast<std::size_t>(length)))
        return slot.found ? first + slot.at : 0;
    const engine::SeasonKeyBuffer key(team_, name);
    const FindResult f = FindNear(table_, key.View(), first + slot.at);
    slot.key = key.bytes;
    slot.nameLength = length;
    slot.at = (f.found > 0 ? f.found : f.pos) - first;
    slot.found = f.found > 0;
    slot.known = true;
    return f.found;
}

int TeamLookup::FindOrInsert(SeasonTable& table, const std::string& name, int ref, char hand) {
    if (const int e = Find(name, ref); e > 0) return e;
    SlotRecordHints::Slot& slot = SlotOf(ref);
    const int at = slot.at;
    InsertAt(table, hints_.first + at, std::string_view(slot.key.data(), slot.key.size()), hand);
    // The team's records from there on moved up by one. A player without a
    // record whose key belonged just there may belong before the new one or
    // after it: his answer is searched for again.
    for (SlotRecordHints::Slot& other : hints_.slots) {
        if (other.at > at || (other.at == at && other.found)) ++other.at;
        else if (other.at == at) other.known = false;
    }
    slot.at = at;
    slot.found = true;
    slot.known = true;
    ++hints_.count;
    hints_.rows = table.Count();
    return hints_.first + at;
}

} // namespace krv::records
