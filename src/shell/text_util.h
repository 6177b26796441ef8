#pragma once
// Small text helpers of the preference and option readers.
#include <string>

#include "console/text.h"

namespace krv::shell {

// The characters from 1-based column col on (at most len of them; len < 0 =
// to the end); "" when the text is shorter.
std::string Mid(const std::string& s, int col, int len = -1);
using console::RTrim;
using console::UpperCase;
// The text before its first "." (all of it when there is none).
std::string BeforeDot(const std::string& s);
// A number read as a 32-bit whole number: rounded half to even, held within
// the range of the type.
int ToWhole(double x);
// The home-field factor of "Y" (3), "N" (0) or a number.
int HomeFieldValue(const std::string& v);

} // namespace krv::shell
