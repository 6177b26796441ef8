// The bundled preference file and ballpark list read as the program reads them.
#include <gtest/gtest.h>

#include "platform/files.h"
#include "shell/config.h"
#include "shell/text_util.h"
#include "support/console_fixture.h"

namespace krv::shell {
namespace {

const std::string DataDir = std::string(KRV_SOURCE_DIR) + "/data";

TEST(BundledDataTest, BaseballCfgGivesTheDefaultsWithoutWarnings) {
    // The 44 by 102 screen made here is what the row and column checks below expect.
    testing::ConsoleFixture f{44, 102};
    Session& s = *f.s;
    s.prefs.HomeFolder = DataDir;
    std::vector<std::string> warnings;
    ConfigLoad(s, false, [&](const std::string& w) { warnings.push_back(w); });
    // The message part runs only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(warnings.empty()) << warnings.front();

    // d holds the built-in defaults alone, to compare with what loading the file left in s.prefs.
    Prefs d;
    ConfigDefaults(d);
    const Prefs& p = s.prefs;
    EXPECT_EQ(p.EditorCmd, d.EditorCmd); // left to the system
    EXPECT_EQ(p.WordPadCmd, d.WordPadCmd);
    EXPECT_EQ(p.AuxCmd, "");
    EXPECT_EQ(p.ConsoleRows, 44);
    EXPECT_EQ(p.ConsoleCols, 102);
    EXPECT_EQ(p.DataPath, "");
    EXPECT_EQ(p.WritePath, "");
    EXPECT_EQ(p.ManualDelay, 3);
    EXPECT_EQ(p.SoundOption, "Y");
    EXPECT_EQ(p.FieldPhoto, "FIELD1.BMP");
    EXPECT_EQ(p.HomeRunWav, "");
    EXPECT_EQ(p.RegulationInnings, 9);
    EXPECT_EQ(p.ColorScheme, 5);
    EXPECT_EQ(p.RefreshStandings, 20);
    EXPECT_EQ(p.HomeFieldFactor, 3);
    EXPECT_EQ(p.OutOfPositionMsg, TrueValue);
    for (int v : {p.ProtectSch, p.ForceScoreboard, p.ForceLineup, p.StrictCloserRule, p.DaysOffRule, p.WarmupRule,
                  p.BatterOveruse, p.AutoCoach, p.AutoDefense, p.NoDoubleSwitch, p.StartersMayRelieve})
        EXPECT_EQ(v, FalseValue);
    EXPECT_EQ(p.HiliteThresholds, d.HiliteThresholds);
}

TEST(BundledDataTest, StadiumListLinesKeepTheirColumns) {
    const auto lines = platform::ReadTextLines(platform::ResolvePath(DataDir, "STADIUM.TXT"));
    // The test stops here if the list could not be read, since the loop dereferences it.
    ASSERT_TRUE(lines);
    int parks = 0;
    for (const std::string& l : *lines) {
        if (Mid(l, 1, 1) == "*") continue;
        ++parks;
        // Mid counts from 1, so the last column looked at below is 80 + 19 - 1 = 98. A shorter
        // line ends the test here, before its columns are compared.
        ASSERT_GT(l.size(), 100u) << l;
        EXPECT_EQ(Mid(l, 51, 2), "  ") << l;
        EXPECT_NE(RTrim(Mid(l, 53, 26)), "") << l;
        EXPECT_EQ(Mid(l, 79, 1), " ") << l;
        EXPECT_NE(RTrim(Mid(l, 80, 19)), "") << l;
    }
    // Without this a list holding nothing but * lines would pass, as the loop would check nothing.
    EXPECT_GE(parks, 2);
}

} // namespace
} // namespace krv::shell
