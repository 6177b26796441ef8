/*
 * Checks, counts and steps through the lines of a series file. The check is strict and returns a
 * message for the first bad line, while the count is lenient and takes what it cannot read as no
 * games. Both read the file afresh and leave the session alone; opening a series loads its lines
 * into the shell state, which then hands them out in turn.
 */
#include "shell/series.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <vector>

#include "platform/files.h"
#include "shell/options.h"

namespace krv::shell {
namespace {

bool Blank(const std::string& l) {
    return std::all_of(l.begin(), l.end(), [](char c) { return c == ' ' || c == '\t'; });
}

std::string Upper(std::string l) {
    for (char& c : l) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return l;
}

// The option tokens of a line: "/" and the characters up to the next blank or "/".
std::vector<std::string> Tokens(const std::string& line) {
    std::vector<std::string> out;
    // The search resumes one past each slash, so options need no blank between them: "/V:A/H:B
    // /N:3" gives "/V:A", "/H:B" and "/N:3".
    for (std::size_t at = line.find('/'); at != std::string::npos; at = line.find('/', at + 1)) {
        const std::size_t end = line.find_first_of(" \t/", at + 1);
        out.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
    }
    return out;
}

// Why a series line cannot be played ("" when it can); the teams it names
// are added to teams.
std::string SeriesLineProblem(const std::string& line, std::vector<std::string>& teams) {
    // The line must not be blank, which the caller has checked; otherwise first would be npos and
    // index past the end.
    const std::size_t first = line.find_first_not_of(" \t");
    if (line[first] != '/') return "it is not a line of options (each begins with \"/\")";
    if (!std::all_of(line.begin(), line.end(), [](char c) { return (c >= ' ' && c <= '~') || c == '\t'; }))
        return "it holds characters that are not plain text";
    for (const std::string& tok : Tokens(Upper(line))) {
        if (tok.rfind("/N:", 0) == 0) {
            const std::string n = tok.substr(3);
            // The empty test is needed because all_of accepts an empty string. A token ends at a
            // blank, so "/N: 5" is refused here.
            if (n.empty() || !std::all_of(n.begin(), n.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
                return "its game count \"" + tok + "\" is not a number";
        }
    }
    for (const char* option : {"/V:", "/H:"}) {
        const std::string team = OptionTeamName(line, option);
        if (!team.empty() && std::find(teams.begin(), teams.end(), team) == teams.end()) teams.push_back(team);
    }
    return "";
}

} // namespace

std::string SeriesFileProblem(const std::string& path, std::vector<std::string>& teams) {
    teams.clear();
    const auto lines = platform::ReadTextLines(path);
    const std::string label = "Series file: " + path + "|";
    if (!lines) return label + "cannot be read.";
    bool any = false;
    for (std::size_t i = 0; i < lines->size(); ++i) {
        const std::string& l = (*lines)[i];
        if (Blank(l)) continue;
        any = true;
        // The first fault ends the check, so teams then holds only names from the lines before it.
        // Blank lines count in the line number.
        if (std::string why = SeriesLineProblem(l, teams); !why.empty())
            return label + "line " + std::to_string(i + 1) + ": " + why + ".";
    }
    return any ? "" : label + "names no pairing.";
}

int CountSeriesGames(const std::string& path) {
    auto lines = platform::ReadTextLines(path);
    if (!lines) return 0;
    long long total = 0;
    for (std::string l : *lines) {
        if (Blank(l)) continue;
        for (char& c : l) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        std::size_t p = l.find("/N:");
        if (p == std::string::npos) {
            total += 1;
            continue;
        }
        std::size_t i = p + 3;
        while (i < l.size() && l[i] == ' ') ++i;
        // A count beyond what a run can play stops the series before it
        // plays (see SeriesProblem); here it only must not overflow.
        long long n = 0;
        while (i < l.size() && std::isdigit(static_cast<unsigned char>(l[i])))
            n = std::min<long long>(n * 10 + (l[i++] - '0'), MaxSlotGames + 1LL);
        // Capped at the largest int so that the cast below keeps the value. Three lines "/N:3", an
        // empty one and "/V:A /H:B" give 3 + 0 + 1 = 4.
        total = std::min<long long>(total + n, std::numeric_limits<int>::max());
    }
    return static_cast<int>(total);
}

bool OpenSeries(Session& s, const std::string& path) {
    auto lines = platform::ReadTextLines(path);
    // Returning before the assignments leaves a series loaded earlier, and its position, as they
    // were.
    if (!lines) return false;
    s.shell.SerLines = std::move(*lines);
    s.shell.SerNext = 0;
    return true;
}

bool NextSeriesLine(Session& s, std::string& line) { return s.shell.NextSeriesLine(line); }

} // namespace krv::shell
