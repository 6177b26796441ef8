#pragma once
// Fixed-column fields of the team data files and the league-average lines.
// Columns are 1-based and inclusive; a line shorter than a field reads blanks.
#include <optional>
#include <string>
#include <string_view>

namespace krv::engine {

// The text of columns from..to, padded with blanks when the line is short.
std::string Columns(const std::string& line, int from, int to);
// The single character of a column (a blank past the end of the line).
std::string Column(const std::string& line, int col);
// A whole-number field: blanks around an optional sign and digits; an empty
// field is 0. Anything else is unreadable (nullopt).
std::optional<int> StrictInt(std::string_view field);
// The whole part of the number a short field (at most nine columns) starts
// with, as console::Val reads it: blanks and tabs skipped, a sign, the digits
// up to the first other character (a point ends the whole part); no number
// is 0. Within nine columns the whole part is exact and fits an int.
int WholeNumber(std::string_view field);
std::string Upper(std::string s);
std::string Trim(const std::string& s);

} // namespace krv::engine
