/*
 * PlayGame sets up both line-ups and then Play runs the innings, HalfInning the batters and Pitch
 * one decision with its result. Nearly everything passes through the shared session: HalfInning
 * sets the side at bat, the side in the field, the current pitcher and the batter's slot, and
 * Score, Out and Outcome read them back, so these must be current before each call. A change of
 * pitcher must therefore refresh the current pitcher before play goes on. The figures add up over
 * games, while the names of players who left start afresh with each game.
 */
#pragma once
// A small stand-in game loop for the manager tests and the benchmark: it
// asks the managers for every decision the real game loop asks for (starters,
// line-ups, the designated hitter, the snapshot, Manage before every pitch,
// the pitching changes, the double switch and the half-inning check of the
// pitcher's place) and carries the requests out with a plain random outcome
// model, so that the line-ups go through a season of managed games.
#include <functional>
#include <set>
#include <string>

#include "manager/bullpen.h"
#include "manager/dh_rule.h"
#include "manager/engine_calls.h"
#include "manager/lineup.h"
#include "manager/lineup_checks.h"
#include "manager/manage.h"
#include "manager/pinch.h"
#include "manager/reliever.h"
#include "manager/rotation.h"
#include "manager_fixture.h"

namespace krv::manager::testing {

// Totals over the games played by one ToyGame. A game adds two starts, one for each team, so
// starterOuts / starts is the mean outing of a starter.
struct SeasonFigures {
    int games = 0, starts = 0, starterOuts = 0, relievers = 0, pinchHitters = 0, pinchRunners = 0, steals = 0,
        doubleSwitches = 0, pitches = 0;
};

// Keeps references to the world and to the session its pointer s refers to, so both must outlive
// this object and s must be set before construction.
class ToyGame {
public:
    // check: called after every pitch with a description of the moment.
    ToyGame(ManagerWorld& w, std::function<void(const std::string&)> check = {}) : w_(w), s_(*w.s), check_(check) {}

    SeasonFigures fig;
    // The current pitcher of team 1, which bats first, one entry for each game in playing order.
    std::vector<int> visitorStarters;
    // Fills both teams' tables at the start of a series (default: the fixture's teams).
    std::function<void()> loadTeams;

    // One game; firstOfSeries rebuilds the teams from the "file", otherwise
    // the line-ups of the series' first game are restored.
    void PlayGame(bool firstOfSeries, const std::string& dhRule) {
        auto& g = s_.g;
        // The tables are reset before either branch fills or restores them; the other way round
        // would wipe the new line-ups.
        ResetPlayerTables(g);
        if (firstOfSeries) {
            ResetGameTables(g);
            if (loadTeams)
                loadTeams();
            else
                for (int t = 1; t <= 2; ++t) w_.FillTeam(t, 10, 6);
        } else {
            RESTFRSNAP(s_);
        }
        // The starters are chosen first, since the next line already reads the current pitcher.
        AutoPit(s_);
        visitorStarters.push_back(g.tm.CurPitcher(1));
        for (int t = 1; t <= 2; ++t) {
            int changed = 0;
            AUTOLINEUP(s_, t, changed);
        }
        Platoon(s_);
        for (int t = 1; t <= 2; ++t) BO(s_, t);
        // SetDHRule gets only the session, so the rule has to be in its preferences before the
        // call.
        s_.prefs.DHRule = dhRule;
        SetDHRule(s_);
        if (firstOfSeries) InitGameLineups(s_);
        left_[1].clear();
        left_[2].clear();
        Play();
        ++fig.games;
        for (int t = 1; t <= 2; ++t) {
            ++fig.starts;
            // The first pitcher in each team's list is the starter, and he is not counted among
            // the relievers: a team that used four pitchers adds three.
            fig.starterOuts += g.gc.GamePitOuts(g.tm.iyp(1, t), t);
            fig.relievers += g.tm.np(t) - 1;
        }
    }

    const std::set<std::string>& Left(int t) const { return left_[t]; }

private:
    void Play() {
        auto& g = s_.g;
        // The limit of 25 innings makes sure that the loop ends; a game still level then stays a
        // tie.
        for (int inning = 1; inning <= 25; ++inning) {
            g.gs.Inning = inning;
            for (int half = 1; half <= 2; ++half) {
                // From the ninth on, team 2 does not bat when it already leads. The test after the
                // half inning ends the game when team 2 has gone ahead or is still behind.
                if (inning >= 9 && half == 2 && g.tm.Runs(2) > g.tm.Runs(1)) return;
                HalfInning(half);
                if (inning >= 9 && half == 2 && g.tm.Runs(2) != g.tm.Runs(1)) return;
            }
            if (inning >= 9 && g.tm.Runs(2) != g.tm.Runs(1)) return;
        }
    }

    void HalfInning(int half) {
        auto& g = s_.g;
        auto& gs = g.gs;
        gs.it = half;
        gs.id = 3 - half;
        gs.Outs = 0;
        gs.Runner1 = gs.Runner2 = gs.Runner3 = 0;
        g.tm.PitcherBatted(gs.it) = 0;
        // This needs gs.id from above and may change the pitcher, so gs.ip is read only
        // afterwards.
        PitcherPlaceCheck();
        gs.ip = g.tm.CurPitcher(gs.id);
        while (gs.Outs < 3) {
            // Checked before every pitch, so the half inning stops with the run that puts team 2
            // ahead, even with fewer than three outs.
            if (gs.Inning >= 9 && half == 2 && g.tm.Runs(2) > g.tm.Runs(1)) return;
            int& next = g.tm.NextBatter(gs.it);
            // NextBatter holds the slot that batted last: 0 gives slot 1, 4 gives 5 and 9 wraps to
            // 1. It is not moved here, so a steal, a pitchout or a pitching change brings the same
            // slot up again.
            gs.BatterSlot = next % 9 + 1;
            Pitch();
            Record();
            if (check_) check_("inning " + std::to_string(gs.Inning) + " half " + std::to_string(half));
        }
    }

    // At a half-inning start in the field: a pinch hitter or runner who took
    // the pitcher's place leaves and a reliever comes in.
    void PitcherPlaceCheck() {
        auto& g = s_.g;
        const int id = g.gs.id;
        // With the designated hitter in effect the pitcher has no place in the batting order that
        // another player could have taken.
        if (g.gs.DHInEffect != 0) return;
        int slot = 0;
        // Looks for a batting slot listed at position 1 under a name other than the current
        // pitcher's; slot stays 0 when there is none.
        for (int k = 1; k <= 9; ++k)
            if (g.pl.PosCode(k, id) == 1 && g.pl.PlayerName(k, id) != g.pl.PlayerName(g.tm.CurPitcher(id), id)) slot = k;
        if (slot == 0) return;
        PitcherInLineupCheck(s_, slot);
        g.gs.ip = g.tm.CurPitcher(id);
        int np = 0;
        Bullpen(s_, np, id, 0, false);
        Record();
    }

    void Pitch() {
        auto& g = s_.g;
        auto& gs = g.gs;
        int pinch = 0, newPitcher = 0, runnerPos = 0;
        // Requests left from the previous pitch would otherwise be carried out again.
        g.req.ClearAll();
        Manage(s_, pinch, newPitcher, runnerPos);
        auto& req = g.req;
        if (req.ReqVisitMound) {
            int np = 0;
            Bullpen(s_, np, gs.id, newPitcher, false);
            gs.ip = g.tm.CurPitcher(gs.id);
            // A double switch is considered only when Bullpen has given back a pitcher, and is
            // counted only when DoubleSwitch reports it done.
            if (np != 0 && DoubleSwitchWanted(s_, np)) {
                bool done = false;
                int bat = 0, bench = 0;
                DoubleSwitch(s_, done, bat, bench);
                fig.doubleSwitches += done;
            }
            Record();
            return; // the decisions start again for the new pitcher
        }
        if (req.ReqPinchHit && pinch != 0) {
            PinchH(s_, pinch);
            // pinch is tested again after the call, so a change that came back as 0 is not
            // counted.
            fig.pinchHitters += pinch != 0;
            Record();
        }
        if (req.ReqPinchRun && pinch != 0 && runnerPos != 0) {
            PinchR(s_, pinch, runnerPos);
            fig.pinchRunners += pinch != 0;
            Record();
        }
        Outcome();
    }

    // Everyone who has left the game, by name.
    void Record() {
        const auto& pl = s_.g.pl;
        for (int t = 1; t <= 2; ++t)
            for (int k = FirstPitcherSlot; k <= MaxPlayerSlot; ++k)
                if (pl.UsedFlag(k, t) != 0 && pl.PlayerName(k, t) > "!") left_[t].insert(pl.PlayerName(k, t));
    }

    // Credits the side at bat and charges the pitcher now on the mound, also for runners who
    // reached base against an earlier one.
    void Score(int n) {
        auto& g = s_.g;
        g.tm.Runs(g.gs.it) += n;
        g.gc.GamePitR(g.gs.ip, g.gs.id) += n;
    }

    void Out() {
        auto& g = s_.g;
        ++g.gs.Outs;
        ++g.gc.GamePitOuts(g.gs.ip, g.gs.id);
    }

    // Moves everybody by the same number of bases; 0 marks an empty base and index 0 is the
    // batter. A double with runners on first and third: third goes to 5 and scores, first goes to
    // 3, the batter to 2, so one run counts.
    void Advance(int bases, int batter) {
        auto& gs = s_.g.gs;
        int on[4] = {batter, gs.Runner1, gs.Runner2, gs.Runner3};
        int runs = 0;
        int next[4] = {0, 0, 0, 0};
        for (int b = 3; b >= 0; --b) {
            if (on[b] == 0) continue;
            int to = b + bases;
            if (to >= 4) ++runs; else next[to] = on[b];
        }
        gs.Runner1 = next[1];
        gs.Runner2 = next[2];
        gs.Runner3 = next[3];
        Score(runs);
    }

    // Only forced runners move, from the furthest base back so that none is overwritten. With
    // first and third occupied, the runner on first goes to second, the one on third stays and
    // nobody scores.
    void Walk(int batter) {
        auto& gs = s_.g.gs;
        if (gs.Runner1 != 0) {
            if (gs.Runner2 != 0) {
                if (gs.Runner3 != 0) Score(1);
                gs.Runner3 = gs.Runner2;
            }
            gs.Runner2 = gs.Runner1;
        }
        gs.Runner1 = batter;
    }

    void Outcome() {
        auto& g = s_.g;
        auto& gs = g.gs;
        auto& req = g.req;
        const int it = gs.it, id = gs.id;
        g.tm.PitchCount(id) += 3 + s_.RandomInt(3);
        fig.pitches += 1;
        if (req.ReqSteal) {
            ++fig.steals;
            ++g.tm.TeamStealAttempts(it);
            // A runner on second goes for third and one on first then stays; only with second
            // empty does the runner on first go.
            int runner = gs.Runner2 != 0 ? gs.Runner2 : gs.Runner1;
            ++g.tm.RunnerStealAttempts(g.pl.LineupRef(runner, it), it);
            const bool safe = s_.Rnd() < (req.ReqPitchOut ? 0.45 : 0.7);
            if (gs.Runner2 != 0) {
                gs.Runner2 = 0;
                if (safe) gs.Runner3 = runner;
            } else {
                gs.Runner1 = 0;
                if (safe) gs.Runner2 = runner;
            }
            if (!safe) Out();
            return; // the batter stays up
        }
        // At most three pitchouts count as balls for a batter; with three already, the request is
        // passed over and the batter's turn is played out.
        if (req.ReqPitchOut && gs.PitchOutBalls < 3) {
            ++gs.PitchOutBalls;
            return;
        }
        gs.PitchOutBalls = 0;
        int& next = g.tm.NextBatter(it);
        // From here on the batter's turn is decided, so the order moves on; the paths that keep
        // him at bat have returned above.
        next = next % 9 + 1;
        const int batter = gs.BatterSlot;
        if (req.ReqIntentWalk || (req.ReqPitchAround && s_.Rnd() < 0.5)) {
            Walk(batter);
            return;
        }
        if (req.ReqBunt) {
            Out();
            // The batter is always out. Runners move up a base three times in four, but not if his
            // was the third out, and from third back so that no base is overwritten.
            if (s_.Rnd() < 0.75 && gs.Outs < 3) {
                if (gs.Runner3 != 0) {
                    Score(1);
                    gs.Runner3 = 0;
                }
                if (gs.Runner2 != 0) gs.Runner3 = gs.Runner2, gs.Runner2 = 0;
                if (gs.Runner1 != 0) gs.Runner2 = gs.Runner1, gs.Runner1 = 0;
            }
            return;
        }
        const auto& pl = g.pl;
        // The lower limit of 1 avoids a division by zero for a batter without at-bats.
        const float avg = static_cast<float>(pl.SeasonH(batter, it)) / static_cast<float>(std::max(1, pl.SeasonAB(batter, it)));
        float tired = static_cast<float>(g.tm.PitchCount(id)) >
                              g.tm.StaminaFactor(id) * static_cast<float>(PitcherStamina(s_, gs.ip, id))
                          ? 1.3f
                          : 1.0f;
        // An average of .300 gives 0.264 against a fresh pitcher and about 0.343 against a tired
        // one. With the 0.085 for walks, draws from 0.085 up to 0.349 or 0.428 are hits and those
        // above are outs.
        const float hit = 0.88f * avg * tired;
        const double r = s_.Rnd();
        if (r < 0.085) {
            Walk(batter);
        } else if (r < 0.085 + hit) {
            ++g.tm.Hits(it);
            const double kind = s_.Rnd();
            const float hrShare = static_cast<float>(pl.SeasonHR(batter, it)) / static_cast<float>(std::max(1, pl.SeasonH(batter, it)));
            // With 10 home runs in 100 hits, kind below 0.1 is a home run, below 0.3 a double,
            // below 0.32 a triple, and the rest are singles.
            Advance(kind < hrShare ? 4 : kind < hrShare + 0.2 ? 2 : kind < hrShare + 0.22 ? 3 : 1, batter);
        } else {
            Out();
        }
    }

    ManagerWorld& w_;
    Session& s_;
    std::function<void(const std::string&)> check_;
    // Indexed by team number 1 or 2; entry 0 is unused.
    std::set<std::string> left_[3];
};

} // namespace krv::manager::testing
