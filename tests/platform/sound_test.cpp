#include "platform/sound.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/process.h"
#include "support/temp_folder.h"

namespace krv::platform {
namespace {

// The bundled effects are long enough to be still playing right after they start.
std::string Bundled(const std::string& name) { return std::string(KRV_SOURCE_DIR) + "/data/" + name; }

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    testing::TempFolder dir;
};

TEST_F(SoundTest, NothingPlaysUntilSoundIsAllowed) {
    Sound sound;
    EXPECT_FALSE(sound.PlayEffect(Bundled("hit.wav")));
    EXPECT_FALSE(sound.PlayMusic(Bundled("hit.wav")));
    EXPECT_FALSE(sound.EffectPlaying());
    EXPECT_EQ(sound.EffectsStarted(), 0);
}

TEST_F(SoundTest, AnEffectStartsWithoutWaitingAndANewOneReplacesIt) {
    Sound sound;
    sound.Allow(true);
    ASSERT_TRUE(sound.PlayEffect(Bundled("37830.wav")));
    // Still playing when the call has returned: the call did not wait for the end.
    EXPECT_TRUE(sound.EffectPlaying());
    ASSERT_TRUE(sound.PlayEffect(Bundled("4540.wav")));
    EXPECT_TRUE(sound.EffectPlaying());
    EXPECT_EQ(sound.LastEffect(), Bundled("4540.wav"));
    EXPECT_EQ(sound.EffectsStarted(), 2);
}

TEST_F(SoundTest, FilesThatCannotPlayAreSilent) {
    Sound sound;
    sound.Allow(true);
    dir.Write("broken.wav", "RIFF\x10\0\0\0WAVEjunk");
    for (const std::string& path : {dir / "absent.wav", dir / "broken.wav", dir.Path().string(), std::string()}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(sound.PlayEffect(path));
        EXPECT_FALSE(sound.PlayMusic(path));
    }
    EXPECT_FALSE(sound.EffectPlaying());
    EXPECT_FALSE(sound.MusicPlaying());
    EXPECT_EQ(sound.LastEffect(), "");
    sound.StopMusic(); // stopping music that never started is harmless
}

TEST_F(SoundTest, NoAudioDeviceGivesSilence) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Sound sound;
    sound.Allow(true);
    EXPECT_FALSE(sound.PlayEffect(Bundled("hit.wav")));
    EXPECT_FALSE(sound.PlayEffect(Bundled("hit.wav")));
    EXPECT_FALSE(sound.EffectPlaying());
}

// ALSA and the MIDI synthesiser report a missing device or sound font on
// standard error; on a terminal that is the game screen, so nothing of it
// may come through while a device opens or music loads.
TEST_F(SoundTest, OpeningTheDeviceWritesNothingOnStandardError) {
    const std::string log = dir / "stderr.txt";
    for (const char* driver : {"alsa", "no-such-driver", "dummy"}) {
        SCOPED_TRACE(driver);
        setenv("SDL_AUDIODRIVER", driver, 1);
        const int saved = ::dup(STDERR_FILENO);
        const int file = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(file, 0);
        ::dup2(file, STDERR_FILENO);
        ::close(file);
        {
            Sound sound;
            sound.Allow(true);
            sound.PlayEffect(Bundled("hit.wav"));
            sound.PlayMusic(Bundled("usan.mid"));
        }
        ::dup2(saved, STDERR_FILENO);
        ::close(saved);
        EXPECT_EQ(dir.Read("stderr.txt").value_or("?"), "");
    }
}

// The bundled anthems are the ones tools/make_anthems.py writes, byte for
// byte, and a synthesiser (where there is one) plays them until stopped.
TEST_F(SoundTest, TheBundledAnthems) {
    if (FindOnPath("python3").empty()) GTEST_SKIP() << "no python3";
    ASSERT_EQ(StartProgram({"python3", std::string(KRV_SOURCE_DIR) + "/tools/make_anthems.py", dir.Path().string()},
                           StartOptions{true, true}),
              0);
    for (const char* name : {"usan.mid", "canada.mid"}) {
        SCOPED_TRACE(name);
        std::ifstream in(Bundled(name), std::ios::binary);
        const std::string bundled((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(dir.Read(name).value_or(""), bundled);
        EXPECT_EQ(bundled.substr(0, 4), "MThd");
        Sound sound;
        sound.Allow(true);
        if (!sound.PlayMusic(Bundled(name))) continue; // no synthesiser here: silence
        EXPECT_TRUE(sound.MusicPlaying());
        sound.StopMusic();
        EXPECT_FALSE(sound.MusicPlaying());
    }
}

} // namespace
} // namespace krv::platform
