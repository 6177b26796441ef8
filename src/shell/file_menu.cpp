/*
 * Shows the schedule, series and statistics file lists and carries out what the user asks of a
 * file. FileMenu lists the names, lets the user pick and passes the key to the action for that
 * kind of file; an action that sets the key to KeyListAgain makes the menu read the folder and
 * draw itself afresh. Otherwise the chosen name and the key go back to the caller together. New
 * names are reduced to a plain name with a fixed extension before a path is built. Outside
 * programs run through RunInTerminal, which lends them the terminal, and ShowDoc falls back to the
 * built-in viewer.
 */
#include "shell/file_menu.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <span>

#include "console/form.h"
#include "console/keys.h"
#include "console/pick_list.h"
#include "console/printing.h"
#include "console/screen.h"
#include "console/viewer.h"
#include "console/windows.h"
#include "platform/files.h"
#include "platform/process.h"
#include "shell/record_editor.h"
#include "shell/text_util.h"

namespace krv::shell {
namespace {

// The extensions of the files that make up one statistics set.
constexpr const char* StatSetExtensions[] = {".STS", ".STB", ".STF", ".STP", ".STH", ".RES", ".ROT", ".STD"};

// Each help text must fit its panel: HelpPanel prints all lines without clipping, so adding a line
// means moving the bottom row given in HelpSCH, HelpSER or HelpStatFiles as well.
const char* const SchHelp[] = {
    "   SCH files are a database of games played by date. You can ",
    "interrupt a SCH and the stats and re-start data are saved    ",
    "so you can continue later (but be sure to specify the same   ",
    "stat file).                                                  ",
    "   To manage one or more teams yourself, press E to edit the ",
    "schedule. Then select the starting date when YOU want to     ",
    "manage your team(s). In the Options column, type in /vm:+ (to",
    "indicate you wish to manage the visiting team) or /hm:+ (to  ",
    "indicate the home team). To remove your team(s) from manual  ",
    "control type in /vm:- or /hm:- on the date when you want the ",
    "computer to take over. See documentation for details.        ",
};
const char* const SerHelp[] = {
    "   SER files are just a simple text listing of games to be   ",
    "played. A simulation based on a SER file CANNOT be restarted ",
    "at the point it was interrupted, so you usually want to let  ",
    "them finish once you start one. Generally you want KRV to    ",
    "manage all the teams and crank through the simulation as     ",
    "quickly as possible.                                         ",
    "   Hit [V] or [E] to view or edit. Notice that /H: and /V:   ",
    "specify home and visitor and /n: specifies the number of     ",
    "games to run. Those are usually the only options that a SER  ",
    "file uses. See documentation for details.                    ",
};
const char* const StatHelp[] = {
    "   These are the statistics files that have been specified by",
    "the user in the [Statistics Recording Options] window. No    ",
    "matter which simulation type you choose (manual, two-team,   ",
    "SCH or SER) you have the option of saving the statistics that",
    "are generated. You can then build a report at any time by    ",
    "selecting the file. Or hit the [Delete] key to permanently   ",
    "discard the file.                                            ",
};

// Lines go on the rows between top and bottom, so the panel holds bottom - top - 1 of them: 12 and
// 24 give room for the 11 schedule lines. Text starts at c0 + 10, so 61 characters end at c0 + 70,
// one column short of the window's edge.
void HelpPanel(Session& s, int top, int bottom, std::span<const char* const> lines) {
    const int r0 = s.ui.OriginRow, c0 = s.ui.OriginCol;
    console::DispWindow(s, r0 + top, c0 + 8, r0 + bottom, c0 + 71, s.ui.ColorWindow, "", "", 1, 0, 0);
    for (std::size_t i = 0; i < lines.size(); ++i)
        console::PrintAt(s, r0 + top + 1 + static_cast<int>(i), c0 + 10, lines[i], s.ui.ColorText);
}

struct MenuLook {
    const char* title;
    const char* footer;
    void (*help)(Session&);
};

MenuLook LookOf(FileKind kind) {
    switch (kind) {
    // The footer only advertises keys. The matching action function decides which ones work, so
    // change both together.
    case FileKind::Schedule: return {"Schedule Files", "[E]dit [N]ew  ESC:Menu", HelpSCH};
    case FileKind::Series: return {"Series Files", "[V]iew [E]dit [N]ew  ESC:Menu", HelpSER};
    case FileKind::Stats: return {"Statistics Files", "DEL:Delete  ESC:Menu", HelpStatFiles};
    }
    // Reached only by a value outside the enumeration; its null help pointer is why FileMenu tests
    // the pointer before the call.
    return {"", "", nullptr};
}

// With the error code overload a missing or undeletable file gives false instead of an exception,
// so a set with some files absent can be removed in one pass.
bool RemoveIfPresent(const std::string& path) {
    std::error_code ec;
    return std::filesystem::remove(path, ec);
}

// The new-file window: the typed entry, or "" when left with Esc.
std::string AskNewName(Session& s, const std::string& prompt, int fieldCol) {
    const int r0 = s.ui.OriginRow, c0 = s.ui.OriginCol;
    console::DispWindow(s, r0 + 10, c0 + 10, r0 + 14, c0 + 71, s.ui.ColorWindow, "", "", 1, 0, 0);
    console::PrintAt(s, r0 + 12, c0 + 12, prompt, s.ui.ColorText);
    console::EditRequest req;
    req.fg = s.ui.ColorInputFg;
    req.bg = s.ui.ColorInputBg;
    req.row = r0 + 12;
    // The field must start where the prompt ends. The prompt is printed at c0 + 12, so the 37
    // characters of the schedule prompt need fieldCol 49 and the 28 of the other need 40.
    req.col = c0 + fieldCol;
    req.width = 20;
    req.type = "XE";
    const console::EditResult r = console::EditField(s, req);
    return r.escaped ? "" : r.text;
}

// Gives "" both for no entry and for a refused one. The message appears only when something other
// than blanks was typed, so leaving with Esc stays silent.
std::string NameInFolder(Session& s, const std::string& folder, const std::string& typed, const std::string& ext) {
    const std::string name = NewFileName(typed, ext);
    if (name.empty() && !RTrim(typed).empty())
        console::ShowMessageBox(s, "\"" + RTrim(typed) + "\" is not a file name inside|" + console::BoxLines(folder));
    return name.empty() ? "" : platform::ResolvePath(folder, name);
}

// The document program can show a document here: not in an unattended run,
// and the desktop opener only where there is a display.
bool CanShowDocuments(const Session& s) {
    if (s.shell.Headless) return false;
    const std::vector<std::string> words = platform::CommandWords(s.prefs.WordPadCmd);
    // Compares the file name alone, so a full path to xdg-open counts too. An empty command is
    // treated like the opener and needs a display; any other program passes without one.
    const bool opener = words.empty() || std::filesystem::path(words[0]).filename() == "xdg-open";
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return !opener || (x && *x) || (w && *w);
}

} // namespace

void HelpSCH(Session& s) { HelpPanel(s, 12, 24, SchHelp); }
void HelpSER(Session& s) { HelpPanel(s, 12, 23, SerHelp); }
void HelpStatFiles(Session& s) { HelpPanel(s, 14, 22, StatHelp); }

std::vector<std::string> MenuFiles(Session& s, const std::string& folder, const std::string& mask, int max) {
    std::vector<std::string> names;
    // A mask may hold two patterns parted by a bar, as in *.SER|*.DAT. Without a bar, substr takes
    // the whole mask and the second pattern is empty and skipped.
    const std::size_t bar = mask.find('|');
    for (const std::string& m : {mask.substr(0, bar), bar == std::string::npos ? std::string() : mask.substr(bar + 1)})
        if (!m.empty())
            for (const std::string& n : platform::ListFiles(folder, m)) names.push_back(UpperCase(n));
    if (static_cast<int>(names.size()) > max) {
        s.con.Beep();
        console::ShowMessageBox(s, "Error: Too Many Files. Limit is " + std::string(" ") + std::to_string(max));
        // The cut comes before the sort, so it is the names listed last that go, not the last of
        // the alphabet. A negative max is raised to 0, as it would otherwise become a huge size.
        names.resize(static_cast<std::size_t>(std::max(0, max)));
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string FileMenu(Session& s, const std::string& folder, const std::string& mask, int max, FileKind kind,
                     int& key) {
    const int r0 = s.ui.OriginRow, c0 = s.ui.OriginCol;
    const MenuLook look = LookOf(kind);
    for (;;) {
        // Read again on every turn, so files an action has just made or removed show up correctly.
        const std::vector<std::string> names = MenuFiles(s, folder, mask, max);
        if (look.help) look.help(s);
        console::DispWindow(s, r0 + 2, c0 + 1, r0 + 10, c0 + 47, s.ui.ColorWindow, look.title, look.footer, 0, 0, 2);
        const std::string marks[4] = {std::string(1, static_cast<char>(193)), s.prefs.GlyphUp, s.prefs.GlyphDown,
                                      std::string(1, static_cast<char>(194))};
        for (int i = 0; i < 4; ++i) console::PrintAt(s, r0 + 4 + i, c0 + 47, marks[i], s.ui.ColorWindow);
        int choice = 0, mouseChar = 0;
        bool mouse = false;
        // Cleared so that KeyListAgain from the previous turn cannot carry over and be taken for a
        // new key.
        key = 0;
        console::PickList(s, std::span<const std::string>(names), static_cast<int>(names.size()), 7, 2, 20, r0 + 2,
                          c0 + 1, r0 + 10, c0 + 47, s.ui.ColorText, s.ui.ColorPick, choice, key, "!", mouse, mouseChar);
        // A click on the close dot is reported to the caller as F3.
        if (mouse && mouseChar == console::CloseDotChar) key = console::KeyF3;
        // The choice counts from 1; 0 means nothing was picked, and the actions then get an empty
        // name.
        const std::string chosen = choice > 0 ? names[static_cast<std::size_t>(choice - 1)] : "";
        if (key != 0) {
            switch (kind) {
            case FileKind::Schedule: ScheduleFileAction(s, folder, chosen, key); break;
            case FileKind::Series: SeriesFileAction(s, folder, chosen, key, true); break;
            case FileKind::Stats: DeleteStatFiles(s, folder, chosen, key); break;
            }
        }
        // Any key an action leaves unchanged ends the menu, as does a plain pick with key 0.
        if (key != KeyListAgain) return chosen;
    }
}

std::string NewFileName(const std::string& typed, const std::string& ext) {
    const std::size_t dot = typed.find('.');
    // With ".SCH", an entry of " spring.txt" is cut at the first dot, upper-cased and freed of its
    // leading blank, giving SPRING.SCH. The typed extension is always dropped, and an entry that
    // starts with a dot leaves no stem and gives "".
    std::string stem = UpperCase(RTrim(dot == std::string::npos ? typed : typed.substr(0, dot)));
    stem.erase(0, stem.find_first_not_of(' '));
    // Both kinds of slash are refused whatever the platform's own separator, because folder values
    // in the preferences may use either.
    if (stem.empty() || !platform::IsPlainName(stem) || stem.find_first_of("/\\") != std::string::npos) return "";
    return stem + ext;
}

void ScheduleFileAction(Session& s, const std::string& folder, const std::string& chosen, int& key) {
    // toupper is defined only for character values, so key codes outside 1..255 are compared as
    // they are.
    const int letter = key > 0 && key < 256 ? std::toupper(key) : key;
    if (letter != 'E' && letter != 'N') return;
    const ScreenImage screen = console::SaveScreenBlock(s);
    if (letter == 'E') {
        if (!chosen.empty()) EditSchedule(s, platform::ResolvePath(folder, chosen));
        // Editing returns to a fresh list, even when no file was chosen. The N branch leaves the
        // key alone, so FileMenu hands it to its caller.
        key = KeyListAgain;
    } else {
        const std::string path = NameInFolder(s, folder, AskNewName(s, "Enter filename of NEW Schedule File: ", 49), ".SCH");
        if (!path.empty()) EditSchedule(s, path);
    }
    s.ui.CurrentFg = s.ui.ColorFormFg;
    s.ui.CurrentBg = s.ui.ColorFormBg;
    console::RestoreScreenBlock(s, screen);
}

// The series flag only picks the extension of a new file, .SER or .DAT. Keys other than V, E, A
// and N return before the screen is saved and leave key untouched; those four always ask for the
// list again.
void SeriesFileAction(Session& s, const std::string& folder, const std::string& chosen, int& key, bool series) {
    const int letter = key > 0 && key < 256 ? std::toupper(key) : key;
    if (letter != 'V' && letter != 'E' && letter != 'A' && letter != 'N') return;
    const ScreenImage screen = console::SaveScreenBlock(s);
    // Empty when nothing was picked: V, E and A then do nothing, while N needs no choice.
    const std::string path = chosen.empty() ? "" : platform::ResolvePath(folder, RTrim(chosen));
    if (letter == 'N') {
        const std::string made =
            NameInFolder(s, folder, AskNewName(s, "Enter filename of NEW File: ", 40), series ? ".SER" : ".DAT");
        if (!made.empty()) RunInTerminal(s, s.prefs.EditorCmd, made);
    } else if (!path.empty()) {
        if (letter == 'V') console::FileViewer(s, path);
        else RunInTerminal(s, letter == 'E' ? s.prefs.EditorCmd : s.prefs.AuxCmd, path);
    }
    console::RestoreScreenBlock(s, screen);
    key = KeyListAgain;
}

void DeleteStatFiles(Session& s, const std::string& folder, const std::string& chosen, int& key) {
    if (key != console::KeyDel) return;
    // The extension of the picked entry does not matter: choosing TEST.STS removes TEST with each
    // extension in StatSetExtensions.
    const std::string stem = RTrim(BeforeDot(chosen));
    // Also catches the delete key on an empty list. The check comes before the question, so the
    // user is never asked about a name that would be refused.
    if (stem.empty() || !platform::IsPlainName(stem)) return;
    const int r0 = s.ui.OriginRow, c0 = s.ui.OriginCol;
    console::DispWindow(s, r0 + 6, c0 + 25, r0 + 8, c0 + 43, s.ui.ColorWindow, "", "", 0, 0, 0);
    console::PrintAt(s, r0 + 7, c0 + 26, " Are you sure? ", s.ui.ColorText);
    s.con.SetCursor(r0 + 7, c0 + 41);
    const std::string answer =
        console::AskYesNo(s, s.ui.ColorInputFg, s.ui.ColorInputBg, s.ui.ColorFormFg, s.ui.ColorFormBg, "N");
    if (answer == "N") return;
    for (const char* ext : StatSetExtensions) RemoveIfPresent(platform::ResolvePath(folder, stem + ext));
}

void KillFile(Session& s, const std::string& name) {
    // Only a bare name is accepted, which keeps the deletion inside the write folder. A file that
    // is not there is no error.
    if (!platform::IsPlainName(name)) return;
    RemoveIfPresent(platform::ResolvePath(s.prefs.WritePath, name));
}

// True means that the program was started, not that it succeeded: any exit status other than -1
// counts.
bool RunInTerminal(Session& s, const std::string& command, const std::string& path) {
    std::vector<std::string> argv = platform::CommandWords(command);
    if (argv.empty() || platform::FindOnPath(argv[0]).empty()) {
        console::ShowMessageBox(s, argv.empty() ? std::string("No program is set to open|") + console::BoxLines(path)
                                                : argv[0] + " was not found; it cannot open|" + console::BoxLines(path));
        return false;
    }
    // Added after the command was split into words, so a path with blanks stays one argument.
    argv.push_back(path);
    platform::StartOptions opt;
    // The console is taken back right after the call, so the program must have ended by then.
    opt.wait = true;
    // An unattended run has no terminal to lend: the program gets no input.
    opt.nullStreams = s.shell.Headless != 0;
    // Suspend and Resume must stay paired around the start. The failure message waits until after
    // Resume, when the console is ours to draw on again.
    if (!opt.nullStreams) s.con.Suspend();
    const int rc = platform::StartProgram(argv, opt);
    if (!opt.nullStreams) s.con.Resume();
    if (rc == -1) console::ShowMessageBox(s, argv[0] + " could not be started.");
    return rc != -1;
}

void ShowDoc(Session& s) {
    std::string doc;
    // In order of preference: the DOC file is used only when there is no RTF file.
    for (const char* name : {"BASEBALL.RTF", "BASEBALL.DOC"}) {
        const std::string p = platform::ResolvePath(s.prefs.HomeFolder, name);
        if (platform::FileExists(p)) {
            doc = p;
            break;
        }
    }
    if (doc.empty()) {
        int key = 0;
        console::PopUp(s, s.ui.OriginRow + 18, s.ui.OriginCol + 12,
                       " BASEBALL.RTF or BASEBALL.DOC not found in current directory", s.ui.ColorMsgBox, 2, key);
        // Keeps the notice up for two seconds. Without either document the function ends here and
        // BASEBALL.TXT is not tried.
        s.clock.SleepMs(2000);
        return;
    }
    // The program is started only where it can show something. If that is ruled out or the start
    // fails, the plain text goes to the built-in viewer, and failing that a message names the
    // document.
    if (CanShowDocuments(s) && console::StartDocumentProgram(s, doc, false)) return;
    const std::string text = platform::ResolvePath(s.prefs.HomeFolder, "BASEBALL.TXT");
    if (platform::FileExists(text)) console::FileViewer(s, text);
    else console::ShowMessageBox(s, "No document program can show|" + console::BoxLines(doc));
}

} // namespace krv::shell
