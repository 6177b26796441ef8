/*
 * Gets text onto paper, into a file or in front of the person by starting outside programs. A game
 * log is composed by GameLogText and written by PrintGameLog, either to the named file or, for a
 * printer name, to a spool file that PrintFile passes on. PrintFile tries lp first, then the
 * document program, and finally shows where the file lies. The text is thus on disk before a
 * program is started, and a failed start does not lose it.
 */
#include "console/printing.h"

#include <algorithm>
#include <cctype>

#include "console/line_score.h"
#include "console/text.h"
#include "console/windows.h"
#include "platform/files.h"
#include "platform/process.h"

namespace krv::console {
namespace {

// Compared as text: an empty name, "!" itself and a name starting with a blank all count as not
// set.
bool IsSet(const std::string& v) { return v > std::string("!"); }

// The document program's words: the setting, else xdg-open when it is on PATH.
std::vector<std::string> DocumentProgram(const Session& s) {
    std::vector<std::string> words = platform::CommandWords(s.prefs.WordPadCmd);
    if (words.empty() && !platform::FindOnPath("xdg-open").empty()) words.push_back("xdg-open");
    // A configured program that is not on PATH leaves the list empty; xdg-open stands in only when
    // the setting has no words.
    if (!words.empty() && platform::FindOnPath(words[0]).empty()) words.clear();
    return words;
}

// Waits for a started program when asked; true when it started and, when
// waited for, ended with status 0.
bool Run(const std::vector<std::string>& argv, bool wait) {
    platform::StartOptions opt;
    opt.wait = wait;
    opt.nullStreams = true;
    return platform::StartProgram(argv, opt) == 0;
}

} // namespace

// Joins pieces of 60 characters with "|", the line break of the message boxes: 130 characters
// become 60, 60 and 10.
std::string BoxLines(const std::string& text) {
    constexpr std::size_t width = 60;
    std::string out;
    for (std::size_t at = 0; at < text.size(); at += width) out += (at ? "|" : "") + text.substr(at, width);
    return out;
}

// Accepts "LPT" in either case followed by nothing but digits: "lpt1" and "LPT" match, "LPT1.txt"
// is an ordinary file.
bool IsPrinterTarget(const std::string& name) {
    const std::string n = RTrim(name);
    if (n.size() < 3) return false;
    for (int i = 0; i < 3; ++i)
        if (std::toupper(static_cast<unsigned char>(n[static_cast<std::size_t>(i)])) != "LPT"[i]) return false;
    return std::all_of(n.begin() + 3, n.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

std::string PrintSpoolPath(const Session& s) { return platform::ResolvePath(s.prefs.WritePath, PrintSpoolFile); }

bool SpoolFile(const std::string& path) {
    const std::string lp = platform::FindOnPath("lp");
    // The "--" ends the options, so a path starting with "-" is still taken as a file. Waiting
    // yields the exit status that PrintFile needs to decide on its fallback.
    return !lp.empty() && Run({lp, "--", path}, true);
}

bool StartDocumentProgram(const Session& s, const std::string& path, bool wait) {
    std::vector<std::string> argv = DocumentProgram(s);
    if (argv.empty()) return false;
    argv.push_back(path);
    return Run(argv, wait);
}

void TellFileWritten(Session& s, const std::string& path) {
    ShowMessageBox(s, "No printer or document program was found.|The text was written to:|" + BoxLines(path));
}

// The wait flag concerns the document program only, since lp is always waited for. With wait set,
// a program that ends with a non-zero status counts as failed and leads to the message. False
// means that neither way worked.
bool PrintFile(Session& s, const std::string& path, bool wait) {
    if (SpoolFile(path)) return true;
    if (!DocumentProgram(s).empty()) {
        int key = 0;
        PopUp(s, s.ui.OriginRow + 13, s.ui.OriginCol + 30, "Printing...", s.ui.ColorMsgBox, 1, key);
        if (StartDocumentProgram(s, path, wait)) return true;
    }
    TellFileWritten(s, path);
    return false;
}

bool OpenDocument(Session& s, const std::string& path, bool wait) {
    if (StartDocumentProgram(s, path, wait)) return true;
    TellFileWritten(s, path);
    return false;
}

std::vector<std::string> GameLogText(const Session& s, const std::vector<std::string>& lines, int count) {
    const std::string& date = s.shell.SchDate;
    std::vector<std::string> out;
    out.push_back(" ");
    out.push_back(s.clock.DateText() + " " + s.clock.TimeText() + "  # " + std::to_string(s.shell.SchGamesPlayed + 1) +
                  " " + std::string(25, '-') + (date.empty() ? std::string(10, '-') + " " : " " + date));
    out.push_back(" ");
    const std::string vis = LineScore(s, 1), home = LineScore(s, 2);
    // "R  H  E" is 7 characters and ends flush with the line score, whose totals are 3 wide each,
    // so every letter stands over its last digit. A nine-inning line of 34 characters gets 27
    // blanks.
    out.push_back(std::string(vis.size() > 7 ? vis.size() - 7 : 0, ' ') + "R  H  E");
    out.push_back(vis);
    out.push_back(home);
    out.push_back(" ");
    const int n = std::min(count, static_cast<int>(lines.size()));
    for (int i = 0; i < n; ++i) {
        std::string line = RTrim(lines[static_cast<std::size_t>(i)]);
        // The heading mark is meant for the screen and is dropped from the text.
        if (!line.empty() && line[0] == '~') line.erase(0, 1);
        out.push_back(line);
    }
    return out;
}

bool PrintGameLog(Session& s, const std::vector<std::string>& lines, int count, const std::string& file, bool append) {
    // With no file set there is nothing to do, which counts as success.
    if (!IsSet(file)) return true;
    const bool printer = IsPrinterTarget(file);
    const std::string target = printer ? PrintSpoolPath(s) : platform::ResolvePath("", RTrim(file));
    // The spool file is always started afresh, even with append set; otherwise the earlier text
    // would be printed again.
    if (!platform::WriteTextLines(target, GameLogText(s, lines, count), append && !printer)) {
        ShowMessageBox(s, "This file could not be written:|" + BoxLines(target));
        return false;
    }
    // Waits because the next print overwrites the same spool file. The result is not passed on:
    // PrintFile tells the person itself, and true here means that the text was written.
    if (printer) PrintFile(s, target, true);
    return true;
}

bool ShellRun(const std::string& command) {
    const std::vector<std::string> argv = platform::CommandWords(command);
    // Does not wait, so true says only that the program started, not how it ended; an empty
    // command gives false.
    return !argv.empty() && Run(argv, false);
}

} // namespace krv::console
