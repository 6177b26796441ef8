#pragma once
// Printing and starting other programs. A printer target is "LPT" alone or
// followed by digits ("LPT1"); its text is written to the spool file and
// handed to the print spooler (lp) when there is one, else to the document
// program, else the person is told where the file is. Programs are always
// started from an argument vector, never through a shell.
#include <string>
#include <vector>

#include "shared/session.h"

namespace krv::console {

// The file that text for a printer is written to first (in the output folder).
inline constexpr const char* PrintSpoolFile = "~LIST.TMP";

// True for a printer port: "LPT" alone or followed only by digits, in any
// letter case, trailing blanks ignored; "LPTNOTES.TXT" is an ordinary file.
bool IsPrinterTarget(const std::string& name);
// The path of the spool file in the output folder.
std::string PrintSpoolPath(const Session& s);

// Hands a written file to the print spooler (lp on PATH) and waits for it to
// take the file; true when it did. Shows nothing.
bool SpoolFile(const std::string& path);
// Starts the document program (the WORDPAD= setting, else xdg-open on PATH)
// on the file, waiting until it ends when wait is set; true when it started
// (and, when waited for, ended without an error). Shows nothing.
bool StartDocumentProgram(const Session& s, const std::string& path, bool wait);
// A long text (a path) cut into lines of a message box ("|" between them).
std::string BoxLines(const std::string& text);
// Tells the person in a message box that nothing could print or show the
// file and where it was written.
void TellFileWritten(Session& s, const std::string& path);

// Prints a file: through the spooler when there is one, else in the document
// program after the "Printing..." pop-up (waited for when wait is set),
// else the person is told where the file is. True when it went somewhere.
bool PrintFile(Session& s, const std::string& path, bool wait);
// Opens a document in the document program (waited for when wait is set);
// without one the person is told where the file is. True when it started.
bool OpenDocument(Session& s, const std::string& path, bool wait);

// The text PrintGameLog writes: a blank line, the date, time, game number
// and schedule date, a blank line, the "R  H  E" heading over the two line
// scores, a blank line, then lines 1..count right-trimmed, a leading "~"
// (a pick-list heading mark) dropped.
std::vector<std::string> GameLogText(const Session& s, const std::vector<std::string>& lines, int count);
// Writes GameLogText to file (appended to when append is set, else created
// anew) or, for a printer target, to the spool file, which is then printed
// (PrintFile, waiting). Nothing happens when file is not set (not above "!").
// False when the file could not be written (the person has been told).
bool PrintGameLog(Session& s, const std::vector<std::string>& lines, int count, const std::string& file, bool append);

// Starts a command line (program and arguments, split by
// platform::CommandWords) without waiting and without a shell; its standard
// streams go to /dev/null so it never draws over the console. True when it
// started.
bool ShellRun(const std::string& command);

} // namespace krv::console
