#include "engine/game_calls.h"

#include "engine/plate_appearance.h"

namespace krv::engine::calls {

void PlateAppearance(Session& s) {
    if (s.loop.PlateAppearanceOverride) {
        s.loop.PlateAppearanceOverride(s);
        return;
    }
    engine::PlateAppearance(s);
}

// Play routines still to be connected: until they are, these leave the game
// state as it is.
void Advance(Session&, int, int, int) {}
void BaseOnBalls(Session&) {}
void UncountBatter(Session&) {}
void StrikeOut(Session&) {}
void BUNT(Session&) {}
void STEAL(Session&) {}
void HomeRunBanner(Session&) {}
void AddScoreCardEntry(Session&, int, int, const std::string&, const std::string&) {}

int RunnersOn(const Session& s) {
    const auto& gs = s.g.gs;
    return (gs.Runner1 != 0) + (gs.Runner2 != 0) + (gs.Runner3 != 0);
}

float FieldingPct(const Session&, int) { return 0.98f; }

float EstBattersFaced(float innings, float hits, float walks, float) { return 3.0f * innings + hits + walks; }

int PitcherStamina(const Session&, int, int) { return 100; }

int FielderSlot(const Session& s, int pos) {
    const int id = s.g.gs.id;
    if (id < 1 || id > 2) return 0;
    for (int k = 1; k <= 9; ++k)
        if (s.g.pl.PosCode(k, id) == pos) return k;
    return 0;
}

int FindPlayer(const Session& s, int lo, int hi, int team, const std::string& name) {
    for (int k = lo; k <= hi && k <= MaxPlayerSlot; ++k)
        if (s.g.pl.PlayerName(k, team) == name) return k;
    return 0;
}

} // namespace krv::engine::calls
