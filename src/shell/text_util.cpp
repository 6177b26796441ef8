/*
 * Cuts pieces out of option text and turns numeric text into whole numbers. Short text, NaN and
 * values too big for an int all give a defined result instead of an error.
 */
#include "shell/text_util.h"

#include <cmath>
#include <limits>

#include "console/text.h"

namespace krv::shell {

std::string Mid(const std::string& s, int col, int len) {
    if (col < 1) col = 1;
    const auto start = static_cast<std::size_t>(col - 1);
    if (start >= s.size()) return "";
    return len < 0 ? s.substr(start) : s.substr(start, static_cast<std::size_t>(len));
}


std::string BeforeDot(const std::string& s) { return s.substr(0, s.find('.')); }

int ToWhole(double x) {
    if (!std::isfinite(x)) return 0;
    const double r = std::nearbyint(x);
    // The limits are tested before the cast because converting a double outside the range of int
    // is undefined.
    if (r >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (r <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(r);
}

int HomeFieldValue(const std::string& v) {
    const std::string first = Mid(v, 1, 1);
    if (first == "Y") return 3;
    if (first == "N") return 0;
    return ToWhole(console::Val(v));
}

} // namespace krv::shell
