#pragma once
// Sound effects and music through SDL_mixer. Nothing here ever waits for a
// sound to end or reports a failure: no device, no file, or sound not
// allowed all give silence. The audio device is opened on the first sound
// that is allowed and exists, never before, so runs without a terminal and
// the tests stay silent unless they allow it.
#include <map>
#include <memory>
#include <string>

namespace krv::platform {

class Sound {
public:
    Sound();
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // Off by default; the program allows sound when it runs on a terminal.
    void Allow(bool allowed) { allowed_ = allowed; }
    bool Allowed() const { return allowed_; }

    // Starts the WAV file at path and returns at once; a new effect cuts off
    // one still playing. True when the effect started.
    bool PlayEffect(const std::string& path);
    // Starts the music file at path (a MIDI file plays where SDL_mixer has a
    // synthesiser for it) and returns at once. True when it started.
    bool PlayMusic(const std::string& path);
    void StopMusic();

    bool EffectPlaying() const;
    bool MusicPlaying() const;
    // The file of the effect started last ("" before any), for the tests.
    const std::string& LastEffect() const { return lastEffect_; }
    int EffectsStarted() const { return effectsStarted_; }
    // How often the effect of that file name (without its folder) started.
    int EffectCount(const std::string& fileName) const;

private:
    struct Device;
    bool Open();

    bool allowed_ = false;
    bool failed_ = false; // the device could not be opened: silence from now on
    std::unique_ptr<Device> dev_;
    std::string lastEffect_;
    int effectsStarted_ = 0;
    std::map<std::string, int> effectCounts_; // by file name: as many as there are files
};

} // namespace krv::platform
