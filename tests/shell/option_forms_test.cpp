// The option forms on the memory console: their windows, a refused answer
// and its notice, and what they write.
#include <gtest/gtest.h>

#include "console/keys.h"
#include "console/screen.h"
#include "console/stadiums.h"
#include "shell/option_forms.h"
#include "shell/setup_forms.h"
#include "support/console_fixture.h"

namespace krv::shell {
namespace {

struct FormFixture : testing::ConsoleFixture {
    FormFixture() : ConsoleFixture(44, 102) { console::SetLayoutOrigin(*s); }
    std::string Row(int layoutRow) const { return con.RowText(s->ui.OriginRow + layoutRow); }
};

TEST(OptionForms, InGameOptionsRefuseDelayZeroWhileAPersonManages) {
    FormFixture f;
    Session& s = *f.s;
    s.prefs.Mode = "M";
    s.prefs.Delay = 3;
    s.g.tm.ComputerManaged[1] = TrueValue; // the person manages the home team
    // Quick play N, visitor Y, home N, delay 0, then Esc: refused at the
    // delay field; a delay of 2 passes.
    f.in.PushKeys("NYN0\x1b");
    f.in.PushKeys("2\x1b");
    QuickPlayOptions(s);
    EXPECT_EQ(s.prefs.Delay, 2);
    EXPECT_EQ(s.g.tm.ComputerManaged[2], FalseValue);
    EXPECT_EQ(f.clock.sleptMs, 2000); // the pop-up stood two seconds
    EXPECT_EQ(f.in.Pending(), 0u);
}

TEST(OptionForms, InGameQuickPlayMakesBothSidesComputerManaged) {
    FormFixture f;
    Session& s = *f.s;
    s.prefs.Mode = "M";
    s.prefs.SoundOn = TrueValue;
    f.in.PushKeys("Y\x1b");
    QuickPlayOptions(s);
    EXPECT_EQ(s.g.tm.ComputerManaged[1], TrueValue);
    EXPECT_EQ(s.g.tm.ComputerManaged[2], TrueValue);
    EXPECT_EQ(s.prefs.Delay, 0);
    EXPECT_EQ(s.prefs.SoundOn, FalseValue);
}

TEST(OptionForms, ManagerOptionsWindowAndItsDelayLine) {
    FormFixture f;
    Session& s = *f.s;
    s.prefs.Delay = 3;
    // Visitor Y, home N, delay 0: refused with the line under the form; then 4.
    f.in.PushKeys("YN0\x1b");
    f.in.PushKeys("4\x1b");
    ManagerOptions(s);
    EXPECT_NE(f.Row(2).find("Manager Options and other Preferences"), std::string::npos);
    EXPECT_NE(f.Row(4).find("   Visitor [Y/N]"), std::string::npos);
    EXPECT_EQ(f.clock.sleptMs, 3000);
    EXPECT_EQ(s.prefs.Delay, 4);
    EXPECT_EQ(s.g.tm.ComputerManaged[1], TrueValue);
    EXPECT_EQ(s.g.tm.ComputerManaged[2], FalseValue);
}

TEST(OptionForms, ManagerOptionsPictureFromTheBallparkMenu) {
    FormFixture f;
    Session& s = *f.s;
    s.prefs.HomeFolder = std::string(KRV_SOURCE_DIR) + "/data";
    s.prefs.Delay = 3;
    s.g.tm.BackgroundPhoto = "field1.jpg";
    std::vector<std::string> parks;
    int count = 0;
    console::LoadStadiums(s, parks, count);
    ASSERT_GE(count, 2);
    // Managers Y and Y, then F4: the ballpark menu; its second line (the
    // first park) is chosen and the form goes on; Esc ends it.
    f.in.PushKeys("YY");
    f.in.PushKey(console::KeyF4);
    f.in.PushKey(console::KeyDown);
    f.in.PushKeys("\r\x1b");
    ManagerOptions(s);
    const std::string park = parks[1].substr(0, 20);
    EXPECT_EQ(s.g.tm.BackgroundPhoto, park.substr(0, park.find_last_not_of(' ') + 1));
    EXPECT_NE(s.g.tm.BackgroundPhoto, "field1.jpg");
    EXPECT_EQ(f.in.Pending(), 0u);
}

TEST(SetupForms, RotationCancelKeepsTheDefaultMethod) {
    struct Case {
        const char* keys;
        bool done;
        const char* method;
    } cases[] = {{"\x1b", true, "S5"}, {"3R\x1b", true, "R3"}, {"\x1b[13~", false, "S5"}};
    for (const Case& c : cases) {
        FormFixture f;
        Session& s = *f.s;
        s.prefs.RotationMethod = "S5";
        if (std::string(c.keys) == "\x1b[13~") f.in.PushKey(-61); // F3
        else f.in.PushKeys(c.keys);
        EXPECT_EQ(RotationOptions(s), c.done) << c.method;
        EXPECT_EQ(s.prefs.RotationMethod, c.method);
        EXPECT_FALSE(s.prefs.RotationMethod.empty());
    }
}

TEST(SetupForms, PlayAgainABlankAnswerAsksAgain) {
    FormFixture f;
    Session& s = *f.s;
    f.in.PushKeys(" \x1b");
    f.in.PushKeys("y\x1b");
    std::string answer;
    YesNoOptions(s, answer);
    EXPECT_EQ(answer, "Y");
    EXPECT_EQ(f.in.Pending(), 0u);
}

} // namespace
} // namespace krv::shell
