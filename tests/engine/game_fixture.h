#pragma once
// Two small teams placed straight into the game tables, and a scripted
// plate appearance, for driving the game loop in-process.
#include <deque>
#include <string>

#include "engine/game_loop.h"
#include "support/console_fixture.h"

namespace krv::test {

struct GameFixture : testing::ConsoleFixture {
    GameFixture() : ConsoleFixture(44, 102) {
        auto& g = s->g;
        for (int t = 1; t <= 2; ++t) {
            g.tm.TeamName[t] = t == 1 ? "26 Visitors" : "26 Homers";
            g.tm.TeamFile[t] = t == 1 ? "VIS" : "HOM";
            g.tm.LeagueLetter[t] = "A";
            g.tm.TeamCentury[t] = "20";
            g.tm.ComputerManaged[t] = TrueValue;
            g.tm.LastPitcherSlot[t] = 14;
            g.tm.LeagueKperPA[t] = 0.18f;
            g.tm.LeagueBBRate[t] = 0.08f;
            for (int k = 1; k <= 14; ++k) {
                g.pl.PlayerName(k, t) = "Player" + std::to_string(k) + (t == 1 ? "V" : "H");
                g.pl.LineupRef(k, t) = k;
                g.pl.PosCode(k, t) = k <= 9 ? k : 0;
                g.pl.PlayerHand(k, t) = "R";
                g.pl.SeasonAB(k, t) = 500;
                g.pl.SeasonH(k, t) = 130;
                g.pl.SeasonSO(k, t) = 90;
                g.pl.SeasonBB(k, t) = 50;
            }
            // The pitcher bats ninth as himself.
            g.pl.PlayerName(9, t) = g.pl.PlayerName(10, t);
            g.pl.PosCode(9, t) = 1;
            g.pl.PosCode(1, t) = 9;
            g.tm.CurPitcher[t] = 10;
            g.tm.np[t] = 1;
            g.tm.iyp(1, t) = 10;
        }
        s->prefs.Delay = 0;
        s->prefs.PopUpFlag = FalseValue;
        s->prefs.Mode = "M";
        s->prefs.AutoRunnerRule = "N";
        s->prefs.LineScoreFile.clear();
        s->shell.SlotGames = 0;
        s->loop.PlateAppearanceOverride = [this](Session& ss) { Play(ss); };
    }

    // Outcomes of the next plate appearances: 'K' an out, 'H' a solo home run,
    // 'B' the third out made on the bases with the batter taken back, 'R' a
    // random plate appearance (also when the script is used up).
    std::deque<char> script;
    int plateAppearances = 0;

    void Out(Session& ss) {
        auto& gs = ss.g.gs;
        gs.Outs += 1;
        ss.g.gc.GamePitOuts(gs.ip, gs.id) += 1;
        gs.ScoreNotation = "K";
    }
    // A run scores for the batting team, with the pitchers of record kept as
    // the runner-advance routine keeps them.
    void Run(Session& ss, int chargedPitcher) {
        auto& gs = ss.g.gs;
        auto& tm = ss.g.tm;
        const int it = gs.it, id = gs.id;
        const bool wasBehindOrTied = tm.Runs[it] <= tm.Runs[id];
        tm.Runs[it] += 1;
        gs.HalfRuns += 1;
        tm.ScoreboardRuns(it, gs.ScoreboardColumn) += 1;
        if (gs.Inning <= MaxInningKept) tm.RunsByInning(it, gs.Inning) += 1;
        ss.g.gc.GamePitR(chargedPitcher, id) += 1;
        if (wasBehindOrTied && tm.Runs[it] == tm.Runs[id] + 1) {
            gs.WinTeam = it;
            gs.WinPitcher = tm.CurPitcher[it];
            gs.LoseTeam = id;
            gs.LosePitcher = chargedPitcher;
        }
    }
    void HomeRun(Session& ss) {
        auto& gs = ss.g.gs;
        auto& tm = ss.g.tm;
        tm.Hits[gs.it] += 1;
        gs.HalfHits += 1;
        ss.g.gc.GameH(gs.Ref, gs.it) += 1;
        ss.g.gc.GameHR(gs.Ref, gs.it) += 1;
        ss.g.gc.GamePitH(gs.ip, gs.id) += 1;
        for (int* r : {&gs.Runner3, &gs.Runner2, &gs.Runner1})
            if (*r) {
                Run(ss, gs.ip);
                *r = 0;
            }
        Run(ss, gs.ip);
        gs.ScoreNotation = "HR";
    }
    void Single(Session& ss) {
        auto& gs = ss.g.gs;
        auto& tm = ss.g.tm;
        tm.Hits[gs.it] += 1;
        gs.HalfHits += 1;
        ss.g.gc.GameH(gs.Ref, gs.it) += 1;
        ss.g.gc.GamePitH(gs.ip, gs.id) += 1;
        if (gs.Runner3) Run(ss, gs.ip);
        gs.Runner3 = gs.Runner2;
        gs.Runner2 = gs.Runner1;
        gs.Runner1 = gs.BatterSlot;
        gs.RunnerPitcher[gs.BatterSlot] = gs.ip;
        gs.ScoreNotation = "1B";
    }
    void Play(Session& ss) {
        ++plateAppearances;
        char c = 'R';
        if (!script.empty()) {
            c = script.front();
            script.pop_front();
        }
        if (c == 'R') {
            const double r = ss.Rnd();
            c = r < 0.68 ? 'K' : r < 0.95 ? 'S' : 'H';
        }
        auto& gs = ss.g.gs;
        switch (c) {
        case 'K': Out(ss); break;
        case 'H': HomeRun(ss); break;
        case 'S': Single(ss); break;
        case 'B':
            // Caught on the bases for the third out; the batter comes up again
            // next inning, so he is taken back.
            Out(ss);
            gs.Outs = 3;
            gs.BatterContinues = TrueValue;
            ss.g.tm.NextBatter[gs.it] -= 1;
            break;
        }
    }
    void Outs(int n) { script.insert(script.end(), static_cast<std::size_t>(n), 'K'); }
    // Plays a whole game from its start.
    engine::Stage PlayGame() {
        engine::Stage st = engine::Stage::GameStart;
        while (st != engine::Stage::BallgameOver && st != engine::Stage::MainMenu) st = engine::RunStage(*s, st);
        return st;
    }
};

} // namespace krv::test
