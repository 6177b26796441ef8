// The statistics report's options form: which set and which sections, then
// the report, then the report in the file viewer.
#include <algorithm>
#include <cctype>

#include "console/form.h"
#include "console/keys.h"
#include "console/screen.h"
#include "console/text.h"
#include "console/viewer.h"
#include "console/windows.h"
#include "records/stats_paths.h"
#include "records/stats_report.h"

namespace krv::records {

namespace {

// The form's layout: label row, label column, label, field row, field column,
// width, type; rows and columns from the layout origin.
const std::vector<std::string> OptionItems = {
    "10", "10", "Stat File:", "10", "21", "48", "X ",                                 //
    "12", "10", "Standings                 [Y,n]", "12", "42", "1", "X ",            //
    "13", "10", "Highlights                [Y,n]", "13", "42", "1", "X ",            //
    "14", "10", "Batting/Pitching/Fielding [Y,n]", "14", "42", "1", "X ",            //
    "15", "10", "  Min. AB                      ", "15", "40", "3", "N ",            //
    "16", "10", "  Batting R/L Breakdown   [y,N]", "16", "42", "1", "X ",            //
    "17", "10", "  Fielding                [Y,n]", "17", "42", "1", "X ",            //
    "18", "10", "    Fielding Detail       [y,N]", "18", "42", "1", "X ",            //
    "19", "10", "League Leaders            [Y,n]", "19", "42", "1", "X ",            //
};
// The numbers follow the order of OptionItems, counted from 1, and the defaults in StatsReport
// follow it too. A field added or moved has to change in all three places.
enum Field { File = 1, Standings, Highlights, Listings, MinAB, Splits, Fielding, Detail, Leaders };
// The yes/no fields in form order, so that BadFlag finds the topmost wrong one. File and MinAB
// take other input and are not checked here.
constexpr Field Flags[] = {Standings, Highlights, Listings, Splits, Fielding, Detail, Leaders};

// " y " becomes "Y". For a blank field find_first_not_of returns npos, which min cuts to the size,
// so the result is empty and fails the yes/no check.
std::string Answer(const console::Form& form, int n) {
    std::string v = RTrim(form.Value(n));
    v.erase(0, std::min(v.find_first_not_of(' '), v.size()));
    std::transform(v.begin(), v.end(), v.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return v;
}

// The first yes/no field that is neither "Y" nor "N", or 0.
int BadFlag(const console::Form& form) {
    for (Field f : Flags)
        if (const std::string a = Answer(form, f); a != "Y" && a != "N") return f;
    return 0;
}

// Expects a form that BadFlag has passed: whatever is not "Y" counts as no.
StatReportOptions OptionsOf(const console::Form& form) {
    StatReportOptions o;
    o.file = RTrim(form.Value(File));
    auto yes = [&](Field f) { return Answer(form, f) == "Y"; };
    o.standings = yes(Standings), o.highlights = yes(Highlights), o.listings = yes(Listings);
    o.splits = yes(Splits), o.fielding = yes(Fielding), o.fieldingDetail = yes(Detail), o.leaders = yes(Leaders);
    o.minAB = static_cast<int>(console::Val(form.Value(MinAB)));
    return o;
}

} // namespace

void StatsReport(Session& s) {
    const int row = s.ui.OriginRow, col = s.ui.OriginCol;
    console::DispWindow(s, row + 8, col + 8, row + 21, col + 72, s.ui.ColorWindow, "Statistics Report Options",
                        "ESC (or close window):Generate Report  F3:Cancel", 1, 1, 1);
    console::Form form = console::FormFromItems(OptionItems, row, col);
    const char* defaults[] = {"", "Y", "Y", "Y", "  0", "N", "Y", "N", "Y"};
    // Starts at 2 because File gets its value from DefaultReportFile just below. The form may not
    // have more fields than defaults has entries.
    for (int n = 2; n <= form.Count(); ++n) form.Value(n) = defaults[n - 1];
    form.Value(File) = DefaultReportFile(s);

    // The usual roles are swapped, as the window's bottom text says: F3 cancels and Esc accepts
    // the form.
    console::FormKeys keys;
    keys.escKey = console::KeyF3;
    keys.exitKey = console::KeyEsc;
    int start = File;
    // Cancel and an empty file name leave without a report. A wrong yes/no answer beeps and
    // reopens the form on that field with the other answers kept.
    for (;;) {
        if (console::ScreenForm(s, form, keys, start) == console::KeyF3) return;
        if (RTrim(form.Value(File)).empty()) return;
        start = BadFlag(form);
        if (start == 0) break;
        s.con.Beep();
    }
    std::string name;
    // A report stopped by Esc is shown as well, as it holds what was written so far.
    if (StatReport(s, OptionsOf(form), name) != ReportOutcome::NotMade) console::FileViewer(s, name);
}

} // namespace krv::records
