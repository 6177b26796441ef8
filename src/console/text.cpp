/*
 * Turns numbers into fixed-width text and back, and builds display names from "Last, First" texts.
 * NumText puts a blank in the sign column of a value that is not negative; FormatDec, FormatInt
 * and AvgDigits strip that blank before they align or pad. PlainDigits does the digit work for the
 * floating-point forms, and Val reads in the other direction. The functions keep no state, and
 * widths count bytes, so a character of several bytes takes several columns.
 */
#include "console/text.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace krv::console {
namespace {

// The shortest decimal text of |x| kept to `digits` significant digits,
// written without an exponent and without a "0" before the point.
std::string PlainDigits(double x, int digits) {
    char buf[64];
    // The scientific form gives exactly `digits` significant digits plus an exponent, from which
    // the point is placed by hand. With 7 digits 0.25 prints as 2.500000e-01: the mantissa shrinks
    // to "25", exp10 is -1, before is 0, and the result is ".25".
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, std::fabs(x));
    std::string text(buf);
    const std::size_t e = text.find('e');
    std::string mant;
    for (std::size_t i = 0; i < e; ++i)
        if (text[i] != '.') mant.push_back(text[i]);
    const int exp10 = std::atoi(text.c_str() + e + 1);
    while (mant.size() > 1 && mant.back() == '0') mant.pop_back();
    if (mant == "0") return "0";

    const int n = static_cast<int>(mant.size());
    const int before = exp10 + 1; // digits before the point
    if (before <= 0) return "." + std::string(static_cast<std::size_t>(-before), '0') + mant;
    // 120 leaves the mantissa "12" with before = 3, so one zero is put back; 12.5 leaves "125"
    // with before = 2 and is split into "12.5" below.
    if (before >= n) return mant + std::string(static_cast<std::size_t>(before - n), '0');
    return mant.substr(0, static_cast<std::size_t>(before)) + "." + mant.substr(static_cast<std::size_t>(before));
}

std::string SignedText(double x, int digits) {
    // Infinities and NaN are written like zero, so no letters reach a number column.
    if (!std::isfinite(x) || x == 0) return " 0";
    std::string d = PlainDigits(x, digits);
    if (d == "0") return " 0";
    return (x < 0 ? "-" : " ") + d;
}

std::string WithoutLeadingBlank(std::string s) {
    if (!s.empty() && s[0] == ' ') s.erase(0, 1);
    return s;
}

} // namespace

std::string UpperCase(std::string s) {
    // Only a to z change, whatever the locale; other bytes, such as accented letters, pass
    // through.
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

std::string RTrim(const std::string& s) {
    // Only blanks are cut. A tab or carriage return at the end stays, and so do the blanks before
    // it.
    const auto end = s.find_last_not_of(' ');
    return end == std::string::npos ? "" : s.substr(0, end + 1);
}

namespace {

std::string Trim(const std::string& s) {
    std::size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return RTrim(s.substr(b));
}

// Days of the year before each month (February always 28 days).
constexpr std::array<int, 13> MonthStartDays = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

// "Smith, John" becomes "J.Smith" when the surname is shared and "Smith" when it is not.
std::string ShortNameFrom(const std::string& name, bool shared) {
    if (!shared) return LastName(name);
    return FirstName(name).substr(0, 1) + "." + LastName(name);
}

} // namespace

// Seven digits hide the noise a float shows once widened: 0.1f is about 0.1000000015 as a double
// and still prints as " .1".
std::string NumText(float x) { return SignedText(static_cast<double>(x), 7); }
std::string NumText(double x) { return SignedText(x, 15); }
std::string NumText(long long n) { return (n < 0 ? "" : " ") + std::to_string(n); }
std::string NumText(long n) { return NumText(static_cast<long long>(n)); }
std::string NumText(int n) { return NumText(static_cast<long long>(n)); }
std::string NumText(unsigned n) { return NumText(static_cast<long long>(n)); }
// Has its own conversion because large values of this type may not fit in a long long.
std::string NumText(unsigned long n) { return " " + std::to_string(n); }

float RoundTo(float x, int n) {
    const double scale = std::pow(10.0, n);
    // Adding one half before floor sends ties upward, below zero too: with n = 0, 2.5 gives 3 and
    // -2.5 gives -2.
    return static_cast<float>(std::floor(static_cast<double>(x) * scale + 0.5) / scale);
}

std::string FormatDec(float value, const std::string& mask) {
    const int w = static_cast<int>(mask.size());
    const std::size_t p = mask.find('.');
    int d = 0;
    float v = value;
    std::string intMask;
    if (p != std::string::npos) {
        // d is the number of places after the mask's point. With "##.#", 3.96 rounds to 4, NumText
        // writes it as "4", the block below restores ".0", and alignment gives " 4.0".
        d = w - static_cast<int>(p) - 1;
        v = RoundTo(value, d);
        intMask = mask.substr(0, p);
    }
    std::string s = WithoutLeadingBlank(NumText(v));
    // The mask's part before the point decides about a leading zero: "#.##" turns 0 into ".00",
    // while "0.##" turns 0.5 into "0.50".
    if (s == "0" && intMask == "#") s.clear();
    if (!s.empty() && s[0] == '.' && intMask == "0") s = "0" + s;
    if (d > 0) {
        std::size_t point = s.find('.');
        if (point == std::string::npos) {
            s += '.';
            point = s.size() - 1;
        }
        std::string decimals = s.substr(point + 1);
        // NumText drops trailing zeros, so they are filled in again up to the mask's places.
        decimals.resize(static_cast<std::size_t>(d), '0');
        s = s.substr(0, point + 1) + decimals;
    }
    return RightAlign(s, w);
}

std::string FormatInt(int n, const std::string& mask) {
    return RightAlign(WithoutLeadingBlank(NumText(n)), static_cast<int>(mask.size()));
}

std::string RightAlign(const std::string& s, int width) {
    // Must come before the cast, which would turn a negative width into a huge one.
    if (width <= 0) return {};
    const std::size_t w = static_cast<std::size_t>(width);
    if (s.size() >= w) return s.substr(0, w);
    return std::string(w - s.size(), ' ') + s;
}

std::string LeftAlign(const std::string& s, int width) {
    if (width <= 0) return {};
    const std::size_t w = static_cast<std::size_t>(width);
    if (s.size() >= w) return s.substr(0, w);
    return s + std::string(w - s.size(), ' ');
}

std::string ZeroPad(const std::string& s, int width) {
    if (width <= 0) return {};
    const std::size_t w = static_cast<std::size_t>(width);
    if (w > s.size()) return std::string(w - s.size(), '0') + s;
    return s.substr(s.size() - w);
}

bool IsDigits(const std::string& s, bool allowBlank, bool allowPoint) {
    // Characters are judged one by one, not as a number: with points allowed, "1.2.3" passes.
    for (char c : s) {
        const bool ok = (c >= '0' && c <= '9') || (allowBlank && c == ' ') || (allowPoint && c == '.');
        if (!ok) return false;
    }
    return true;
}

std::string AvgDigits(float x) {
    // 0.2874 becomes 287.4, then 287, then "0287"; an average of 1 gives "1000".
    const double k = std::nearbyint(1000.0 * static_cast<double>(x));
    return ZeroPad(WithoutLeadingBlank(NumText(static_cast<long long>(k))), 4);
}

std::string FirstName(const std::string& name) {
    const std::size_t c = name.find(',');
    // A comma in first place counts as no comma: there is no first name, and LastName returns the
    // whole text.
    if (c == std::string::npos || c == 0) return {};
    return Trim(name.substr(c + 1));
}

std::string LastName(const std::string& name) {
    const std::size_t c = name.find(',');
    if (c == std::string::npos || c == 0) return RTrim(name);
    return name.substr(0, c);
}

std::string FullName(const std::string& name) {
    const std::size_t c = name.find(',');
    if (c == std::string::npos || c == 0) return RTrim(name);
    return FirstName(name) + " " + LastName(name);
}

std::string ShortName(const GameTables& g, int slot, int team) {
    // The shared-surname marks are kept by roster slot, so the lineup slot is translated first.
    const int ref = g.pl.LineupRef(slot, team);
    return ShortNameFrom(g.pl.PlayerName(slot, team), g.pl.SharedSurname(ref, team) != 0);
}

std::string RosterShortName(const GameTables& g, int rosterSlot, int team) {
    return ShortNameFrom(g.pl.RosterName(rosterSlot, team), g.pl.SharedSurname(rosterSlot, team) != 0);
}

double Val(const std::string& s) {
    std::size_t i = s.find_first_not_of(" \t");
    if (i == std::string::npos) return 0;
    std::string num;
    if (s[i] == '-' || s[i] == '+') num.push_back(s[i++]);
    bool point = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            num.push_back(c);
        } else if (c == '.' && !point) {
            point = true;
            num.push_back(c);
        } else {
            // Stops at the first character that does not fit, a second point included, so "12/04"
            // reads as 12 and "1e5" as 1. Exponents therefore never reach strtod, and a lone sign
            // converts to 0.
            break;
        }
    }
    return std::strtod(num.c_str(), nullptr);
}

int DayOfYear(const std::string& date) {
    const int m = static_cast<int>(Val(date.substr(0, 2)));
    const int d = date.size() > 3 ? static_cast<int>(Val(date.substr(3, 2))) : 0;
    if (m < 1 || m > 12) return 0;
    // 07/04 gives 181 + 4 = 185. The day is added unchecked, so 02/29 gives 60, the same as 03/01.
    return MonthStartDays[static_cast<std::size_t>(m)] + d;
}

std::string QuoteFix(std::string s) {
    for (char& c : s)
        if (c == '\'') c = '"';
    return s;
}

void PlaceField(std::string& line, int col, int width, const std::string& text) {
    // The line must already reach column col - 1, or replace throws. LeftAlign returns exactly
    // width characters, so a field inside the line leaves its length and later columns unchanged.
    line.replace(static_cast<std::size_t>(col - 1), static_cast<std::size_t>(width), LeftAlign(text, width));
}

} // namespace krv::console
