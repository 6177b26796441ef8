#pragma once
// Season runs: the schedule and series starts from the command line, the next
// game of a schedule replay, the automatic standings of an unattended run and
// the end of a simulation with its tuning report.
#include <string>

#include "shared/session.h"

namespace krv::shell {

// Plugs the season routines into the game loop's hooks (those not set yet).
void InstallSeasonHooks(Session& s);

// Sets up a schedule replay named by "/SCH:": counts its games, reads the
// restart files and positions at the game to play next. Returns "" when the
// replay can start, else the message that says why not.
std::string StartScheduleRun(Session& s);
// Sets up a series run named by "/SER:" (its first line applied). Returns ""
// when it can start, else the message.
std::string StartSeriesRun(Session& s);

// The next game of a schedule replay (game over of the previous one): TRUE
// when a pairing is set, FALSE at the end of the schedule (restart files
// removed, the statistics set dropped from the schedule's list).
bool NextScheduledGame(Session& s);
// The standings windows of an unattended run, decided after each game.
void AutoStandings(Session& s);
// The end of a simulation: tuning report ("/DEBUG"), completion text,
// standings, saving; "/X:Y" ends the program.
void SimulationEnd(Session& s);
// The restart files of an interrupted schedule replay and the statistics
// set's place in the schedule's list.
void WriteRestartPoint(Session& s);
void DrawTuningReport(Session& s);
// "Your 10 game simulation is complete! "
std::string CompletionText(int games);

// The 29-byte records of the rotation list, as the .ROT restart file holds them.
std::string PackRotation(const RotationRecord& r);
RotationRecord UnpackRotation(const std::string& bytes);

} // namespace krv::shell
