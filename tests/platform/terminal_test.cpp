/*
 * Feeds raw terminal bytes to a decoder and compares the events that come out, then checks the
 * tables that turn console bytes and colour attributes into what a terminal is sent. The decoder
 * keeps state between calls: unfinished sequences wait for more bytes or for a timeout, and the
 * time and cell of a press decide whether the next one is a double click. Tests that depend on
 * this state therefore feed one decoder step by step, with rising times.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/term_input.h"

namespace krv::platform {
namespace {

using Kind = InputEvent::Kind;

// Runs the bytes through a fresh decoder and collects every event. The timeout at the end releases
// an unfinished sequence, which is how a lone Esc becomes a key; without it, that Esc would stay
// pending.
std::vector<InputEvent> Decode(const std::string& bytes, bool timeout = true) {
    TerminalDecoder d;
    d.Feed(bytes, 1000);
    if (timeout) d.Timeout();
    std::vector<InputEvent> v;
    while (auto e = d.Next()) v.push_back(*e);
    return v;
}

std::vector<int> KeysOf(const std::string& bytes) {
    std::vector<int> v;
    // An event that is not a key becomes 1000 or more, so an unexpected mouse event cannot pass
    // for one of the expected keys.
    for (const auto& e : Decode(bytes)) v.push_back(e.IsKey() ? e.key : 1000 + static_cast<int>(e.kind));
    return v;
}

TEST(TerminalDecoderTest, KeysBecomeTheProgramsCodes) {
    struct Case { const char* name; std::string bytes; std::vector<int> keys; };
    // Function and cursor keys have negative codes, characters positive ones. Different sequences
    // for one key meet in one code, as the three for F3 do in -61. A character without a console
    // byte gives nothing, and an unknown sequence is swallowed whole, so the x after it still
    // arrives.
    const Case cases[] = {
        {"up", "\x1b[A", {-72}},          {"down", "\x1b[B", {-80}},
        {"right", "\x1b[C", {-77}},       {"left", "\x1b[D", {-75}},
        {"up app", "\x1bOA", {-72}},      {"ctrl-left", "\x1b[1;5D", {-75}},
        {"F2", "\x1bOQ", {-60}},          {"F3", "\x1bOR", {-61}},
        {"F4", "\x1bOS", {-62}},          {"F3 vt", "\x1b[13~", {-61}},
        {"F2 linux", "\x1b[[B", {-60}},   {"F10", "\x1b[21~", {-68}},
        {"F1", "\x1bOP", {-59}},          {"F5", "\x1b[15~", {-63}},
        {"PgUp", "\x1b[5~", {-73}},       {"PgDn", "\x1b[6~", {-81}},
        {"Ins", "\x1b[2~", {-82}},        {"Del", "\x1b[3~", {-83}},
        {"Home", "\x1b[H", {-71}},        {"End", "\x1b[4~", {-79}},
        {"Shift-Tab", "\x1b[Z", {-15}},   {"Tab", "\t", {9}},
        {"Esc alone", "\x1b", {27}},      {"Esc Esc", "\x1b\x1b", {27, 27}},
        {"Alt-x", "\x1bx", {27, 'x'}},    {"Enter", "\r", {13}},
        {"newline", "\n", {13}},          {"Backspace", "\x7f", {8}},
        {"letters", "aZ5 ", {'a', 'Z', '5', ' '}},
        {"utf-8 e-acute", "\xc3\xa9", {0x82}},
        {"utf-8 box", "\xe2\x94\x80", {196}},
        {"unmapped", "\xe2\x82\xac", {}},
        {"unknown sequence", "\x1b[99~x", {'x'}},
        {"mixed", "a\x1b[Ab", {'a', -72, 'b'}},
    };
    for (const auto& c : cases) EXPECT_EQ(KeysOf(c.bytes), c.keys) << c.name;
}

TEST(TerminalDecoderTest, EscWaitsForTheRestOfASequence) {
    TerminalDecoder d;
    d.Feed("\x1b", 0);
    EXPECT_FALSE(d.Next().has_value());
    // Partial tells the caller that bytes are held back, and so that a timeout may be needed to
    // release them.
    EXPECT_TRUE(d.Partial());
    d.Feed("[", 5);
    EXPECT_FALSE(d.Next().has_value());
    d.Feed("6~", 10);
    EXPECT_EQ(d.Next()->key, -81);
    EXPECT_FALSE(d.Partial());
    // A cut-off sequence is taken as the keys it holds.
    d.Feed("\x1b[", 20);
    d.Timeout();
    EXPECT_EQ(d.Next()->key, 27);
    EXPECT_EQ(d.Next()->key, '[');
    EXPECT_FALSE(d.Next().has_value());
}

TEST(TerminalDecoderTest, SgrMouseReportsAndDoubleClicks) {
    TerminalDecoder d;
    // The fields are button, column and row; a final M is a press and a final m a release. Button
    // 0 on the wire is reported as button 1.
    d.Feed("\x1b[<0;12;5M", 1000);
    auto e = d.Next();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->kind, Kind::MouseDown);
    EXPECT_EQ(e->button, 1);
    EXPECT_EQ(e->col, 12);
    EXPECT_EQ(e->row, 5);
    d.Feed("\x1b[<0;12;5m", 1050);
    EXPECT_EQ(d.Next()->kind, Kind::MouseUp);
    // This press comes 200 after the first one and counts as a double. The one at 1800 comes 500
    // after its predecessor and does not, so the limit lies between the two.
    d.Feed("\x1b[<0;12;5M", 1200); // second press soon after on the same cell
    EXPECT_EQ(d.Next()->kind, Kind::MouseDouble);
    d.Feed("\x1b[<0;12;5M", 1300); // a third is a press again
    EXPECT_EQ(d.Next()->kind, Kind::MouseDown);
    d.Feed("\x1b[<0;12;5M", 1800); // too late
    EXPECT_EQ(d.Next()->kind, Kind::MouseDown);
    d.Feed("\x1b[<0;13;5M", 1900); // another cell
    EXPECT_EQ(d.Next()->kind, Kind::MouseDown);
    d.Feed("\x1b[<2;13;5M", 1950); // another button
    e = d.Next();
    EXPECT_EQ(e->kind, Kind::MouseDown);
    EXPECT_EQ(e->button, 2);
    // The wire numbers the middle button 1 and the right one 2, but the events give the right one
    // 2 and the middle one 3.
    d.Feed("\x1b[<1;1;1M", 3000);
    EXPECT_EQ(d.Next()->button, 3);
    // 35 is the motion flag 32 plus 3, which stands for no button held.
    d.Feed("\x1b[<35;40;20M", 3100);
    EXPECT_EQ(d.Next()->kind, Kind::MouseMove);
    d.Feed("\x1b[<64;40;20M", 3200); // wheel: not used
    EXPECT_FALSE(d.Next().has_value());
    // A report split across two reads.
    d.Feed("\x1b[<0;1", 4000);
    EXPECT_FALSE(d.Next().has_value());
    d.Feed("00;30M", 4001);
    e = d.Next();
    EXPECT_EQ(e->col, 100);
    EXPECT_EQ(e->row, 30);
    // The older X10 form.
    d.Feed(std::string("\x1b[M") + char(32) + char(33 + 9) + char(33 + 4), 9000);
    // This form sends each value as one character, raised by 32: character 42 is column 10 and
    // character 37 is row 5.
    e = d.Next();
    EXPECT_EQ(e->kind, Kind::MouseDown);
    EXPECT_EQ(e->col, 10);
    EXPECT_EQ(e->row, 5);
}

TEST(Cp437Test, BytesAndAttributesAsTheTerminalIsSentThem) {
    struct Case { int byte; const char* utf8; };
    const Case cases[] = {
        {'A', "A"}, {' ', " "}, {0, " "}, {1, "\u263A"}, {127, "\u2302"},
        {179, "\u2502"}, {196, "\u2500"}, {218, "\u250C"}, {191, "\u2510"}, {192, "\u2514"}, {217, "\u2518"},
        {180, "\u2524"}, {195, "\u251C"}, {201, "\u2554"}, {205, "\u2550"}, {186, "\u2551"}, {188, "\u255D"},
        {181, "\u2561"}, {198, "\u255E"}, {254, "\u25A0"}, {249, "\u2219"}, {250, "\u00B7"},
        {220, "\u2584"}, {223, "\u2580"}, {219, "\u2588"}, {176, "\u2591"}, {130, "\u00E9"}, {225, "\u00DF"},
        {24, "\u2191"}, {25, "\u2193"}, {26, "\u2192"}, {27, "\u2190"}, {16, "\u25BA"}, {17, "\u25C4"},
        {255, "\u00A0"},
    };
    for (const auto& c : cases) EXPECT_EQ(Cp437ToUtf8(static_cast<std::uint8_t>(c.byte)), c.utf8) << c.byte;
    // Covers the upper half only, and needs each of its bytes to have a Unicode character of its
    // own.
    for (int b = 128; b < 256; ++b) // typed characters come back as the same byte
        EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<std::uint8_t>(b))), b) << b;

    struct AttrCase { int attr, colours; TerminalColor want; };
    // The low four bits are the foreground and the high four the background. The console and the
    // terminal number blue and red the other way round: in 0x1F background 1 becomes 4, and in
    // 0x0E foreground 14 becomes 11. With eight colours, foreground 15 becomes 7 with bold set,
    // while background 12 is just 1.
    const AttrCase attrs[] = {
        {0x07, 16, {7, 0, false}},   // grey on black
        {0x1F, 16, {15, 4, false}},  // white on blue
        {0x4F, 16, {15, 1, false}},  // white on red
        {0x3F, 16, {15, 6, false}},  // white on cyan
        {0x0E, 16, {11, 0, false}},  // yellow
        {0x60, 16, {0, 3, false}},   // black on brown
        {0x08, 16, {8, 0, false}},   // dark grey
        {0xF1, 16, {4, 15, false}},  // blue on white
        {0x1F, 8, {7, 4, true}},     // eight colours: bright shown bold
        {0xC4, 8, {1, 1, false}},    // bright background loses its brightness
    };
    for (const auto& a : attrs) EXPECT_EQ(AttrToTerminal(static_cast<std::uint8_t>(a.attr), a.colours), a.want) << a.attr;
}

} // namespace
} // namespace krv::platform
