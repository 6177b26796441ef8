#include "engine/team_columns.h"

#include <algorithm>
#include <cctype>

namespace krv::engine {

std::string Columns(const std::string& line, int from, int to) {
    const int width = std::max(0, to - from + 1);
    const int first = std::max(from, 1), last = std::min(to, static_cast<int>(line.size()));
    // Most fields lie inside the line: taken as they are.
    if (width > 0 && first == from && last == to)
        return line.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(width));
    std::string out(static_cast<std::size_t>(width), ' ');
    if (first <= last)
        std::copy(line.begin() + (first - 1), line.begin() + last, out.begin() + (first - from));
    return out;
}

std::string Column(const std::string& line, int col) { return Columns(line, col, col); }

namespace {

bool Blank(char c) { return c == ' ' || c == '\t'; }

// Where the blanks and tabs from `at` on end.
std::size_t SkipBlanks(std::string_view s, std::size_t at) {
    while (at < s.size() && Blank(s[at])) ++at;
    return at;
}

// The text without the blanks and tabs around it (a loop: the fields are a
// few characters long).
std::string_view Trimmed(std::string_view s) {
    const std::size_t b = SkipBlanks(s, 0);
    std::size_t e = s.size();
    while (e > b && Blank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

bool Digit(char c) { return c >= '0' && c <= '9'; } // the decimal digits of every locale

} // namespace

// One pass over the field (every number of a team file is read here): the
// blanks before, the sign, the digits, and nothing but blanks after them.
std::optional<int> StrictInt(std::string_view field) {
    std::size_t i = SkipBlanks(field, 0);
    if (i == field.size()) return 0;
    const bool negative = field[i] == '-';
    if (negative || field[i] == '+') ++i;
    const std::size_t digits = i;
    long v = 0;
    for (; i < field.size() && Digit(field[i]); ++i) {
        v = v * 10 + (field[i] - '0');
        if (v > 1000000000L) return std::nullopt;
    }
    if (i == digits || SkipBlanks(field, i) != field.size()) return std::nullopt;
    return static_cast<int>(negative ? -v : v);
}

int WholeNumber(std::string_view field) {
    std::size_t i = SkipBlanks(field, 0);
    const bool negative = i < field.size() && field[i] == '-';
    if (negative || (i < field.size() && field[i] == '+')) ++i;
    int v = 0;
    for (; i < field.size() && Digit(field[i]); ++i) v = v * 10 + (field[i] - '0');
    return negative ? -v : v;
}

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string Trim(const std::string& s) { return std::string(Trimmed(s)); }

} // namespace krv::engine
