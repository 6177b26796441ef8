#include "console/line_score.h"

#include <algorithm>

#include "console/text.h"

namespace krv::console {
namespace {

std::string Digits(int n) { return std::to_string(n); }

// The cell of an inning of the line score (one character, "#" for two or more).
std::string LineScoreCell(const Session& s, int team, int inning) {
    const auto& gs = s.g.gs;
    const int r = s.g.tm.RunsByInning(team, inning);
    std::string cell = " ";
    if (inning < gs.Inning) {
        cell = Digits(r);
    } else if (inning == gs.Inning) {
        if (gs.it == 1) {
            if (team == 1) cell = r == 0 ? "*" : Digits(r);
        } else if (team == 1) {
            cell = Digits(r);
        } else if (r == 0) {
            cell = gs.WinningTeam == 2 ? "-" : (gs.WinningTeam == 0 ? "*" : "0");
        } else {
            cell = Digits(r);
        }
    }
    if (cell.size() > 1) cell = "#";
    return cell;
}

} // namespace

std::string LineScoreTeam(const Session& s, int team) { return LeftAlign(s.g.tm.TeamName[team], 12); }

std::string LineScore(const Session& s, int team) {
    const auto& gs = s.g.gs;
    std::string line = LineScoreTeam(s, team) + " ";
    const int shown = std::max(s.prefs.RegulationInnings, gs.Inning);
    // RunsByInning keeps innings up to MaxInningKept: a longer game shows the
    // team and its totals only.
    if (gs.Inning <= MaxInningKept) {
        for (int i = 1; i <= shown && i <= MaxInningKept; ++i) {
            line += LineScoreCell(s, team, i);
            if (i % 3 == 0) line += " ";
        }
    }
    line += RightAlign(Digits(s.g.tm.Runs[team]), 3) + RightAlign(Digits(s.g.tm.Hits[team]), 3) +
            RightAlign(Digits(s.g.tm.Errors[team]), 3);
    return line;
}

} // namespace krv::console
