#pragma once
// The option language of the command line, the options file, series lines
// and schedule slots: "/" tokens cut from a text, applied to the settings.
#include <string>
#include <vector>

#include "shared/session.h"

namespace krv::shell {

// Cuts text into option tokens: s.prefs.OptionTokens 1..count (upper-cased
// later by ParseOptions, 25 characters each, blank-padded). A token is "/"
// and the characters up to the next blank or "/"; text outside tokens is
// ignored, and tokens after the 20th are dropped. A lone "/CMD:" token names
// the options file (s.prefs.CommandFileName, in the case typed).
int ParseCmdLine(Session& s, const std::string& text);

// Where an option string comes from: the command line (or the options file),
// or a file the run reads (a series line, a schedule slot). A string from a
// file may not name the run's schedule, series, statistics set or folders.
enum class OptionSource { CommandLine, SeriesLine, ScheduleSlot };

// Applies tokens 1..count to the settings, then derives the settings that
// depend on them (names cut, folders ended with "\", the rotation method, the
// sound, the line-up and batting-order flags, the colours). Returns warnings
// about options that were refused (message-box texts): a file name outside
// its folder, a count or delay out of range, a console size too small, an
// option the source may not give.
std::vector<std::string> ParseOptions(Session& s, int count, OptionSource src = OptionSource::CommandLine);

// ParseCmdLine and ParseOptions in one, for series lines and schedule slots.
std::vector<std::string> ApplyOptionString(Session& s, const std::string& text, OptionSource src);

// The first option of text whose value would be refused from src, said as
// "the option /V:../X names a file outside its folder"; "" when none is.
// Series and schedules are checked with it before they play.
std::string OptionStringProblem(const std::string& text, OptionSource src);

// The team-file name that the last "/V:" or "/H:" (option) of text gives, cut
// as the option cuts it; "" when text does not give it.
std::string OptionTeamName(const std::string& text, const std::string& option);

// The teams a person manages in a schedule or series run. Names are team-file
// names; each is cut before its first ".".
int InTeamList(const Prefs& p, const std::string& name);
void AddTeamToList(Prefs& p, const std::string& name);
void DropTeamName(Prefs& p, const std::string& name);

} // namespace krv::shell
