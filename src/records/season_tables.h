#pragma once
// Operations on the three in-memory season tables: the player key, creating
// an empty table, the binary search and find-or-insert.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/season_lookup.h"
#include "shared/stats_data.h"

namespace krv::records {

// The first n (at most 16) bytes of a and b are the same.
inline bool SameFirstBytes(const char* a, const char* b, std::size_t n) {
    const auto word = [](const char* p, std::size_t at, std::size_t size) {
        std::uint64_t w = 0;
        std::memcpy(&w, p + at, size);
        return w;
    };
    // Two words each, overlapping when n is not a multiple of the word.
    if (n >= 8) return word(a, 0, 8) == word(b, 0, 8) && word(a, n - 8, 8) == word(b, n - 8, 8);
    if (n >= 4) return word(a, 0, 4) == word(b, 0, 4) && word(a, n - 4, 4) == word(b, n - 4, 4);
    return std::memcmp(a, b, n) == 0;
}

// A player key holds the first 16 bytes of his name.
constexpr std::size_t KeyNameBytes = 16;
inline std::size_t KeyNameLength(const std::string& name) { return std::min(name.size(), KeyNameBytes); }
// Whether the `length` bytes at `held` are the name as far as a key holds it.
inline bool KeyNameIs(const char* held, int length, const std::string& name) {
    const std::size_t n = KeyNameLength(name);
    return static_cast<std::size_t>(length) == n && SameFirstBytes(held, name.data(), n);
}

// The order of two keys (or key beginnings) as std::string_view::compare
// gives it: unsigned bytes, then the shorter first. The common part is
// compared eight bytes at a time, each word read as a big-endian number (the
// last word overlaps the one before when the length is not a multiple of 8).
inline int KeyOrder(std::string_view a, std::string_view b) {
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    if (n >= 8) {
        const auto word = [](const char* p) {
            std::uint64_t w = 0;
            std::memcpy(&w, p, 8);
            if constexpr (std::endian::native == std::endian::little) w = __builtin_bswap64(w);
            return w;
        };
        for (std::size_t i = 0;; i += 8) {
            const std::size_t at = i + 8 <= n ? i : n - 8;
            const std::uint64_t x = word(a.data() + at), y = word(b.data() + at);
            if (x != y) return x < y ? -1 : 1;
            if (at + 8 >= n) break;
        }
    } else if (n > 0) {
        if (const int c = std::memcmp(a.data(), b.data(), n); c != 0) return c;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

// League letter + team name in 12 + player name in 16, blank-padded: 29 bytes.
std::string PlayerKey(const std::string& league, const std::string& team, const std::string& player);
// The key of the player in roster slot ref of team t.
std::string RosterKey(const GameTables& g, int ref, int t);
// The same in a fixed buffer (no string is made).
engine::SeasonKeyBuffer RosterKeyBuffer(const GameTables& g, int ref, int t);

// Sizes the table to elements 0..step, all zero, with count 1 and the sentinel in element 1.
void CreateEmptyTable(SeasonTable& t);
// Takes the records of a file (whole records) as elements 0..m-1; capacity (m \ step + 1) x step.
void LoadTableBytes(SeasonTable& t, const std::vector<unsigned char>& file);
// The bytes of elements 0..n (n = header count), as a save writes them.
std::vector<unsigned char> TableFileBytes(const SeasonTable& t);

struct FindResult {
    int found = 0; // element index of the key, 0 when absent
    int pos = 1;   // where the key belongs when absent
};
// Binary search of elements 1..count by the key (unsigned byte order).
FindResult FindStat(const SeasonTable& t, std::string_view key);
// The element of the key, inserted in order with zero counters (and the
// given hand letter at offset 29) when missing. The table must exist.
int FindOrInsert(SeasonTable& t, std::string_view key, char hand);

// The same two, searching outward from the element `hint` names and leaving
// there where the key was found (or minus the element it belongs before,
// when it is not in the table). Each player's look-ups of a game start where
// the last ones ended: one or two comparisons, a few when inserts have moved
// the records since, and the answer is always the binary search's.
int FindStatHinted(const SeasonTable& t, std::string_view key, int& hint);
int FindOrInsertHinted(SeasonTable& t, std::string_view key, char hand, int& hint);

// The league letter and team name of team t of the game, as the start of a
// key whose name part is blank: the keys of its players are made from it.
engine::SeasonKeyBuffer TeamKeyBuffer(const GameTables& g, int t);

// The look-ups of one team's players in one season table. Made once per
// team and table; whenever the table has changed it finds the team's first
// record again (two comparisons after inserts elsewhere) and checks the team
// still has the records it had. A player looked up with the
// same key while the team's records are unchanged is answered without a
// search; otherwise the search starts where his record was last. The
// answers are always the binary search's.
class TeamLookup {
public:
    TeamLookup(StatsData& st, const SeasonTable& table, const engine::SeasonKeyBuffer& team);
    // The same with the team's hints already at hand (st.hints.TeamOf).
    TeamLookup(StatsData& st, const SeasonTable& table, const engine::SeasonKeyBuffer& team,
               SlotRecordHints::Team& hints);
    // The element of the team's player of that name in roster slot ref; 0
    // when he has none (or the table was never created).
    int Find(const std::string& name, int ref) {
        if (table_.Empty()) return 0;
        Sync();
        const SlotRecordHints::Slot& slot = SlotOf(ref);
        if (slot.known && KeyHoldsName(slot, name)) return slot.found ? hints_.first + slot.at : 0;
        return Search(name, ref);
    }
    // The same, inserted in order with zero counters and the hand letter
    // when missing. table is the one this look-up was made for, created.
    int FindOrInsert(SeasonTable& table, const std::string& name, int ref, char hand);

    // A player of the team who is to have a record.
    struct Wanted {
        const std::string* name;
        int ref;
        char hand;
    };
    // Gives every player of the list who has no record one, as FindOrInsert
    // would one after the other in the list's order (a name listed twice
    // takes the first one's hand), with the records after them moved once.
    void InsertMissing(SeasonTable& table, std::span<const Wanted> players);
    // The same, and puts the record of players[i] in elements[i] (as many
    // as players): what FindOrInsert would answer for each of them now.
    void InsertMissing(SeasonTable& table, std::span<const Wanted> players, std::span<int> elements);

private:
    // The first 16 bytes of the name (the key holds no more) are the slot's
    // name; the team's part of the key is the same for every slot.
    static bool KeyHoldsName(const SlotRecordHints::Slot& slot, const std::string& name) {
        return KeyNameIs(slot.key.data() + 13, slot.nameLength, name);
    }
    int Search(const std::string& name, int ref);
    struct NewRecord {
        std::array<char, StatKeyLen> key;
        int before; // the element it was inserted before
        char hand;
    };
    // Moves the slots' answers over the records just inserted (in key order).
    void FollowInserts(std::span<const NewRecord> inserted);

    // Brings the team's first record and count up to date with the table.
    void Sync() {
        if (hints_.generation != table_.generation || hints_.rows != table_.Count()) Resync();
    }
    void Resync();
    SlotRecordHints::Slot& SlotOf(int ref) {
        return hints_.slots[static_cast<std::size_t>(ref < 0 ? 0 : ref > MaxPlayerSlot ? MaxPlayerSlot : ref)];
    }
    bool TeamRecord(int element) const;
    void CountTeamRecords();

    const SeasonTable& table_;
    engine::SeasonKeyBuffer team_;
    SlotRecordHints::Table& hints_;
};

} // namespace krv::records
