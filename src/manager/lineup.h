#pragma once
// Line-up construction: the slot exchange every line-up change goes through,
// the automatic line-up, platoons and the batting order.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "shared/session.h"

namespace krv::manager {

// Moves a team's LineupRevision on (both teams' for a team outside 1..2).
inline void BumpLineupRevision(Session& s, int team) {
    if (team == 1 || team == 2) {
        ++s.g.LineupRevision[static_cast<std::size_t>(team)];
    } else {
        for (auto& r : s.g.LineupRevision) ++r;
    }
}
// Moves the LineupRevision on when made and again when gone: around code
// that may change who is in which slot of the team (of both teams when no
// team is named), whether he has been used or where he plays, so that
// nothing a decision keeps outlives such a change (also when the code ends
// by an exception).
class LineupChange {
public:
    explicit LineupChange(Session& s, int team = 0) : s_(s), team_(team) { BumpLineupRevision(s_, team_); }
    ~LineupChange() { BumpLineupRevision(s_, team_); }
    LineupChange(const LineupChange&) = delete;
    LineupChange& operator=(const LineupChange&) = delete;

private:
    Session& s_;
    int team_;
};

// Exchanges the players of slots p1 and p2 of a team in every per-player
// table (not the tables kept by roster slot, nor the pitcher tables).
void PlayerSwitch(Session& s, int p1, int p2, int team);
// Where each slot's player comes from: from[x] is the slot whose player moves
// to slot x. A permutation of 0..MaxPlayerSlot.
using SlotPermutation = std::array<int, MaxPlayerSlot + 1>;
// Moves the players of a team as `from` says, in the tables PlayerSwitch
// exchanges: the same as the exchanges that make up the permutation.
void PermuteSlots(Session& s, int team, const SlotPermutation& from);
// Whether slots lo..hi of a team hold the same in every table PlayerSwitch
// exchanges: moving players among them changes nothing.
bool SlotsAlike(PlayerTables& pl, int team, int lo, int hi);
// FALSE when a player of that name is in the batting order, or on the bench
// having left the game.
bool IsAvailable(const Session& s, const std::string& name, int team);
// The names of a team's batting order and bench as the name search sees them
// (each list up to its first unnamed slot), read at the first question and
// kept for many availability questions in a row while no player changes slot.
class LineupNames {
public:
    LineupNames(const Session& s, int team) : s_(s), team_(team) {}
    // The answer IsAvailable gives.
    bool IsAvailable(const std::string& name);

private:
    // A name's length and first eight bytes: most names differ there, so a
    // full comparison is left for the few that agree.
    struct Key {
        std::size_t size;
        std::uint64_t head;
        bool operator==(const Key&) const = default;
    };
    static Key KeyOf(const std::string& name);
    // The batting order's names first, then the bench's, each in slot order;
    // left unset beyond the count: the list is filled before it is read.
    // Each entry is chained to the next one of its bucket (0: none, else
    // index + 1), so that a question looks only at the few names whose key
    // falls in the same bucket, in list order: a name of the batting order is
    // met before any of the bench.
    struct Entry {
        Key key;
        const std::string* name;
        int slot;
        std::uint8_t next;
    };
    static constexpr std::size_t Buckets = 256;
    static std::size_t BucketOf(const Key& k) {
        return static_cast<std::size_t>(((k.head ^ k.size) * 0x9E3779B97F4A7C15ull) >> 56);
    }
    void Read();
    const Session& s_;
    int team_;
    bool read_ = false;
    int lineupCount_ = 0;
    std::array<std::uint8_t, Buckets> head_; // filled by Read
    std::array<Entry, 9 + MaxPlayerSlot + 1> entries_;
    static_assert(9 + MaxPlayerSlot + 1 < 256, "entry links are one byte");
};
bool LineupHasDH(const Session& s, int team);
// Whether a pitcher of that name has pitched for the team in this game.
bool UsedPitcherName(const Session& s, int team, const std::string& name);
// Whether bench slot b may play pos: by his list when it has a first entry,
// otherwise by his own position code.
bool BenchFits(const Session& s, int pos, int b, int team);

// A message box for each defensive position 2..9 that no batting slot holds.
void ReportUnfilledPositions(Session& s, int team, const std::string& prefix, const std::string& suffix);

// Fills each defensive position of the batting order by a weighted draw.
void AUTOLINEUP(Session& s, int team, int& changed);
// Rebuilds the batting order of slots 1..9 by the team's BattingOrderMode.
void BO(Session& s, int team);
// Platoon substitutions for both teams against the opposing starter.
void Platoon(Session& s);

// Plain on-base plus slugging parts used by the batting order.
float OnBasePlusSlugging(const Session& s, int slot, int team);
float SluggingAverage(const Session& s, int slot, int team);

} // namespace krv::manager
