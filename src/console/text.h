#pragma once
// Small text helpers used everywhere: numbers into fixed-width columns, the
// number-to-text form, display names from the "Last, First" names of the team
// files, and the day of the year of a schedule date.
#include <string>

#include "shared/game_tables.h"

namespace krv::console {

// The number-to-text form: the shortest decimal text of the value with a
// leading blank when it is not negative, no trailing zeros after the point,
// no point for a whole value and no "0" before the point (" .25", "-1.5").
// A single-precision value keeps at most 7 significant digits, a whole number
// or a double-precision value 15.
std::string NumText(float x);
std::string NumText(double x);
std::string NumText(int n);
std::string NumText(long n);
std::string NumText(long long n);
std::string NumText(unsigned n);
std::string NumText(unsigned long n);

// The value rounded to the decimals of the mask ("#", "0", at most one ".")
// and right-aligned to the mask's width: FormatDec(0.2874f, ".###") == ".287".
std::string FormatDec(float value, const std::string& mask);
// The whole number right-aligned to the mask's width (cut to it when longer).
std::string FormatInt(int n, const std::string& mask);
// s placed in exactly `width` characters; a longer s keeps its first characters.
std::string RightAlign(const std::string& s, int width);
std::string LeftAlign(const std::string& s, int width);
// Writes text, left-aligned and cut to width, into line from column col (1-based).
void PlaceField(std::string& line, int col, int width, const std::string& text);
// s without its trailing blanks.
std::string RTrim(const std::string& s);
// The text with its letters a-z upper-cased (names and keys compare upper-cased).
std::string UpperCase(std::string s);
// s padded on the left with "0" to width, or its rightmost width characters.
std::string ZeroPad(const std::string& s, int width);
// x rounded half up to n decimals.
float RoundTo(float x, int n);
// True when every character is a digit (or a blank / a point when allowed);
// an empty text is all digits.
bool IsDigits(const std::string& s, bool allowBlank, bool allowPoint);
// An average such as .287 as four digits without the point ("0287").
std::string AvgDigits(float x);

// Names are stored "Last, First"; a name without a comma is a surname alone.
std::string FirstName(const std::string& name);
std::string LastName(const std::string& name);
std::string FullName(const std::string& name);
// The display name of the player in a slot: "F.Surname" when the surname is
// shared on his team, else the surname.
std::string ShortName(const GameTables& g, int slot, int team);
// The same for the player with a roster slot.
std::string RosterShortName(const GameTables& g, int rosterSlot, int team);

// Day of the year 1..365 of a date "MM/DD/YY" (February always has 28 days,
// the year is not read); 0 when the month is not 1..12.
int DayOfYear(const std::string& date);
// Every "'" turned into a double quote (message texts are stored with
// apostrophes).
std::string QuoteFix(std::string s);
// The number at the start of a text as the number reader of the original
// files takes it: leading blanks skipped, an optional sign, then digits (and
// a decimal part); 0 when there is none.
double Val(const std::string& s);

} // namespace krv::console
