#pragma once
// The set-ups of the game modes chosen in the main menu, the folder browser
// they share with the statistics reports, the team pickers and the two rule
// questions. The browser keeps the folder it shows as a path of its own: the
// process's current folder never changes, so every later file name means
// what it meant at start-up.
#include <string>
#include <vector>

#include "shared/session.h"
#include "shell/file_menu.h"

namespace krv::shell {

// Runs mode "M", "T", "S" or "E" from its set-up to its end. Returns when
// the run is back at the main menu; loop.EndProgram is set when the program
// is to end.
void RunMode(Session& s, const std::string& mode);

// The folder a browser starts in: the data folder when set, else the home
// folder; absolute, ending in "/".
std::string StartFolder(const Session& s, const std::string& dataPath);
// The entries of the folder list: ".." (unless at the root), the folder
// itself, then each sub-folder behind a tree branch, sorted.
std::vector<std::string> FolderEntries(const std::string& folder);
// The folder an entry of the list leads to ("" = stay).
std::string EnterFolder(const std::string& folder, const std::string& entry);

// What a browser ended with: a file chosen in `folder`, or none.
struct Browse {
    bool chosen = false;
    std::string folder, file;
};
// The folder list and the file menu of `pattern` (with the kind's help
// panel and actions) in their windows.
Browse BrowseFiles(Session& s, const std::string& startFolder, const std::string& pattern, FileKind kind);

// The visiting then the home team from their pickers; FALSE when the person
// left without choosing both.
bool SelectTeams(Session& s);

// The designated-hitter and automatic-runner questions; each returns a
// letter the rule takes.
std::string AskDHRule(Session& s);
std::string AskAutoRunnerRule(Session& s);

// The statistics reports of the main menu ("A").
void StatisticsReportsMenu(Session& s);

} // namespace krv::shell
