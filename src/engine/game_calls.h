#pragma once
// The game loop's calls into the play routines and the baseball arithmetic.
// Each goes through one small function here, so that the loop reads the same
// whichever routine answers it.
#include <string>

#include "engine/arithmetic.h"
#include "shared/session.h"

namespace krv::engine::calls {

void PlateAppearance(Session& s);
void Advance(Session& s, int adv1, int adv2, int adv3);
void BaseOnBalls(Session& s);
void UncountBatter(Session& s);
void StrikeOut(Session& s);
void BUNT(Session& s);
void STEAL(Session& s);
void HomeRunBanner(Session& s);
void AddScoreCardEntry(Session& s, int team, int slot, const std::string& code, const std::string& text);

inline int RunnersOn(const Session& s) { return engine::RunnersOn(s.g.gs); }
inline float FieldingPct(const Session& s, int slot) { return engine::FieldingPct(s, slot); }
inline float EstBattersFaced(float innings, float hits, float walks, float strikeOuts) {
    return engine::EstBattersFaced(innings, hits, walks, strikeOuts);
}
inline int PitcherStamina(const Session& s, int slot, int team) { return engine::PitcherStamina(s, slot, team); }
// The batting slot of the fielding team's player at position pos (0 when none).
int FielderSlot(const Session& s, int pos);
// The slot lo..hi of team t whose PlayerName is name (0 when none).
int FindPlayer(const Session& s, int lo, int hi, int team, const std::string& name);

} // namespace krv::engine::calls
