/*
 * Works out batting, pitching and fielding figures from the game tables. The pitch limit and the
 * fielding percentage take the longest route: a value kept per slot and team is used while its
 * basis holds, otherwise a memo is asked by the full inputs, and on a miss the figure is computed
 * and kept. The basis includes the team's LineupRevision, so code that changes a season cell, a
 * listed position or a lineup reference must also give that team a new revision, or the old answer
 * is served. Builds with KRV_CHECKED compute the figure again on each call and abort on a
 * difference. The Session overloads just pass on the tables inside the session.
 */
#include "engine/arithmetic.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

#include "engine/season_lookup.h"

namespace krv::engine {
namespace {

// A zero divisor gives 0 instead of infinity or NaN, so a pitcher without innings gets a share of
// 0 in StaminaOf.
float Div(float a, float b) { return b == 0 ? 0.0f : a / b; }
// In the default rounding mode halves go to the even neighbour: 22.5 becomes 22 and 23.5 becomes
// 24. Replacing this with std::round would shift some pitch limits by one.
int Round(float x) { return static_cast<int>(std::nearbyint(x)); }

} // namespace

float WeightedBases(float hits, float doubles, float triples, float homeRuns, float walks) {
    // Hits include the extra-base hits, so these come off first. With 10 hits, 2 doubles, 1
    // triple, 1 homer and 4 walks, 6 singles remain and the result is 6 + 3.2 + 2.2 + 3 + 2.8 =
    // 17.2.
    const float singles = hits - doubles - triples - homeRuns;
    return singles + 1.6f * doubles + 2.2f * triples + 3.0f * homeRuns + 0.7f * walks;
}

float CalcOPS(const GameTables& g, int slot, int team) {
    const PlayerTables& p = g.pl;
    const float ab = static_cast<float>(p.SeasonAB(slot, team));
    // Also protects the plain division by ab below. A player with walks but no at-bats therefore
    // gets 0, not his on-base figure.
    if (ab == 0) return 0;
    const float h = static_cast<float>(p.SeasonH(slot, team)), bb = static_cast<float>(p.SeasonBB(slot, team));
    // Each hit is already counted once in h, so a double adds 1 more base, a triple 2 and a homer
    // 3. For 100 at-bats, 30 hits, 5 doubles, 1 triple, 4 homers and 10 walks, tb is 49 and the
    // result 40/110 + 0.49, about 0.854.
    const float tb = h + static_cast<float>(p.Season2B(slot, team) + 2 * p.Season3B(slot, team) +
                                            3 * p.SeasonHR(slot, team));
    return Div(h + bb, ab + bb) + tb / ab;
}

namespace {

// Depends on nothing but its argument, which lets the memo reuse a result for equal inputs;
// anything new it reads must become a field of StaminaInputs. For 30 starts in 30 games, 200
// innings, 150 strike-outs, 40 walks and 180 hits, pitches is 750 + 212 + 622.2 + 1485, rounded to
// 3069, and the limit 3069 / 30, rounded to 102.
int StaminaOf(const StaminaInputs& in) {
    const int gs = in.starts, games = in.games;
    const float ip = static_cast<float>(in.innings);
    const float so = static_cast<float>(in.strikeOuts), bb = static_cast<float>(in.walks);
    const float h = static_cast<float>(in.hits);
    // Five pitches a strike-out, 5.3 a walk, 3.4 a hit or hit batter (7.5 %
    // of the walks), 3.3 every other out.
    const float pitches = static_cast<float>(Round(5.0f * so + 5.3f * bb +
                                                   3.4f * (static_cast<float>(Round(0.075f * bb)) + h) +
                                                   3.3f * (3.0f * ip - so)));
    int limit;
    // This branch is for pitchers who both started and relieved. Those with no starts, or with
    // nothing but starts, have one kind of outing and take the plain average further down.
    if (gs > 0 && gs < games) {
        const float f = static_cast<float>(gs) / static_cast<float>(games);
        if (in.firstOfGame) {
            if (f < 0.33f) {
                limit = 100;
            } else {
                // Relief outings are charged 1.7 innings each, and the starts get the remaining
                // share of the pitches. With 20 starts in 30 games, 140 innings and 2100 pitches,
                // relief takes 17 innings, the starts get 123/140 of the pitches, 1845, and the
                // limit is 92.
                const float reliefInnings = static_cast<float>(Round(1.7f * static_cast<float>(games - gs)));
                const float asStarter = static_cast<float>(Round(Div(ip - reliefInnings, ip) * pitches));
                // The lower bound also catches a negative share, which arises when the assumed
                // relief innings exceed the innings he pitched.
                limit = std::clamp(Round(asStarter / static_cast<float>(gs)), 64, 125);
            }
        } else if (f > 0.66f) {
            limit = 70;
        } else {
            // The same split the other way round, with 5.3 innings charged to a start. With 10
            // starts in 40 games, 100 innings and 1500 pitches, the starts take 53 innings, relief
            // keeps 705 pitches over 30 games, and 23.5 rounds to 24.
            const float startInnings = static_cast<float>(Round(5.3f * static_cast<float>(gs)));
            const float asReliever = static_cast<float>(Round(Div(ip - startInnings, ip) * pitches));
            limit = std::clamp(Round(asReliever / static_cast<float>(games - gs)), 15, 100);
        }
    } else if (games > 0) {
        // There is a floor here but no ceiling, unlike the mixed-role cases above.
        limit = std::max(15, Round(pitches / static_cast<float>(games)));
    } else {
        limit = 115;
    }
    const float factor = BitsFloat(in.pitchFactor);
    // The multiplier reaches 1.0 at a factor of 2.5, so the limit does not jump at the threshold;
    // a factor of 1.5 gives 1.15 and turns 100 into 115. It comes after the clamps, so the result
    // may pass their upper bounds.
    if (factor < 2.5f && in.deadballAdj) limit = Round(static_cast<float>(limit) * (1.375f - 0.15f * factor));
    return limit;
}

} // namespace

namespace {

StaminaInputs StaminaInputsOf(const GameTables& g, int slot, int team, const StaminaBasis& basis) {
    const PlayerTables& p = g.pl;
    StaminaInputs in;
    in.starts = p.PosGames(slot, team, 1);
    in.games = p.SeasonG(slot, team);
    // In a pitcher's season line the at-bats cell is read as his innings.
    in.innings = p.SeasonAB(slot, team);
    in.strikeOuts = p.SeasonSO(slot, team);
    in.walks = p.SeasonBB(slot, team);
    in.hits = p.SeasonH(slot, team);
    in.firstOfGame = basis.firstOfGame;
    in.deadballAdj = basis.deadballAdj;
    in.pitchFactor = basis.pitchFactor;
    return in;
}

#ifdef KRV_CHECKED
[[noreturn]] void StaleStamina(int slot, int team) {
    std::fprintf(stderr,
                 "PitcherStamina: the kept pitch limit of slot %d of team %d is not the one his figures give (changed "
                 "without a new LineupRevision)\n",
                 slot, team);
    std::abort();
}
#endif

// When the kept limit does not hold: found by all its inputs (the same
// pitcher again after a substitution elsewhere in his team), and kept. Out of
// line, so that the common case stays a few loads and compares.
[[gnu::noinline]] int KeepStamina(const GameTables& g, int slot, int team, const StaminaBasis& now,
                                  Kept<StaminaBasis, int>& kept) {
    kept.Keep(now, g.memo.stamina(slot, team).Get(StaminaInputsOf(g, slot, team, now), StaminaOf));
    return kept.value;
}

} // namespace

int PitcherStamina(const GameTables& g, int slot, int team, const std::string& deadballAdj) {
    // Asked for the same pitcher several times a plate appearance, by the
    // engine and the computer manager: kept while his team's revision and
    // the game's values hold.
    const StaminaBasis now{g.LineupRevision[static_cast<std::size_t>(team)], g.tm.np[team] == 1,
                           TextIs(deadballAdj, 'Y'), FloatBits(g.tm.PitchFactor[team])};
    Kept<StaminaBasis, int>& kept = g.memo.staminaKept(slot, team);
    const int limit = kept.Holds(now) ? kept.value : KeepStamina(g, slot, team, now, kept);
#ifdef KRV_CHECKED
    // Computes from the table cells directly, past both the kept value and the memo, so a stale
    // entry in either shows up.
    if (StaminaOf(StaminaInputsOf(g, slot, team, now)) != limit) StaleStamina(slot, team);
#endif
    return limit;
}

PitcherLine PitcherStatLine(const GameTables& g, const StatsData& stats, const std::string& statFileStem, int team,
                            int slot) {
    PitcherLine out;
    if (!(statFileStem > "!")) return out;
    const SeasonTable& t = stats.PitcherStatTable;
    if (t.Empty()) return out;
    // A slot without a positive lineup reference is itself taken as the roster number.
    const int ref = g.pl.LineupRef(slot, team) > 0 ? g.pl.LineupRef(slot, team) : slot;
    const std::string key = SeasonKey(g.tm.LeagueLetter[team], g.tm.TeamName[team], g.pl.RosterName(ref, team));
    int found = 0, pos = 0;
    FindPitStat(t, 1, StatKeyLen, 1, t.Count(), key, found, pos);
    if (found == 0) return out;
    out.wins = t.Get(found, pit::W);
    out.losses = t.Get(found, pit::L);
    out.games = t.Get(found, pit::G);
    // Outs are thirds of an inning: 50 innings and 1 out give 50.333, and 20 earned runs then make
    // an ERA of about 3.58.
    const float innings = static_cast<float>(t.Get(found, pit::IPWhole)) +
                          static_cast<float>(t.Get(found, pit::IPOuts)) / 3.0f;
    // Until he has a whole inning the ERA stays 0, even if he has recorded outs. The cap holds the
    // figure to 99.9: 12 earned runs in one inning would be 108.
    if (t.Get(found, pit::IPWhole) > 0)
        out.era = std::min(99.9f, 9.0f * static_cast<float>(t.Get(found, pit::ER)) / innings);
    return out;
}

PitcherLine PitcherStatLine(const Session& s, int team, int slot) {
    return PitcherStatLine(s.g, s.stats, s.prefs.StatsStem, team, slot);
}

namespace {

// The listed positions up to the first without games.
int ListedCount(const GameTables& g, int slot, int team) {
    // Counting stops at the first gap, so games of 40, 0, 12 and 0 count as one listed position.
    int n = 0;
    while (n < 4 && g.pl.PosGames(slot, team, n + 1) != 0) ++n;
    return n;
}


float PositionFactor(int pos) {
    switch (pos) {
    case 2: return 0.955f;
    case 3: return 0.987f;
    case 4: return 1.006f;
    case 5: return 1.008f;
    case 6: return 1.006f;
    default: return 1.0f;
    }
}

} // namespace

// Averages the league percentages of the listed positions, weighted by expected chances, and moves
// fp from that average to the league level of the present position. The weight scales both sums
// alike and so cancels in avg, apart from rounding; a weight of 0 leaves fp unchanged.
float AdjustFieldingPct(const GameTables& g, int slot, float fp, float weight) {
    const int team = g.gs.id;
    const int listed = ListedCount(g, slot, team);
    float sumC = 0, sumCP = 0;
    for (int k = 1; k <= listed; ++k) {
        const int pos = g.pl.PosCodeList(slot, team, k);
        const float c = g.k.ChancesPerGame[pos] * static_cast<float>(g.pl.PosGames(slot, team, k)) * weight;
        sumC += c;
        sumCP += c * g.k.LeagueFieldPct[pos];
    }
    // With a single listed position there is no mix to transfer from, and without chances avg
    // would have no divisor.
    if (listed == 1 || sumC == 0) return fp;
    const float avg = sumCP / sumC;
    const float league = g.k.LeagueFieldPct[g.pl.PosCode(slot, team)];
    // x is the scaled success side and the second term below the scaled failure side. With fp
    // 0.95, avg 0.96 and league 0.98, x is about 0.970, the failure side 0.025, and the result
    // about 0.975. An fp equal to avg comes out as exactly the league level, rounding aside.
    const float x = Div(fp, avg) * league;
    return Div(x, x + Div((1.0f - fp) * (1.0f - league), 1.0f - avg));
}

namespace {

// Takes the team from g.gs.id and whatever else it needs from the tables. Any further slot cell
// read here must also be added to FieldingFiguresOf, or the memo would hand one fielder's result
// to another whose figures differ in that cell.
float WorkOutFieldingPct(const GameTables& g, int slot) {
    const int team = g.gs.id;
    const PlayerTables& p = g.pl;
    const int pos = p.PosCode(slot, team);
    if (pos == 1) return g.k.LeagueFieldPct[1];
    float fp;
    if (g.tm.ErrColumn[team] != 0) {
        const float errors = static_cast<float>(p.SeasonE(slot, team));
        // Scales the expected chances: a LeagueKRate of 0.2504 gives a weight of 1, a higher rate
        // gives fewer chances, and a designated hitter adds 0.06.
        const float wt = (1.0f - g.tm.LeagueKRate[team]) / 0.7496f + (g.gs.DHInEffect != 0 ? 0.06f : 0.0f);
        const int listed = ListedCount(g, slot, team);
        float chances = 0;
        for (int k = 1; k <= listed; ++k)
            chances += wt * static_cast<float>(p.PosGames(slot, team, k)) *
                       g.k.ChancesPerGame[p.PosCodeList(slot, team, k)];
        if (chances > 0) {
            // With 100 games at 4 chances a game, a weight of 1 and 10 errors, this is 1 - 10/400
            // = 0.975. More errors than chances make it negative, which the clamp below corrects.
            fp = 1.0f - errors / chances;
            if (listed != 1) fp = AdjustFieldingPct(g, slot, fp, wt);
        } else {
            // Without games at listed positions the season games stand in, then at-bats at 3.5 a
            // game (350 make 100), and at least one game so that the estimate has a divisor.
            int games = p.SeasonG(slot, team);
            if (games == 0) games = Round(static_cast<float>(p.SeasonAB(slot, team)) / 3.5f);
            games = std::max(games, 1);
            fp = 1.0f - Div(errors, wt * static_cast<float>(games) * g.k.ChancesPerGame[pos]);
        }
    } else {
        // Without an errors column the file gives a defensive value in thousandths.
        fp = AdjustFieldingPct(g, slot, static_cast<float>(p.SeasonE(slot, team)) / 1000.0f, 1.0f);
        fp *= PositionFactor(pos);
    }
    // Clamped before the out-of-position cut, so a fielder out of position can end as low as 0.8 x
    // 0.75 = 0.6.
    fp = std::clamp(fp, 0.8f, 0.999f);
    bool inPosition;
    // His listed positions decide when the first one has a code and games; otherwise his primary
    // position from the roster does.
    if (p.PosCodeList(slot, team, 1) > 0 && p.PosGames(slot, team, 1) > 0) {
        inPosition = CanPlayPos(g, pos, slot, team) != 0;
    } else {
        const int ref = p.LineupRef(slot, team) > 0 ? p.LineupRef(slot, team) : slot;
        inPosition = PrimaryFits(pos, p.PrimaryPos(ref, team));
    }
    // Out of position he keeps three quarters of the percentage: 0.960 becomes 0.720.
    return inPosition ? fp : 0.75f * fp;
}

#ifdef KRV_CHECKED
[[noreturn]] void StaleFieldingPct(int slot, int team) {
    std::fprintf(stderr,
                 "FieldingPct: the kept percentage of slot %d of team %d is not the one its figures give (changed "
                 "without a new LineupRevision, or found by other inputs)\n",
                 slot, team);
    std::abort();
}
#endif

FieldingFigures FieldingFiguresOf(const GameTables& g, int slot, int team) {
    const PlayerTables& p = g.pl;
    FieldingFigures f;
    f.errors = p.SeasonE(slot, team);
    f.games = p.SeasonG(slot, team);
    f.atBats = p.SeasonAB(slot, team);
    f.ref = p.LineupRef(slot, team);
    for (int k = 1; k <= 4; ++k) {
        f.listedGames[k - 1] = p.PosGames(slot, team, k);
        f.listedCodes[k - 1] = p.PosCodeList(slot, team, k);
    }
    // Read exactly when the percentage reads it.
    if (!(f.listedCodes[0] > 0 && f.listedGames[0] > 0)) f.primary = p.PrimaryPos(f.ref > 0 ? f.ref : slot, team);
    return f;
}

// Several inputs, such as kRate and the listed positions, stay out of the hash, so different
// inputs can share one. The lookup is therefore handed the complete FieldingInputs as well.
std::uint32_t FieldingHash(const FieldingInputs& in) {
    const FieldingFigures& f = in.figures;
    return MixHash(f.games, f.atBats, f.errors, in.pos * 4 + in.dh * 2 + in.errColumn);
}

// A slot's new figures (another player, another game) are mostly those of a
// fielder met before at that position: found by their inputs. The working-out
// reads the slot's cells, which are exactly those inputs.
float FieldingPctByInputs(const GameTables& g, int slot, const FieldingBasis& now, const FieldingFigures& figures) {
    const FieldingInputs in{now.pos, now.dh, now.errColumn, now.kRate, figures};
    return g.memo.fieldingByInputs.Get(FieldingHash(in), in,
                                       [&g, slot](const FieldingInputs&) { return WorkOutFieldingPct(g, slot); });
}

// When the kept percentage does not hold: found by its inputs and kept. Out
// of line, so that the common case stays a few loads and compares.
[[gnu::noinline]] float KeepFieldingPct(const GameTables& g, int slot, int team, const FieldingBasis& now,
                                         FieldingKept& kept) {
    // The team given here must be g.gs.id, because WorkOutFieldingPct reads its team from there.
    kept.Keep(now, FieldingPctByInputs(g, slot, now, FieldingFiguresOf(g, slot, team)));
    return kept.value;
}

} // namespace

float FieldingPct(const GameTables& g, int slot) {
    // Asked about a hundred times a game for the same few fielders; working
    // it out weighs all the positions a player lists.
    const int team = g.gs.id;
    const FieldingBasis now{g.LineupRevision[static_cast<std::size_t>(team)], g.pl.PosCode(slot, team),
                            g.gs.DHInEffect, g.tm.ErrColumn[team], FloatBits(g.tm.LeagueKRate[team])};
    FieldingKept& kept = g.memo.fielding(slot, team);
    const float fp = kept.Holds(now) ? kept.value : KeepFieldingPct(g, slot, team, now, kept);
#ifdef KRV_CHECKED
    // A kept value must be the one the tables give now: a change that left
    // LineupRevision alone stops the checked builds at once.
    if (FloatBits(WorkOutFieldingPct(g, slot)) != FloatBits(fp)) StaleFieldingPct(slot, team);
#endif
    return fp;
}

int FindPlayer(const GameTables& g, int from, int to, int team, const std::string& name, int pos) {
    for (int s = from; s <= to; ++s) {
        const std::string& n = g.pl.PlayerName(s, team);
        // Slots are taken as filled from the front, so a name behind an empty place is not found.
        if (!SortsAfterBang(n)) return 0;
        if (n == name && (pos == 0 || g.pl.PosCode(s, team) == pos)) return s;
    }
    return 0;
}

// Looks at the four codes without regard to games, so a position behind a gap that ends
// ListedCount still counts here.
int CanPlayPos(const GameTables& g, int pos, int slot, int team) {
    for (int k = 1; k <= 4; ++k)
        if (g.pl.PosCodeList(slot, team, k) == pos) return TrueValue;
    return FalseValue;
}

float CalcOPS(const Session& s, int slot, int team) { return CalcOPS(s.g, slot, team); }
float AdjustFieldingPct(const Session& s, int slot, float fp, float weight) {
    return AdjustFieldingPct(s.g, slot, fp, weight);
}
int FindPlayer(const Session& s, int from, int to, int team, const std::string& name, int pos) {
    return FindPlayer(s.g, from, to, team, name, pos);
}
int CanPlayPos(const Session& s, int pos, int slot, int team) { return CanPlayPos(s.g, pos, slot, team); }

} // namespace krv::engine
