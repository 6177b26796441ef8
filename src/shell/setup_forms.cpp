/*
 * Asks three short questions, each in a window placed from the session's origin. Each one lays out
 * a form from its table and shows it again until F3 abandons it or the rules accept the values.
 * The rotation and filter forms write to the session only after that, so F3 leaves those settings
 * alone; the play-again question just hands back its answer.
 */
#include "shell/setup_forms.h"

#include "console/keys.h"
#include "console/screen.h"
#include "console/windows.h"
#include "shell/form_rules.h"
#include "shell/option_forms.h"
#include "shell/schedule.h"

namespace krv::shell {
namespace {

// Fields are numbered from 1 in table order, and the count given to LayoutForm must match the
// rows.
constexpr FormField RotationTable[] = {
    {8, 25, "Number In Rotation  [2-5]:       ", 8, 58, 1, "X "},
    {10, 25, "[S]equential or [R]andom Order?: ", 10, 58, 1, "X "},
    {12, 25, "Use Spot Starters?:              ", 12, 58, 1, "X "},
};

// Fields 3 and 4 share row 12 as the two ends of the date range; the dash is the prompt of field
// 4.
constexpr FormField FilterTable[] = {
    {8, 20, "Single League [A/N]   :", 8, 43, 1, "X "},
    {10, 20, "Single Team [filename]:", 10, 43, 8, "X "},
    {12, 20, "Date Range  [MM/DD/YY]:", 12, 43, 8, "X "},
    {12, 51, "-", 12, 52, 8, "X "},
};

constexpr FormField PlayAgainTable[] = {
    {20, 24, "Play again with same teams? [y/N] ", 20, 58, 1, "X "},
};

const console::FormKeys QuestionKeys{console::KeyF3, 0, console::KeyEsc};

FormValues Values(const console::Form& form) { return FormToValues(form); }
void Fill(console::Form& form, const FormValues& v) { FillForm(form, v); }

} // namespace

bool RotationOptions(Session& s) {
    const int r0 = s.ui.OriginRow, c0 = s.ui.OriginCol;
    console::DispWindow(s, r0 + 6, c0 + 16, r0 + 15, c0 + 64, s.ui.ColorWindow, "Default Pitching Rotation Method",
                        "ESC:Continue  F3:Abort", 1, 0, 2);
    console::Form form = LayoutForm(s, RotationTable, 3);
    Fill(form, RotationStart());
    int start = 1;
    for (;;) {
        if (console::ScreenForm(s, form, QuestionKeys, start) == console::KeyF3) return false;
        const FormCheck c = CheckRotation(Values(form));
        if (c.Passed()) break;
        start = c.field;
    }
    WriteRotation(s, Values(form));
    return true;
}

int SchFilter(Session& s, const std::string& schedulePath) {
    const int r0 = s.ui.OriginRow, c0 = s.ui.OriginCol;
    console::DispWindow(s, r0 + 6, c0 + 16, r0 + 15, c0 + 63, s.ui.ColorWindow, "Schedule Filter", "ESC:Continue  F3:Abort",
                        1, 0, 2);
    console::PrintAt(s, r0 + 14, c0 + 27, "[Leave Blank for All Games]", s.ui.ColorText);
    console::Form form = LayoutForm(s, FilterTable, 4);
    int start = 1;
    for (;;) {
        const int key = console::ScreenForm(s, form, QuestionKeys, start);
        if (key == console::KeyF3) return key;
        const FormValues v = Values(form);
        const std::string team = SchFilterTeam(v);
        // A blank team counts as one game, so the schedule is counted only when a team was typed.
        // The other three filters are left empty for this count.
        const int teamGames = team.empty() ? 1 : CountSchedGames(schedulePath, {"", team, "", ""});
        const std::vector<FormCheck> failed = CheckSchFilter(v, teamGames);
        if (failed.empty()) {
            WriteSchFilter(s, v);
            return key;
        }
        // Each failure gets its own beep and second on the same row. If fields 2 and 4 fail, that
        // takes two seconds and the form opens again at field 4, the last one.
        for (const FormCheck& c : failed) {
            s.con.Beep();
            const int col = c.field == 4 ? 23 : 20;
            console::PrintAt(s, r0 + 13, c0 + col, NoticeText(c.notice), s.ui.ColorWindow);
            s.con.Present();
            s.clock.SleepMs(1000);
        }
        start = failed.back().field;
    }
}

int YesNoOptions(Session& s, std::string& answer) {
    const int r0 = s.ui.OriginRow, c0 = s.ui.OriginCol;
    console::DispWindow(s, r0 + 18, c0 + 22, r0 + 22, c0 + 61, s.ui.ColorWindow, "", "ESC:Continue  F3:Cancel", 0, 0, 2);
    console::Form form = LayoutForm(s, PlayAgainTable, 1);
    form.Value(1) = "N";
    // The question reads as plain text in its window.
    const int window = s.ui.ColorWindow;
    // The window is already drawn, so the change reaches only the form. The loop leaves by break
    // and not by return, so that the colour is put back on F3 too.
    s.ui.ColorWindow = s.ui.ColorText;
    int key = 0;
    for (;;) {
        key = console::ScreenForm(s, form, QuestionKeys, 1);
        if (key == console::KeyF3 || PlayAgainAnswered(form.Value(1))) break;
    }
    s.ui.ColorWindow = window;
    // Only the first character counts, and an empty field gives "N". F3 also fills the answer from
    // the field, so a caller must look at the returned key first.
    answer = form.Value(1).empty() ? "N" : std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(form.Value(1)[0]))));
    return key;
}

} // namespace krv::shell
