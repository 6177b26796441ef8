#pragma once
// Starting pitchers and rotations, and the small pitcher and hitter ratings
// the managers share.
#include <string>

#include "shared/session.h"

namespace krv::manager {

// Index (1-based) of the rotation record of a team file name; 0 when none.
int FindRotation(const Session& s, const std::string& name);
// The starter by method; creates the team's rotation record when it has none.
void AutoPitcher(Session& s, int team, const std::string& method, const std::string& useMethod, int& starter);
// Names both teams' starters.
void AutoPit(Session& s);

// Rest days a pitcher still needs, 0..4.
int RestDaysLeft(const Session& s, int slot, int team);
// The rest left from a season record: `restNeeded` less the days since his
// last outing (schedule play only), clamped to 0..4.
int RestDaysFromRecord(int restNeeded, int lastDay, int today, bool schedulePlay);
// The 29-character season-table key of a player.
std::string SeasonKey(const Session& s, int team, const std::string& name);

// The stamina multiplier of a starter for a uniform draw u.
float StarterStaminaFactor(float u, float pitchFactor);
void SetStaminaFactor(Session& s, int team);
int MaxSaves(const Session& s, int team);
float HitterRating(const Session& s, int slot, int team);
// HitterRating's parts, for one with at-bats: the rating of his season line,
// (H + 1.5 HR) per at-bat, and the overuse scale it is multiplied by.
float SeasonHitterRating(const Session& s, int slot, int team);
float OveruseScale(const Session& s, int slot, int team);
// Whether the overuse scale can be other than 1: BATTER-OVERUSE is on, in a
// schedule's play with statistics.
inline bool OveruseCounts(const Session& s) {
    return s.prefs.BatterOveruse != 0 && !s.prefs.StatsStem.empty() && !s.shell.SchFile.empty();
}
// The hitter rating by which the computer ranks its pinch hitters: the
// player's record with PinchPriorAtBats at-bats of league-average hitting
// added, so that a few lucky at-bats do not outrank a season's hitting.
// Without a league line it is the plain rating.
constexpr float PinchPriorAtBats = 100.0f;
float PinchHitterRating(const Session& s, int slot, int team);
// The same with the team's league rating worked out beforehand (a search
// rates several players of one team).
float PinchHitterRating(const Session& s, int slot, int team, float league);
// (H + 1.5 HR) per at-bat of the league the team played in, from its league
// rates per batter faced; 0 when the team has no league line.
float LeagueHitterRating(const Session& s, int team);

// The complete-game curve: 1 - f(x)/162 with the cubic f of the staff's
// appearances per start x.
float CompleteGameCurve(float pitchFactor);
// The curve kept within 0.01..0.99.
float CompleteGameChance(float pitchFactor);

} // namespace krv::manager
