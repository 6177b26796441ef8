/*
 * Checks the helpers that cut fixed columns out of a team file line and turn them into numbers.
 * Columns are counted from 1 with both ends included, and a cut keeps its full width even where
 * the line has no text. StrictInt refuses a malformed field with nullopt, while WholeNumber is
 * held to whatever console::Val makes of the same text.
 */
#include "engine/team_columns.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "console/text.h"

namespace krv::engine {
namespace {

TEST(TeamColumns, ColumnsInsideAndAroundTheLine) {
    // The tab counts as one column and is not expanded, so the line has 8 columns and 'd' is
    // column 4.
    const std::string line = "ab\tdefgh";
    struct Case {
        int from, to;
        std::string want;
    };
    const Case cases[] = {
        {1, 8, "ab\tdefgh"}, // the whole line
        {3, 5, "\tde"},      // inside
        {8, 8, "h"},         // the last column
        {7, 10, "gh  "},     // past the end: blanks
        {9, 11, "   "},      // wholly past the end
        {-1, 2, "  ab"},     // before column 1: blanks
        {0, 0, " "},         //
        {-2, 10, "   ab\tdefgh  "},
        {5, 4, ""}, // an empty range
        {12, 3, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Columns(line, c.from, c.to), c.want) << c.from << ".." << c.to;
    EXPECT_EQ(Column(line, 2), "b");
    EXPECT_EQ(Column(line, 20), " ");
    EXPECT_EQ(Columns("", 1, 2), "  ");
}

TEST(TeamColumns, StrictIntReadsBlanksASignAndDigitsOnly) {
    struct Case {
        const char* field;
        std::optional<int> want;
    };
    // A blank field reads as 0, but a sign without digits is refused. The largest value accepted
    // here is 1000000000; one more is refused although it fits a 32-bit int.
    const Case cases[] = {
        {"", 0},          {"   ", 0},         {" \t ", 0},       {"  7", 7},        {"12 ", 12},
        {"\t42\t", 42},   {"-5", -5},         {" +5 ", 5},       {"-0", 0},         {"007", 7},
        {"1000000000", 1000000000},           {"1000000001", std::nullopt},      {"99999999999", std::nullopt},
        {"-", std::nullopt},                  {" + ", std::nullopt},             {"- 5", std::nullopt},
        {"5 5", std::nullopt},                {"5-", std::nullopt},              {"1.5", std::nullopt},
        {"x", std::nullopt},                  {" 3x", std::nullopt},             {"--3", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(StrictInt(c.field), c.want) << '"' << c.field << '"';
}

// The whole part of console::Val, for every field of two columns (the
// speed column of a team file) and for longer ones.
TEST(TeamColumns, WholeNumberIsTheWholePartOfVal) {
    std::string field(2, ' ');
    for (int a = 0; a < 256; ++a) {
        for (int b = 0; b < 256; ++b) {
            field[0] = static_cast<char>(a);
            field[1] = static_cast<char>(b);
            // The cast drops the fraction toward zero, so -12.5 would become -12. ASSERT stops at
            // the first differing pair instead of reporting up to 65536.
            ASSERT_EQ(WholeNumber(field), static_cast<int>(console::Val(field))) << a << ' ' << b;
        }
    }
    for (const char* f : {"", "7", " ", "\t", "123456789", "-98765432", "+0.999999", "9.9999999", " \t-12.5",
                          "1e5", "0x1F", "  - 5", "1,5", "12 34"})
        EXPECT_EQ(WholeNumber(f), static_cast<int>(console::Val(f))) << '"' << f << '"';
}

} // namespace
} // namespace krv::engine
