/*
 * Converts between code page 437 bytes and Unicode, and turns console colour attributes into
 * terminal colours. Two constant tables supply the glyphs outside plain ASCII, and both directions
 * share the upper one, so a changed entry alters output and typed input together. Output goes from
 * byte to code point to UTF-8; input takes the reverse lookup. Nothing here keeps state, so calls
 * can come in any order.
 */
#include "platform/cp437.h"

#include <array>

namespace krv::platform {
namespace {

// Indexed directly by the byte, so the order is the mapping: entry 3 is U+2665.
constexpr std::array<char32_t, 32> Low = {
    U' ',     U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC'};

// Indexed by byte minus 128: 0xE1 is entry 97, U+00DF.
constexpr std::array<char32_t, 128> High = {
    // 0x80
    U'\u00C7', U'\u00FC', U'\u00E9', U'\u00E2', U'\u00E4', U'\u00E0', U'\u00E5', U'\u00E7',
    U'\u00EA', U'\u00EB', U'\u00E8', U'\u00EF', U'\u00EE', U'\u00EC', U'\u00C4', U'\u00C5',
    // 0x90
    U'\u00C9', U'\u00E6', U'\u00C6', U'\u00F4', U'\u00F6', U'\u00F2', U'\u00FB', U'\u00F9',
    U'\u00FF', U'\u00D6', U'\u00DC', U'\u00A2', U'\u00A3', U'\u00A5', U'\u20A7', U'\u0192',
    // 0xA0
    U'\u00E1', U'\u00ED', U'\u00F3', U'\u00FA', U'\u00F1', U'\u00D1', U'\u00AA', U'\u00BA',
    U'\u00BF', U'\u2310', U'\u00AC', U'\u00BD', U'\u00BC', U'\u00A1', U'\u00AB', U'\u00BB',
    // 0xB0
    U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556',
    U'\u2555', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510',
    // 0xC0
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u255E', U'\u255F',
    U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u2567',
    // 0xD0
    U'\u2568', U'\u2564', U'\u2565', U'\u2559', U'\u2558', U'\u2552', U'\u2553', U'\u256B',
    U'\u256A', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u258C', U'\u2590', U'\u2580',
    // 0xE0
    U'\u03B1', U'\u00DF', U'\u0393', U'\u03C0', U'\u03A3', U'\u03C3', U'\u00B5', U'\u03C4',
    U'\u03A6', U'\u0398', U'\u03A9', U'\u03B4', U'\u221E', U'\u03C6', U'\u03B5', U'\u2229',
    // 0xF0
    U'\u2261', U'\u00B1', U'\u2265', U'\u2264', U'\u2320', U'\u2321', U'\u00F7', U'\u2248',
    U'\u00B0', U'\u2219', U'\u00B7', U'\u221A', U'\u207F', U'\u00B2', U'\u25A0', U'\u00A0'};

// Console colour order to the ANSI order.
constexpr std::array<int, 8> ToAnsi = {0, 4, 2, 6, 1, 5, 3, 7};

} // namespace

// Every byte value has a result: the tests run upward, and 127 must be caught before the ASCII
// range returns the byte unchanged.
char32_t Cp437ToUnicode(std::uint8_t b) {
    if (b < 32) return Low[b];
    if (b == 127) return U'\u2302';
    if (b < 128) return b;
    return High[static_cast<std::size_t>(b - 128)];
}

std::string Utf8(char32_t u) {
    std::string s;
    if (u < 0x80) {
        s.push_back(static_cast<char>(u));
    } else if (u < 0x800) {
        s.push_back(static_cast<char>(0xC0 | (u >> 6)));
        s.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    } else if (u < 0x10000) {
        // Three bytes carry 4, 6 and 6 bits: U+2588 becomes E2 96 88.
        s.push_back(static_cast<char>(0xE0 | (u >> 12)));
        s.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    } else {
        s.push_back(static_cast<char>(0xF0 | (u >> 18)));
        s.push_back(static_cast<char>(0x80 | ((u >> 12) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    }
    return s;
}

std::string Cp437ToUtf8(std::uint8_t b) { return Utf8(Cp437ToUnicode(b)); }

// Only printable ASCII and the upper table are searched, so control codes such as 13 and the
// symbols shown for 1..31 and 127 give nullopt.
std::optional<std::uint8_t> UnicodeToCp437(char32_t u) {
    if (u >= 32 && u < 127) return static_cast<std::uint8_t>(u);
    // The counter is an int because a std::uint8_t would wrap before reaching 256 and the loop
    // would not end.
    for (int b = 128; b < 256; ++b)
        if (High[static_cast<std::size_t>(b - 128)] == u) return static_cast<std::uint8_t>(b);
    return std::nullopt;
}

TerminalColor AttrToTerminal(std::uint8_t attr, int colours) {
    const int fg = attr & 0x0F, bg = attr >> 4;
    TerminalColor t;
    // The table swaps the red and blue bits; masking with 7 keeps the index within its eight
    // entries. Attribute 0x1E (foreground 14, background 1) gives 3 and 4 here, then foreground 11
    // with 16 colours, or 3 in bold with 8.
    t.fg = ToAnsi[static_cast<std::size_t>(fg & 7)];
    t.bg = ToAnsi[static_cast<std::size_t>(bg & 7)];
    if (colours >= 16) {
        if (fg >= 8) t.fg += 8;
        if (bg >= 8) t.bg += 8;
    } else {
        t.bold = fg >= 8;
    }
    return t;
}

} // namespace krv::platform
