// The sounds of the plays: with sound effects on, each play starts the
// effects of its kind in the order the play calls them, and each effect
// routine adds its pause; with them off, or in a run that may not make
// sound, a play draws no number for a sound and takes no time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>

#include "console/sound_effects.h"
#include "engine/batted_ball.h"
#include "engine/outcomes.h"
#include "play_fixture.h"
#include "support/temp_folder.h"

namespace krv::engine {
namespace {

namespace fs = std::filesystem;
using testing::PlayWorld;

constexpr double ToCentre = (36 - 0.5) / 71; // the fly-ball draw for centre field
double Int(int k, int n) { return PlayWorld::Int(k, n); }

// A shown play (Delay 1) whose home folder holds the bundled effects, with
// sound allowed on SDL's dummy audio driver.
struct SoundWorld : PlayWorld {
    krv::testing::TempFolder home;
    SoundWorld() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        for (const auto& e : fs::directory_iterator(fs::path(KRV_SOURCE_DIR) / "data"))
            if (e.path().extension() == ".wav") fs::copy_file(e.path(), home.Path() / e.path().filename());
        s->prefs.HomeFolder = home.Path().string();
        s->prefs.Delay = 1;
        s->prefs.SoundOn = TrueValue;
        s->sound.Allow(true);
    }
    std::string Last() const { return fs::path(s->sound.LastEffect()).filename().string(); }
};

struct PlayCase {
    const char* name;
    std::function<void(SoundWorld&)> setUp;
    void (*play)(Session&);
    std::initializer_list<double> draws;
    std::vector<std::string> effects; // in the order they start
    int pauses;                       // effect routines called
};

TEST(PlaySoundsTest, EachPlayStartsItsEffectsInOrder) {
    auto none = [](SoundWorld&) {};
    const PlayCase cases[] = {
        {"walk", none, BaseOnBalls, {Int(4, 4)}, {"60290.wav"}, 1},
        {"hit batter", none, HitByPitch, {Int(2, 4)}, {"37910.wav"}, 1},
        // strike-out: swinging ("01") or looking ("02"), then the dropped-third-strike draw
        {"strike-out swinging", none, StrikeOut, {Int(1, 2), Int(2, 2), 0.99}, {"61817.wav"}, 1},
        {"strike-out looking", none, StrikeOut, {Int(2, 2), Int(1, 4), 0.99}, {"37909.wav"}, 1},
        {"strike-out on a hit-and-run", [](SoundWorld& w) { w.g().req.ReqHitAndRun = TrueValue; }, StrikeOut,
         {Int(1, 2), 0.99}, {"21904.wav"}, 1},
        // home run: centre field, the drive, then the home-run sound of the settings cuts it off
        {"home run", [](SoundWorld& w) { w.s->prefs.HomeRunWav = "4540.WAV  "; }, HomeRun, {ToCentre, Int(1, 4), 0.5},
         {"37830.wav", "4540.wav"}, 1},
        {"home run without a home-run sound", none, HomeRun, {ToCentre, Int(3, 4), 0.5}, {"57430.wav"}, 1},
        {"triple", none, Triple, {ToCentre, Int(1, 3), Int(3, 4)}, {"3017.wav"}, 1},
        // bunt for a hit with the bases empty (speed 5: below 0.18)
        {"bunt", [](SoundWorld& w) { w.g().gs.PitchRoll4 = 1; }, BUNT, {0.1, Int(1, 2)}, {"57435.wav"}, 1},
        // ground ball to short, bases empty: detailed lines with the variant "04" are the fielder's stop
        {"ground ball, detailed", [](SoundWorld& w) { w.gs().WhoAPos = 6, w.gs().ScoreNotation = "6"; }, Ground,
         {0.05, Int(4, 4), 0.0, Int(2, 2)}, {"37906.wav"}, 1},
        {"ground ball", [](SoundWorld& w) { w.gs().WhoAPos = 6, w.gs().ScoreNotation = "6"; }, Ground,
         {0.5, Int(1, 4), 0.0, Int(1, 3)}, {"61400.wav"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SoundWorld w;
        c.setUp(w);
        w.s->rng.Script(c.draws);
        c.play(*w.s);
        EXPECT_EQ(w.s->sound.EffectsStarted(), static_cast<int>(c.effects.size()));
        std::map<std::string, int> expected;
        for (const auto& e : c.effects) ++expected[e];
        for (const auto& [file, n] : expected) EXPECT_EQ(w.s->sound.EffectCount(file), n) << file;
        EXPECT_EQ(w.Last(), c.effects.back());
        EXPECT_EQ(w.clock.sleptMs, c.pauses * console::EffectPauseMs);
    }
}

// The same plays with sound effects off, switched off by quick play, or in a
// run that may not make sound: the same draws decide the same play, and no
// time passes.
TEST(PlaySoundsTest, WithoutSoundThePlayIsTheSameAndTakesNoTime) {
    struct Off {
        const char* name;
        std::function<void(SoundWorld&)> apply;
    };
    const Off offs[] = {
        {"sound effects off", [](SoundWorld& w) { w.s->prefs.SoundOn = FalseValue; }},
        {"only TRUE counts as on", [](SoundWorld& w) { w.s->prefs.SoundOn = 1; }},
        {"no sound in this run", [](SoundWorld& w) { w.s->sound.Allow(false); }},
    };
    for (const auto& off : offs) {
        SCOPED_TRACE(off.name);
        SoundWorld w;
        off.apply(w);
        w.s->prefs.HomeRunWav = "4540.WAV";
        w.s->rng.Script({ToCentre, 0.5}); // the fielder and the call: nothing for a sound
        HomeRun(*w.s);
        EXPECT_EQ(w.DrawsLeft(), 0u);
        w.s->rng.Script({Int(1, 2), 0.99});
        StrikeOut(*w.s);
        EXPECT_EQ(w.DrawsLeft(), 0u);
        EXPECT_EQ(w.s->sound.EffectsStarted(), 0);
        EXPECT_EQ(w.clock.sleptMs, 0);
    }
    // Quick play: nothing is called at all, even with sound still marked on.
    SoundWorld quick;
    quick.s->prefs.Delay = 0;
    quick.s->rng.Script({ToCentre});
    HomeRun(*quick.s);
    EXPECT_EQ(quick.DrawsLeft(), 0u);
    EXPECT_EQ(quick.s->sound.EffectsStarted(), 0);
}

} // namespace
} // namespace krv::engine
