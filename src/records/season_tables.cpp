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

bool HintHolds(const SeasonTable& t, std::string_view key, int hint) {
    return hint >= 1 && hint < t.Count() && t.Key(hint) == key;
}

// A hint -p says the key was not in the table and belongs before element p.
// It holds while the key still sorts between elements p - 1 and p: the
// records are kept in strictly ascending key order (a loaded file is
// checked for it, and inserts keep it), so the key is then in no element,
// and p is where the binary search would put it.
bool AbsenceHolds(const SeasonTable& t, std::string_view key, int hint) {
    const int p = -hint;
    return p >= 1 && p <= t.Count() && key < t.Key(p) && (p == 1 || t.Key(p - 1) < key);
}

} // namespace

int FindStatHinted(const SeasonTable& t, std::string_view key, int& hint) {
    if (HintHolds(t, key, hint)) return hint;
    if (AbsenceHolds(t, key, hint)) return 0;
    const FindResult f = FindStat(t, key);
    hint = f.found > 0 ? f.found : -f.pos;
    return f.found;
}

int FindOrInsertHinted(SeasonTable& t, std::string_view key, char hand, int& hint) {
    if (HintHolds(t, key, hint)) return hint;
    hint = AbsenceHolds(t, key, hint) ? InsertAt(t, -hint, key, hand) : FindOrInsert(t, key, hand);
    return hint;
}

int& SlotHint(StatsData& st, const SeasonTable& t, std::string_view key, int ref) {
    constexpr std::size_t TeamPart = 13; // league letter and team name
    SlotRecordHints::Team& team = st.hints.TeamOf(key.substr(0, TeamPart));
    auto& hints = &t == &st.PitcherStatTable ? team.pit : &t == &st.FielderStatTable ? team.fld : team.bat;
    return hints[static_cast<std::size_t>(std::clamp(ref, 0, MaxPlayerSlot))];
}

} // namespace krv::records
