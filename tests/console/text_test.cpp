/*
 * Checks the conversions that turn numbers, names and dates into display text and back. Nearly all
 * tests call a function directly on a table of inputs and wanted results; only the short names
 * need game tables filled first. Many results depend on exact width, so blanks and cut-off
 * characters in the wanted strings count. Names are expected as "Last, First" and dates as
 * MM/DD/YY.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "console/text.h"

namespace krv::console {
namespace {

TEST(NumTextTest, LeadingBlankShortestFormAndNoZeroBeforePoint) {
    struct Case { float x; const char* want; };
    // The blank holds the place of the sign, and a minus takes its place. A float shows at most
    // seven significant digits, so a third ends after .3333333, and large values are written out
    // without an exponent.
    const Case cases[] = {
        {0.25f, " .25"}, {-0.25f, "-.25"}, {3.0f, " 3"}, {0.0f, " 0"}, {-2.5f, "-2.5"},
        {0.287f, " .287"}, {123.456f, " 123.456"}, {1.0f / 3.0f, " .3333333"},
        {1234567.0f, " 1234567"}, {0.001f, " .001"}, {25000000.0f, " 25000000"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumText(c.x), c.want) << c.x;
    EXPECT_EQ(NumText(42), " 42");
    EXPECT_EQ(NumText(-7), "-7");
    EXPECT_EQ(NumText(0), " 0");
    EXPECT_EQ(NumText(std::size_t{12}), " 12");
    EXPECT_EQ(NumText(-1234567890123LL), "-1234567890123");
    // A double shows fifteen digits where a float shows seven.
    EXPECT_EQ(NumText(1.0 / 3.0), " .333333333333333");
    EXPECT_EQ(NumText(2.5), " 2.5");
}

TEST(NumTextTest, NonFiniteValuesNeverReachTheText) {
    EXPECT_EQ(NumText(std::numeric_limits<float>::quiet_NaN()), " 0");
    EXPECT_EQ(NumText(std::numeric_limits<double>::infinity()), " 0");
}

TEST(FormatDecTest, MasksRoundAndAlign) {
    struct Case { float v; const char* mask; const char* want; };
    // The length of the mask is the width, and the places after its point are the decimals. A 0
    // before the point forces a zero there, where # leaves it out: 0.5 in "0.##" gives "0.50", but
    // 0 in "#.##" gives " .00".
    const Case cases[] = {
        {0.2874f, ".###", ".287"},
        {0.5f, "0.##", "0.50"},
        {3.456f, "#0.##", " 3.46"},
        {0.0f, "#.###", " .000"},
        {12.0f, "####", "  12"},
        {0.9996f, ".###", "1.00"},   // 1.000 is one wider than the mask: its first 4 kept
        {2.345f, "#.##", "2.35"},
        {0.0f, "#.##", " .00"},
        {0.125f, "#.##", " .13"},     // half up, not half to even
        {4.25f, "##0.#", "  4.3"},
        {0.04f, "##0.#", "  0.0"},   // only the mask "#" hides a zero
        {12.75f, "##0.#", " 12.8"},
        {123.0f, "##0.#", "123.0"},
        {-1.5f, "#0.##", "-1.50"},
        {7.0f, "0.##", "7.00"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatDec(c.v, c.mask), c.want) << c.v << " " << c.mask;
}

TEST(TextHelpersTest, AlignPadAndIntegerMasks) {
    // A number wider than its mask keeps its first characters, so 12345 in three columns reads
    // 123. RightAlign and LeftAlign cut in the same way.
    EXPECT_EQ(FormatInt(12345, "###"), "123");
    EXPECT_EQ(FormatInt(42, "####"), "  42");
    EXPECT_EQ(FormatInt(-5, "###"), " -5");
    EXPECT_EQ(RightAlign("ab", 4), "  ab");
    EXPECT_EQ(LeftAlign("ab", 4), "ab  ");
    EXPECT_EQ(RightAlign("abcdef", 3), "abc");
    EXPECT_EQ(LeftAlign("abcdef", 3), "abc");
    EXPECT_EQ(RightAlign("abc", 0), "");
    EXPECT_EQ(ZeroPad("7", 2), "07");
    // ZeroPad cuts on the other side and keeps the last digits.
    EXPECT_EQ(ZeroPad("123", 2), "23");
    EXPECT_EQ(ZeroPad("12", 2), "12");
}

TEST(TextHelpersTest, RoundingRules) {
    EXPECT_FLOAT_EQ(RoundTo(2.5f, 0), 3.0f);
    EXPECT_FLOAT_EQ(RoundTo(-2.5f, 0), -2.0f); // half up, toward plus infinity
    EXPECT_FLOAT_EQ(RoundTo(0.2874f, 3), 0.287f);
    EXPECT_FLOAT_EQ(RoundTo(1.25f, 1), 1.3f);
    // The average to whole thousandths rounds half to even.
    struct Case { float x; const char* want; };
    // A tie goes to the even neighbour: 62.5 becomes 62 and 187.5 becomes 188. 0.2865f is stored
    // slightly above 0.2865, so it is no tie and rounds up to 287.
    const Case cases[] = {{0.3f, "0300"}, {1.0f, "1000"}, {0.287f, "0287"}, {0.0625f, "0062"},
                          {0.1875f, "0188"}, {0.0f, "0000"}, {0.2865f, "0287"}};
    for (const auto& c : cases) EXPECT_EQ(AvgDigits(c.x), c.want) << c.x;
}

TEST(TextHelpersTest, IsDigitsPermittedCharacters) {
    // An empty text passes, so a caller that needs a number must check for emptiness itself. The
    // first flag permits blanks and the second a decimal point; neither lets a minus through.
    EXPECT_TRUE(IsDigits("", false, false));
    EXPECT_TRUE(IsDigits("0123456789", false, false));
    EXPECT_FALSE(IsDigits("1.5", false, false));
    EXPECT_TRUE(IsDigits("1.5", false, true));
    EXPECT_FALSE(IsDigits("1 5", false, true));
    EXPECT_TRUE(IsDigits("1 5", true, false));
    EXPECT_FALSE(IsDigits("-1", true, true));
}

TEST(NameTest, FirstLastAndFullNames) {
    struct Case { const char* name; const char* first; const char* last; const char* full; };
    // The comma separates the surname from the first name, and blanks around both are dropped.
    // Without a comma the whole text is the surname and the first name is empty.
    const Case cases[] = {
        {"Ortega, Luis", "Luis", "Ortega", "Luis Ortega"},
        {"Ortega,  Luis  ", "Luis", "Ortega", "Luis Ortega"},
        {"Ichiro   ", "", "Ichiro", "Ichiro"},
        {"", "", "", ""},
        {",Luis", "", ",Luis", ",Luis"},            // a comma first is no separator
        {"Van Slyke, Andy", "Andy", "Van Slyke", "Andy Van Slyke"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FirstName(c.name), c.first) << c.name;
        EXPECT_EQ(LastName(c.name), c.last) << c.name;
        EXPECT_EQ(FullName(c.name), c.full) << c.name;
    }
}

TEST(NameTest, ShortNamesUseTheInitialWhenTheSurnameIsShared) {
    auto g = std::make_unique<GameTables>();
    g->pl.PlayerName(3, 1) = "Alou, Felipe";
    // Ties lineup place 3 to roster number 17. The shared-surname mark is kept by roster number,
    // so ShortName needs this link to find it.
    g->pl.LineupRef(3, 1) = 17;
    g->pl.PlayerName(4, 1) = "Mays, Willie";
    g->pl.LineupRef(4, 1) = 18;
    // Only number 17 is marked, so Alou gets his initial and Mays does not.
    g->pl.SharedSurname(17, 1) = TrueValue;
    g->pl.RosterName(17, 1) = "Alou, Felipe";
    g->pl.RosterName(18, 1) = "Mays, Willie";
    EXPECT_EQ(ShortName(*g, 3, 1), "F.Alou");
    EXPECT_EQ(ShortName(*g, 4, 1), "Mays");
    EXPECT_EQ(RosterShortName(*g, 17, 1), "F.Alou");
    EXPECT_EQ(RosterShortName(*g, 18, 1), "Mays");
}

TEST(DateTest, DayOfYearIgnoresLeapYearsAndRefusesBadMonths) {
    struct Case { const char* date; int want; };
    // February counts 28 days in leap years too: 03/01 is 31 + 28 + 1 = 60 for both 96 and 00. For
    // "7/4/76" the 181 days before July are found but the day reads as 0, while "07/04" gives 181
    // + 4 = 185.
    const Case cases[] = {
        {"01/01/99", 1}, {"03/01/00", 60}, {"03/01/96", 60}, {"12/31/05", 365},
        {"04/15/87", 105}, {"13/01/99", 0}, {"00/10/99", 0}, {"", 0}, {"7/4/76", 181},
        {"07/04", 185},  // "7/4/76" reads day "/7": the date must be MM/DD/YY
    };
    for (const auto& c : cases) EXPECT_EQ(DayOfYear(c.date), c.want) << c.date;
}

TEST(TextHelpersTest, QuoteFixAndVal) {
    // Apostrophes are turned into double quotes as well, not just paired quote marks.
    EXPECT_EQ(QuoteFix("It's 'on'"), "It\"s \"on\"");
    EXPECT_EQ(QuoteFix("plain"), "plain");
    // Val skips leading blanks and stops at the first character that does not belong to a number;
    // with no number at the start it gives 0.
    EXPECT_DOUBLE_EQ(Val("  12abc"), 12);
    EXPECT_DOUBLE_EQ(Val("-3.5"), -3.5);
    EXPECT_DOUBLE_EQ(Val("x"), 0);
    EXPECT_DOUBLE_EQ(Val(""), 0);
}

} // namespace
} // namespace krv::console
