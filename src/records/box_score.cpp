/*
 * Lays out a game's box score as text and saves it. BoxScoreLines builds the lines in memory with
 * team 1 on the left and team 2 from column 46: batting rows with notes beside them, pitching
 * lines, pitching notes and the line score. BoxScore writes them to the work file, and
 * AppendBoxScore later copies that file to a target, so BoxScore has to come first.
 * StarBoxAndBoxScoreFiles does both in one go. A leading '~' marks the heading lines in the work
 * file and is dropped in the copies.
 */
#include "records/box_score.h"

#include <algorithm>
#include <optional>

#include "records/rollup.h"
#include "console/libraries.h"
#include "console/screen.h"
#include "console/text.h"
#include "console/windows.h"
#include "engine/scoreboard.h"
#include "platform/files.h"
#include "records/season_tables.h"
#include "records/stats_paths.h"

namespace krv::records {

namespace {

// Limits for one team. Entries past them are left out without a message, and headings count
// towards the limits on notes.
constexpr int MaxBattingNotes = 29;
constexpr int MaxBattingRows = 30;
constexpr int MaxPitchingLines = 20;
constexpr int MaxPitchingNotes = 20;
constexpr const char* BoxWorkFile = "~BOX.PRN";

// One batting line: mark is the text in its first column, the starter's position or a blank for a
// later player, and ref is the roster slot.
struct Row {
    std::string mark;
    int ref = 0;
};

// Eleven characters fill the columns between the mark and the first figure in PlaceRow, with one
// blank left over.
std::string DisplayName(const Session& s, int ref, int t) {
    return console::RosterShortName(s.g, ref, t).substr(0, 11);
}

// Places text into line at a 1-based column, widening the line as needed.
void Place(std::string& line, int col, const std::string& text) {
    // Columns start at 1; a col of 0 would wrap round to a huge unsigned offset.
    const std::size_t at = static_cast<std::size_t>(col - 1);
    if (line.size() < at + text.size()) line.resize(at + text.size(), ' ');
    // Replaces as many characters as it writes, so text further right keeps its column.
    line.replace(at, text.size(), text);
}

// Pads or cuts v so that text appended next starts at column col: PadTo(v, 46) is 45 characters
// long.
std::string PadTo(std::string v, int col) {
    v.resize(static_cast<std::size_t>(col - 1), ' ');
    return v;
}

// The two-digit roster slots of a list text, skipping pairs that do not name a slot 1..51.
std::vector<int> TwoDigitRefs(const std::string& codes) {
    std::vector<int> out;
    // Reads the text two characters at a time, so "071215" gives 7, 12, 15; a single character
    // left at the end is ignored.
    for (std::size_t i = 0; i + 1 < codes.size(); i += 2) {
        const std::string pair = codes.substr(i, 2);
        // Tested before stoi, which throws on text that is not a number.
        if (!console::IsDigits(pair, false, false)) continue;
        const int r = std::stoi(pair);
        if (r >= 1 && r <= MaxPlayerSlot) out.push_back(r);
    }
    return out;
}

// A season total from the player's record of the table, or -1 when statistics are not kept or he has none.
int SeasonTotal(const Session& s, const SeasonTable& tab, int ref, int t, int offset) {
    if (!StatsKept(s) || tab.Empty()) return -1;
    // A found index of 0 means there is no record. The -1 returned then stays distinct from a real
    // total of 0, which is printed.
    const int e = FindStat(tab, RosterKey(s.g, ref, t)).found;
    return e ? tab.Get(e, offset) : -1;
}

// Builds the notes column beside a team's batting rows: a heading for each kind of play, then a
// line for each player with his count in this game and, where known, his season total in
// parentheses.
std::vector<std::string> BattingNotes(const Session& s, int t) {
    struct Category {
        const char* heading;
        const PlayerTable<int>* game;
        int seasonOffset;
    };
    const auto& gc = s.g.gc;
    // Pairs each game table with the matching field of the season record; the order here is the
    // order in print.
    const Category cats[] = {{"Errors:", &gc.GameE, bat::E},           {"Doubles:", &gc.Game2B, bat::D2},
                             {"Triples:", &gc.Game3B, bat::T3},        {"Home Runs:", &gc.GameHR, bat::HR},
                             {"Stolen Bases:", &gc.GameSB, bat::SB},  {"Caught Stealing:", &gc.GameCS, bat::CS}};
    std::vector<std::string> notes;
    auto add = [&](const std::string& line) {
        if (static_cast<int>(notes.size()) < MaxBattingNotes) notes.push_back(line);
    };
    for (const Category& c : cats) {
        bool headed = false;
        for (int r = 1; r <= MaxPlayerSlot; ++r) {
            const int n = (*c.game)(r, t);
            if (n <= 0) continue;
            // The heading waits for the first player with a count, so a category without entries
            // leaves no line.
            if (!headed) add(c.heading);
            headed = true;
            std::string text = " " + DisplayName(s, r, t) + (n > 1 ? console::NumText(n) : "");
            const int season = SeasonTotal(s, s.stats.BatterStatTable, r, t, c.seasonOffset);
            if (season >= 0) text = RTrim(text) + " (" + std::to_string(season) + ")";
            // The column is 18 wide: from column 27 it ends at 44, just short of team 2 at 46.
            add(text.substr(0, 18));
        }
    }
    if (s.g.tm.DoublePlays[t] > 0) add("Double Play:" + console::NumText(s.g.tm.DoublePlays[t]));
    if (s.g.tm.TeamLOB[t] > 0) add("LOB:" + console::NumText(s.g.tm.TeamLOB[t]));
    return notes;
}

// Lists the players of the nine batting slots, in the order their codes stand in each slot's text.
std::vector<Row> BattingRows(const Session& s, const BoxSources& src, int t) {
    std::vector<Row> rows;
    const auto& gc = s.g.gc;
    const int lastPitcher = s.g.tm.LastPitcherSlot[t];
    for (int slot = 1; slot <= 9; ++slot) {
        // The caller may supply the starting positions; otherwise they come from the lineup
        // snapshot.
        const int start = src.startPosition ? src.startPosition(slot, t) : s.mgr.LineupSnapshot0(slot, t).pos;
        const std::vector<int> refs = TwoDigitRefs(s.g.pl.SlotCodes(slot, t));
        for (std::size_t k = 0; k < refs.size(); ++k) {
            const int r = refs[k];
            // Where the starter was the pitcher (position 1), a later pitcher without at-bat, run,
            // hit or RBI is left out. The first player of the slot is kept even with nothing to
            // show.
            const bool idleReliever = start == 1 && k > 0 && r >= FirstPitcherSlot && r <= lastPitcher &&
                                      gc.GameAB(r, t) == 0 && gc.GameR(r, t) == 0 && gc.GameH(r, t) == 0 &&
                                      gc.GameRBI(r, t) == 0;
            if (idleReliever) continue;
            // Leaves the inner loop alone; later slots meet the same full list and add nothing.
            if (static_cast<int>(rows.size()) >= MaxBattingRows) break;
            std::string mark = " ";
            // The mark has a single column, so position 10 is shown as "0".
            if (k == 0) mark = start == 10 ? "0" : std::to_string(start);
            rows.push_back({mark, r});
        }
    }
    return rows;
}

std::string FirstDigit(int n) { return std::to_string(n).substr(0, 1); }

// Writes one batting row into a half of the line whose first column is col0: 1 for team 1, 46 for
// team 2.
void PlaceRow(std::string& line, const Session& s, const Row& row, int t, int col0) {
    const auto& gc = s.g.gc;
    const int r = row.ref;
    Place(line, col0, row.mark);
    Place(line, col0 + 2, DisplayName(s, r, t));
    const int values[] = {gc.GameAB(r, t), gc.GameR(r, t), gc.GameH(r, t), gc.GameRBI(r, t), gc.GameBB(r, t),
                          gc.GameSO(r, t)};
    // Figures stand two columns apart from col0 + 14. For team 1 that is 15, 17 and on to 25,
    // under the last letters of the headings in TeamHead.
    for (int i = 0; i < 6; ++i) Place(line, col0 + 14 + 2 * i, FirstDigit(values[i]));
}

// Builds one pitcher's 39-column line: name with decision and season record, innings, then the
// five counts.
std::string PitchingLine(const Session& s, int t, int p) {
    const auto& gs = s.g.gs;
    const auto& gc = s.g.gc;
    std::string decision = "  ";
    if (t == gs.WinTeam && p == gs.WinPitcher) decision = " W";
    else if (t == gs.LoseTeam && p == gs.LosePitcher) decision = " L";
    else if (t == gs.SaveTeam && p == gs.SavePitcher) decision = " S";
    std::string record;
    const SeasonTable& tab = s.stats.PitcherStatTable;
    // The season record is looked up just for a pitcher with a decision: a save shows the saves,
    // as "(7)", a win or loss both totals, as "(12-5)".
    if (decision != "  " && StatsKept(s) && !tab.Empty()) {
        const int e = FindStat(tab, RosterKey(s.g, p, t)).found;
        if (e && decision == " S") record = "(" + std::to_string(tab.Get(e, pit::S)) + ")";
        else if (e) record = "(" + std::to_string(tab.Get(e, pit::W)) + "-" + std::to_string(tab.Get(e, pit::L)) + ")";
    }
    std::string name = RTrim(DisplayName(s, p, t) + decision);
    // The name gives way so that the record fits whole into 18 columns: before "(12-5)" it is cut
    // to 12 characters. The min keeps the unsigned subtraction from wrapping.
    if (!record.empty() && name.size() + record.size() > 18) name.resize(18 - std::min<std::size_t>(18, record.size()));
    name += record;
    const int outs = gc.GamePitOuts(p, t);
    static const char* const thirds[] = {"   ", "1/3", "2/3"};
    std::string line(39, ' ');
    Place(line, 1, console::LeftAlign(name, 18));
    // Innings are outs in thirds: 20 outs print as 6 and 2/3.
    Place(line, 19, console::FormatInt(outs / 3, "##"));
    // Adding 3 before the second remainder keeps the index within 0 to 2 even for a negative
    // count.
    Place(line, 22, thirds[((outs % 3) + 3) % 3]);
    Place(line, 26, console::FormatInt(gc.GamePitH(p, t), "##"));
    Place(line, 29, console::FormatInt(gc.GamePitR(p, t), "##"));
    Place(line, 32, console::FormatInt(gc.GamePitER(p, t), "##"));
    Place(line, 35, console::FormatInt(gc.GamePitBB(p, t), "##"));
    Place(line, 38, console::FormatInt(gc.GamePitSO(p, t), "##"));
    return line;
}

// Collects the notes below the pitching lines: blown saves from the game counts, the others from
// lists of roster slots kept as text.
std::vector<std::string> PitchingNotes(const Session& s, int t) {
    std::vector<std::string> notes;
    auto add = [&](const std::string& line) {
        if (static_cast<int>(notes.size()) < MaxPitchingNotes) notes.push_back(line.substr(0, 39));
    };
    bool headed = false;
    for (int p : PitchersUsed(s, t)) {
        const int bs = s.g.gc.GamePitBS(p, t);
        if (bs <= 0) continue;
        if (!headed) add("Blown Save:");
        headed = true;
        // The count appears from two up; a single blown save shows the name alone.
        add(" " + DisplayName(s, p, t) + (bs > 1 ? "(" + std::to_string(bs) + ")" : ""));
    }
    const std::vector<int> wp = TwoDigitRefs(s.g.tm.WildPitchList[t]);
    if (!wp.empty()) add("WP:");
    // One line for each entry of the list, so a slot entered twice is named twice.
    for (int r : wp) add(" " + DisplayName(s, r, t));
    const std::vector<int> pb = TwoDigitRefs(s.g.tm.PassedBallList[t]);
    if (!pb.empty()) add("Passed Ball:");
    for (int r : pb) add(" " + DisplayName(s, r, t));
    const std::string& hbp = s.g.tm.HBPList[t];
    bool hbpHeaded = false;
    // Four digits make one entry: a player of team t, then one of the other team. For t = 1,
    // "0314" is slot 3 of team 1 and slot 14 of team 2.
    for (std::size_t i = 0; i + 3 < hbp.size(); i += 4) {
        const std::vector<int> pair = TwoDigitRefs(hbp.substr(i, 4));
        // TwoDigitRefs drops a slot it cannot use, which leaves fewer than two; the whole entry is
        // then passed over.
        if (pair.size() != 2) continue;
        if (!hbpHeaded) add("HBP:");
        hbpHeaded = true;
        add(" " + DisplayName(s, pair[0], t) + "(" + DisplayName(s, pair[1], 3 - t) + ")");
    }
    return notes;
}

// Two columns of lines side by side: team 1 from column 1, team 2 from column 46.
void AddPairs(std::vector<std::string>& out, const std::vector<std::string>& a, const std::vector<std::string>& b) {
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        std::string line = i < a.size() ? a[i] : " ";
        // PadTo also cuts, so even an overlong left text cannot push the right one out of column
        // 46.
        line = PadTo(line, 46) + (i < b.size() ? b[i] : " ");
        out.push_back(line);
    }
}

std::string TeamHead(const Session& s, int t) {
    return console::LeftAlign(s.g.tm.TeamName[t].substr(0, 11), 11) + "  AB R H B W K";
}

} // namespace

std::vector<std::string> BoxScoreLines(Session& s, const BoxSources& src) {
    std::vector<std::string> out;
    // Element 0 stays empty so that the team numbers 1 and 2 serve as indexes.
    const std::vector<std::string> notes[3] = {{}, BattingNotes(s, 1), BattingNotes(s, 2)};
    const std::vector<Row> rows[3] = {{}, BattingRows(s, src, 1), BattingRows(s, src, 2)};

    // The '~' takes up one column, hence 47 here: once it is dropped, team 2's heading starts at
    // 46 like its rows.
    out.push_back(PadTo("~" + TeamHead(s, 1), 47) + TeamHead(s, 2));
    // Rows and notes share lines, so the longest of the four lists sets the number of lines.
    const std::size_t n = std::max({rows[1].size(), rows[2].size(), notes[1].size(), notes[2].size()});
    for (std::size_t i = 0; i < n; ++i) {
        std::string line(90, ' ');
        if (i < rows[1].size()) PlaceRow(line, s, rows[1][i], 1, 1);
        Place(line, 27, i < notes[1].size() ? notes[1][i] : " ");
        if (i < rows[2].size()) PlaceRow(line, s, rows[2][i], 2, 46);
        Place(line, 72, i < notes[2].size() ? notes[2][i] : " ");
        out.push_back(line);
    }

    out.push_back("");
    out.push_back(PadTo("~Pitcher           IP      H  R ER BB SO", 47) + "Pitcher           IP      H  R ER BB SO");
    std::vector<std::string> lines[3];
    for (int t = 1; t <= 2; ++t) {
        for (int p : PitchersUsed(s, t))
            if (static_cast<int>(lines[t].size()) < MaxPitchingLines) lines[t].push_back(PitchingLine(s, t, p));
    }
    AddPairs(out, lines[1], lines[2]);

    const std::vector<std::string> pnotes1 = PitchingNotes(s, 1), pnotes2 = PitchingNotes(s, 2);
    if (!pnotes1.empty() || !pnotes2.empty()) {
        out.push_back("");
        AddPairs(out, pnotes1, pnotes2);
    }

    out.push_back("");
    const std::string ls1 = src.lineScore ? src.lineScore(1) : engine::LineScore(s, 1);
    const std::string ls2 = src.lineScore ? src.lineScore(2) : engine::LineScore(s, 2);
    // Lines the heading up with the right end of the line score: for a score of 40 characters, 33
    // blanks and these 7 end at column 40. The max stops a short score from giving PadTo a column
    // below 1.
    out.push_back(PadTo("", std::max(1, static_cast<int>(ls1.size()) - 6)) + "R  H  E");
    out.push_back(ls1);
    out.push_back(ls2);
    out.push_back("");
    return out;
}

namespace {

bool WriteBoxWorkFile(Session& s, const std::vector<std::string>& lines) {
    if (!platform::RewriteTextLines(OutputPath(s, BoxWorkFile), lines)) {
        console::ShowMessageBox(s, std::string(BoxWorkFile) + ": the box score could not be written.");
        return false;
    }
    return true;
}

// Copies the lines of a box score behind a dated header line to the target.
bool AppendBoxLines(Session& s, const std::string& target, bool starBox, const std::vector<std::string>& box) {
    // The name is checked before anything is written, and a refusal is explained to the user.
    if (const std::string why = OutputNameProblem(target, s.prefs.StatsStem); !why.empty()) {
        console::ShowMessageBox(s, "Box score not saved in \"" + RTrim(target) + "\":|" + why + ".");
        return false;
    }
    std::vector<std::string> out;
    std::string head = s.clock.DateText() + " " + s.clock.TimeText() + "  #" +
                       console::NumText(s.shell.SchGamesPlayed + 1) + std::string(42, '-');
    // A game without a schedule date gets dashes in its place.
    head += IsSet(s.shell.SchDate) ? " " + s.shell.SchDate : std::string(10, '-') + " ";
    out.push_back(head);
    if (starBox)
        for (const std::string& h : s.stats.GameHighlights) out.push_back(h);
    for (const std::string& line : box) out.push_back(!line.empty() && line[0] == '~' ? line.substr(1) : line);
    const bool printer = IsPrinterPort(target);
    if (!platform::WriteTextLines(OutputPath(s, target), out, !printer)) {
        console::ShowMessageBox(s, RTrim(target) + ": the box score could not be written.");
        return false;
    }
    return true;
}

} // namespace

bool BoxScore(Session& s, const BoxSources& src) { return WriteBoxWorkFile(s, BoxScoreLines(s, src)); }

bool AppendBoxScore(Session& s, const std::string& target, bool starBox) {
    // Checked before the work file is read, so a bad name is reported even when there is no box
    // score to copy.
    if (const std::string why = OutputNameProblem(target, s.prefs.StatsStem); !why.empty()) {
        console::ShowMessageBox(s, "Box score not saved in \"" + RTrim(target) + "\":|" + why + ".");
        return false;
    }
    const auto box = platform::ReadTextLines(OutputPath(s, BoxWorkFile));
    // Without a readable work file the result is false and no message appears.
    return box && AppendBoxLines(s, target, starBox, *box);
}

// Saves the box score to up to two targets: the star box file when the game has a highlight, and
// the ordinary box score file. Each is used only if its name is set.
void StarBoxAndBoxScoreFiles(Session& s, const BoxSources& src) {
    auto& st = s.stats;
    // The box score is built and written to ~BOX.PRN once, when a target
    // first asks for it, and copied from memory to each target.
    std::optional<std::vector<std::string>> lines;
    bool written = false;
    auto boxScore = [&]() -> const std::vector<std::string>* {
        // Having lines marks the attempt as made. After a failed write the second target gets null
        // as well, without another try or a second message.
        if (!lines) {
            lines = BoxScoreLines(s, src);
            written = WriteBoxWorkFile(s, *lines);
        }
        return written ? &*lines : nullptr;
    };
    if (st.GameHasHighlight && IsSet(s.prefs.StarBoxFile)) {
        // A Delay of 0 skips the window, but the save below still takes place.
        if (s.prefs.Delay != 0) {
            const int count = static_cast<int>(st.GameHighlights.size());
            console::PushScreen(s);
            // The window grows with the list: three highlights fill rows 12 to 14, the note on
            // saving stands in row 15 and the bottom edge is row 16.
            console::DispWindow(s, 11, 16, count + 13, 66, s.ui.ColorWindow, "", "", 1, 0, 0);
            for (int i = 1; i <= count; ++i)
                s.con.Write(11 + i, 18, st.GameHighlights[static_cast<std::size_t>(i - 1)],
                            static_cast<std::uint8_t>(s.ui.ColorText));
            s.con.Write(count + 12, 18, "The Box Score will be saved in " + s.prefs.StarBoxFile,
                        static_cast<std::uint8_t>(s.ui.ColorText));
            s.clock.SleepMs(1500);
            console::PopScreen(s);
            if (s.ui.GraphicsOn == TrueValue) console::GfxRefreshAll(s);
        }
        if (const auto* box = boxScore()) AppendBoxLines(s, s.prefs.StarBoxFile, true, *box);
        // Must come after AppendBoxLines, which reads the highlights from the session. They are
        // cleared even if the save failed.
        st.GameHighlights.clear();
    }
    if (IsSet(s.prefs.BoxScoreFile))
        if (const auto* box = boxScore()) AppendBoxLines(s, s.prefs.BoxScoreFile, false, *box);
}

} // namespace krv::records
