/*
 * Passes the game loop's calls on to the engine routines, adding behaviour of its own in just
 * three places: a plate appearance that the session can take over, a player search with a fixed
 * last argument, and a fielder lookup worked out here.
 */
#include "engine/game_calls.h"

#include "engine/advance.h"
#include "engine/arithmetic.h"
#include "engine/hr_banner.h"
#include "engine/outcomes.h"
#include "engine/steal.h"
#include "engine/plate_appearance.h"
#include "engine/scorecard.h"

namespace krv::engine::calls {

void PlateAppearance(Session& s) {
    // A callable set in the session replaces the engine's routine for this plate appearance; the
    // early return keeps both from running.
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

void BaseOnBalls(Session& s) { engine::BaseOnBalls(s); }
void UncountBatter(Session& s) { engine::UncountBatter(s); }
void StrikeOut(Session& s) { engine::StrikeOut(s); }
void BUNT(Session& s) { engine::BUNT(s); }
void STEAL(Session& s) { engine::STEAL(s); }

void HomeRunBanner(Session& s) { engine::ShowHomeRun(s); }

int FielderSlot(const Session& s, int pos) {
    const int id = s.g.gs.id;
    // Any other team number would index the tables wrongly, so it gets the same 0 as a position
    // nobody holds.
    if (id < 1 || id > 2) return 0;
    for (int k = 1; k <= 9; ++k)
        if (s.g.pl.PosCode(k, id) == pos) return k;
    return 0;
}

int FindPlayer(const Session& s, int lo, int hi, int team, const std::string& name) {
    return engine::FindPlayer(s, lo, hi, team, name, 0);
}

} // namespace krv::engine::calls
