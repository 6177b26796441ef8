#pragma once
// Baseball arithmetic: estimated batters faced, weighted bases, OPS, a
// pitcher's pitch limit and season-to-date line, fielding percentages with
// the transfer between positions, and small lookups on the game tables.
// All pure: nothing is kept between calls.
#include <string>
#include <string_view>

#include "shared/game_tables.h"
#include "shared/session.h"

namespace krv::engine {

// hits + 0.99 x (3 x innings - strike-outs) + walks + strike-outs
inline float EstBattersFaced(float innings, float hits, float walks, float strikeOuts) {
    return hits + 0.99f * (3.0f * innings - strikeOuts) + walks + strikeOuts;
}
// singles + 1.6 x doubles + 2.2 x triples + 3 x home runs + 0.7 x walks
float WeightedBases(float hits, float doubles, float triples, float homeRuns, float walks);
// On-base plus slugging of the season line in a slot; 0 without at-bats.
float CalcOPS(const GameTables& g, int slot, int team);

// Whether a player whose own position is `primary` (from the team file) can
// play `pos` without losing anything: a catcher only catches, a first or
// third baseman plays first, the middle infielders cover the infield beside
// them, an outfielder plays anywhere in the outfield.
constexpr bool PrimaryFits(int pos, int primary) {
    switch (pos) {
    case 2: return primary == 2;
    case 3: return primary == 3 || primary == 5;
    case 4: return primary == 4 || primary == 6;
    case 5: return primary == 5 || primary == 6;
    case 6: return primary == 6;
    case 7:
    case 8:
    case 9: return primary >= 7 && primary <= 9;
    default: return false;
    }
}

// The number of pitches after which the pitcher in slot tires today.
// deadballAdj: DEADBALL-ADJ= ("Y" raises the limits of dead-ball staffs).
int PitcherStamina(const GameTables& g, int slot, int team, const std::string& deadballAdj);
inline int PitcherStamina(const Session& s, int slot, int team) {
    return PitcherStamina(s.g, slot, team, s.prefs.DeadballAdj);
}

struct PitcherLine {
    int wins = 0, losses = 0, games = 0;
    float era = 0;
};
// The pitcher's season-to-date line from the pitching season table; zeros
// when no statistics file is in use or he has no record.
PitcherLine PitcherStatLine(const GameTables& g, const StatsData& stats, const std::string& statFileStem, int team,
                            int slot);
PitcherLine PitcherStatLine(const Session& s, int team, int slot);

// Fielding percentage of the player in slot of the fielding team (g.gs.id) at
// the position he now plays.
float FieldingPct(const GameTables& g, int slot);
// fp carried over by odds ratio from the player's mix of listed positions to
// the position he now plays (team g.gs.id).
float AdjustFieldingPct(const GameTables& g, int slot, float fp, float weight);

// Occupied bases, 0..3.
inline int RunnersOn(const GameState& gs) { return (gs.Runner1 != 0) + (gs.Runner2 != 0) + (gs.Runner3 != 0); }
// Whether a text sorts after the one-letter text c (byte by byte, as the
// string comparison does), without building a string for c.
inline bool SortsAfter(std::string_view v, char c) {
    return !v.empty() &&
           (static_cast<unsigned char>(v[0]) > static_cast<unsigned char>(c) || (v[0] == c && v.size() > 1));
}
// text == "c" for a one-letter code, without a string comparison.
inline bool TextIs(std::string_view text, char c) { return text.size() == 1 && text[0] == c; }
// Whether a text sorts after "!": how a name column tells a name from an
// empty place.
inline bool SortsAfterBang(std::string_view v) { return SortsAfter(v, '!'); }
// Whether season statistics are kept: the statistics set has a name.
inline bool StatsKept(const Session& s) { return SortsAfterBang(s.prefs.StatsStem); }
// The first slot from..to whose name is `name` (and, when pos is not 0, whose
// position is pos); an empty name ends the search. 0 when none.
int FindPlayer(const GameTables& g, int from, int to, int team, const std::string& name, int pos);
// TRUE when the player lists pos among his four positions.
int CanPlayPos(const GameTables& g, int pos, int slot, int team);

// The same on the running program's tables.
float CalcOPS(const Session& s, int slot, int team);
inline float FieldingPct(const Session& s, int slot) { return FieldingPct(s.g, slot); }
float AdjustFieldingPct(const Session& s, int slot, float fp, float weight);
inline int RunnersOn(const Session& s) { return RunnersOn(s.g.gs); }
int FindPlayer(const Session& s, int from, int to, int team, const std::string& name, int pos);
int CanPlayPos(const Session& s, int pos, int slot, int team);

} // namespace krv::engine
