#pragma once
// What the computer manager keeps between decisions and between games:
// the rotation list, the line-up snapshots, the working lists of the last
// decision (shown by the error screen).
#include <array>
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

struct ManagerState {
    std::vector<RotationRecord> RotationList; // records 1..RotationCount are [0..size-1]
    int RotationCount() const { return static_cast<int>(RotationList.size()); }

    Arr2<SnapshotEntry, 0, MaxPlayerSlot, 0, 2> LineupSnapshot0, LineupSnapshot;

    std::string DecisionTrail;                 // digits of the last Manage call
    std::vector<PinchCandidate> PinchCandidates; // at most 15
    int WorkCount = 0, WorkIndex = 0;          // shown by the Manage error screen
};

} // namespace krv
