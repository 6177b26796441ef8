#include "engine/team_columns.h"

#include <cctype>

namespace krv::engine {

std::string Columns(const std::string& line, int from, int to) {
    std::string out;
    for (int c = from; c <= to; ++c) out += c >= 1 && c <= static_cast<int>(line.size()) ? line[c - 1] : ' ';
    return out;
}

std::string Column(const std::string& line, int col) { return Columns(line, col, col); }

std::optional<int> StrictInt(const std::string& field) {
    const std::string t = Trim(field);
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
        if (!std::isdigit(static_cast<unsigned char>(t[i]))) return std::nullopt;
        v = v * 10 + (t[i] - '0');
        if (v > 1000000000L) return std::nullopt;
    }
    return static_cast<int>(negative ? -v : v);
}

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return "";
    const auto e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

} // namespace krv::engine
