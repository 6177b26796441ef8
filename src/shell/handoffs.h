#pragma once
// Where the shell's menus hand over to screens that live in other rooms: the
// text-file viewer, the statistics report and the documentation. Each is one call, so the menus do
// not care whether the screen behind it is there yet.
#include <string>

#include "shared/session.h"

namespace krv::shell {

// Opens a text file in the viewer.
void ViewTextFile(Session& s, const std::string& path);
// Opens a document (.DOC, .RTF) in the document program.
void OpenDocumentFile(Session& s, const std::string& path);
// The statistics-recording form of a mode's set-up (seasonMode: schedule
// and series). FALSE when the person cancelled it (F3).
bool StatisticsRecording(Session& s, bool seasonMode);
// The statistics report options and report for StatsStem.
void StatisticsReport(Session& s);
// The documentation (the D key of the menu bars).
void ShowDocumentation(Session& s);
// The menu bar on the last row: mode 1 after a game, 0 during one.
void DrawMenuBar(Session& s, int mode);

// A short notice in a message box: what is not there yet.
void NotAvailable(Session& s, const std::string& what);

} // namespace krv::shell
