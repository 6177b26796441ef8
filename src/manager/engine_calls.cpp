/*
 * Answers questions about the session's players for the managers: who is on base, where a name
 * stands, what a player can field, how well he hits and how long a pitcher lasts. These look-ups
 * read the session without changing it; the slot code text is the one thing written here. The
 * season figures are read by role, so a pitcher's at-bat cell serves as his innings.
 */
#include "manager/engine_calls.h"

#include <algorithm>
#include <cmath>

namespace krv::manager {

int RunnersOn(const Session& s) {
    const auto& gs = s.g.gs;
    return (gs.Runner1 != 0) + (gs.Runner2 != 0) + (gs.Runner3 != 0);
}

int FindPlayer(const Session& s, int from, int to, int team, const std::string& name, int pos) {
    for (int k = std::max(from, 0); k <= std::min(to, MaxPlayerSlot); ++k) {
        const std::string& n = s.g.pl.PlayerName(k, team);
        // A blank name ends the search, so a player listed after a gap is not found. The result 0
        // stands for none.
        if (n < "!") return 0;
        if (n == name && (pos == 0 || s.g.pl.PosCode(k, team) == pos)) return k;
    }
    return 0;
}

bool CanPlayPos(const Session& s, int pos, int slot, int team) {
    for (int k = 1; k <= 4; ++k)
        if (s.g.pl.PosCodeList(slot, team, k) == pos) return true;
    return false;
}

float CalcOPS(const Session& s, int slot, int team) {
    const auto& pl = s.g.pl;
    float ab = static_cast<float>(pl.SeasonAB(slot, team));
    // Without at-bats the result is 0 even if he has walked. Example: 100 at-bats, 30 hits, 10
    // walks, 5 doubles, 1 triple and 4 homers give 49 bases, so 40/110 + 0.49 is about 0.854.
    if (ab == 0.0f) return 0.0f;
    float h = static_cast<float>(pl.SeasonH(slot, team)), bb = static_cast<float>(pl.SeasonBB(slot, team));
    float tb = h + pl.Season2B(slot, team) + 2.0f * pl.Season3B(slot, team) + 3.0f * pl.SeasonHR(slot, team);
    float onBaseDiv = ab + bb;
    float obp = onBaseDiv != 0.0f ? (h + bb) / onBaseDiv : 0.0f;
    return obp + tb / ab;
}

namespace {
// In the default rounding mode halves go to the even number, so 2.5 gives 2.
int Round(float x) { return static_cast<int>(std::nearbyint(x)); }
}

int PitcherStamina(const Session& s, int slot, int team) {
    const auto& pl = s.g.pl;
    int gs = pl.PosGames(slot, team, 1), g = pl.SeasonG(slot, team);
    float ip = static_cast<float>(pl.SeasonAB(slot, team));
    float so = static_cast<float>(pl.SeasonSO(slot, team)), bb = static_cast<float>(pl.SeasonBB(slot, team));
    float h = static_cast<float>(pl.SeasonH(slot, team));
    // Estimates the season's pitches. 200 innings, 100 strikeouts, 50 walks and 180 hits give 500
    // + 265 + 625.6 + 1650, rounded to 3041; with 32 games, all starts, the limit is 95.
    float p = static_cast<float>(
        Round(5.0f * so + 5.3f * bb + 3.4f * (static_cast<float>(Round(0.075f * bb)) + h) + 3.3f * (3 * ip - so)));
    int limit;
    if (gs > 0 && gs < g && ip > 0) {
        float f = static_cast<float>(gs) / static_cast<float>(g);
        // For the team's first pitcher, 1.7 innings per relief game are taken out before dividing
        // by starts; for later ones, 5.3 innings per start are taken out before dividing by relief
        // games. With the 3041 above, 20 starts in 30 games give 139, held to 125.
        if (s.g.tm.np(team) == 1) {
            if (f < 0.33f) {
                limit = 100;
            } else {
                float ri = static_cast<float>(Round(1.7f * static_cast<float>(g - gs)));
                limit = Round(static_cast<float>(Round((ip - ri) / ip * p)) / static_cast<float>(gs));
                limit = std::clamp(limit, 64, 125);
            }
        } else if (f > 0.66f) {
            limit = 70;
        } else {
            float si = static_cast<float>(Round(5.3f * static_cast<float>(gs)));
            limit = Round(static_cast<float>(Round((ip - si) / ip * p)) / static_cast<float>(g - gs));
            limit = std::clamp(limit, 15, 100);
        }
    } else if (g > 0) {
        limit = std::max(15, Round(p / static_cast<float>(g)));
    } else {
        limit = 115;
    }
    float pf = s.g.tm.PitchFactor(team);
    // The factor is 1 at 2.5, so there is no jump there; at 1.0 it is 1.225 and turns 95 into 116.
    // It comes after the clamps and can exceed them.
    if (pf < 2.5f && s.prefs.DeadballAdj == "Y") limit = Round(static_cast<float>(limit) * (1.375f - 0.15f * pf));
    return limit;
}

void AddSlotCode(Session& s, int battingSlot, int team, int rosterSlot) {
    if (battingSlot < 1 || battingSlot > 9) return;
    // Keeps two digits per entry so the text can be read in pairs: 7 adds "07", 112 adds "12".
    std::string two = std::to_string(std::abs(rosterSlot) % 100);
    if (two.size() < 2) two = "0" + two;
    s.g.pl.SlotCodes(battingSlot, team) += two;
}

void ScoreCardNote(Session&, const std::string&) {
    // The score card is kept by the engine; until its records are in the
    // build the manager's substitution notes are not written.
}

} // namespace krv::manager
