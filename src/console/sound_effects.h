#pragma once
// The game's sound effects: each routine picks one of a few WAV files of the
// home folder at random, starts it without waiting and gives the play a
// short pause. Nothing is looked up and no time passes while sound effects
// are off; a missing file is simply not played.
#include <string>
#include <vector>

namespace krv {
struct Session;
}

namespace krv::console {

// The pause each effect adds to the game's pacing.
constexpr int EffectPauseMs = 400;

// Sound effects are due: SoundOn is TRUE and this run may make sound. A run
// without a terminal plays as one with sound off: no effect draws a number
// or pauses there, so its games are those of a silent run.
bool SoundEffectsOn(const Session& s);

void SfxBunt(Session& s);
void SfxBatA(Session& s);
void SfxBatB(Session& s);
void SfxBatC(Session& s);
// Also starts the HOME-RUN-WAV= sound, cutting the drive off, on a home run.
void SfxLongDrive(Session& s);
void SfxBatD(Session& s);
void SfxBatE(Session& s);
void SfxGroundA(Session& s);
void SfxGroundB(Session& s);
void SfxSwingMiss(Session& s);
void SfxPitchEnd(Session& s);

// Starts the WAV file named (looked up in the home folder) and returns 0 at
// once; a new sound replaces one still playing.
int PlayWav(Session& s, const std::string& file);

// The anthem music of the home folder (usan.mid or canada.mid); silent where
// no synthesiser can play it. True when it started.
bool PlayAnthem(Session& s, const std::string& file);
void StopAnthem(Session& s);
// Plays an anthem until a key is pressed (or a click made) or the music
// ends, then stops it; returns at once when it cannot be played.
void PlayAnthemUntilKey(Session& s, const std::string& file);

// The anthem files of a game, in the order they play: canada.mid for a
// Canadian club, usan.mid for the other, the visitors' first; one anthem
// when both clubs are of one country.
std::vector<std::string> AnthemFiles(const std::string& visitors, const std::string& home);

// TRUE when the team name is a Canadian club's, else FALSE.
int IsCanadianTeam(const std::string& name);

} // namespace krv::console
