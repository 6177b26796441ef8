// Many seeded plays from random situations: every play must leave a legal
// state.
#include <algorithm>
#include <random>
#include <set>

#include "engine/outcomes.h"
#include "engine/plate_appearance.h"
#include "engine/steal.h"
#include "play_fixture.h"

namespace krv::engine {
namespace {

using testing::PlayWorld;

// Both teams get the same league figures, with hit shares adding up to 1 (0.66 + 0.19 + 0.03 +
// 0.12). Only slots 1 to 9 are varied, so the pitcher in slot 10 keeps the fixture's line.
void RealisticLeague(PlayWorld& w) {
    GameTables& g = w.g();
    for (int t = 1; t <= 2; ++t) {
        g.tm.LeagueBBRate[t] = 0.085f;
        g.tm.League1BRate[t] = 0.155f;
        g.tm.League2BRate[t] = 0.045f;
        g.tm.League3BRate[t] = 0.006f;
        g.tm.LeagueHRRate[t] = 0.027f;
        g.tm.HitShare1B[t] = 0.66f;
        g.tm.HitShare2B[t] = 0.19f;
        g.tm.HitShare3B[t] = 0.03f;
        g.tm.HitShareHR[t] = 0.12f;
        g.tm.PitcherHRKnown[t] = TrueValue;
        g.tm.SBColumns[t] = TrueValue;
        g.tm.LastPitcherSlot[t] = 10;
        for (int i = 1; i <= 9; ++i) {
            g.pl.SeasonSB(i, t) = 3 * i;
            g.pl.SeasonCS(i, t) = i;
            g.pl.SpeedRating(i, t) = i;
            // Slots 1, 4 and 7 bat right, 2, 5 and 8 switch, 3, 6 and 9 left; the grades below run
            // from B in slot 1 to J in slot 9.
            g.pl.PlayerHand(i, t) = i % 3 == 0 ? "L" : (i % 3 == 1 ? "R" : "S");
            g.pl.PlayerGrade(i, t) = std::string(1, static_cast<char>('A' + i));
        }
    }
}

struct Snapshot {
    int outs, runs, onBase, po, gameR, pitR, halfRuns;
};

// Sums over every slot and position of the fielding side, so the total shows a putout whichever
// fielder was credited.
int PutOuts(const PlayWorld& w) {
    int n = 0;
    for (int slot = 0; slot <= MaxPlayerSlot; ++slot)
        for (int pos = 0; pos <= 10; ++pos) n += w.s->g.gc.GameFieldPO(slot, w.s->g.gs.id, pos);
    return n;
}

// Runs are read from four separate tallies: the team score, the batting side's players, the
// fielding side's pitchers and the half-inning. A play that updates one and misses another then
// shows up as unequal differences.
Snapshot Take(const PlayWorld& w) {
    const GameTables& g = w.s->g;
    const GameState& gs = g.gs;
    Snapshot s{};
    s.outs = gs.Outs;
    s.runs = g.tm.Runs[gs.it];
    s.onBase = (gs.Runner1 != 0) + (gs.Runner2 != 0) + (gs.Runner3 != 0);
    s.po = PutOuts(w);
    for (int slot = 0; slot <= MaxPlayerSlot; ++slot) s.gameR += g.gc.GameR(slot, gs.it);
    for (int slot = FirstPitcherSlot; slot <= MaxPitcherSlot; ++slot) s.pitR += g.gc.GamePitR(slot, gs.id);
    s.halfRuns = gs.HalfRuns;
    return s;
}

void RunSeededPlays(int delay, unsigned seed, int plays, bool persons = false, bool messages = false) {
    PlayWorld w;
    RealisticLeague(w);
    if (messages) {
        ASSERT_TRUE(LoadMessageFile(*w.s, std::string(KRV_SOURCE_DIR) + "/data/BASEBALL.MSG"));
    }
    if (persons) w.g().tm.ComputerManaged[1] = w.g().tm.ComputerManaged[2] = FalseValue;
    w.s->prefs.Delay = delay;
    w.s->rng.Seed(seed);
    // Situations come from their own generator, so the number of draws a play takes from the
    // game's generator does not shift the situations that follow.
    std::mt19937 pick(seed);
    auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(pick) < p; };
    for (int n = 0; n < plays; ++n) {
        GameTables& g = w.g();
        GameState& gs = g.gs;
        // A fresh situation: outs, runners (distinct batting positions), the batter, the requests.
        gs.Inning = 1 + static_cast<int>(pick() % 8);
        gs.Outs = static_cast<int>(pick() % 3);
        // Batter and runners are taken from different places of one shuffled order, so no batting
        // position can start out twice.
        std::vector<int> order{1, 2, 3, 4, 5, 6, 7, 8, 9};
        std::shuffle(order.begin(), order.end(), pick);
        gs.BatterSlot = order[0];
        gs.Ref = gs.BatterSlot;
        gs.Runner1 = chance(0.4) ? order[1] : 0;
        gs.Runner2 = chance(0.3) ? order[2] : 0;
        gs.Runner3 = chance(0.25) ? order[3] : 0;
        for (int r : {gs.Runner1, gs.Runner2, gs.Runner3})
            if (r) gs.RunnerPitcher[r] = chance(0.1) ? -10 : 10;
        g.req.ClearAll();
        g.req.ReqHitAndRun = chance(0.1) ? TrueValue : 0;
        g.req.ReqInfieldIn = chance(0.15) ? TrueValue : 0;
        g.req.ReqPitchAround = chance(0.05) ? TrueValue : 0;
        g.req.ReqPitchOut = chance(0.05) ? TrueValue : 0;
        g.tm.Runs[1] = static_cast<int>(pick() % 6);
        g.tm.Runs[2] = static_cast<int>(pick() % 6);
        gs.PitchRoll4 = 1 + static_cast<int>(pick() % 4);
        gs.ScoreNotation.clear();
        gs.ScoreNotation2.clear();
        gs.RetiredRunnerRef = 0;
        // The same world serves all the plays, so results left by the previous play must be
        // cleared before the next one is judged.
        gs.ErrorOnPlay = gs.ErrAdvanceOne = gs.ErrAdvanceTwo = gs.LineDriveFlag = gs.HomeRunFlag = 0;
        gs.ScoreAnnounced = gs.BatterContinues = 0;
        gs.HitType = 0;
        ClearPlayText(*w.s);
        if (persons)
            for (int k = 0; k < 4; ++k) w.in.PushKey(chance(0.5) ? 'y' : 'n');
        g.gc = GameCounters{}; // one-byte fielding counters hold one game's worth

        // Taken after the counters are emptied; the other way round, the differences below would
        // include the reset.
        const Snapshot before = Take(w);
        // One play in ten is a bunt, one in ten a steal, and the other eight are plate
        // appearances.
        const int kind = static_cast<int>(pick() % 10);
        std::string what = kind == 0 ? "bunt" : (kind == 1 ? "steal" : "plate appearance");
        if (kind == 0) BUNT(*w.s);
        else if (kind == 1) STEAL(*w.s);
        else PlateAppearance(*w.s);
        const Snapshot after = Take(w);

        SCOPED_TRACE(what + " #" + std::to_string(n) + " notation '" + gs.ScoreNotation + "'");
        // ASSERT leaves the function at the first illegal state, so later plays do not bury it in
        // follow-on failures.
        ASSERT_LE(gs.Outs, 3);
        ASSERT_GE(gs.Outs, before.outs);
        std::set<int> runners;
        for (int r : {gs.Runner1, gs.Runner2, gs.Runner3}) {
            if (r == 0) continue;
            ASSERT_GE(r, 1);
            ASSERT_LE(r, 9);
            ASSERT_TRUE(runners.insert(r).second) << "two runners from one batting position";
        }
        int outs = gs.Outs - before.outs;
        if (gs.ScoreNotation.rfind("I-FLY", 0) != 0) {
            ASSERT_EQ(after.po - before.po, outs) << "a putout for every out";
        }
        int runs = after.runs - before.runs;
        ASSERT_EQ(after.gameR - before.gameR, runs);
        ASSERT_EQ(after.pitR - before.pitR, runs);
        ASSERT_EQ(after.halfRuns - before.halfRuns, runs);
        // Everybody is accounted for: on base, scored, or out (a runner left
        // on third at the third out only leaves the bases).
        int batter = gs.BatterContinues == 0 ? 1 : 0;
        int accounted = after.onBase + runs + outs;
        // With runners on first and third and none out, a double play that scores the runner from
        // third gives 0 on base + 1 run + 2 outs = 3, matching 2 runners + the batter. After a
        // third out the sum may fall short, but never exceed it.
        if (gs.Outs == 3) ASSERT_LE(accounted, before.onBase + batter);
        else ASSERT_EQ(accounted, before.onBase + batter);
    }
}

TEST(PlayPropertyTest, QuickPlayLeavesLegalStates) { RunSeededPlays(0, 7, 20000); }
TEST(PlayPropertyTest, ShownPlayLeavesLegalStates) { RunSeededPlays(1, 11, 5000); }
TEST(PlayPropertyTest, PersonsAnsweringQuestionsLeaveLegalStates) { RunSeededPlays(1, 13, 5000, true); }
// The bundled announcer file: the plays read the words of its lines.
TEST(PlayPropertyTest, PlaysReadingTheAnnouncersWordsLeaveLegalStates) {
    // Computer managers first, then persons answering by key, both with the message file loaded
    // and a delay of 2.
    RunSeededPlays(2, 17, 5000, false, true);
    RunSeededPlays(2, 19, 3000, true, true);
}

} // namespace
} // namespace krv::engine
