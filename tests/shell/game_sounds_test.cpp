// Whole shown games between bundled teams with sound effects on: the first
// pitch has its ceremony, every home run its sound, and a run that may not
// make sound plays exactly the game of a run with sound effects off.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>

#include "console/sound_effects.h"
#include "engine/game_loop.h"
#include "platform/sound.h"
#include "shell/game_runner.h"
#include "support/console_fixture.h"
#include "support/temp_folder.h"

namespace krv::shell {
namespace {

namespace fs = std::filesystem;

const char* const BundledEffects[] = {"57435.wav", "3017.wav",  "37979.wav", "37880.wav", "57430.wav", "hit.wav",
                                      "37830.wav", "37906.wav", "61400.wav", "61714.wav", "21904.wav", "61817.wav",
                                      "37909.wav", "37910.wav", "60290.wav", "15533.wav", "4540.wav"};

struct GameResult {
    int runs1 = 0, runs2 = 0, homeRuns = 0, wildPitches = 0;
    long sleptMs = 0;
    double nextDraw = 0;
    std::map<std::string, int> effects;
    int started = 0;
    std::string firstLines;
};

class GameSoundsTest : public ::testing::Test {
protected:
    void SetUp() override {
        data_ = fs::path(KRV_SOURCE_DIR) / "data";
        if (!fs::exists(data_ / "2041ABOR.DAT")) GTEST_SKIP() << "no bundled teams";
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        for (const auto& e : fs::directory_iterator(data_))
            if (e.path().extension() == ".wav") fs::copy_file(e.path(), home_.Path() / e.path().filename());
        fs::copy_file(data_ / "4540.wav", home_.Path() / "homer.wav");
    }

    // One shown game (Delay 1) from its set-up to its end, the stop hook
    // seeing each stage before it runs.
    GameResult Play(int seed, int soundOn, bool allowed,
                    const std::function<void(Session&, engine::Stage)>& each = nullptr) {
        testing::ConsoleFixture f(44, 102);
        auto& s = *f.s;
        s.rng.Seed(seed);
        s.prefs.DataPath = data_.string() + "/";
        s.prefs.HomeFolder = home_.Path().string();
        s.prefs.HomeRunWav = "HOMER.WAV";
        s.prefs.Delay = 1;
        s.prefs.PopUpFlag = TrueValue;
        s.prefs.SoundOn = soundOn;
        s.sound.Allow(allowed);
        s.prefs.CmdLineGame = TrueValue;
        s.prefs.DHRule = "N";
        s.g.tm.ComputerManaged[1] = s.g.tm.ComputerManaged[2] = TrueValue;
        s.shell.VisTeamFile = s.g.tm.TeamFile[1] = "2041ABOR";
        s.shell.HomeTeamFile = s.g.tm.TeamFile[2] = "2041NTID";
        InstallShellGameHooks(s);
        engine::Stage st = engine::Stage::GameSetup;
        while (st != engine::Stage::BallgameOver && st != engine::Stage::MainMenu) {
            if (each) each(s, st);
            st = engine::RunStage(s, st);
        }
        EXPECT_EQ(st, engine::Stage::BallgameOver);
        GameResult r;
        r.runs1 = s.g.tm.Runs[1];
        r.runs2 = s.g.tm.Runs[2];
        for (int t = 1; t <= 2; ++t)
            for (int k = 0; k <= MaxPlayerSlot; ++k) r.homeRuns += s.g.gc.GameHR(k, t);
        r.wildPitches = s.tuning.WildPitchCount;
        r.sleptMs = f.clock.sleptMs;
        r.nextDraw = s.Rnd();
        r.started = s.sound.EffectsStarted();
        for (const char* name : BundledEffects) r.effects[name] = s.sound.EffectCount(name);
        r.effects["homer.wav"] = s.sound.EffectCount("homer.wav");
        return r;
    }

    fs::path data_;
    testing::TempFolder home_;
};

TEST_F(GameSoundsTest, EveryHomeRunHasItsSoundAndTheFirstPitchItsCeremony) {
    int homeRuns = 0;
    for (int seed : {2, 6}) {
        SCOPED_TRACE(seed);
        const GameResult r = Play(seed, TrueValue, true);
        int counted = 0;
        for (const auto& [name, n] : r.effects) counted += n;
        EXPECT_EQ(counted, r.started); // nothing but the bundled effects and the home-run sound
        EXPECT_EQ(r.effects.at("homer.wav"), r.homeRuns);
        EXPECT_EQ(r.effects.at("4540.wav"), 1); // the first pitch
        EXPECT_LE(r.effects.at("15533.wav"), r.wildPitches);
        // Pitches, balls in play and strike-outs all make their sounds.
        EXPECT_GT(r.effects.at("37909.wav") + r.effects.at("37910.wav") + r.effects.at("60290.wav"), 0);
        EXPECT_GT(r.started, 40);
        // Each effect routine pauses; the home-run, wild-pitch and first-pitch
        // sounds are started without one of their own.
        const int routines = r.started - r.homeRuns - r.effects.at("15533.wav") - 1;
        EXPECT_GE(r.sleptMs, static_cast<long>(console::EffectPauseMs) * routines);
        homeRuns += r.homeRuns;
    }
    EXPECT_GT(homeRuns, 0) << "no home run in these games: choose other seeds";
}

TEST_F(GameSoundsTest, ARunThatMayNotMakeSoundPlaysTheSilentGame) {
    for (int seed : {3, 8}) {
        SCOPED_TRACE(seed);
        const GameResult silent = Play(seed, FalseValue, true);
        const GameResult headless = Play(seed, TrueValue, false);
        EXPECT_EQ(headless.runs1, silent.runs1);
        EXPECT_EQ(headless.runs2, silent.runs2);
        EXPECT_EQ(headless.sleptMs, silent.sleptMs);
        EXPECT_EQ(headless.nextDraw, silent.nextDraw);
        EXPECT_EQ(headless.started, 0);
        EXPECT_EQ(silent.started, 0);
    }
}

std::string Rows(const Session& s, int from, int to) {
    std::string t;
    for (int r = from; r <= to; ++r) {
        for (int c = 1; c <= s.con.Cols(); ++c) t += static_cast<char>(s.con.Get(r, c).ch);
        t += '\n';
    }
    return t;
}

// Before the first pitch: the anthem of each club, each stopped by a key
// (where a synthesiser plays MIDI here; elsewhere nothing waits for one),
// then the first-pitch sound; without sound a plain announcement.
TEST_F(GameSoundsTest, TheFirstPitchCeremony) {
    for (const char* mid : {"usan.mid", "canada.mid"}) fs::copy_file(data_ / mid, home_.Path() / mid);
    platform::Sound probe;
    probe.Allow(true);
    const bool midiPlays = probe.PlayMusic((data_ / "usan.mid").string());
    probe.StopMusic();

    for (bool sound : {true, false}) {
        SCOPED_TRACE(sound ? "sound on" : "sound off");
        std::string screen;
        std::int64_t sleptBefore = 0, slept = -1;
        std::size_t keysLeft = 0;
        int firstPitchSounds = -1;
        bool musicAfter = true;
        Play(3, sound ? TrueValue : FalseValue, true, [&](Session& s, engine::Stage st) {
            auto& in = static_cast<platform::ScriptedInput&>(s.in);
            auto& clock = static_cast<platform::FakeClock&>(s.clock);
            if (st == engine::Stage::HalfInningLoop && s.g.gs.Inning == 1 && s.g.gs.it == 1 && !s.loop.AnthemPlayed) {
                s.g.tm.TeamName[1] = "Toronto Blue Jays"; // two anthems, the visitors' first
                in.PushTypedAheadKey('x');
                in.PushTypedAheadKey('y');
                sleptBefore = clock.sleptMs;
            } else if (st == engine::Stage::HalfInningEnd && slept < 0) {
                slept = clock.sleptMs - sleptBefore;
                keysLeft = in.Pending();
                musicAfter = s.sound.MusicPlaying();
                firstPitchSounds = s.sound.EffectCount("4540.wav");
                screen = Rows(s, 2, 4);
            }
        });
        EXPECT_FALSE(musicAfter);
        if (sound) {
            EXPECT_NE(screen.find("Our National Anthem..."), std::string::npos) << screen;
            EXPECT_EQ(keysLeft, midiPlays ? 0u : 2u);
            EXPECT_EQ(firstPitchSounds, 1);
            EXPECT_GE(slept, 3000);
        } else {
            EXPECT_NE(screen.find("We're set for the first pitch..."), std::string::npos) << screen;
            EXPECT_EQ(keysLeft, 2u);
            EXPECT_EQ(firstPitchSounds, 0);
            EXPECT_GE(slept, 1500);
        }
    }
}

} // namespace
} // namespace krv::shell
