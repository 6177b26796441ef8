#pragma once
// A small game for the play tests: two teams of nine batters and a pitcher,
// visitors at bat, home team in the field, every decision by the computer,
// quick play unless a test turns the play text on.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/announcer.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/input.h"
#include "shared/session.h"

namespace krv::engine::testing {

struct PlayWorld {
    platform::MemoryConsole con;
    platform::ScriptedInput in;
    platform::FakeClock clock;
    std::unique_ptr<Session> s = std::make_unique<Session>(con, in, clock);

    PlayWorld() {
        GameTables& g = s->g;
        const char* names[] = {"", "Abel, Al", "Baker, Bo", "Cole, Cy", "Dunn, Di", "Eck, Ed",
                               "Ford, Fe", "Gray, Gus", "Hale, Hy", "Ives, Ike", "Jett, Jo"};
        for (int t = 1; t <= 2; ++t) {
            for (int i = 1; i <= 10; ++i) {
                g.pl.PlayerName(i, t) = names[i];
                g.pl.RosterName(i, t) = names[i];
                g.pl.LineupRef(i, t) = i;
                g.pl.PosCode(i, t) = i <= 8 ? i + 1 : (i == 9 ? 10 : 1);
                g.pl.PlayerHand(i, t) = "R";
                g.pl.SpeedRating(i, t) = 5;
                g.pl.SeasonAB(i, t) = 500;
                g.pl.SeasonH(i, t) = 130;
                g.pl.Season2B(i, t) = 25;
                g.pl.Season3B(i, t) = 3;
                g.pl.SeasonHR(i, t) = 15;
                g.pl.SeasonBB(i, t) = 50;
                g.pl.SeasonSO(i, t) = 90;
                g.pl.SeasonG(i, t) = 140;
                // Fielders with no errors at their listed position: .999.
                g.pl.PrimaryPos(i, t) = g.pl.PosCode(i, t);
                g.pl.PosCodeList(i, t, 1) = g.pl.PosCode(i, t);
                g.pl.PosGames(i, t, 1) = 100;
                g.pl.SeasonE(i, t) = 0;
            }
            g.tm.ErrColumn[t] = TrueValue;
            // The pitcher in slot 10: innings, hits, ... allowed.
            g.pl.SeasonAB(10, t) = 200;
            g.pl.SeasonH(10, t) = 190;
            g.pl.Season2B(10, t) = 38;
            g.pl.Season3B(10, t) = 4;
            g.pl.SeasonHR(10, t) = 20;
            g.pl.SeasonBB(10, t) = 65;
            g.pl.SeasonSO(10, t) = 150;
            g.pl.SeasonG(10, t) = 32;
            g.tm.TeamName[t] = t == 1 ? "Visitors" : "Homers";
            g.tm.CurPitcher[t] = 10;
            g.tm.np[t] = 1;
            g.tm.ComputerManaged[t] = TrueValue;
            g.tm.LeagueIndex[t] = 100;
            g.tm.TeamAvgSpeed[t] = 4.0f;
            g.tm.LeagueKRate[t] = 0.239f;
        }
        GameState& gs = g.gs;
        gs.Inning = 1;
        gs.it = 1;
        gs.id = 2;
        gs.ip = 10;
        gs.BatterSlot = 1;
        gs.Ref = 1;
        gs.ScoreboardColumn = 1;
        s->prefs.Delay = 0;
        s->prefs.RegulationInnings = 9;
        ClearPlayText(*s);
    }

    GameState& gs() { return s->g.gs; }
    GameTables& g() { return s->g; }
    void Bases(int r1, int r2, int r3) {
        gs().Runner1 = r1;
        gs().Runner2 = r2;
        gs().Runner3 = r3;
        for (int r : {r1, r2, r3})
            if (r) gs().RunnerPitcher[r] = gs().ip;
    }
    void Draws(std::initializer_list<double> d) { s->rng.Script(d); }
    std::size_t DrawsLeft() const { return s->rng.ScriptLeft(); }
    // RandomInt(n) returns k when the draw lies in [(k-1)/n, k/n).
    static double Int(int k, int n) { return (k - 0.5) / n; }
};

} // namespace krv::engine::testing
