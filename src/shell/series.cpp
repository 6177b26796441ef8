#include "shell/series.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "platform/files.h"

namespace krv::shell {
namespace {

bool Blank(const std::string& l) {
    return std::all_of(l.begin(), l.end(), [](char c) { return c == ' ' || c == '\t'; });
}

} // namespace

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
        total = std::min<long long>(total + n, std::numeric_limits<int>::max());
    }
    return static_cast<int>(total);
}

bool OpenSeries(Session& s, const std::string& path) {
    auto lines = platform::ReadTextLines(path);
    if (!lines) return false;
    s.shell.SerLines = std::move(*lines);
    s.shell.SerNext = 0;
    return true;
}

bool NextSeriesLine(Session& s, std::string& line) { return s.shell.NextSeriesLine(line); }

} // namespace krv::shell
