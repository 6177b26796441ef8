#include "platform/sound.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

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

} // namespace
} // namespace krv::platform
