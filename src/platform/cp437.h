#pragma once
// Code page 437: the cells hold its bytes; the terminal is sent Unicode.
#include <cstdint>
#include <optional>
#include <string>

namespace krv::platform {

// The glyph of a byte (0 shows as a blank; 1..31 and 127 as their symbols).
char32_t Cp437ToUnicode(std::uint8_t b);
std::string Cp437ToUtf8(std::uint8_t b);
// A Unicode code point in UTF-8.
std::string Utf8(char32_t u);
// The byte of a typed character, when code page 437 has it.
std::optional<std::uint8_t> UnicodeToCp437(char32_t u);

// How a colour attribute (foreground + 16 x background, in the console's
// colour order: 0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown,
// 7 grey, 8..15 the bright ones) is sent to a terminal with `colours`
// colours (8 or at least 16): terminal colour numbers in the ANSI order
// (0 black, 1 red, 2 green, 3 yellow, 4 blue, 5 magenta, 6 cyan, 7 white,
// +8 bright). With 8 colours a bright foreground is shown bold and a bright
// background loses its brightness.
struct TerminalColor {
    int fg = 7, bg = 0;
    bool bold = false;
    bool operator==(const TerminalColor&) const = default;
};
TerminalColor AttrToTerminal(std::uint8_t attr, int colours);

} // namespace krv::platform
