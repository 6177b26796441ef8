#pragma once
// The file menus of the schedule, series and statistics-report modes: the
// list of a folder's matching files framed with a help panel for the kind of
// file, and that kind's actions (edit and create schedules, view, edit and
// create series and team files, delete a statistics set). Also the deletion
// of one output file and the documentation.
#include <string>
#include <vector>

#include "shared/session.h"

namespace krv::shell {

enum class FileKind { Schedule, Series, Stats };

// Code of an action after which the menu shows its list again.
constexpr int KeyListAgain = -99;

// The help panels of the three kinds of file.
void HelpSCH(Session& s);
void HelpSER(Session& s);
void HelpStatFiles(Session& s);

// The names in folder matching the mask (one mask or two joined by "|"),
// sorted; past `max` names the person is told and the list is cut to max.
std::vector<std::string> MenuFiles(Session& s, const std::string& folder, const std::string& mask, int max);
// The file list of a kind in its window with its help panel, until a file is
// chosen or a key ends it; the kind's action runs for its keys and the list
// is shown again after those that ask for it. key receives the key that
// ended the list; the chosen name is returned ("" for none).
std::string FileMenu(Session& s, const std::string& folder, const std::string& mask, int max, FileKind kind,
                     int& key);

// A name typed for a new file: cut before its first "." (or right-trimmed
// when it has none), upper-cased, the extension added. "" when nothing is
// left or it is not a plain name inside its folder.
std::string NewFileName(const std::string& typed, const std::string& ext);

// The schedule list's E (edit the chosen schedule; key becomes KeyListAgain)
// and N (a new schedule; key kept, so the caller lists the folder again).
void ScheduleFileAction(Session& s, const std::string& folder, const std::string& chosen, int& key);
// The series and team lists' V (viewer), E (editor), A (auxiliary program)
// and N (a new file in the editor: ".SER" for series, else ".DAT"); each ends
// with key KeyListAgain.
void SeriesFileAction(Session& s, const std::string& folder, const std::string& chosen, int& key, bool series);
// Del on the statistics list: after " Are you sure? " (default N) deletes
// the chosen set's files in folder, names built from the stem and the set's
// own extensions. key is kept.
void DeleteStatFiles(Session& s, const std::string& folder, const std::string& chosen, int& key);
// Deletes one file of the output folder when it is there.
void KillFile(Session& s, const std::string& name);

// Runs a program on a file in this terminal: the console hands the terminal
// over and takes it back when the program ends. False when there is no such
// program or it could not start (the person is told).
bool RunInTerminal(Session& s, const std::string& command, const std::string& path);

// The user guide: BASEBALL.RTF (else BASEBALL.DOC) of the program's folder in
// the document program; where none can run, the guide's text form
// (BASEBALL.TXT) in the viewer; with no guide, a pop-up says so.
void ShowDoc(Session& s);

} // namespace krv::shell
