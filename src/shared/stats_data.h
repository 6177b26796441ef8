#pragma once
// The season statistics tables of a simulation and its season-to-date arrays.
//
// A season table is an array of fixed-length records kept as raw bytes, the
// same bytes the .STB, .STP and .STF files hold: element 0 is the header (its
// 32-bit count at offset 30 is the number of elements in use after it, the
// sentinel included), elements 1..n are players in ascending order of the
// 29-byte key at offset 0 (league letter, team name, player name), and
// element n is the sentinel whose key is all "Z". Integers are 32-bit
// little-endian; text fields are blank-padded.
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "shared/game_tables.h"

namespace krv {

constexpr int GameResultRecLen = 112;
constexpr int BatterRecLen = 162;
constexpr int PitcherRecLen = 126;
constexpr int FielderRecLen = 202;
constexpr int BatterTableStep = 1020;
constexpr int PitcherTableStep = 540;
constexpr int FielderTableStep = 1020;
constexpr int StatKeyLen = 29;
constexpr int StatCountOffset = 30;   // header: records in use after it
constexpr int StatGamesOffset = 34;   // .STB header: games of the simulation at the last save
constexpr int MaxHighlights = 400;
constexpr int MaxGameHighlights = 5;
constexpr int HighlightTextLen = 40;

// Field offsets of the batter record (.STB).
namespace bat {
constexpr int LastGame = 30, G = 34, AB = 38, ABvsR = 42, ABvsL = 46, R = 50, H = 54, HvsR = 58, HvsL = 62,
              RBI = 66, D2 = 70, D2vsR = 74, D2vsL = 78, T3 = 82, T3vsR = 86, T3vsL = 90, HR = 94, HRvsR = 98,
              HRvsL = 102, SB = 106, CS = 110, BB = 114, BBvsR = 118, BBvsL = 122, HBP = 126, SO = 130,
              SOvsR = 134, SOvsL = 138, E = 142, Streak = 146, GIDP = 150, SH = 154, SF = 158;
}
// Field offsets of the pitcher record (.STP).
namespace pit {
constexpr int LastGame = 30, G = 34, GS = 38, CG = 42, ShO = 46, IPWhole = 50, IPOuts = 54, R = 58, ER = 62,
              H = 66, D2 = 70, T3 = 74, HR = 78, BB = 82, HB = 86, SO = 90, W = 94, L = 98, S = 102, BS = 106,
              BF = 110, RestDays = 114, LastDay = 118, Consecutive = 122;
}
// Field offsets of the fielder record (.STF): arrays by position from 1.
namespace fld {
constexpr int G = 30;
constexpr int Apps(int pos) { return 34 + 4 * (pos - 1); }     // 1..12
constexpr int Errors(int pos) { return 82 + 4 * (pos - 1); }   // 1..10
constexpr int Putouts(int pos) { return 122 + 4 * (pos - 1); } // 1..10
constexpr int Assists(int pos) { return 162 + 4 * (pos - 1); } // 1..10
}

// Little-endian fields of a byte buffer.
inline std::int32_t GetLE32(const unsigned char* p) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                                     (static_cast<std::uint32_t>(p[2]) << 16) |
                                     (static_cast<std::uint32_t>(p[3]) << 24));
}
inline void PutLE32(unsigned char* p, std::int32_t v) {
    auto u = static_cast<std::uint32_t>(v);
    p[0] = u & 0xFF;
    p[1] = (u >> 8) & 0xFF;
    p[2] = (u >> 16) & 0xFF;
    p[3] = (u >> 24) & 0xFF;
}
// Text of exactly `width` bytes: cut, or padded with blanks.
inline void PutText(unsigned char* p, std::string_view text, int width) {
    for (int i = 0; i < width; ++i)
        p[i] = static_cast<unsigned char>(i < static_cast<int>(text.size()) ? text[i] : ' ');
}

// a + b held to the range of int. A season counter that has reached the top
// stays there instead of wrapping round to a negative figure that would
// damage the file it is saved to; only a file holding absurd counters can
// bring it that far, and refusing the game would lose the season.
inline int SaturatingAdd(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

// One season table (batters, pitchers or fielders).
struct SeasonTable {
    int recLen = BatterRecLen;
    int step = BatterTableStep;
    int capacity = 0;                 // highest element index the storage holds
    std::vector<unsigned char> bytes; // elements 0..capacity
    // Counts the times the elements were replaced as a whole (created,
    // loaded, emptied); inserts leave it. Look-up hints kept across games
    // (SlotRecordHints) are dropped when it changes.
    int generation = 0;
    // Counts the changes to the records: every record handed out for
    // writing (Rec, Set, Add), every insert, load and emptying moves it on.
    // The season-to-date figures kept from game to game (SimSnapshot) are
    // used only while every change since they were taken is accounted for.
    std::uint64_t writes = 0;

    SeasonTable() = default;
    SeasonTable(int recordLength, int growStep) : recLen(recordLength), step(growStep) {}

    bool Empty() const { return bytes.empty(); }
    unsigned char* Rec(int i) {
        ++writes;
        return bytes.data() + CheckIndex(i, 0, capacity) * recLen;
    }
    const unsigned char* Rec(int i) const { return bytes.data() + CheckIndex(i, 0, capacity) * recLen; }
    int Get(int i, int offset) const { return GetLE32(Rec(i) + offset); }
    void Set(int i, int offset, int v) { PutLE32(Rec(i) + offset, v); }
    void Add(int i, int offset, int v) { Set(i, offset, SaturatingAdd(Get(i, offset), v)); }
    std::string Text(int i, int offset, int width) const {
        return std::string(reinterpret_cast<const char*>(Rec(i) + offset), static_cast<std::size_t>(width));
    }
    std::string_view Key(int i) const {
        return std::string_view(reinterpret_cast<const char*>(Rec(i)), StatKeyLen);
    }
    // A field of the header (element 0), which holds no player's figures.
    void SetHeader(int offset, int v) { PutLE32(bytes.data() + CheckIndex(offset, 0, recLen - 4), v); }
    // Records in use after the header, the sentinel included (0 for a table not created).
    int Count() const { return Empty() ? 0 : GetLE32(bytes.data() + StatCountOffset); }
};

struct HighlightEntry {
    int game = 0;
    std::string text; // at most 40 characters
};

// Season-to-date figures of the players of the current game, by roster slot.
struct SimColumns {
    PlayerTable<int> SimG, SimAB, SimH, SimHR, SimRBI, SimStreak, SimBB, SimSO;
    PitcherTable<float> SimPitIP;
    PitcherTable<int> SimPitW, SimPitL, SimPitH, SimPitER, SimPitBB, SimPitSO, SimPitS;
};

// The season-to-date figures of one team's players as records::LoadSIMData
// last filled them, kept from game to game: while the team's players are
// the same and none of their records changed, a game start copies them
// instead of reading every player's records again. The roll-up passes on
// every change it makes to the figures; any other change to the tables
// drops every team's figures (StatsData::SimEpoch).
struct SimSnapshot {
    static constexpr int Pitchers = MaxPitcherSlot - FirstPitcherSlot + 1;
    // A player's name as far as his key holds it: its first 16 bytes and
    // their number.
    struct Name {
        std::array<char, 16> bytes{};
        int length = -1;
    };
    bool kept = false;
    std::uint64_t epoch = 0; // StatsData::SimEpoch when taken
    int lastPitcher = 0;     // TeamTables::LastPitcherSlot then
    std::uint64_t refs = 0;     // the roster slots filled, by bit
    std::uint64_t pitchers = 0; // those whose pitching figures and rest days were filled
    std::array<Name, MaxPlayerSlot + 1> names{}; // by roster slot
    std::array<std::array<int, MaxPlayerSlot + 1>, 8> batting{};
    std::array<std::array<int, Pitchers>, 7> pitching{};
    std::array<float, Pitchers> innings{};
    std::array<int, Pitchers> restDays{}, lastDay{}; // as the records hold them
};

// What the look-ups of each team's players in the three season tables found,
// by team (the league letter and team name that begin their keys) and roster
// slot. A team's records lie side by side in a table, so a player's record
// is kept as its distance from the team's first record: records of other
// teams inserted before the team move only that first record, found again
// with two comparisons. An answer is taken again without a search only
// while the team's records are provably as they were (records/season_tables
// checks the table's generation and the team's number of records).
struct SlotRecordHints {
    struct Slot {
        std::array<char, 29> key{}; // the key looked up
        int nameLength = 0;         // of the name in it (at most 16)
        int at = 0;                 // distance of his record, or of where it belongs, from the team's first
        bool found = false;         // he has a record
        bool known = false;         // key, at and found describe the table as it is
    };
    struct Table {
        int generation = -1; // of the table when the team's records were counted (-1: never)
        int rows = 0;        // the table's element count then
        int first = 0;       // element of the team's first record, or where it belongs
        int count = 0;       // the team's records
        std::array<Slot, MaxPlayerSlot + 1> slots{};
    };
    struct Team {
        Table bat, pit, fld;
        SimSnapshot sim;
    };
    std::unordered_map<std::string, Team> byTeam;

    SlotRecordHints() = default;
    // A copy or a move starts with no teams remembered: they point into the
    // map they were found in.
    SlotRecordHints(const SlotRecordHints& o) : byTeam(o.byTeam) {}
    SlotRecordHints(SlotRecordHints&& o) noexcept : byTeam(std::move(o.byTeam)) { o.recent_ = {}; }
    SlotRecordHints& operator=(const SlotRecordHints& o) {
        byTeam = o.byTeam;
        recent_ = {};
        return *this;
    }
    SlotRecordHints& operator=(SlotRecordHints&& o) noexcept {
        byTeam = std::move(o.byTeam);
        recent_ = o.recent_ = {};
        return *this;
    }

    // The hints of a team (the 13-byte league-and-team part of a key). The
    // two teams asked for last are remembered: a game asks for its two teams
    // again and again.
    Team& TeamOf(std::string_view teamKey) {
        for (const Recent& r : recent_)
            if (r.team != nullptr && r.key == teamKey) return *r.team;
        Team& team = byTeam[std::string(teamKey)];
        recent_[next_] = {std::string(teamKey), &team};
        next_ = 1 - next_;
        return team;
    }

private:
    struct Recent {
        std::string key;
        Team* team = nullptr;
    };
    std::array<Recent, 2> recent_{};
    int next_ = 0;
};

struct StatsData {
    SeasonTable BatterStatTable{BatterRecLen, BatterTableStep};
    SeasonTable PitcherStatTable{PitcherRecLen, PitcherTableStep};
    SeasonTable FielderStatTable{FielderRecLen, FielderTableStep};
    std::vector<unsigned char> GameResultRec = std::vector<unsigned char>(GameResultRecLen);

    // The game-result file of the loaded set: open (ready to append) or not.
    int GameResultOpen = 0;
    std::string GameResultPath;
    int SavedSinceGameStart = 0;

    SimColumns sim;
    SlotRecordHints hints;
    // Moved on to drop every team's SimSnapshot; SimWrites are the batter
    // and pitcher tables' write counts the snapshots account for.
    std::uint64_t SimEpoch = 1;
    std::array<std::uint64_t, 2> SimWrites{};
    // The day of the year of the schedule date DayDate (records::ScheduleDay
    // works it out once per date; "" is day 0).
    std::string DayDate;
    int Day = 0;

    // Highlights of the simulation (entries 0..count-1 are 1..count) and of the current game.
    std::vector<HighlightEntry> HighlightList;
    std::vector<std::string> GameHighlights;
    int GameHasHighlight = 0;
    std::string HighlightText;

    // Empties the three season tables (the main-menu loop does this on each pass).
    void ClearTables() {
        for (SeasonTable* t : {&BatterStatTable, &PitcherStatTable, &FielderStatTable}) {
            t->bytes.clear();
            t->capacity = 0;
            ++t->generation;
            ++t->writes;
        }
    }
};

} // namespace krv
