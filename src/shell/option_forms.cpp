/*
 * Shows the option forms of the game modes and carries their answers between the preferences and
 * the screen. Each form goes the same way: a table of fields is laid out, filled with starting
 * values, run until its check passes, and then written back. The answers travel as a list whose
 * element 0 is unused, so list index and field number agree. The starting values, checks and
 * writing come from the form rules; what happens here is drawing, asking again and telling why an
 * answer was refused. Preferences are written only at the end, so a form left by its cancel key
 * changes nothing.
 */
#include "shell/option_forms.h"

#include <cstdlib>

#include "console/ballpark_menu.h"
#include "console/keys.h"
#include "console/libraries.h"
#include "console/screen.h"
#include "console/stadiums.h"
#include "console/windows.h"
#include "platform/files.h"
#include "shell/form_rules.h"

namespace krv::shell {
namespace {

// Each line gives the label's row, column and text, then the answer's row, column, length and
// type. Lines that are only text have answer row 0 but still take a number: the first answer is
// field 2 and the picture is field 8. ManagerOptions uses these numbers, so a line added or moved
// here must be matched there.
constexpr FormField ManagerTable[] = {
    {3, 7, "Automatic Manager:       ", 0, 0, 0, "  "},
    {4, 7, "   Visitor [Y/N]         ", 4, 32, 1, "XR"},
    {5, 7, "   Home    [Y/N]         ", 5, 32, 1, "XR"},
    {7, 7, "Delay seconds:           ", 0, 0, 0, "  "},
    {8, 7, "[This determines how quickly the play-by-play progresses]", 0, 0, 0, "  "},
    {9, 7, "   Delay [0-7]           ", 9, 32, 1, "NR"},
    {11, 7, "Sound Effects [y/n]      ", 11, 32, 1, "XR"},
    {11, 39, "Background Picture ", 11, 58, 15, "X "},
    {12, 7, "Audio Announcer [y/n]    ", 12, 32, 1, "XR"},
    {13, 7, "Cross-Era Normalization  ", 13, 32, 5, "X "},
    {13, 39, "Performance Focusing [y/N]", 13, 66, 1, "XR"},
};

// The rows 8 to 19 fit between the window's edges at 7 and 20 in QuickPlayOptions. The "Auto
// Manager" heading counts as field 2.
constexpr FormField OptionsTable[] = {
    {8, 24, "Quick-Play game:      [Y/N] ", 8, 52, 1, "X "},
    {9, 24, "Auto Manager:               ", 0, 0, 0, "  "},
    {10, 24, "   Visitor            [Y/N] ", 10, 52, 1, "XR"},
    {11, 24, "   Home               [Y/N] ", 11, 52, 1, "XR"},
    {12, 24, "Delay (Play-by-Play)  [0-7] ", 12, 52, 1, "NR"},
    {13, 24, "Color Scheme          [1-6] ", 13, 52, 1, "NR"},
    {14, 24, "Change Background     [Y/N] ", 14, 52, 1, "XR"},
    {15, 24, "Sound                 [Y/N] ", 15, 52, 1, "XR"},
    {16, 24, "Announcer Audio       [Y/N] ", 16, 52, 1, "XR"},
    {17, 24, "Focusing              [Y/N] ", 17, 52, 1, "XR"},
    {18, 24, "Pause After Each Game [Y/N] ", 18, 52, 1, "XR"},
    {19, 24, "Pause After Each Date [Y/N] ", 19, 52, 1, "XR"},
};

// Rows count from the window's top edge, and LayoutForm adds the offset: with 5, the first line
// moves from row 2 to row 7.
constexpr FormField SimTable[] = {
    {2, 14, "How many games do you want to simulate?", 2, 54, 6, "N "},
    {4, 14, "Auto-Lineup         (Visitor)    [y/N] ", 4, 53, 1, "XR"},
    {6, 14, "                    (Home)       [y/N] ", 6, 53, 1, "XR"},
    {8, 14, "Adjust Batting Order(Visitor)[y/N/c/f] ", 8, 53, 1, "XR"},
    {10, 14, "                    (Home)   [y/N/c/f] ", 10, 53, 1, "XR"},
    {12, 14, "Use Designated-Hitter?           [Y/N] ", 12, 53, 1, "XR"},
    {14, 14, "Use Automatic Runner?            [Y/N] ", 14, 53, 1, "XR"},
    {16, 14, "Use Spot Starters?               [y/N] ", 16, 53, 1, "XR"},
};

// The short form takes the first five lines, so the two lineup questions have to stay last.
constexpr FormField MoreSimTable[] = {
    {2, 23, "Cross-Era Normalization  [YYYYL] ", 2, 57, 5, "X "},
    {4, 23, "Performance Focusing?      [y/N] ", 4, 57, 1, "XR"},
    {6, 23, "Pause after every game?    [y/N] ", 6, 57, 1, "XR"},
    {8, 23, "Pause after date change?   [y/N] ", 8, 57, 1, "XR"},
    {10, 23, "Delay Factor               [0-7] ", 10, 57, 1, "N "},
    {12, 23, "Auto-Lineup?               [Y/n] ", 12, 57, 1, "XR"},
    {14, 23, "Optimize Batting Order?[Y/n/c/f] ", 14, 57, 1, "XR"},
};

void Fill(console::Form& form, const FormValues& v) { FillForm(form, v); }
FormValues Values(const console::Form& form) { return FormToValues(form); }

// A negative length marks a field as read-only. Taking abs first keeps a field that is already
// marked from turning writable again. Element 0 of ro is unused, and fields beyond its end stay as
// they are.
void ReadOnly(console::Form& form, const std::vector<bool>& ro) {
    for (int n = 1; n <= form.Count() && n < static_cast<int>(ro.size()); ++n)
        if (ro[static_cast<std::size_t>(n)]) form.Item(n).length = -std::abs(form.Item(n).length);
}

void PopUpFor(Session& s, int layoutRow, int layoutCol, const std::string& text, int seconds) {
    int key = 0;
    console::PopUp(s, s.ui.OriginRow + layoutRow, s.ui.OriginCol + layoutCol, text, s.ui.ColorMsgBox, seconds, key);
}

// Tells the person why an answer was refused.
void Tell(Session& s, FormNotice n) {
    const int r0 = s.ui.OriginRow, c0 = s.ui.OriginCol;
    switch (n) {
    case FormNotice::Beep: s.con.Beep(); break;
    case FormNotice::DelayZeroLine:
        s.con.Beep();
        console::PrintAt(s, r0 + 12, c0 + 7, NoticeText(n), s.ui.ColorWindow);
        // Shown before the sleep, so that the message is on the screen during the three seconds.
        s.con.Present();
        s.clock.SleepMs(3000);
        // The 68 blanks cover columns c0 + 7 to c0 + 74, which keeps clear of the window's sides
        // at c0 + 5 and c0 + 76.
        console::PrintAt(s, r0 + 12, c0 + 7, std::string(68, ' '), s.ui.ColorWindow);
        break;
    case FormNotice::DelayZeroPopUp: PopUpFor(s, 18, 17, NoticeText(n), 2); break;
    case FormNotice::ColorRange: PopUpFor(s, 18, 22, NoticeText(n), 2); break;
    case FormNotice::CrossEra: PopUpFor(s, 20, 8, NoticeText(n), 5); break;
    default: break;
    }
}

using Checker = FormCheck (*)(FormValues&);

// Runs the form until its answers pass; returns the key that ended the last
// run (the cancel key ends it at once, unchecked).
int RunChecked(Session& s, console::Form& form, const console::FormKeys& keys, int start, Checker check, int cancelKey) {
    for (;;) {
        const int key = console::ScreenForm(s, form, keys, start);
        // A cancelKey of 0 means the form has none, and then only answers that pass can end it.
        if (cancelKey != 0 && key == cancelKey) return key;
        FormValues v = Values(form);
        const FormCheck c = check(v);
        // The check gets the values by reference and may change them, so they go back into the
        // form before the result is looked at. A refused form thus shows the changes too.
        Fill(form, v);
        if (c.Passed()) return key;
        Tell(s, c.notice);
        // The next run begins at the field that was refused.
        start = c.field;
    }
}

// Only the years of the visiting team (1) and the home team (2) are compared: two different teams
// of the same year count as not differing.
bool TeamsDiffer(const Session& s) { return s.g.tm.TeamYear[1] != s.g.tm.TeamYear[2]; }

FormCheck SimCheck(FormValues& v) { return CheckSimOptions(v); }
FormCheck MoreSimCheck(FormValues& v) { return CheckMoreSim(v); }

} // namespace

FormValues FormToValues(const console::Form& form) {
    // The empty first element makes v[n] the value of field n.
    FormValues v{""};
    for (int n = 1; n <= form.Count(); ++n) v.push_back(form.Value(n));
    return v;
}

void FillForm(console::Form& form, const FormValues& v) {
    // Stops at the shorter of the two, so a short list leaves the remaining fields as they are.
    for (int n = 1; n <= form.Count() && n < static_cast<int>(v.size()); ++n) form.Value(n) = v[static_cast<std::size_t>(n)];
}

console::Form LayoutForm(const Session& s, std::span<const FormField> table, int count, int rowOffset) {
    std::vector<std::string> items;
    // Row 0 means that there is no answer field and must stay 0. With offset 5, row 2 becomes 7,
    // but a text-only line keeps its 0.
    auto moved = [rowOffset](int row) { return row > 0 ? row + rowOffset : 0; };
    for (int i = 0; i < count && i < static_cast<int>(table.size()); ++i) {
        const FormField& f = table[static_cast<std::size_t>(i)];
        // Seven texts per field, in the order of the table's columns. FormFromItems gets one flat
        // list, so leaving one out would shift all the fields after it.
        for (const std::string& item : {std::to_string(moved(f.labelRow)), std::to_string(f.labelCol), std::string(f.label),
                                         std::to_string(moved(f.row)), std::to_string(f.col), std::to_string(f.length),
                                         std::string(f.type)})
            items.push_back(item);
    }
    return console::FormFromItems(items, s.ui.OriginRow, s.ui.OriginCol);
}

void ManagerOptions(Session& s) {
    const int r0 = s.ui.OriginRow, c0 = s.ui.OriginCol;
    console::DispWindow(s, r0 + 2, c0 + 5, r0 + 15, c0 + 76, s.ui.ColorWindow, "Manager Options and other Preferences",
                        "ESC (or close window) to Continue", 1, 0, 1);
    // The "+" beside the picture field opens the ballpark menu, as F4 does.
    console::PrintAt(s, r0 + 11, c0 + 74, "+", s.ui.ColorPick);
    const bool stadiums = platform::FileExists(platform::ResolvePath(s.prefs.HomeFolder, console::StadiumFileName));
    console::Form form = LayoutForm(s, ManagerTable, 11);
    Fill(form, ManagerOptionsStart(s, TeamsDiffer(s), stadiums));
    // The only true is element 11, the performance focusing field.
    if (ManagerFocusReadOnly(s)) ReadOnly(form, {false, false, false, false, false, false, false, false, false, false, false, true});
    for (int start = 2;;) {
        const int key = console::ScreenForm(s, form, {console::KeyEsc, console::KeyF4, console::KeyEsc}, start);
        // Without the stadium file F4 opens no menu and goes on to the check below, as Esc does.
        if (key == console::KeyF4 && stadiums) {
            // A chosen picture replaces the field; none keeps it.
            std::vector<std::string> parks;
            int count = 0;
            console::LoadStadiums(s, parks, count);
            std::string choice;
            console::GoToMenu(s, parks, count, choice);
            if (!choice.empty()) form.Value(8) = choice;
            // The form resumes at the picture field, so the new choice is where the person was
            // working.
            start = 8;
            continue;
        }
        FormValues v = Values(form);
        const FormCheck c = CheckManagerOptions(v);
        if (c.Passed()) break;
        Tell(s, c.notice);
        start = c.field;
    }
    s.con.SetCursorVisible(false);
    WriteManagerOptions(s, Values(form));
}

void QuickPlayOptions(Session& s) {
    const int r0 = s.ui.OriginRow, c0 = s.ui.OriginCol;
    console::PushScreen(s);
    // The hole covers the same rectangle as the window below it. Its number, 30, is the one closed
    // at the end, so the two calls must agree.
    console::OpenTextHole(s, 30, r0 + 7, c0 + 22, r0 + 8 + 12, c0 + 54);
    console::DispWindow(s, r0 + 7, c0 + 22, r0 + 8 + 12, c0 + 54, s.ui.ColorWindow, "Options", "ESC (or close) to Exit", 0,
                        0, 1);
    console::Form form = LayoutForm(s, OptionsTable, 12);
    Fill(form, QuickPlayStart(s));
    ReadOnly(form, QuickPlayReadOnly(s));
    // No cancel key is passed: Esc ends the form only when the answers pass the check.
    RunChecked(s, form, {console::KeyEsc, 0, console::KeyEsc}, QuickPlayFirstField(s), CheckQuickPlay, 0);
    s.con.SetCursorVisible(false);
    WriteQuickPlay(s, Values(form));
    // Matches the PushScreen above; a return added between them would leave the saved screen
    // behind.
    console::PopScreen(s);
    if (s.ui.GraphicsOn == TrueValue) {
        console::CloseTextHole(s, 30);
        console::RefreshShownPhoto(s);
    }
}

void SimulationOptions(Session& s) {
    const int r0 = s.ui.OriginRow, c0 = s.ui.OriginCol;
    constexpr int offset = 5;
    console::DispWindow(s, r0 + offset, c0 + 12, r0 + offset + 18, c0 + 69, s.ui.ColorWindow, "Simulation Options",
                        "ESC (or close window) to continue", 1, 0, 1);
    // The same offset moves the window and its lines together: the last line, row 16, lands on 21,
    // two rows above the bottom edge at 23.
    console::Form form = LayoutForm(s, SimTable, 8, offset);
    Fill(form, SimOptionsStart(s));
    RunChecked(s, form, {console::KeyEsc, 0, console::KeyEsc}, 1, SimCheck, 0);
    s.con.SetCursorVisible(false);
    WriteSimOptions(s, Values(form));
}

bool MoreSimOptions(Session& s, int rowOffset) {
    const int r0 = s.ui.OriginRow, c0 = s.ui.OriginCol;
    const int count = MoreSimFieldCount(s);
    // The height follows the number of lines: five end at row 10 and need 12, and the full form
    // ends at row 14 and needs 16, which leaves two rows below the last line in both cases.
    console::DispWindow(s, r0 + rowOffset, c0 + 21, r0 + rowOffset + (count == 5 ? 12 : 16), c0 + 63, s.ui.ColorWindow,
                        "More Simulation Options", "ESC (or close window) to Continue", 1, 0, 1);
    console::Form form = LayoutForm(s, MoreSimTable, count, rowOffset);
    Fill(form, MoreSimStart(s, TeamsDiffer(s)));
    ReadOnly(form, MoreSimReadOnly(s));
    const int key = RunChecked(s, form, {console::KeyF3, 0, console::KeyEsc}, 1, MoreSimCheck, console::KeyF3);
    s.con.SetCursorVisible(false);
    // F3 returns before anything is written, and RunChecked hands it back unchecked, so
    // half-finished answers are simply dropped.
    if (key == console::KeyF3) return false;
    WriteMoreSim(s, Values(form));
    return true;
}

} // namespace krv::shell
