#include "engine/game_calls.h"

#include "engine/advance.h"
#include "engine/arithmetic.h"
#include "engine/plate_appearance.h"
#include "engine/scorecard.h"

namespace krv::engine::calls {

void PlateAppearance(Session& s) {
    if (s.loop.PlateAppearanceOverride) {
        s.loop.PlateAppearanceOverride(s);
        return;
    }
    engine::PlateAppearance(s);
}

void Advance(Session& s, int adv1, int adv2, int adv3) { engine::Advance(s, adv1, adv2, adv3); }

void AddScoreCardEntry(Session& s, int team, int slot, const std::string& code, const std::string& text) {
    engine::AddScoreCardEntry(s, team, slot, code, text);
}

// Play routines still to be connected: until they are, these leave the game
// state as it is.
void BaseOnBalls(Session&) {}
void UncountBatter(Session&) {}
void StrikeOut(Session&) {}
void BUNT(Session&) {}
void STEAL(Session&) {}
void HomeRunBanner(Session&) {}

int RunnersOn(const Session& s) { return engine::RunnersOn(s); }

float FieldingPct(const Session& s, int slot) { return engine::FieldingPct(s, slot); }

float EstBattersFaced(float innings, float hits, float walks, float strikeOuts) {
    return engine::EstBattersFaced(innings, hits, walks, strikeOuts);
}

int PitcherStamina(const Session& s, int slot, int team) { return engine::PitcherStamina(s, slot, team); }

int FielderSlot(const Session& s, int pos) {
    const int id = s.g.gs.id;
    if (id < 1 || id > 2) return 0;
    for (int k = 1; k <= 9; ++k)
        if (s.g.pl.PosCode(k, id) == pos) return k;
    return 0;
}

int FindPlayer(const Session& s, int lo, int hi, int team, const std::string& name) {
    return engine::FindPlayer(s, lo, hi, team, name, 0);
}

} // namespace krv::engine::calls
