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

// Applies tokens 1..count to the settings, then derives the settings that
// depend on them (names cut, folders ended with "\", the rotation method, the
// sound, the line-up and batting-order flags, the colours). Returns warnings
// about console sizes that were refused (message-box texts).
std::vector<std::string> ParseOptions(Session& s, int count);

// ParseCmdLine and ParseOptions in one, for series lines and schedule slots;
// a refused console size is ignored without a message.
void ApplyOptionString(Session& s, const std::string& text);

// The teams a person manages in a schedule or series run. Names are team-file
// names; each is cut before its first ".".
int InTeamList(const Prefs& p, const std::string& name);
void AddTeamToList(Prefs& p, const std::string& name);
void DropTeamName(Prefs& p, const std::string& name);

} // namespace krv::shell
