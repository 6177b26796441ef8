#include "engine/team_columns.h"

#include <algorithm>
#include <cctype>

namespace krv::engine {

std::string Columns(const std::string& line, int from, int to) {
    std::string out(static_cast<std::size_t>(std::max(0, to - from + 1)), ' ');
    for (int c = std::max(from, 1); c <= std::min(to, static_cast<int>(line.size())); ++c)
        out[static_cast<std::size_t>(c - from)] = line[static_cast<std::size_t>(c - 1)];
    return out;
}

std::string Column(const std::string& line, int col) { return Columns(line, col, col); }

namespace {

bool Blank(char c) { return c == ' ' || c == '\t'; }

// The text without the blanks and tabs around it (a loop: the fields are a
// few characters long, and every number of a team file is trimmed).
std::string_view Trimmed(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && Blank(s[b])) ++b;
    while (e > b && Blank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

} // namespace

std::optional<int> StrictInt(std::string_view field) {
    const std::string_view t = Trimmed(field);
    if (t.empty()) return 0;
    std::size_t i = 0;
    bool negative = false;
    if (t[0] == '-' || t[0] == '+') {
        negative = t[0] == '-';
        i = 1;
    }
    if (i == t.size()) return std::nullopt;
    long v = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9') return std::nullopt; // the decimal digits of every locale
        v = v * 10 + (t[i] - '0');
        if (v > 1000000000L) return std::nullopt;
    }
    return static_cast<int>(negative ? -v : v);
}

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string Trim(const std::string& s) { return std::string(Trimmed(s)); }

} // namespace krv::engine
