// The "Statistics Recording" window: its layout, the F4 list of existing
// statistics sets, and the loop that runs the form until the answers pass.
#include <algorithm>

#include "console/form.h"
#include "console/keys.h"
#include "console/pick_list.h"
#include "console/screen.h"
#include "console/text.h"
#include "console/windows.h"
#include "platform/files.h"
#include "records/stat_recording.h"
#include "records/stats_paths.h"
#include "records/stats_report.h"

namespace krv::records {

namespace {

constexpr int MaxListedSets = 500;
constexpr int PanelWidth = 48; // text columns inside the restart windows

// Seven strings make one item. The first two items are headings, which is why the statistics name
// is item 3 and its Clear flag item 4, as NameItem(0) and ClearItem(0) compute; an item inserted
// before them would shift every pair.
const std::vector<std::string> RecordingItems = {
    "9",  "52", " Clear",            "0",  "0",  "0",  "X ",  //
    "10", "52", "Existing?",         "0",  "0",  "0",  "X ",  //
    "11", "15", "Statistics File: ", "11", "32", "16", "X ",  //
    "0",  "0",  "",                  "11", "55", "1",  "XR",  //
    "13", "15", "Line Score File: ", "13", "32", "18", "X ",  //
    "0",  "0",  "",                  "13", "55", "1",  "XR",  //
    "15", "15", "Box Score File:  ", "15", "32", "18", "X ",  //
    "0",  "0",  "",                  "15", "55", "1",  "XR",  //
    "17", "15", "Score Card File: ", "17", "32", "18", "X ",  //
    "0",  "0",  "",                  "17", "55", "1",  "XR",  //
    "19", "15", "StarBox File:    ", "19", "32", "18", "X ",  //
    "0",  "0",  "",                  "19", "55", "1",  "XR",  //
};

struct Text {
    int row, col;
    const char* text;
};
// These are printed in order, so "[F4]" at column 40 lands in the gap of the line before it: that
// text starts at column 9 and its five blanks cover columns 39 to 43.
constexpr Text RecordingTexts[] = {
    {3, 22, "Specify Files to Save Statistical Data"},
    {5, 9, "Note: These entries are all optional, but if you want to record "},
    {6, 9, "basic statistics in order to generate a stat report, you must   "},
    {7, 9, "at least enter a filename for 'Statistics File'. To select an   "},
    {8, 9, "existing Statistics file press     ."},
    {8, 40, "[F4]"},
    {21, 9, "The STARBOX file contains box scores of outstanding individual  "},
    {22, 9, "performances. Leave fields BLANK where data is not desired.     "},
    {11, 49, "+"},
    {11, 58, "Caution:       "},
    {12, 58, "[Y] will erase "},
    {13, 58, "all data in    "},
    {14, 58, "specified file."},
};

// Draws the window first, since the texts go on top of it, then fills the form from the
// preferences. Each Clear flag starts as "N", so nothing is erased unless a flag is changed to Y.
console::Form StatRecordingForm(Session& s) {
    const int row = s.ui.OriginRow, col = s.ui.OriginCol;
    console::DispWindow(s, row + 2, col + 7, row + 23, col + 73, s.ui.ColorWindow, "Statistics Recording",
                        "ESC (or close window) to Continue", 1, 1, 1);
    for (const Text& t : RecordingTexts) console::PrintAt(s, row + t.row, col + t.col, t.text, s.ui.ColorWindow);
    console::Form form = console::FormFromItems(RecordingItems, row, col);
    // The order must follow StatsName to StarBoxName, because the loop uses the same k for the
    // name, its item and its flag.
    const std::string* names[] = {&s.prefs.StatsStem, &s.prefs.LineScoreFile, &s.prefs.BoxScoreFile,
                                  &s.prefs.ScoreCardFile, &s.prefs.StarBoxFile};
    for (int k = 0; k < 5; ++k) {
        form.Value(NameItem(k)) = RTrim(*names[k]);
        form.Value(ClearItem(k)) = "N";
    }
    return form;
}

RecordingNames NamesOf(const console::Form& form) {
    RecordingNames n;
    for (int k = 0; k < 5; ++k) {
        n.name[k] = RTrim(form.Value(NameItem(k)));
        n.clear[k] = RTrim(form.Value(ClearItem(k)));
    }
    return n;
}

// F4: the statistics sets of the output folder; a chosen one becomes the
// statistics name, without its extension.
void PickStatsSet(Session& s, console::Form& form) {
    const int top = s.ui.OriginRow + 3, left = s.ui.OriginCol + 57;
    const int bottom = s.ui.OriginRow + 21, right = s.ui.OriginCol + 79;
    std::string saved;
    // Saved before the list is drawn; the matching RestoreRect at the end runs whether or not
    // there was a list to show.
    console::SaveScreenRect(s, saved, top, left, bottom, right);
    std::vector<std::string> names =
        platform::ListFiles(s.prefs.WritePath.empty() ? "." : s.prefs.WritePath, "*.STS");
    if (names.size() > MaxListedSets) names.resize(MaxListedSets);
    if (names.empty()) {
        s.con.Beep();
    } else {
        console::DispWindow(s, top, left, bottom, right, s.ui.ColorWindow, "Stat Files", "", 0, 0, 0);
        int choice = 0, key = 0, mouseChar = 0;
        bool mouse = false;
        console::PickList(s, names, static_cast<int>(names.size()), bottom - top - 1, 1, right - left - 4, top, left,
                          bottom, right, s.ui.ColorText, s.ui.ColorPick, choice, key, "!", mouse, mouseChar);
        // The choice counts from 1, and a value below that leaves the name in the form as it was.
        if (choice >= 1) {
            const std::string& chosen = names[static_cast<std::size_t>(choice - 1)];
            // Drops the four characters of ".STS": "LEAGUE.STS" has 10 characters, so the first 6
            // remain. The length test keeps the unsigned subtraction from wrapping.
            form.Value(NameItem(StatsName)) = chosen.substr(0, chosen.size() >= 4 ? chosen.size() - 4 : 0);
        }
    }
    console::RestoreRect(s, saved, top, left, bottom, right);
}

// Each line is cut to 48 characters so that a long path cannot run over the frame: text starts at
// column 16 and ends at 63 at the latest, and the window's edge is column 64.
void PanelLines(Session& s, int firstRow, const std::vector<std::string>& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        console::PrintAt(s, firstRow + static_cast<int>(i), 16, lines[i].substr(0, PanelWidth), s.ui.ColorPanel);
}

// The set belongs to another schedule's interrupted replay.
void ShowForeignRestart(Session& s, const RestartOwnership& r) {
    console::PushScreen(s);
    // The twelve lines below fill rows 10 to 21, between the window's edges at 9 and 22, so
    // another line needs a taller window.
    console::DispWindow(s, 9, 14, 22, 64, s.ui.ColorPanel, "*** ERROR ***", "", 1, 0, 0);
    PanelLines(s, 10,
               {" KRV believes this Stat File is currently ", " being used by another Schedule file.     ", "",
                " Selected SCH Name: " + RTrim(s.shell.SchFile), " Restart File     : " + r.path,
                " Restart SCH Name : " + r.schedule, " Restart Date     : " + r.date,
                " Restart Slot     : " + console::NumText(r.slot), " Slot Game        : " + console::NumText(r.slotGame),
                "        of        : " + console::NumText(r.slotGames),
                " Restart Sch Game : " + console::NumText(r.scheduleGame), " (The SCH names must match)"});
    console::GetKey(s);
    console::PopScreen(s);
}

// A restart record without a schedule selected: true when the person uses the set anyway.
bool UseAnyway(Session& s) {
    console::PushScreen(s);
    console::DispWindow(s, 9, 14, 14, 64, s.ui.ColorPanel, "*** WARNING ***", "", 1, 0, 0);
    PanelLines(s, 10,
               {" KRV believes this Stat File may be currently ", " in use by a Schedule file.     ",
                " Do you want to use it anyway? [y/N]:"});
    // The question is the third panel line, on row 12. Its 37 characters from column 16 end at
    // column 52, so column 54 leaves one blank before the answer.
    s.con.SetCursor(12, 54);
    // One number packs both colors, the background in sixteens: 31 gives foreground 15 and
    // background 1.
    const int fg = s.ui.ColorPanel % 16, bg = s.ui.ColorPanel / 16;
    const std::string answer = console::AskYesNo(s, fg, bg, s.ui.ColorFormFg, s.ui.ColorFormBg, "N");
    console::PopScreen(s);
    return answer == "Y";
}

} // namespace

// Loops over form, checks and restart ownership. Preferences and files stay untouched until
// ApplyRecordingNames, so F3 can leave on any pass with nothing to undo.
int StatRecordingInput(Session& s) {
    console::Form form = StatRecordingForm(s);
    console::FormKeys keys;
    keys.escKey = console::KeyF3;
    keys.key2 = console::KeyF4;
    keys.exitKey = console::KeyEsc;
    int start = NameItem(StatsName);
    for (;;) {
        const int key = console::ScreenForm(s, form, keys, start);
        if (key == console::KeyF3) return console::KeyF3;
        // Reset on each pass, so only a refused answer moves the starting item; after F4 or a
        // restart window the form starts at the statistics name.
        start = NameItem(StatsName);
        if (key == console::KeyF4) {
            PickStatsSet(s, form);
            continue;
        }
        const RecordingNames names = NamesOf(form);
        if (const RecordingProblem p = CheckRecordingNames(names); p.item != 0) {
            start = p.item;
            if (p.message.empty()) {
                s.con.Beep();
            } else {
                int k = 0;
                console::PopUp(s, s.ui.OriginRow + 18, s.ui.OriginCol + 26, p.message, s.ui.ColorMsgBox, 2, k);
            }
            continue;
        }
        // Ownership has to be settled before the answers are applied, because a Y in the
        // statistics Clear flag deletes the very .RES record this check reads.
        const RestartOwnership owner = CheckRestartOwner(s, ReportStem(names.name[StatsName]));
        if (owner.kind == RestartOwnership::OtherSchedule) {
            ShowForeignRestart(s, owner);
            continue;
        }
        // Free and ThisSchedule pass without a question. Declining goes back to the form with its
        // answers kept.
        if (owner.kind == RestartOwnership::NoScheduleSelected && !UseAnyway(s)) continue;
        ApplyRecordingNames(s, names);
        return console::KeyEsc;
    }
}

} // namespace krv::records
