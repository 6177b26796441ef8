/*
 * Paints the score into fixed screen cells and words the result of a half-inning. ScoreBoard needs
 * one call with frame set before the calls that just refresh the contents. InningSummary and
 * HalfInningLine both read the half-inning counters of the game state, the first writing to a
 * window, the second returning text.
 */
#include "engine/scoreboard.h"

#include <string>

#include "console/line_score.h"
#include "console/screen.h"
#include "console/text.h"

namespace krv::engine {

namespace {

// A negative n would turn into a huge length, so a computed count is clamped at 0 before it gets
// here.
std::string Ch(int code, int n = 1) { return std::string(static_cast<std::size_t>(n), static_cast<char>(code)); }

std::string Digits(int n) { return std::to_string(n); }

std::string Counted(int n, const char* none, const char* one, const char* many) {
    if (n == 0) return none;
    if (n == 1) return one;
    return std::to_string(n) + many;
}

std::string TeamShort(const Session& s, int t) { return console::LineScoreTeam(s, t); }

} // namespace

void ScoreBoard(Session& s, bool frame, bool all) {
    auto& ui = s.ui;
    auto& gs = s.g.gs;
    auto& tm = s.g.tm;
    const int cols = s.con.Cols();
    s.con.SetCursorVisible(false);
    if (frame) {
        console::PrintAt(s, 1, 1, Ch(213) + Ch(205, 41), ui.ColorBar);
        console::PrintAt(s, 2, 1, Ch(179) + "             1 2 3 4 5 6 7 8 9 10 R  H  E", ui.ColorBar);
        console::PrintAt(s, 3, 1, Ch(179), ui.ColorBar);
        console::PrintAt(s, 4, 1, Ch(179), ui.ColorBar);
        console::PrintAt(s, 5, 1, Ch(212) + Ch(205) + Ch(181) + " ", ui.ColorBar);
        console::PrintAt(s, 5, 5, "Out:", ui.ColorBoard);
        console::PrintAt(s, 5, 11, " " + Ch(198) + Ch(205, 30), ui.ColorBar);
        // Columns between the border at 43 and the one in the last column: 80 columns leave 36,
        // from 44 to 79.
        const int run = std::max(0, cols - 44);
        console::PrintAt(s, 1, 43, Ch(209) + Ch(205, run) + Ch(184), ui.ColorBar);
        for (int r = 2; r <= 4; ++r) {
            console::PrintAt(s, r, 43, Ch(179), ui.ColorBar);
            console::PrintAt(s, r, cols, Ch(179), ui.ColorBar);
            console::PrintAt(s, r, 44, std::string(static_cast<std::size_t>(run), ' '), ui.ColorAnnouncer);
        }
        console::PrintAt(s, 5, 43, Ch(207) + Ch(205, run) + Ch(190), ui.ColorBar);
    }
    const bool walkOff = gs.Inning >= s.prefs.RegulationInnings && gs.it == 2 && tm.Runs[2] > tm.Runs[1];
    const int column = gs.ScoreboardColumn >= 1 && gs.ScoreboardColumn <= 10 ? gs.ScoreboardColumn : 1;
    // A set HomeRunFlag holds back names, cells and totals, so both rows keep what they showed,
    // unless the home team leads in its last half. The outs are drawn either way.
    if (!(gs.HomeRunFlag != 0 && !walkOff)) {
        // The loop below stops at the current column, so older cells further right must be blanked
        // here when team 1 bats in column 1. Twenty blanks cover ten two-character cells, columns
        // 14 to 33.
        if (all || (column == 1 && gs.it == 1)) {
            console::PrintAt(s, 3, 14, std::string(20, ' '), ui.ColorAnnouncer);
            console::PrintAt(s, 4, 14, std::string(20, ' '), ui.ColorAnnouncer);
        }
        for (int t = 1; t <= 2; ++t) {
            console::PrintAt(s, 2 + t, 2, TeamShort(s, t), gs.it == t ? ui.ColorBar : ui.ColorAnnouncer);
            for (int c = 1; c <= column; ++c) {
                const int runs = tm.ScoreboardRuns(t, c);
                const int at = 12 + 2 * c;
                if (c == column) {
                    // While team 2 bats, team 1's finished cell is drawn plain. While team 1 bats,
                    // team 2's cell is skipped, its half being still to come.
                    if (gs.it != t) {
                        if (t == 1) console::PrintAt(s, 3, at, console::RightAlign(Digits(runs), 2), ui.ColorAnnouncer);
                        continue;
                    }
                    // The cell has two places: 0 shows the mark alone, 7 the mark and the digit,
                    // and 12 fills both places without a mark.
                    std::string cell = runs == 0 ? Ch(219) + " " : runs <= 9 ? Ch(219) + Digits(runs) : Digits(runs);
                    console::PrintAt(s, 2 + t, at, cell, ui.ColorPick);
                } else {
                    // Earlier cells are drawn on every refresh too: the cell of a
                    // half-inning that has just ended loses its block mark and
                    // shows its runs, 0 included, like a printed line score.
                    console::PrintAt(s, 2 + t, at, console::RightAlign(Digits(runs), 2), ui.ColorAnnouncer);
                }
            }
            console::PrintAt(s, 2 + t, 34,
                             console::FormatInt(tm.Runs[t], "###") + console::FormatInt(tm.Hits[t], "###") +
                                 console::FormatInt(tm.Errors[t], "###"),
                             ui.ColorAnnouncer);
        }
    }
    console::PrintAt(s, 5, 9, console::NumText(gs.Outs), ui.ColorBoard);
}

std::string HalfInningLine(const GameState& gs, int width) {
    const std::string lob = gs.HalfLOB == 0 ? "nobody left" : std::to_string(gs.HalfLOB) + " left on base";
    const std::string line = Counted(gs.HalfRuns, "No runs - ", "1 run - ", " runs - ") +
                             Counted(gs.HalfHits, "no hits - ", "1 hit - ", " hits - ") +
                             Counted(gs.HalfErrors, "no errors, ", "1 error, ", " errors, ") + lob;
    // Two runs, one hit, no errors and one runner left make 42 characters, so a width of 41 gives
    // "2 R, 1 H, 0 E, 1 LOB". The short form is not measured again.
    if (static_cast<int>(line.size()) <= width) return line;
    // A narrow play window (the 80-column console) gets the short form: the
    // words shrink, every figure stays.
    return std::to_string(gs.HalfRuns) + " R, " + std::to_string(gs.HalfHits) + " H, " +
           std::to_string(gs.HalfErrors) + " E, " + std::to_string(gs.HalfLOB) + " LOB";
}

// Labels are 13 characters long, so values start at col + 13. Rows row + 1 and row + 6 are not
// written, and the team totals end at row + 8.
void InningSummary(Session& s, int row, int col) {
    auto& ui = s.ui;
    auto& gs = s.g.gs;
    console::PrintAt(s, row, col, "Inning.......", ui.ColorWindow);
    console::PrintAt(s, row, col + 13, console::NumText(gs.Inning), ui.ColorWindow);
    const char* labels[] = {"Runs.........", "Hits.........", "Errors.......", "LOB.........."};
    const int values[] = {gs.HalfRuns, gs.HalfHits, gs.HalfErrors, gs.HalfLOB};
    for (int k = 0; k < 4; ++k) {
        console::PrintAt(s, row + 2 + k, col, labels[k], ui.ColorText);
        console::PrintAt(s, row + 2 + k, col + 13, console::NumText(values[k]), ui.ColorText);
    }
    for (int t = 1; t <= 2; ++t)
        console::PrintAt(s, row + 6 + t, col,
                         "'" + TeamShort(s, t) + console::FormatInt(s.g.tm.Runs[t], "##"),
                         ui.ColorWindow);
}

} // namespace krv::engine
