#include "platform/sound.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <type_traits>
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

// SDL_mixer's functions, from the library loaded when the first sound is
// played rather than at start-up: SDL_mixer and the sixty libraries under it
// (X11, Wayland, PulseAudio, the MIDI synthesiser, ...) cost about 15 ms of
// every start of the program, and most runs never play a sound.
struct Mixer {
    decltype(&SDL_InitSubSystem) InitSubSystem = nullptr;
    decltype(&SDL_QuitSubSystem) QuitSubSystem = nullptr;
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_Init) Init = nullptr;
    decltype(&Mix_Quit) Quit = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_LoadWAV) LoadWAV = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    decltype(&Mix_LoadMUS) LoadMUS = nullptr;
    decltype(&Mix_FreeMusic) FreeMusic = nullptr;
    decltype(&Mix_PlayMusic) PlayMusic = nullptr;
    decltype(&Mix_HaltMusic) HaltMusic = nullptr;
    decltype(&Mix_PlayingMusic) PlayingMusic = nullptr;

    // Loads the library (it stays loaded for the rest of the run) and finds
    // every function; false when the library or one of them is missing.
    bool Load() {
        void* lib = ::dlopen(KRV_SDL_MIXER_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (!lib) return false;
        bool all = true;
        auto find = [lib, &all](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(::dlsym(lib, name));
            all = all && fn != nullptr;
        };
        find(InitSubSystem, "SDL_InitSubSystem");
        find(QuitSubSystem, "SDL_QuitSubSystem");
        find(OpenAudio, "Mix_OpenAudio");
        find(CloseAudio, "Mix_CloseAudio");
        find(Init, "Mix_Init");
        find(Quit, "Mix_Quit");
        find(AllocateChannels, "Mix_AllocateChannels");
        find(LoadWAV, "Mix_LoadWAV");
        find(FreeChunk, "Mix_FreeChunk");
        find(PlayChannel, "Mix_PlayChannel");
        find(HaltChannel, "Mix_HaltChannel");
        find(Playing, "Mix_Playing");
        find(LoadMUS, "Mix_LoadMUS");
        find(FreeMusic, "Mix_FreeMusic");
        find(PlayMusic, "Mix_PlayMusic");
        find(HaltMusic, "Mix_HaltMusic");
        find(PlayingMusic, "Mix_PlayingMusic");
        return all;
    }
};

} // namespace

// The open device and the sounds loaded so far, freed before it closes.
struct Sound::Device {
    Mixer mix;
    std::map<std::string, Mix_Chunk*> chunks;
    Mix_Music* music = nullptr;

    explicit Device(const Mixer& m) : mix(m) {}
    ~Device() {
        mix.HaltChannel(-1);
        mix.HaltMusic();
        if (music) mix.FreeMusic(music);
        for (auto& [path, chunk] : chunks) mix.FreeChunk(chunk);
        mix.CloseAudio();
        mix.Quit();
        mix.QuitSubSystem(SDL_INIT_AUDIO);
    }
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    Mix_Chunk* Chunk(const std::string& path) {
        if (auto it = chunks.find(path); it != chunks.end()) return it->second;
        Mix_Chunk* chunk = mix.LoadWAV(path.c_str());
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
    Mixer mix;
    if (!mix.Load() || mix.InitSubSystem(SDL_INIT_AUDIO) != 0) {
        failed_ = true;
        return false;
    }
    if (mix.OpenAudio(22050, AUDIO_S16SYS, 2, 1024) != 0) {
        mix.QuitSubSystem(SDL_INIT_AUDIO);
        failed_ = true;
        return false;
    }
    mix.Init(MIX_INIT_MID);
    mix.AllocateChannels(1);
    dev_ = std::make_unique<Device>(mix);
    return true;
}

bool Sound::PlayEffect(const std::string& path) {
    if (!allowed_ || !IsFile(path) || !Open()) return false;
    Mix_Chunk* chunk = dev_->Chunk(path);
    if (!chunk) return false; // not a WAV file SDL_mixer can read
    dev_->mix.HaltChannel(EffectChannel);
    if (dev_->mix.PlayChannel(EffectChannel, chunk, 0) < 0) return false;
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
    dev_->music = dev_->mix.LoadMUS(path.c_str());
    if (!dev_->music) return false; // no synthesiser for it, or a damaged file
    return dev_->mix.PlayMusic(dev_->music, 0) == 0;
}

void Sound::StopMusic() {
    if (!dev_ || !dev_->music) return;
    dev_->mix.HaltMusic();
    dev_->mix.FreeMusic(dev_->music);
    dev_->music = nullptr;
}

bool Sound::EffectPlaying() const { return dev_ && dev_->mix.Playing(EffectChannel) != 0; }

bool Sound::MusicPlaying() const { return dev_ && dev_->music && dev_->mix.PlayingMusic() != 0; }

} // namespace krv::platform
