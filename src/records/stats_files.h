#pragma once
// Loading and saving the statistics set, and the season-to-date figures of
// each game's players.
#include <optional>
#include <string>
#include <vector>

#include "shared/session.h"

namespace krv::records {

enum class LoadResult {
    Loaded,    // tables in memory, game-result file ready to append
    OldFormat, // .STB or .STP of an older layout: the caller returns to the main menu
    Unusable,  // damaged or refused set: the caller returns to the main menu
};

// Reads the set of s.prefs.StatsStem from the output folder. Every file is
// checked before anything is loaded; on a problem a message names the file,
// the stem is cleared and nothing is changed on disk.
LoadResult LoadStatsFiles(Session& s);
// What LoadStatsFiles would refuse the set of s.prefs.StatsStem for, as the
// message it would show; "" when the set can be used (or does not exist yet).
// Reads only: nothing on disk or in memory changes.
std::string StatsSetProblem(const Session& s);
// Writes the three season tables whole (.STB, .STP, .STF). Returns false
// (after a message naming the file) when a file could not be written.
bool SaveStatsFiles(Session& s);
// A file saved with the tables in one save: the restart files of a replay
// (".RES", ".ROT", ".STD"). No bytes: the file is removed by that save.
struct SetFile {
    std::string ext;
    std::optional<std::string> bytes;
};
// Saves the tables and the given files as one save of the set, without the
// notice: after a stop at any moment the next load finds either all of it or
// none of it. False (after a message) when it could not be written.
// A save that removes ".RES" ends a replay: finished names its schedule,
// kept by later saves until a restart point is written again.
bool SaveStatsSet(Session& s, const std::vector<SetFile>& files, const std::string& finished = "");
// The schedule the last save of the set finished ("" when none).
std::string FinishedSchedule(const Session& s);
// Finishes a save of the set that was cut off after it was made (its staged
// files are renamed into place), as loading the set would, without loading
// it: a set that is refused all the same is left whole on disk. Quiet;
// nothing is done when there is no such save or the set is damaged.
void FinishInterruptedSave(const Session& s);
// Zeroes the season-to-date figures of both teams, or of one.
void ClearSimColumns(Session& s);
void ClearSimColumns(Session& s, int team);
// The day of the year of the schedule date (console::DayOfYear), worked
// out once per date.
int ScheduleDay(Session& s);
// Zeroes one team's season-to-date figures and copies them for its players
// from the season tables: from the team's SimSnapshot when it holds for the
// roster, the roll-up having kept it up to date.
void LoadSIMData(Session& s, int team);
// The snapshots of the season-to-date figures follow the batter and pitcher
// tables only through the roll-up: a change to the tables it did not make
// (their write counts moved on since SimRecordsWritten) drops them all.
void SyncSimSnapshots(StatsData& st);
// The roll-up's changes to the table are accounted for (each player's
// changed record was passed to SimRecordChanged).
void SimRecordsWritten(StatsData& st, const SeasonTable& table);
// Record e of the batter or pitcher table, the season record of roster
// place ref named rosterName, changed in a field the snapshot holds: the
// snapshot takes the record's figures (done after the player's last change).
void SimRecordChanged(SimSnapshot& snap, int ref, const std::string& rosterName, const SeasonTable& table, int e);

} // namespace krv::records
