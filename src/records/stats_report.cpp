// The statistics report of a statistics set: the checks of its files, the
// header, and the sections in order. Every file of the set is read once,
// whole, before the report is written; the report file is written as it is
// made, so a report stopped with Esc keeps what it holds.
#include "records/stats_report.h"

#include "console/keys.h"
#include "console/screen.h"
#include "console/windows.h"
#include "platform/files.h"
#include "records/record_file.h"
#include "records/report_line.h"
#include "records/stats_paths.h"
#include "records/stats_report_parts.h"

namespace krv::records {

namespace {

// The set as it came from disk. StatReport moves stb, stp and stf out into its SeasonFile objects,
// so they must not be read from here after that.
struct SetFiles {
    std::vector<unsigned char> sts, stb, stp, stf;
    std::vector<std::string> sth;
};

void Message(Session& s, int row, int col, const std::string& text, int seconds) {
    int key = 0;
    console::PopUp(s, row, col, text, s.ui.ColorMsgBox, seconds, key);
}

// Reads the set's files; false, after the message that says why, when a file
// the report needs is missing or of an old format.
bool ReadSet(Session& s, const std::string& stem, SetFiles& set) {
    // The base folder is left empty because the stem already carries its own folder, as
    // DefaultReportFile puts WritePath in front of it.
    auto path = [&](const char* ext) { return platform::ResolvePath("", stem + ext); };
    const int row = s.ui.OriginRow, col = s.ui.OriginCol;
    const int centerRow = s.con.Rows() / 2, centerCol = s.con.Cols() / 2;
    if (!platform::FileExists(path(".STS"))) {
        s.con.Beep();
        Message(s, row + 11, col + 20, "Statistics File: " + stem + ".STS not found. ", 0);
        Message(s, row + 11, col + 12, "Please check to make sure the stat file you want exists. ", 5);
        return false;
    }
    // The first missing file ends the check, so when both are absent only the pitcher message is
    // shown.
    for (auto [ext, text] : {std::pair{".STP", "No Pitcher File Found."}, {".STB", "No Batter File Found."}}) {
        if (platform::FileExists(path(ext))) continue;
        s.con.Beep();
        Message(s, centerRow, centerCol - 12, text, 0);
        return false;
    }
    // A file that gives no bytes counts as an empty table. That lets a set without .STF through,
    // since its existence is not tested above.
    auto read = [&](const char* ext) { return ReadFileBytes(path(ext)).value_or(std::vector<unsigned char>{}); };
    set.sts = read(".STS");
    set.stb = read(".STB");
    set.stp = read(".STP");
    set.stf = read(".STF");
    // Both files must hold a whole number of records; any remainder is taken as another layout. An
    // empty file leaves remainder 0 and passes.
    if (set.stp.size() % PitcherRecLen != 0 || set.stb.size() % BatterRecLen != 0) {
        s.con.Beep();
        Message(s, centerRow, centerCol - 24, "Sorry. Statistics File: " + stem + " is an old format. ", 0);
        return false;
    }
    // The .STH lines are optional: without the file, sth stays empty and the report is still made.
    if (auto lines = platform::ReadTextLines(path(".STH"))) set.sth = std::move(*lines);
    return true;
}

void ShowProgress(Session& s, const std::string& reportName) {
    const int row = s.ui.OriginRow, col = s.ui.OriginCol;
    console::DispWindow(s, row + 9, col + 8, row + 13, col + 72, s.ui.ColorWindow, "", "", 1, 0, 0);
    console::PrintAt(s, row + 10, col + 10, "One moment, please.", s.ui.ColorText);
    console::PrintAt(s, row + 11, col + 10, reportName + " being generated...", s.ui.ColorText);
}

// Esc pressed while the report runs: said on the screen, and the report ends early.
bool EscPressed(Session& s) {
    // No key, or any key other than Esc, lets the report go on.
    auto k = console::PollKey(s);
    if (!k || k->Code() != console::KeyEsc) return false;
    console::PrintAt(s, s.ui.OriginRow + 12, s.ui.OriginCol + 10, "Report Aborted!", s.ui.ColorText);
    return true;
}

} // namespace

namespace report {
std::string TitleLine() { return ReportLine(61).At(1, "KRV 4.9.4").At(35, "Korvane Baseball Statistics").Text(); }
} // namespace report

std::string DefaultReportFile(const Session& s) {
    std::string folder = s.prefs.WritePath;
    // The separator is added only to a folder that lacks one: "out" with stem "AL24" gives
    // "out/AL24". An empty folder gets none, as "/AL24" would point at the root.
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
    return folder + RTrim(s.prefs.StatsStem);
}

std::string ReportStem(const std::string& file) {
    const std::string name = RTrim(file);
    const std::size_t sep = name.find_last_of("/\\");
    // The search starts after the last separator so that dots in folder names don't count, and it
    // takes the first dot found: "../out/AL24.v2.PRN" gives "../out/AL24". A bare ".STB" gives "",
    // which StatReport turns down.
    const std::size_t dot = name.find('.', sep == std::string::npos ? 0 : sep + 1);
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// Reads and checks the set, opens the .PRN file, then writes the header and the chosen sections in
// a fixed order. reportName is assigned only after the file was opened and closed; on NotMade it
// keeps the caller's value.
ReportOutcome StatReport(Session& s, const StatReportOptions& opt, std::string& reportName) {
    using namespace report;
    console::ClearScreen(s, s.ui.ColorText);
    const std::string stem = ReportStem(opt.file);
    if (stem.empty()) {
        s.con.Beep();
        return ReportOutcome::NotMade;
    }
    SetFiles set;
    // Comes before the output file is opened, so a refused set leaves an earlier report of the
    // same name as it was.
    if (!ReadSet(s, stem, set)) return ReportOutcome::NotMade;

    const std::string name = stem + ".PRN";
    ShowProgress(s, name);
    ReportFile out;
    if (!out.Open(platform::ResolvePath("", name))) {
        s.con.Beep();
        console::ShowMessageBox(s, "The report " + name + " cannot be written.");
        return ReportOutcome::NotMade;
    }
    out.Blank();
    out.Put(TitleLine());
    out.Put("Date: " + s.clock.DateText());
    out.Put("Time: " + s.clock.TimeText());
    out.Put("File: " + stem);
    out.Blank();

    // Read whichever sections are chosen, because the title requirements depend on its mostGames
    // and the listings need them.
    const TeamTable teams = ReadTeamTable(set.sts);
    const Requirements req = TitleRequirements(teams.mostGames);
    // The bytes are moved, not copied, so from here on the tables are reached only through these
    // three objects. set.sth stays in place for the highlights.
    const SeasonFile stb(std::move(set.stb), BatterRecLen), stp(std::move(set.stp), PitcherRecLen),
        stf(std::move(set.stf), FielderRecLen);
    if (opt.standings) WriteStandings(out, teams);
    if (opt.highlights) WriteHighlights(out, set.sth, stb);
    bool stopped = false;
    // Esc is looked for only through this callback, so standings and highlights always run to
    // their end. The lambda holds s by reference and is used only during the call.
    if (opt.listings || opt.leaders)
        stopped = WriteTeamListings(out, opt, stb, stp, stf, req, [&s] { return EscPressed(s); });
    // Close also runs after Esc, which keeps the part already made. The name is handed back even
    // when Close fails, and the outcome tells only whether the listings were stopped.
    const bool written = out.Close();
    reportName = name;
    if (!written) {
        s.con.Beep();
        console::ShowMessageBox(s, "The report " + name + " could not be written whole.");
    }
    s.con.SetCursor(1, 1);
    return stopped ? ReportOutcome::Stopped : ReportOutcome::Written;
}

} // namespace krv::records
