#pragma once
// Schedule files (<name>.SCH): a header record listing the statistics sets
// used with the schedule, then one record per date with up to 7 or 15 game
// slots of 28 bytes (visitor, home, option string).
#include <functional>
#include <string>
#include <vector>

#include "shared/session.h"

namespace krv::shell {

constexpr int SchSlotWidth = 28;
constexpr int SchVisOffset = 1, SchHomeOffset = 9, SchOptOffset = 17;

// 430 when the size is a multiple of 430 (an empty file counts as one), else
// 210 when it is a multiple of 210, else 0 (no usable records).
int ScheduleRecordLength(long size);
// Reads every record of a schedule file; false when it cannot be read or its
// size fits neither record length.
bool ReadScheduleRecords(const std::string& path, std::vector<std::string>& records, int& recLen);

// The league letter of a team data-file name: the 5th character after a
// four-digit year, else the 3rd (after a two-digit year).
std::string LeagueOfTeamFile(const std::string& name);

struct ScheduleFilter {
    std::string league, team, first, last; // empty = no filter
};

// Games that the filters let through ("/N:" in a slot's options counts its games).
int CountSchedGames(const std::string& path, const ScheduleFilter& f);
// Why the schedule file cannot be replayed, as a message naming the file, the
// record and the fault ("" when it can): in every day record that is not
// deleted, its first byte, the names and options of its slots
// (plain text, both teams or none) and, when it holds games, its date. The
// team names of its games are put into teams, each once.
std::string ScheduleFileProblem(const std::string& path, std::vector<std::string>& teams);
// TRUE when the date is "MM/DD/YY" with month 01..12 and day 01..31.
int ValidDate(const std::string& date);

// Applies an option string of a slot or a series line (the option language).
using ApplyOptions = std::function<void(Session&, const std::string&)>;

// Opens a schedule for a replay: reads its records, positions before the first day.
bool OpenSchedule(Session& s, const std::string& path);
// Unpacks slot SchSlot of SchRecord into the run state and applies its options.
void ReadSCHGame(Session& s, const ApplyOptions& apply);
// Moves to the next slot of the replay that holds a game passing the filters
// (reading further day records as needed). False at the end of the schedule.
// beforeSlot runs before each slot is examined (restart files while a person
// manages a team of the replay).
bool NextScheduleGame(Session& s, const ApplyOptions& apply, const std::function<void()>& beforeSlot = {});
// The first slot of a day record not marked deleted whose team name fails
// teamProblem (a team file outside the data folder or missing) or whose options
// would be refused in a schedule slot, said as "the games of 04/12/41, slot 3:
// <why>"; "" when every slot may be played.
std::string ScheduleSlotsProblem(const std::string& path, const std::function<std::string(const std::string&)>& teamProblem);
// True when the replay has read the schedule's last record.
bool ScheduleAtEnd(const Session& s);

// The statistics-file list in the schedule's header.
void LoadSchStatList(Session& s, const std::string& path);
void ClearSchStatList(Session& s, const std::string& path);
// Adds the stem (any action but "DEL") or removes it ("DEL"); nothing when protect is set.
void UpdateSchStatList(Session& s, const std::string& action, const std::string& stem, bool protect);

} // namespace krv::shell
