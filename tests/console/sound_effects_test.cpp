/*
 * Checks that an effect routine draws one of its candidate files at random, starts it and pauses
 * for a fixed time, and that a sound setting other than TRUE suppresses all three. The fixture
 * scripts the random draw, reads the name of the last effect from the session's sound object and
 * takes the pause from the fixture's clock. The last test needs no session: it decides from team
 * names alone which anthems are played and in what order.
 */
#include "console/sound_effects.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "support/console_fixture.h"
#include "support/temp_folder.h"

namespace krv::console {
namespace {

namespace fs = std::filesystem;

// A session whose home folder holds copies of the bundled effects, with
// sound allowed on SDL's dummy audio driver.
class SoundEffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads this variable when its audio starts, so it is set before sound is allowed; the
        // 1 replaces a value already in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The tests work on copies because one of them deletes a file.
        for (const auto& e : fs::directory_iterator(std::string(KRV_SOURCE_DIR) + "/data"))
            if (e.path().extension() == ".wav") fs::copy_file(e.path(), home.Path() / e.path().filename());
        s().prefs.HomeFolder = home.Path().string();
        s().prefs.SoundOn = TrueValue;
        s().sound.Allow(true);
    }
    Session& s() { return *fx.s; }
    std::string Played() const { return fs::path(fx.s->sound.LastEffect()).filename().string(); }
    // The draw that makes RandomInt(n) give pick.
    void Pick(int pick, int n) { s().rng.Script({(pick - 0.5) / n}); }

    // Declared before the session, so the folder is created first and removed last.
    testing::TempFolder home;
    testing::ConsoleFixture fx;
};

// The candidate pick counts from 1, and of is the number of candidates the routine draws from.
struct EffectCase {
    const char* name;
    void (*routine)(Session&);
    int pick, of;
    const char* file;
};

TEST_F(SoundEffectsTest, EachRoutinePlaysItsCandidateAndPauses) {
    const EffectCase cases[] = {
        {"bunt", SfxBunt, 2, 2, "57435.wav"},        {"bat A", SfxBatA, 2, 2, "37979.wav"},
        {"bat B", SfxBatB, 1, 2, "37880.wav"},       {"bat C", SfxBatC, 4, 4, "hit.wav"},
        {"bat C", SfxBatC, 2, 4, "57430.wav"},       {"long drive", SfxLongDrive, 2, 4, "37830.wav"},
        {"bat D", SfxBatD, 1, 2, "57430.wav"},       {"bat E", SfxBatE, 3, 4, "3017.wav"},
        {"ground A", SfxGroundA, 2, 2, "37906.wav"}, {"ground B", SfxGroundB, 2, 3, "61714.wav"},
        {"swing", SfxSwingMiss, 2, 2, "61817.wav"},  {"pitch end", SfxPitchEnd, 4, 4, "60290.wav"},
        {"pitch end", SfxPitchEnd, 1, 4, "37909.wav"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one session, so the pause and the effect count are compared as
        // differences from here.
        const auto slept = fx.clock.sleptMs;
        const int started = s().sound.EffectsStarted();
        Pick(c.pick, c.of);
        c.routine(s());
        EXPECT_EQ(Played(), c.file);
        EXPECT_EQ(s().sound.EffectsStarted(), started + 1);
        EXPECT_EQ(fx.clock.sleptMs - slept, EffectPauseMs);
        // An empty script shows that the routine really used the scripted draw.
        EXPECT_EQ(s().rng.ScriptLeft(), 0u);
    }
}

TEST_F(SoundEffectsTest, SoundOffDrawsNothingPlaysNothingAndTakesNoTime) {
    for (int off : {FalseValue, 1}) { // only TRUE itself counts as on
        s().prefs.SoundOn = off;
        // Without this the unused value of the first round would still be there and ScriptLeft
        // would be 2 in the second.
        s().rng.ClearScript();
        s().rng.Script({0.1});
        for (auto routine : {SfxBunt, SfxBatA, SfxLongDrive, SfxGroundB, SfxPitchEnd}) routine(s());
        EXPECT_EQ(s().sound.EffectsStarted(), 0);
        EXPECT_EQ(fx.clock.sleptMs, 0);
        EXPECT_EQ(s().rng.ScriptLeft(), 1u);
    }
}

TEST_F(SoundEffectsTest, AMissingFileIsSilentWhileTheOthersPlay) {
    fs::remove(home.Path() / "hit.wav");
    // The second candidate of SfxBatD is the file just removed, the first is 57430.wav.
    Pick(2, 2);
    SfxBatD(s());
    EXPECT_EQ(s().sound.EffectsStarted(), 0);
    EXPECT_EQ(fx.clock.sleptMs, EffectPauseMs); // the pacing stays the same
    Pick(1, 2);
    SfxBatD(s());
    EXPECT_EQ(Played(), "57430.wav");
    // A file that cannot be found returns 0 and leaves LastEffect at the effect played before.
    EXPECT_EQ(PlayWav(s(), "NOSUCH.WAV"), 0);
    EXPECT_EQ(Played(), "57430.wav");
}

TEST_F(SoundEffectsTest, AHomeRunCutsTheDriveOffWithTheHomeRunSound) {
    struct Case {
        int homeRun;
        std::string setting, played;
        int started;
    };
    // Two effects are started when the home run sound follows the drive. With an empty or blank
    // setting, or without a home run, the drive stays the only one; the pause is the same length
    // either way.
    const Case cases[] = {
        {TrueValue, "4540.WAV  ", "4540.wav", 2}, // upper case and trailing blanks, as the settings keep it
        {TrueValue, "", "37830.wav", 1},
        {TrueValue, "   ", "37830.wav", 1},
        {FalseValue, "4540.WAV", "37830.wav", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        const int before = s().sound.EffectsStarted();
        const auto slept = fx.clock.sleptMs;
        s().g.gs.HomeRunFlag = c.homeRun;
        s().prefs.HomeRunWav = c.setting;
        Pick(1, 4);
        SfxLongDrive(s());
        EXPECT_EQ(Played(), c.played);
        EXPECT_EQ(s().sound.EffectsStarted() - before, c.started);
        EXPECT_EQ(fx.clock.sleptMs - slept, EffectPauseMs);
    }
}

TEST_F(SoundEffectsTest, ASessionThatIsNotAllowedSoundStaysSilent) {
    // Sound is not allowed on this session, so SoundOn and the files being in place are not
    // enough.
    testing::ConsoleFixture quiet;
    quiet.s->prefs.HomeFolder = home.Path().string();
    quiet.s->prefs.SoundOn = TrueValue;
    quiet.s->rng.Script({0.1});
    SfxBunt(*quiet.s);
    PlayAnthem(*quiet.s, "4540.wav");
    EXPECT_EQ(quiet.s->sound.EffectsStarted(), 0);
    EXPECT_FALSE(quiet.s->sound.MusicPlaying());
}

TEST(CanadianTeamTest, NamesAndAnthems) {
    struct Case {
        const char* name;
        int canadian;
    };
    // Letter case does not matter, and a match may lie inside a word, as in "EdmoNMONton". "ATOR"
    // counts within "Big ATOR Club" but not as the whole name.
    const Case cases[] = {
        {"Toronto Blue Jays", TrueValue}, {"blue jays", TrueValue},     {"Montreal", TrueValue},
        {"The expos", TrueValue},         {"Mets", FalseValue},         {"NY Yankees", FalseValue},
        {"Big ATOR Club", TrueValue},     {"EdmoNMONton", TrueValue},   {"", FalseValue},
        {"ATOR", FalseValue},             {"Detroit Tigers", FalseValue},
    };
    for (const auto& c : cases) EXPECT_EQ(IsCanadianTeam(c.name), c.canadian) << c.name;

    using Files = std::vector<std::string>;
    // The anthems follow the order of the arguments, and two teams of the same country share one.
    EXPECT_EQ(AnthemFiles("Blue Jays", "Expos"), Files{"canada.mid"});
    EXPECT_EQ(AnthemFiles("Blue Jays", "Mets"), (Files{"canada.mid", "usan.mid"}));
    EXPECT_EQ(AnthemFiles("Mets", "Expos"), (Files{"usan.mid", "canada.mid"}));
    EXPECT_EQ(AnthemFiles("Mets", "Cubs"), Files{"usan.mid"});
}

} // namespace
} // namespace krv::console
