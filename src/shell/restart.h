#pragma once
// Restart files of an interrupted schedule replay, beside the statistics set:
// <stem>.RES (position), <stem>.ROT (rotations), <stem>.STD (standings).
#include <string>
#include <vector>

#include "shell/schedule.h"

namespace krv::shell {

constexpr int RestartRecLen = 30, RotationRecLen = 29, StandingsRecLen = 26;
constexpr int MaxRotations = 1500;

struct RestartPaths {
    std::string res, rot, std;
};
RestartPaths RestartPathsFor(const Session& s, const std::string& stem);

// Writes the three files, or deletes them when the schedule has been read to
// its end. Nothing happens without a statistics stem. rotations holds the
// 29-byte rotation records.
void SaveRestart(Session& s, const std::string& stem, bool scheduleAtEnd, const std::vector<std::string>& rotations);

enum class RestartResult {
    FirstGame,     // no restart point: the replay starts at its first game
    Resumed,       // positioned at the game where the replay stopped
    NoGame,        // nothing left to play (filters match nothing, or the saved date is gone)
    OtherSchedule, // the restart files belong to another schedule
    BadSchedule,   // the schedule file cannot be read
    Damaged,       // a restart file is damaged (problem says which and how)
};
// The limits a sound .RES record stays within.
constexpr int MaxSlotsPerDate = 15, MaxGamesPerSlot = 999;

// Why the restart files of the stem cannot be used, as a message naming the
// file and the fault; "" when they can (or there are none). Reads only.
std::string RestartFilesProblem(const Session& s, const std::string& stem);

// Reads the restart files (when a stem is set), opens the schedule and walks
// to the game to play next. rotations receives the saved rotation records.
RestartResult LoadRestart(Session& s, const std::string& stem, const std::string& schedulePath,
                          const ApplyOptions& apply, std::vector<std::string>& rotations,
                          std::string* problem = nullptr);

} // namespace krv::shell
