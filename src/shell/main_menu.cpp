/*
 * Shows the main menu again and again and runs what is chosen, until the person quits or a mode
 * sets EndProgram. Each pass of MainMenuLoop clears what the last mode left in the session, shows
 * the menu over the photo, and puts the photo back under the game area before the choice runs.
 * MainMenu answers with a letter from MenuLines, so that table and the branches of MainMenuLoop
 * must agree; a letter without its own branch goes to RunMode.
 */
#include "shell/main_menu.h"

#include <algorithm>
#include <filesystem>
#include <span>

#include "console/keys.h"
#include "console/libraries.h"
#include "console/pick_list.h"
#include "console/screen.h"
#include "console/stadiums.h"
#include "console/windows.h"
#include "platform/files.h"
#include "platform/process.h"
#include "shell/file_menu.h"
#include "shell/handoffs.h"
#include "shell/mode_setup.h"
#include "shell/post_menus.h"
#include "shell/startup.h"
#include "shell/text_util.h"

namespace krv::shell {
namespace {

// A line's text and the letter MainMenu returns for it, "" when the line only describes.
struct MenuLine {
    const char* text;
    const char* letter;
};

// The 21 lines of the main menu; "%" lines are shown, not chosen.
constexpr MenuLine MenuLines[21] = {
    {"% ", ""},
    {"Manual [Single Game] Mode", "M"},
    {"%  Challenge a friend or the computer manager", ""},
    {"% ", ""},
    {"Two Team Multi-Game Mode", "T"},
    {"%  Quick-Play computer-managed simulation", ""},
    {"% ", ""},
    {"Schedule Mode", "S"},
    {"%  Replay a season", ""},
    {"% ", ""},
    {"Series Mode", "E"},
    {"%  Run a predetermined sequence of games", ""},
    {"% ", ""},
    {"Statistics Reports", "A"},
    {"%  Create report for sims-in-progress", ""},
    {"% ", ""},
    {"File Viewer", "F"},
    {"%  View documentation and report files", ""},
    {"% ", ""},
    {"Edit BASEBALL.CFG", "P"},
    {"%  Edit game preferences", ""},
};

// The field photo behind the menu. A game may have left graphics off (its
// park had no photo) or the camera of its park: on a console that can show
// pictures the field photo is looked up again, so the menu and a following
// game start from it.
void MenuPhoto(Session& s, bool titleShown) {
    if (console::GraphicsPossible(s)) {
        s.g.tm.BackgroundPhoto = s.prefs.FieldPhoto;
        console::FindStadiumPhoto(s);
    }
    // Tested after the lookup, so that the state the lookup leaves is the one that counts.
    if (s.ui.GraphicsOn != TrueValue) {
        s.con.CopyPage(0, 1);
        return;
    }
    // On the first pass the picture is taken to be on screen already; later passes must draw it
    // again.
    if (titleShown) return;
    console::CloseTextHoles(s);
    console::ShowParkPhotoNoClear(s);
    console::GfxWindowMode5(s);
}

// The menu is left: the photo moves under the game area.
void LeaveMenuPhoto(Session& s) {
    if (s.ui.GraphicsOn != TrueValue) return;
    console::ClearScreen(s, 15 + 16 * 3);
    // Closes the hole that MainMenu opened for its box, which would otherwise stay open during the
    // chosen mode.
    console::CloseTextHole(s, console::MessageBoxHole);
    console::ShowParkPhoto(s);
    console::GfxWindowMode0(s);
}

// The head of each pass: what the last mode left is cleared.
void PassReset(Session& s, bool titleShown) {
    console::ClearScreen(s, 15 + 16 * 3);
    MenuPhoto(s, titleShown);
    // These flags are cleared before every menu, so a mode must set the ones it needs after it has
    // been chosen, not count on an earlier run.
    s.g.tm.ComputerManaged[1] = s.g.tm.ComputerManaged[2] = FalseValue;
    s.stats.ClearTables();
    s.loop.PausePending = s.loop.QuitAfterGame = s.loop.ManualNextGame = FalseValue;
    s.ui.WidePitcherPanel = s.ui.WideBatterPanel = FalseValue;
    // A mode may have moved the data path; the next one starts again from the command line's.
    s.prefs.DataPath = s.prefs.CmdLineDataPath;
}

// The editor on BASEBALL.CFG (given the terminal while it runs), then the
// offer to read the file again.
void EditPreferences(Session& s) {
    // The result is not used: the question below also appears when the editor did not run, as in a
    // headless run.
    if (!s.shell.Headless) RunInTerminal(s, s.prefs.EditorCmd, platform::ResolvePath(s.prefs.HomeFolder, "BASEBALL.CFG"));
    s.clock.SleepMs(1000);
    const int r0 = s.ui.OriginRow, c0 = s.ui.OriginCol;
    console::DispWindow(s, r0 + 10, c0 + 8, r0 + 21, c0 + 75, s.ui.ColorWindow, "Editing BASEBALL.CFG", "", 0, 0, 0);
    console::PrintAt(s, r0 + 12, c0 + 10, " Changes to settings are made in the \"Preferences Section.\"", s.ui.ColorText);
    console::PrintAt(s, r0 + 13, c0 + 10, " Save the file (File / Save) if you made any changes.", s.ui.ColorText);
    console::PrintAt(s, r0 + 14, c0 + 10, " Close Notepad when done.", s.ui.ColorText);
    console::PrintAt(s, r0 + 16, c0 + 10, " If you made changes, do you wish to apply them now? [y/N] ", s.ui.ColorWindow);
    console::PrintAt(s, r0 + 18, c0 + 10, " Note: Changes to the console window size require closing ", s.ui.ColorText);
    console::PrintAt(s, r0 + 19, c0 + 10, " and restarting KRV before they become effective.", s.ui.ColorText);
    // The prompt starts at column offset 10 and is 59 characters long, so the answer goes at 69.
    // Changing the text means moving the cursor too.
    s.con.SetCursor(r0 + 16, c0 + 69);
    if (console::AskYesNo(s, s.ui.ColorInputFg, s.ui.ColorInputBg, s.ui.ColorFormFg, s.ui.ColorFormBg, "N") == "Y")
        ReloadPreferences(s);
}

bool ProtectedFile(const std::string& name) {
    // Upper-casing makes the protection independent of how the file's name is written on disk.
    const std::string n = UpperCase(name);
    for (const char* keep : {"BASEBALL.DOC", "BASEBALL.RTF", "BASEBALL.TXT", "STADIUM.TXT", "READ_ME.TXT", "WHATSNEW.TXT"})
        if (n == keep) return true;
    return false;
}

std::vector<std::string> ViewerFiles(const Session& s) {
    std::vector<std::string> names;
    // With no output folder set, the reports are looked for in the program's home folder.
    const std::string out = s.prefs.WritePath.empty() ? s.prefs.HomeFolder : s.prefs.WritePath;
    for (const char* pattern : {"*.PRN", "*.LOG", "*.TXT", "*."})
        for (const std::string& n : platform::ListFiles(platform::ResolvePath(out, ""), pattern)) names.push_back(n);
    for (const char* pattern : {"*.RTF", "*.DOC"})
        for (const std::string& n : platform::ListFiles(s.prefs.HomeFolder, pattern)) names.push_back(n);
    // The cut comes before the sort, so past 1500 names it is the last ones found, the documents
    // first of all, that drop out, not the last in the alphabet.
    if (names.size() > 1500) names.resize(1500);
    // Names are compared on their first 20 characters, the width FileViewerMenu gives the list;
    // names alike that far keep the order they were found in.
    std::stable_sort(names.begin(), names.end(),
                     [](const std::string& a, const std::string& b) { return a.substr(0, 20) < b.substr(0, 20); });
    return names;
}

bool AskSure(Session& s) {
    const int r0 = s.ui.OriginRow, c0 = s.ui.OriginCol;
    console::DispWindow(s, r0 + 19, c0 + 32, r0 + 21, c0 + 50, s.ui.ColorWindow, "", "", 0, 0, 0);
    console::PrintAt(s, r0 + 20, c0 + 33, " Are you sure? ", s.ui.ColorWindow);
    // The prompt is 15 characters from offset 33, which puts the answer at 48.
    s.con.SetCursor(r0 + 20, c0 + 48);
    return console::AskYesNo(s, s.ui.ColorInputFg, s.ui.ColorInputBg, s.ui.ColorFormFg, s.ui.ColorFormBg, "N") == "Y";
}

} // namespace

void FileViewerMenu(Session& s) {
    const int rows = s.con.Rows(), cols = s.con.Cols();
    console::PrintAt(s, rows / 2, cols / 2 - 10, " Loading file names... ", s.ui.ColorWindow);
    std::vector<std::string> names = ViewerFiles(s);
    const int top = 2, left = 4, bottom = rows - 3, right = cols - 5;
    // Each column takes 22 cells. With 80 columns the frame runs from 4 to 75 and 70 / 22 gives 3
    // columns; a very narrow console still gets one.
    const int listCols = std::max(1, (right - left - 1) / 22);
    for (;;) {
        console::DispWindow(s, top, left, bottom, right, s.ui.ColorWindow, "View Misc. Files",
                            "ENTER:View  Del:Delete  ESC:Menu", 0, 0, 0);
        int choice = 0, key = 0, mouseChar = 0;
        bool mouse = false;
        console::PickList(s, std::span<const std::string>(names), static_cast<int>(names.size()), bottom - top - 1,
                          listCols, 20, top, left, bottom, right, s.ui.ColorWindow, s.ui.ColorPick, choice, key, "!",
                          mouse, mouseChar);
        // Choices count from 1, so this test also keeps the index below from going under the start
        // of the list.
        if (choice <= 0 || key == console::KeyEsc || key == console::KeyF3) return;
        const std::string name = names[static_cast<std::size_t>(choice - 1)];
        if (key == console::KeyDel) {
            // A protected file is passed over without a message, before the question is asked.
            if (!ProtectedFile(name) && AskSure(s)) {
                std::error_code ec;
                // With an error code the call does not throw on failure. The names are read again
                // afterwards, so a file that could not be deleted is still listed.
                std::filesystem::remove(platform::ResolvePath(s.prefs.WritePath, name), ec);
                names = ViewerFiles(s);
            }
            continue;
        }
        // The list's screen is saved here and brought back after the file closes; both branches
        // below must reach PopScreen.
        console::PushScreen(s);
        const std::string upper = UpperCase(name);
        const bool document = upper.size() > 4 && (upper.ends_with(".DOC") || upper.ends_with(".RTF"));
        // Documents are opened from the home folder, where ViewerFiles looks for them.
        if (document) OpenDocumentFile(s, platform::ResolvePath(s.prefs.HomeFolder, name));
        else ViewTextFile(s, platform::ResolvePath(s.prefs.WritePath, name));
        console::PopScreen(s);
    }
}

// Lines count from 1 and the table from 0. Anything outside 1 to 21, such as 0 for no choice,
// gives "".
std::string MainMenuLetter(int line) { return line >= 1 && line <= 21 ? MenuLines[line - 1].letter : ""; }

std::string MainMenu(Session& s) {
    const int rows = s.con.Rows(), cols = s.con.Cols();
    // On an 80 by 25 console this gives left 13, top 1, right 67 and bottom 24, which leaves 22
    // rows inside the frame for the 21 lines.
    const int left = (cols - 54) / 2, top = (rows - 21) / 2 - 1;
    const int right = cols - left, bottom = rows - top;
    std::vector<std::string> items;
    for (const MenuLine& l : MenuLines) items.emplace_back(l.text);
    for (;;) {
        if (s.ui.GraphicsOn == TrueValue) {
            console::OpenTextHole(s, console::MessageBoxHole, top, left, bottom, right);
            console::GfxRefreshAll(s);
        }
        console::DispWindow(s, top, left, bottom, right, s.ui.ColorWindow, "KRV Main Menu", "Make Selection or [Q]uit",
                            0, 0, 0);
        // The description lines read as text while the menu is open.
        const int marked = s.ui.ColorMarkedItem;
        s.ui.ColorMarkedItem = s.ui.ColorText;
        int choice = 0, key = 0, mouseChar = 0;
        bool mouse = false;
        console::PickList(s, std::span<const std::string>(items), 21, 21, 1, right - left - 3, top, left, bottom, right,
                          s.ui.ColorWindow, s.ui.ColorPick, choice, key, "!", mouse, mouseChar);
        // The colour belongs to the whole session, so it is put back as soon as the list ends;
        // other lists would otherwise lose their marked colour.
        s.ui.ColorMarkedItem = marked;
        std::string letter = MainMenuLetter(choice);
        // No line was chosen. From the keyboard that means quit, whichever key ended the list;
        // with the mouse only the block glyph or a Q quits, and any other click leaves the letter
        // empty, so the menu is shown again.
        if (letter.empty()) {
            if (mouse) letter = mouseChar == console::GlyphBlockChar || mouseChar == 'Q' || mouseChar == 'q' ? "Q" : "";
            else letter = "Q";
        }
        if (!letter.empty()) return letter;
    }
}

int MainMenuLoop(Session& s) {
    for (bool titleShown = true;; titleShown = false) {
        PassReset(s, titleShown);
        const std::string choice = MainMenu(s);
        LeaveMenuPhoto(s);
        s.con.SetCursor(1, 1);
        s.con.SetCursorVisible(false);
        if (choice == "Q") break;
        if (choice == "P") EditPreferences(s);
        else if (choice == "F") FileViewerMenu(s);
        else if (choice == "A") StatisticsReportsMenu(s);
        else RunMode(s, choice);
        // Looked at only once the choice has finished. Both ways out of the loop lead to
        // ProgramExit.
        if (s.loop.EndProgram) break;
    }
    ProgramExit(s);
    return ExitOk;
}

} // namespace krv::shell
