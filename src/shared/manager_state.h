#pragma once
// What the computer manager keeps between decisions and between games:
// the rotation list, the line-up snapshots, the working lists of the last
// decision (shown by the error screen).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "shared/game_tables.h"
#include "shared/table.h"

namespace krv {

constexpr int MaxRotationRecords = 1500;

// One team's rotation: its method, its five starters and the spot used last.
// Written unchanged as a 29-byte record of the .ROT restart file.
struct RotationRecord {
    std::string team;                  // TeamFile, without trailing blanks
    std::string method = "S5";         // two characters
    std::string spotFlag = " ";        // "Y" when spot starters are in use
    int position = 0;                  // rotation spot used last (1..5; 0 = new)
    std::array<int, 6> starters{};     // pitcher slots of spots 1..5 (index 0 unused); 0 = empty
};

// One entry of a line-up snapshot: who fills a slot and where he plays.
struct SnapshotEntry {
    int ref = 0;   // LineupRef (roster slot)
    int pos = 0;   // PosCode
};

// A pinch-hit candidate: plain and adjusted rating in thousandths, and slot.
struct PinchCandidate {
    int plain = 0, adjusted = 0, slot = 0;
};

// The pinch-hit search's reading of one team's bench (slots first..
// MaxPlayerSlot), kept from one decision to the next while
// GameTables::LineupRevision and the first bench slot are unchanged. Filled
// and read by the computer manager's decisions alone.
struct BenchSlotReading {
    int slot = 0;
    bool rated = false;            // the rating parts below are filled
    bool oneLetterHand = false;
    char hand = '\0';              // his hand letter, upper-cased
    char adjustedFor = '\0';       // the pitcher's hand letter `adjusted` holds for; '\0': none
    int plain = 0;                 // his rating in thousandths
    int adjusted = 0;              // his adjusted rating in thousandths
    float raw = 0, fielded = 0;    // his rating, and with the bonus of a bench fielder
};
struct BenchReading {
    std::uint64_t revision = 0;
    int first = -1;                                  // -1: nothing read yet
    int count = 0;                                   // named, unused, not of the staff
    std::array<BenchSlotReading, MaxPlayerSlot + 1> open{};
    std::array<std::uint64_t, 32> byPosition{};      // bit i: open[i] may bat for position p
    // For the pinch-run search, filled at its first need: bit i of
    // byListed[p], open[i] lists position p; of namedAfterA, his name sorts
    // after "A".
    bool runnersRead = false;
    std::array<std::uint64_t, 32> byListed{};
    std::uint64_t namedAfterA = 0;
    // The open places whose used-name mark is known, and those marked: the
    // name of one of the game's pitchers. Kept while np and the game's
    // pitchers are those below.
    std::uint64_t usedKnown = 0, usedNames = 0;
    int pitchers = -1;
    std::array<int, MaxPitchersPerGame + 1> pitcherSlots{};
    // What the ratings were worked out for (see RatingBasis in manage.cpp).
    std::array<std::uint32_t, 2> ratingBasis{};
};

// The season part of the hitter ratings of one team's batting order (slots
// 1..9), worked out at the first need and kept while the team's
// GameTables::LineupRevision is unchanged (a slot's season line moves only
// with its player). Filled and read by the computer manager's decisions.
struct OrderRatings {
    std::uint64_t revision = 0;
    std::uint32_t known = 0;        // bit k: season[k] is worked out
    std::array<float, 10> season{}; // 0 for a slot without at-bats
};

struct ManagerState {
    std::vector<RotationRecord> RotationList; // records 1..RotationCount are [0..size-1]
    int RotationCount() const { return static_cast<int>(RotationList.size()); }

    Arr2<SnapshotEntry, 0, MaxPlayerSlot, 0, 2> LineupSnapshot0, LineupSnapshot;

    std::string DecisionTrail;                 // digits of the last Manage call
    std::vector<PinchCandidate> PinchCandidates; // at most 15
    int WorkCount = 0, WorkIndex = 0;          // shown by the Manage error screen
    std::array<BenchReading, 3> PinchBench;    // by batting team (1, 2)
    std::array<OrderRatings, 3> OrderRating;   // by batting team (1, 2)
};

} // namespace krv
