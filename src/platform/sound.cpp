#include "platform/sound.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace krv::platform {

namespace {

// Effects share one channel: starting one halts the one before.
constexpr int EffectChannel = 0;

bool IsFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// The audio libraries under SDL (ALSA, the MIDI synthesiser) report what
// they cannot find on standard error, which on a terminal is the game screen;
// while they open a device or load music, standard error goes to /dev/null.
class QuietStderr {
public:
    QuietStderr() : saved_(::dup(STDERR_FILENO)) {
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStderr() {
        if (saved_ < 0) return;
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_;
};

} // namespace

// The open device and the sounds loaded so far, freed before it closes.
struct Sound::Device {
    std::map<std::string, Mix_Chunk*> chunks;
    Mix_Music* music = nullptr;

    ~Device() {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        if (music) Mix_FreeMusic(music);
        for (auto& [path, chunk] : chunks) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    Mix_Chunk* Chunk(const std::string& path) {
        if (auto it = chunks.find(path); it != chunks.end()) return it->second;
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        if (chunk) chunks.emplace(path, chunk);
        return chunk;
    }
};

Sound::Sound() = default;
Sound::~Sound() = default;

bool Sound::Open() {
    if (dev_) return true;
    if (failed_) return false;
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        failed_ = true;
        return false;
    }
    if (Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        failed_ = true;
        return false;
    }
    Mix_Init(MIX_INIT_MID);
    Mix_AllocateChannels(1);
    dev_ = std::make_unique<Device>();
    return true;
}

bool Sound::PlayEffect(const std::string& path) {
    if (!allowed_ || !IsFile(path) || !Open()) return false;
    Mix_Chunk* chunk = dev_->Chunk(path);
    if (!chunk) return false; // not a WAV file SDL_mixer can read
    Mix_HaltChannel(EffectChannel);
    if (Mix_PlayChannel(EffectChannel, chunk, 0) < 0) return false;
    lastEffect_ = path;
    ++effectsStarted_;
    ++effectCounts_[std::filesystem::path(path).filename().string()];
    return true;
}

int Sound::EffectCount(const std::string& fileName) const {
    const auto it = effectCounts_.find(fileName);
    return it == effectCounts_.end() ? 0 : it->second;
}

bool Sound::PlayMusic(const std::string& path) {
    if (!allowed_ || !IsFile(path) || !Open()) return false;
    StopMusic();
    QuietStderr quiet;
    dev_->music = Mix_LoadMUS(path.c_str());
    if (!dev_->music) return false; // no synthesiser for it, or a damaged file
    return Mix_PlayMusic(dev_->music, 0) == 0;
}

void Sound::StopMusic() {
    if (!dev_ || !dev_->music) return;
    Mix_HaltMusic();
    Mix_FreeMusic(dev_->music);
    dev_->music = nullptr;
}

bool Sound::EffectPlaying() const { return dev_ && Mix_Playing(EffectChannel) != 0; }

bool Sound::MusicPlaying() const { return dev_ && dev_->music && Mix_PlayingMusic() != 0; }

} // namespace krv::platform
