/*
 * Takes a game mode picked in the main menu from its first question to the end of its last game.
 * RunMode records the mode, installs the callbacks the game loop uses to open menu forms, and
 * hands over to one set-up routine per kind of mode. Each set-up gathers files, teams, rules and
 * statistics into the shared Session and returns early when a step is cancelled or fails;
 * otherwise it enters the game loop through PlayRun. The order matters, because later steps read
 * what earlier ones left in the Session. The folder and file browsers are also used on their own
 * for the statistics reports.
 */
#include "shell/mode_setup.h"

#include <algorithm>
#include <filesystem>
#include <span>

#include "console/form.h"
#include "console/keys.h"
#include "console/pick_list.h"
#include "console/screen.h"
#include "console/text.h"
#include "console/windows.h"
#include "engine/game_loop.h"
#include "engine/league_avg.h"
#include "manager/lineup_checks.h"
#include "platform/files.h"
#include "records/stats_files.h"
#include "shell/game_runner.h"
#include "shell/file_menu.h"
#include "shell/handoffs.h"
#include "shell/option_forms.h"
#include "shell/post_menus.h"
#include "shell/schedule.h"
#include "shell/season.h"
#include "shell/setup_forms.h"
#include "shell/text_util.h"

namespace krv::shell {
namespace {

namespace fs = std::filesystem;

// FolderEntries puts this in front of sub-folder names and EnterFolder recognises them by it, so
// both must use the same three bytes.
const std::string Branch = std::string(1, static_cast<char>(192)) + static_cast<char>(196) + " ";

// An empty name also gets the slash and so becomes the root "/"; a name already ending in "/" is
// unchanged.
std::string WithSlash(std::string f) {
    if (f.empty() || f.back() != '/') f += '/';
    return f;
}

// A space sorts before "!", so a stem that is blank or starts with a space counts as no
// statistics, just like an empty one.
bool StatsKept(const Session& s) { return !s.prefs.StatsStem.empty() && s.prefs.StatsStem > "!"; }

// ---- Folder and file lists -----------------------------------------------

// Items for a pick list: each shown left-aligned in its width.
int PickFrom(Session& s, const std::vector<std::string>& items, int rows, int cols, int width, int top, int left,
             int bottom, int right, int& key) {
    // The result counts from 1, so callers take items[choice - 1] and read 0 or less as nothing
    // chosen. How the list ended is told separately through key.
    int choice = 0, mouseChar = 0;
    bool mouse = false;
    key = 0;
    console::PickList(s, std::span<const std::string>(items), static_cast<int>(items.size()), rows, cols, width, top,
                      left, bottom, right, s.ui.ColorWindow, s.ui.ColorPick, choice, key, "!", mouse, mouseChar);
    return choice;
}

// The folder list until F4 or Esc; returns the folder it ends in.
std::string BrowseFolders(Session& s, std::string folder) {
    const int r0 = s.ui.OriginRow, c0 = s.ui.OriginCol;
    for (;;) {
        // Read again on each pass, so the list follows the folder just entered.
        const std::vector<std::string> entries = FolderEntries(folder);
        console::DispWindow(s, r0 + 2, c0 + 48, r0 + 10, c0 + 78, s.ui.ColorWindow, "Dbl-click folder", "F4", 0, 0, 0);
        const std::string marks[4] = {std::string(1, static_cast<char>(193)), s.prefs.GlyphUp, s.prefs.GlyphDown,
                                      std::string(1, static_cast<char>(194))};
        // Drawn after the window because they sit on its right border, column c0 + 78, in rows r0
        // + 5 to r0 + 8.
        for (int i = 0; i < 4; ++i) console::PrintAt(s, r0 + 5 + i, c0 + 78, marks[i], s.ui.ColorWindow);
        int key = 0;
        const int choice = PickFrom(s, entries, 7, 1, 28, r0 + 2, c0 + 48, r0 + 10, c0 + 78, key);
        if (choice <= 0) return folder;
        const std::string next = EnterFolder(folder, entries[static_cast<std::size_t>(choice - 1)]);
        // An empty result means stay: choosing the folder's own line, or one that cannot be
        // entered, shows the same list again.
        if (!next.empty()) folder = next;
    }
}

std::vector<std::string> FileNames(const std::string& folder, const std::string& pattern) {
    return platform::ListFiles(folder, pattern);
}

// The most files a mode's file list shows.
constexpr int MaxListedFiles = 500;

// ---- Rule questions --------------------------------------------------------

std::string AskRuleLetter(Session& s, int top, const char* question, const char* choices, int answerCol,
                          const std::string& def, const std::string& accepted, int pauseMs) {
    // Asks until the answer is one of the accepted letters, so callers can store the result
    // unchecked. The question is printed again on each pass.
    const int r0 = s.ui.OriginRow, c0 = s.ui.OriginCol;
    console::DispWindow(s, r0 + top, c0 + 12, r0 + top + 3, c0 + 66, s.ui.ColorWindow, "", "", 1, 0, 1);
    for (;;) {
        console::PrintAt(s, r0 + top + 1, c0 + 14, question, s.ui.ColorText);
        console::PrintAt(s, r0 + top + 2, c0 + 14, choices, s.ui.ColorText);
        console::EditRequest req;
        req.keys = {console::KeyEsc, 0, console::KeyEsc};
        req.fg = s.ui.ColorInputFg;
        req.bg = s.ui.ColorInputBg;
        req.row = r0 + top + 1;
        req.col = c0 + answerCol;
        req.width = 1;
        req.type = "X?";
        req.def = def;
        const console::EditResult r = console::EditField(s, req);
        std::string answer = r.text;
        // A mouse click answers with the character under it: clicking the N of "[N]ever" gives
        // "N". A click on the block glyph stands for the default.
        if (r.mouseRow > 0) {
            const int ch = console::CellAt(s, r.mouseRow, r.mouseCol).ch;
            answer = ch == console::GlyphBlockChar ? def : std::string(1, static_cast<char>(ch));
        }
        answer = UpperCase(RTrim(answer));
        // The length test is needed because find reports an empty string as present in any text,
        // and would also accept a run of letters such as "HA".
        if (answer.size() == 1 && accepted.find(answer) != std::string::npos) {
            s.clock.SleepMs(pauseMs);
            return answer;
        }
    }
}

// ---- The runs --------------------------------------------------------------

// The game loop from `start` until the run is back at the main menu; a
// replay of the same pairing starts it again at the game set-up.
void PlayRun(Session& s, engine::Stage start) {
    for (;;) {
        // Both flags are cleared before each run, so a replay request from the last one cannot
        // start another by itself.
        s.loop.ReplayPairing = s.loop.BackToMenu = FalseValue;
        RunGamesFrom(s, start);
        // The end of the program wins over a replay that was asked for as well.
        if (s.loop.EndProgram || !s.loop.ReplayPairing) break;
        start = engine::Stage::GameSetup;
    }
    s.loop.ReplayPairing = s.loop.BackToMenu = FalseValue;
}

// The hooks of a run set up from the menus: the team pickers, the option
// forms and the end of a simulation with its menu bar.
void InstallMenuHooks(Session& s) {
    auto& h = s.hooks;
    h.SelectTeams = [](Session& ss) { return SelectTeams(ss); };
    h.QuickPlayOptions = [](Session& ss) { QuickPlayOptions(ss); };
    h.ManagerOptions = [](Session& ss) { ManagerOptions(ss); };
    h.SimulationOptions = [](Session& ss) { SimulationOptions(ss); };
    // The form's result is dropped: leaving it with F3 writes nothing, and the simulation goes on
    // with the options already in force. The 6 is the window's row offset; StartSeasonRun opens
    // the same form at 8.
    h.MoreSimulationOptions = [](Session& ss) { MoreSimOptions(ss, 6); };
    h.AskReturnToMainMenu = [](Session& ss) { return AskReturnToMainMenu(ss); };
    h.SimulationEnd = [](Session& ss) {
        SimulationEnd(ss);
        // SimulationEnd may itself end the program, and then the menu must not open.
        if (!ss.loop.EndProgram) PostSimulationMenu(ss);
    };
    InstallShellGameHooks(s);
}

// Drops the rotation, team names and standings of the last run. Schedule and series modes call it
// on each pass of their loops, so returning to the file list starts from empty tables again.
void CommonReset(Session& s) {
    s.con.CopyPage(0, 1);
    s.mgr.RotationList.clear();
    s.prefs.TeamNameList.Clear();
    s.prefs.TeamNameCount = 0;
    // One blank record stays in the table while the count is 0, so the table has an element 0 even
    // though it holds no standings.
    s.shell.StandingsTable.assign(1, StandingsRecord{});
    s.shell.StandingsCount = 0;
}

// With no statistics kept this succeeds without reading a file. It fails just when a load was
// needed and ended in anything but Loaded, and the callers then give up the mode.
bool LoadStatsIfKept(Session& s) {
    return !StatsKept(s) || records::LoadStatsFiles(s) == records::LoadResult::Loaded;
}

// Manual and two-team modes: the statistics form, the two teams, the game set-up.
void TeamMode(Session& s) {
    // Mode "M" skips this reset, so it keeps the rotation, team names and standings it finds.
    if (s.prefs.Mode == "T") CommonReset(s);
    s.con.CopyPage(0, 1);
    // The form comes first because a cancelled form must return before any statistics are loaded.
    if (!StatisticsRecording(s, false) || !LoadStatsIfKept(s)) return;
    s.shell.SlotGames = 0;
    if (!SelectTeams(s)) return;
    auto& tm = s.g.tm;
    // SelectTeams stored the folders in s.g, which the two resets below work on, so they are
    // copied out first and put back afterwards. The file names sit in s.shell, which the resets
    // are not given, and can be fetched later.
    const std::string vis = tm.TeamFolder[1], home = tm.TeamFolder[2];
    ResetGameTables(s.g);
    ResetPlayerTables(s.g);
    tm.TeamFile[1] = s.shell.VisTeamFile;
    tm.TeamFile[2] = s.shell.HomeTeamFile;
    tm.TeamFolder[1] = vis;
    tm.TeamFolder[2] = home;
    PlayRun(s, engine::Stage::GameSetup);
}

// The step common to schedule and series: the more-simulation-options form,
// then the first pairing.
void StartSeasonRun(Session& s) {
    // The result is ignored, so F3 in this form does not stop the run; it starts with the options
    // as they were.
    MoreSimOptions(s, 8);
    engine::ApplyLeagueNorms(s);
    s.loop.RedrawAtStart = TrueValue;
    // Worked out after the form, which asks for the delay and the pauses. The flag is off only for
    // a run without any stop: delay 0 with both pauses "N" gives FalseValue, while delay 0 with
    // PauseAfterGame "Y" gives TrueValue.
    s.prefs.PopUpFlag =
        s.prefs.Delay == 0 && s.prefs.PauseAfterGame == "N" && s.prefs.PauseAfterDate == "N" ? FalseValue : TrueValue;
    manager::SetBothAutoManaged(s);
    PlayRun(s, engine::Stage::NextGameSetup);
}

// "Stat Files for this .SCH": the statistics sets used with the schedule.
void ChooseScheduleStats(Session& s, const std::string& path) {
    LoadSchStatList(s, path);
    // With no set listed, or with ProtectSch on, nothing is asked and the statistics stem stays as
    // it is.
    if (s.shell.SchStatCount < 1 || s.prefs.ProtectSch) return;
    const int r0 = s.ui.OriginRow, c0 = s.ui.OriginCol;
    console::DispWindow(s, r0 + 8, c0 + 22, r0 + 16, c0 + 60, s.ui.ColorWindow, "Stat Files for this .SCH",
                        "Dbl-click selection or ENTER", 0, 0, 0);
    console::PrintAt(s, r0 + 15, c0 + 31, "F10:Reset  ESC:None", s.ui.ColorText);
    std::vector<std::string> names;
    // SchStatList counts from 1 and names from 0, so choice 1 is names[0], which came from
    // SchStatList[1].
    for (int i = 1; i <= s.shell.SchStatCount; ++i) names.push_back(RTrim(s.shell.SchStatList[static_cast<std::size_t>(i)]));
    int key = 0;
    const int choice = PickFrom(s, names, 5, 2, 16, r0 + 8, c0 + 22, r0 + 14, c0 + 60, key);
    if (key == console::KeyF10) {
        ClearSchStatList(s, path);
        return;
    }
    if (choice > 0) s.prefs.StatsStem = names[static_cast<std::size_t>(choice - 1)];
}

// The two rule questions and the statistics-recording form of a schedule
// or series; FALSE when the form was cancelled.
bool RulesAndRecording(Session& s) {
    // Both rules are stored before the form opens, so they keep the new answers even when the form
    // is then cancelled.
    s.prefs.DHRule = AskDHRule(s);
    s.prefs.AutoRunnerRule = AskAutoRunnerRule(s);
    return StatisticsRecording(s, true);
}

// A run whose start found a problem says so and goes back to the menu.
bool Began(Session& s, const std::string& problem) {
    // The start functions report success as an empty text. Any other text is shown here, so the
    // caller only has to return.
    if (problem.empty()) return true;
    console::ShowMessageBox(s, problem);
    return false;
}

// Backing out of the rotation options leads back to the file list through the loop; leaving at
// another step returns to the main menu.
void ScheduleMode(Session& s) {
    for (;;) {
        CommonReset(s);
        const Browse b = BrowseFiles(s, StartFolder(s, s.prefs.DataPath), "*.SCH", FileKind::Schedule);
        if (!b.chosen) return;
        s.shell.SchFile = b.file;
        // Kept at once, so when the rotation options are cancelled the next pass opens the browser
        // in the same folder.
        s.prefs.DataPath = b.folder;
        const std::string path = platform::ResolvePath(b.folder, b.file);
        // F3 in the filter gives up the mode. ScheduleInUse is not set yet at this point, so only
        // the file name has to be undone.
        if (SchFilter(s, path) == console::KeyF3) {
            s.shell.SchFile.clear();
            return;
        }
        s.shell.ScheduleInUse = TrueValue;
        ChooseScheduleStats(s, path);
        if (!RotationOptions(s)) {
            s.shell.SchFile.clear();
            s.shell.ScheduleInUse = FalseValue;
            continue;
        }
        // The order in the condition counts: StartScheduleRun is called only once the recording
        // form has been accepted.
        if (!RulesAndRecording(s) || !Began(s, StartScheduleRun(s))) return;
        s.shell.SimTotalGames =
            CountSchedGames(path, {s.shell.SchFilter2, s.shell.SchFilter1, s.shell.SchFilter3, s.shell.SchFilter4});
        if (!LoadStatsIfKept(s)) return;
        StartSeasonRun(s);
        return;
    }
}

// Follows the path of ScheduleMode but asks for the rotation options before it stores anything
// about the file, so going back to the list needs no undoing. DataPath changes only after the
// recording form is accepted, just ahead of StartSeriesRun.
void SeriesMode(Session& s) {
    for (;;) {
        CommonReset(s);
        const Browse b = BrowseFiles(s, StartFolder(s, s.prefs.DataPath), "*.SER", FileKind::Series);
        if (!b.chosen) return;
        if (!RotationOptions(s)) continue;
        s.shell.SerFile = b.file;
        s.shell.SeriesInUse = TrueValue;
        if (!RulesAndRecording(s)) return;
        s.prefs.DataPath = b.folder;
        if (!Began(s, StartSeriesRun(s))) return;
        if (!LoadStatsIfKept(s)) return;
        StartSeasonRun(s);
        return;
    }
}

} // namespace

std::string StartFolder(const Session& s, const std::string& dataPath) {
    std::string f = dataPath.empty() ? s.prefs.HomeFolder : dataPath;
    // Backslashes are turned into slashes first, so that stored paths of either style split into
    // folders on every platform.
    std::replace(f.begin(), f.end(), '\\', '/');
    fs::path p(f);
    // A relative path counts from the home folder, not from the process's current one:
    // "data\teams" with home "/krv" becomes "/krv/data/teams/".
    if (p.is_relative()) p = fs::path(s.prefs.HomeFolder) / p;
    std::error_code ec;
    // weakly_canonical accepts a path whose last parts do not exist. If it fails, the path is used
    // as built, so the browser still has a start.
    const fs::path canon = fs::weakly_canonical(p, ec);
    return WithSlash((ec ? p : canon).string());
}

std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> out;
    const fs::path p(folder);
    // A path with nothing after its root is the root, and so is one that shrinks to it, such as
    // "/a/..". An empty path is treated the same way and gets no "..".
    const bool root = p.has_relative_path() ? fs::path(folder).lexically_normal() == p.root_path() : true;
    if (!root) out.push_back("..");
    out.push_back(folder);
    std::vector<std::string> subs;
    std::error_code ec;
    // The error_code forms do not throw on a file error. A folder that cannot be read gives a list
    // without sub-folders, from which the person can still go up.
    for (fs::directory_iterator it(p, ec), end; !ec && it != end; it.increment(ec)) {
        // A separate code, so that one entry that cannot be examined is passed over instead of
        // ending the whole listing through ec.
        std::error_code e2;
        if (it->is_directory(e2)) subs.push_back(Branch + UpperCase(it->path().filename().string()));
    }
    // Compares 12 bytes, 3 of them the branch, so 9 of the name count. "SEASON1998" and
    // "SEASON1999" are equal here, and their order is left open.
    std::sort(subs.begin(), subs.end(),
              [](const std::string& a, const std::string& b) { return a.substr(0, 12) < b.substr(0, 12); });
    out.insert(out.end(), subs.begin(), subs.end());
    return out;
}

std::string EnterFolder(const std::string& folder, const std::string& entry) {
    const std::string e = RTrim(entry);
    if (e.empty() || e == folder) return "";
    fs::path p(folder);
    if (e == "..") {
        // Two steps up are needed because the folder ends in "/": "/krv/data/" gives "/krv/data",
        // then "/krv". Without that slash the list would climb two levels.
        const fs::path up = p.lexically_normal().parent_path().parent_path();
        return up.empty() ? "" : WithSlash(up.string());
    }
    if (e.rfind(Branch, 0) != 0) return "";
    // The list shows names upper-cased; the folder keeps the case it has.
    const std::string shown = e.substr(Branch.size());
    std::error_code ec;
    for (fs::directory_iterator it(p, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // If two folders differ only in case, the first one met is entered, as the list cannot
        // tell them apart.
        if (UpperCase(name) == shown && fs::is_directory(it->path(), ec)) return WithSlash((p / name).string());
    }
    return ""; // a folder that cannot be entered leaves the list where it is
}

Browse BrowseFiles(Session& s, const std::string& startFolder, const std::string& pattern, FileKind kind) {
    std::string folder = startFolder;
    for (;;) {
        // F4 switches between the two lists: here it goes on to the files, and in the file list it
        // comes back to the folder last shown.
        folder = BrowseFolders(s, folder);
        for (;;) {
            int key = 0;
            const std::string chosen = FileMenu(s, folder, pattern, MaxListedFiles, kind, key);
            if (key == console::KeyF4) break;
            // std::toupper is defined only for character values, so key codes of 256 and above are
            // passed on unchanged.
            const int letter = key > 0 && key < 256 ? std::toupper(key) : key;
            // After an action (a new file, a deletion) the folder is listed again.
            if (letter == 'N' || letter == 'E' || letter == 'V' || letter == 'A' || key == console::KeyDel) continue;
            // Tested after F4 and the action keys; earlier, an action that hands back no file name
            // would close the browser.
            if (chosen.empty()) return {};
            return {true, folder, chosen};
        }
    }
}

bool SelectTeams(Session& s) {
    const int rows = s.con.Rows(), cols = s.con.Cols();
    // On a 25 by 80 screen this gives top 2, bottom 23, left 1 and right 79. The list below then
    // has (79 - 1 - 3) / 16 = 4 columns of names.
    const int top = (rows - 20) / 5 + 1, bottom = rows - top;
    const int left = (cols - 78) / 2, right = cols - left;
    const int r0 = s.ui.OriginRow;
    const int listTop = r0 + 11;
    // Declared outside the team loop, so the home team's list opens in the folder where the
    // visiting team was found.
    std::string folder = StartFolder(s, s.prefs.DataPath);
    s.shell.SlotGames = 0;
    for (int t = 1; t <= 2; ++t) {
        const std::string title = t == 1 ? "  Dbl-click (or Enter) VISITING TEAM " : "  Dbl-click (or Enter) HOME TEAM     ";
        for (bool picked = false; !picked;) {
            folder = BrowseFolders(s, folder);
            for (;;) {
                const std::vector<std::string> names = FileNames(folder, "*.DAT");
                console::DispWindow(s, listTop, left, bottom, right, s.ui.ColorWindow, title,
                                    "[V]iew [E]dit [A]ux  PgUp/PgDn", 0, 0, 0);
                console::Button(s, r0 + 3, s.ui.OriginCol + 20, s.ui.ColorMsgBox, t == 1 ? " VISIT " : " HOME ", 0);
                const int width = 14;
                const int listCols = std::max(1, (right - left - 3) / (width + 2));
                int key = 0;
                const int choice = PickFrom(s, names, bottom - listTop - 1, listCols, width, listTop, left, bottom, right, key);
                const std::string chosen = choice > 0 ? names[static_cast<std::size_t>(choice - 1)] : "";
                // Leaves picked false, so the outer loop shows the folder list again for the same
                // team.
                if (key == console::KeyF4) break;
                const int letter = key >= 'a' && key <= 'z' ? key - 32 : key;
                if ((letter == 'V' || letter == 'E' || letter == 'A') && !chosen.empty()) {
                    SeriesFileAction(s, folder, chosen, key, false);
                    continue;
                }
                // Leaving at the home team does not undo the visiting team's file and folder, so
                // callers must go by the result.
                if (chosen.empty()) return false;
                std::string& file = t == 1 ? s.shell.VisTeamFile : s.shell.HomeTeamFile;
                file = UpperCase(BeforeDot(chosen));
                s.g.tm.TeamFolder[t] = folder;
                picked = true;
                break;
            }
        }
    }
    return true;
}

std::string AskDHRule(Session& s) {
    // The window takes rows 14 to 17, and the runner question starts at 18, directly below. The
    // answer column depends on the question's length: 24 characters from column 14 end at 37, and
    // the answer stands at 39. A longer question needs a larger column.
    return AskRuleLetter(s, 14, " Use Designated Hitter? ", " [H]ome Team Rules  [A]lways  [E]ither  [N]ever ", 39,
                         engine::LeagueDHRule(s), "HAEYN", 40);
}

std::string AskAutoRunnerRule(Session& s) {
    return AskRuleLetter(s, 18, " Use Automatic Runner in extra innings? ", " [H]ome Team Rules  [Y]es  [N]o ", 55,
                         engine::AutoRunnerDefault(s), "HYN", 50);
}

void StatisticsReportsMenu(Session& s) {
    s.con.CopyPage(0, 1);
    const std::string start = StartFolder(s, s.prefs.WritePath);
    const Browse b = BrowseFiles(s, start, "*.STS", FileKind::Stats);
    if (!b.chosen) return;
    // The reports work in the chosen folder, so WritePath is borrowed for them and put back.
    // StatsStem is cleared rather than restored, and StatsKept is false afterwards.
    const std::string keptWrite = s.prefs.WritePath;
    s.prefs.WritePath = b.folder;
    s.prefs.StatsStem = RTrim(BeforeDot(b.file));
    StatisticsReport(s);
    s.prefs.StatsStem.clear();
    s.prefs.WritePath = keptWrite;
}

void RunMode(Session& s, const std::string& mode) {
    // Set before the set-up runs, because TeamMode reads it to tell "T" from "M".
    s.prefs.Mode = mode;
    s.shell.MenuRun = TrueValue;
    InstallMenuHooks(s);
    if (mode == "M" || mode == "T") TeamMode(s);
    else if (mode == "S") ScheduleMode(s);
    else if (mode == "E") SeriesMode(s);
    s.shell.MenuRun = FalseValue;
    // When the program is ending the session is left as it stands.
    if (!s.loop.EndProgram) ResetSession(s);
}

} // namespace krv::shell
