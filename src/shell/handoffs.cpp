/*
 * Passes the shell's requests on to the console and records code, so a menu needs to know only the
 * session and a path or mode.
 */
#include "shell/handoffs.h"

#include "console/menu_bar.h"
#include "console/printing.h"
#include "shell/file_menu.h"
#include "console/viewer.h"
#include "console/windows.h"
#include "console/keys.h"
#include "records/stat_recording.h"
#include "records/stats_report.h"

namespace krv::shell {

void NotAvailable(Session& s, const std::string& what) {
    console::ShowMessageBox(s, what + "|is not available in this version yet.");
}

void DrawMenuBar(Session& s, int mode) { console::MenuBar(s, mode); }

void ViewTextFile(Session& s, const std::string& path) { console::FileViewer(s, path); }

void OpenDocumentFile(Session& s, const std::string& path) { console::OpenDocument(s, path, false); }

bool StatisticsRecording(Session& s, bool seasonMode) {
    (void)seasonMode; // the form reads the mode from the session
    // Only F3 counts as cancelling; the form ending with another key lets the set-up go on.
    return records::StatRecordingInput(s) != console::KeyF3;
}

void StatisticsReport(Session& s) { records::StatsReport(s); }

void ShowDocumentation(Session& s) {
    // A hook that is set replaces the shell's own ShowDoc, so the documentation is not shown
    // twice.
    if (s.hooks.ShowDoc) {
        s.hooks.ShowDoc(s);
        return;
    }
    ShowDoc(s);
}

} // namespace krv::shell
