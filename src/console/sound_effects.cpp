/*
 * Plays randomly chosen sound effects and the anthem music, and picks the anthems from the team
 * names. Each Sfx routine passes its file names to Effect, which draws one, starts it and sleeps;
 * with sound off it returns before the draw, so the random numbers and the clock are left alone.
 * Anthems go through the separate music calls of s.sound.
 */
#include "console/sound_effects.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <vector>

#include "console/keys.h"
#include "console/text.h"
#include "platform/files.h"
#include "shared/session.h"

namespace krv::console {

namespace {

using Candidates = std::initializer_list<const char*>;

// Plays one of the candidates (a name listed twice is twice as likely) and
// pauses; true when an effect was due, that is sound effects are on.
bool Effect(Session& s, Candidates names) {
    if (!SoundEffectsOn(s)) return false;
    const std::vector<const char*> list(names);
    const int pick = s.RandomInt(static_cast<int>(list.size()));
    // The draw is taken as 1..size, so a 3 picks index 2; the clamp keeps any other result inside
    // the list.
    PlayWav(s, list[static_cast<std::size_t>(std::clamp(pick, 1, static_cast<int>(list.size())) - 1)]);
    s.clock.SleepMs(EffectPauseMs);
    return true;
}

} // namespace

bool SoundEffectsOn(const Session& s) { return s.prefs.SoundOn == TrueValue && s.sound.Allowed(); }

// Both entries are the same file, so the sound never varies, but a random number is still drawn.
void SfxBunt(Session& s) { Effect(s, {"57435.wav", "57435.wav"}); }
void SfxBatA(Session& s) { Effect(s, {"3017.wav", "37979.wav"}); }
void SfxBatB(Session& s) { Effect(s, {"37880.wav", "3017.wav"}); }
void SfxBatC(Session& s) { Effect(s, {"3017.wav", "57430.wav", "37979.wav", "hit.wav"}); }
void SfxBatD(Session& s) { Effect(s, {"57430.wav", "hit.wav"}); }
// Two of the four entries are 57430.wav, so it comes up about half the time and the other two a
// quarter each.
void SfxBatE(Session& s) { Effect(s, {"57430.wav", "57430.wav", "3017.wav", "hit.wav"}); }
void SfxGroundA(Session& s) { Effect(s, {"57435.wav", "37906.wav"}); }
void SfxGroundB(Session& s) { Effect(s, {"61400.wav", "61714.wav", "hit.wav"}); }
void SfxSwingMiss(Session& s) { Effect(s, {"21904.wav", "61817.wav"}); }
void SfxPitchEnd(Session& s) { Effect(s, {"37909.wav", "37910.wav", "37910.wav", "60290.wav"}); }

void SfxLongDrive(Session& s) {
    // Effect has already slept when it returns, so the home run sound starts after the pause.
    if (!Effect(s, {"37830.wav", "37830.wav", "57430.wav", "hit.wav"})) return;
    // The setting keeps its trailing blanks; a name that is blank plays nothing.
    if (s.g.gs.HomeRunFlag != 0 && s.prefs.HomeRunWav > "!") PlayWav(s, s.prefs.HomeRunWav);
}

int PlayWav(Session& s, const std::string& file) {
    // Trailing blanks are cut before the path is built, so "hit.wav  " finds hit.wav; an empty or
    // blank name plays nothing.
    const auto last = file.find_last_not_of(' ');
    if (last == std::string::npos) return 0;
    s.sound.PlayEffect(platform::ResolvePath(s.prefs.HomeFolder, file.substr(0, last + 1)));
    return 0;
}

// Unlike PlayWav, this does not trim the name, and SoundEffectsOn is not asked.
bool PlayAnthem(Session& s, const std::string& file) {
    return s.sound.PlayMusic(platform::ResolvePath(s.prefs.HomeFolder, file));
}

void StopAnthem(Session& s) { s.sound.StopMusic(); }

// The music is polled every 50 ms, so a key may take about that long to be noticed. Both ways out
// of the loop lead to StopAnthem.
void PlayAnthemUntilKey(Session& s, const std::string& file) {
    if (!PlayAnthem(s, file)) return;
    constexpr int PollMs = 50;
    while (s.sound.MusicPlaying() && !PollKey(s)) s.clock.SleepMs(PollMs);
    StopAnthem(s);
}

std::vector<std::string> AnthemFiles(const std::string& visitors, const std::string& home) {
    auto anthem = [](const std::string& team) { return IsCanadianTeam(team) ? "canada.mid" : "usan.mid"; };
    std::vector<std::string> files{anthem(visitors)};
    // files.front() is a std::string, so this compares the names as text, not as pointers.
    if (anthem(home) != files.front()) files.emplace_back(anthem(home));
    return files;
}

int IsCanadianTeam(const std::string& name) {
    const std::string u = UpperCase(name);
    for (const char* word : {"JAYS", "EXPOS", "TORON", "MONT"})
        if (u.find(word) != std::string::npos) return TrueValue;
    // The words above may stand anywhere in the name, but these two must fill its fifth to eighth
    // characters exactly, so a name shorter than eight cannot match here.
    const std::string middle = u.size() > 4 ? u.substr(4, 4) : std::string();
    return middle == "ATOR" || middle == "NMON" ? TrueValue : FalseValue;
}

} // namespace krv::console
