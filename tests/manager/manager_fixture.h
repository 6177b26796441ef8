/*
 * Builds a complete in-memory game that a test can alter and then hand to the manager code.
 * ManagerWorld joins a memory console, a scripted input and a fake clock into one Session and
 * fills both teams from the two batter tables. Keys pushed beforehand are handed out as the code
 * under test waits, and the screen is stored at each wait so it can be searched later. Tests then
 * overwrite single fields, or call Situation once the pitchers are settled, because it reads the
 * home pitcher from the team data.
 */
#pragma once
// Two small teams for the manager tests: nine batters (the pitcher ninth),
// a staff of ten (five starters, a closer in slot 15, four relievers) and a
// bench of six, every decision by the computer, quick play.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/input.h"
#include "shared/session.h"

namespace krv::manager::testing {

// One table row, which SetBatter copies field by field into the session; d and t are doubles and
// triples. Rows are filled by position, so a new field needs a value at the same place in both
// tables.
struct Batter {
    const char* name;
    int pos;       // position played / first listed
    int pos2;      // second listed position (0 = none)
    int ab, h, d, t, hr, bb, so, sb, cs, rbi, speed;
    const char* hand;
};

// Eight rows are given for nine elements, so the last is zeroed and its name is null. Loops over
// the table have to stop at 8, as FillTeam does.
inline const Batter kLineup[9] = {
    {"Avery, Al", 8, 0, 600, 180, 30, 8, 10, 70, 80, 40, 10, 60, 8, "L"},
    {"Brook, Bo", 4, 6, 580, 165, 28, 4, 8, 50, 70, 15, 6, 55, 6, "R"},
    {"Cross, Cy", 3, 0, 560, 170, 35, 2, 30, 80, 110, 2, 1, 105, 3, "L"},
    {"Drake, Di", 9, 7, 570, 160, 32, 3, 35, 60, 120, 5, 3, 110, 4, "R"},
    {"Ember, Ed", 5, 0, 540, 150, 30, 2, 22, 45, 100, 3, 2, 85, 4, "R"},
    {"Frost, Fe", 7, 0, 500, 130, 25, 4, 15, 40, 90, 8, 5, 65, 5, "S"},
    {"Grove, Gus", 2, 0, 450, 110, 20, 1, 12, 35, 80, 1, 1, 55, 2, "R"},
    {"Hart, Hy", 6, 4, 480, 120, 18, 5, 5, 30, 70, 12, 6, 45, 7, "R"},
};

// Six is the upper limit for benchPlayers, because FillTeam indexes this table without checking.
inline const Batter kBench[6] = {
    {"Irwin, Ike", 2, 0, 200, 48, 8, 0, 4, 15, 40, 0, 1, 20, 2, "R"},
    {"Jules, Jo", 4, 6, 250, 65, 10, 2, 3, 20, 40, 10, 4, 25, 7, "L"},
    {"Kline, Kay", 3, 5, 300, 85, 18, 1, 14, 30, 60, 1, 1, 45, 3, "L"},
    {"Lowe, Lu", 7, 9, 220, 60, 12, 3, 6, 18, 45, 15, 3, 28, 9, "R"},
    {"Moss, Mo", 8, 7, 180, 45, 7, 2, 3, 15, 35, 8, 3, 18, 8, "S"},
    {"Nash, Ned", 5, 6, 160, 40, 8, 0, 5, 12, 30, 1, 1, 20, 4, "R"},
};

// Keys for the tests; remembers what the screen showed at each wait, so a
// message box can be read after it has closed.
class CapturingInput final : public platform::Input {
public:
    explicit CapturingInput(const platform::Console& con) : con_(con) {}
    void PushKey(int key) { keys_.PushKey(key); }
    std::size_t Pending() const { return keys_.Pending(); }
    platform::InputEvent Wait() override {
        // The screen is copied before the key is handed out, so the stored text is what stood
        // there during the wait. Rows count from 1. Poll stores nothing.
        std::string screen;
        for (int r = 1; r <= con_.Rows(); ++r) screen += con_.RowText(r) + "\n";
        screens.push_back(screen);
        return keys_.Wait();
    }
    std::optional<platform::InputEvent> Poll() override { return keys_.Poll(); }
    // Whether some wait showed every one of the texts.
    bool Showed(std::initializer_list<std::string> texts) const {
        // One stored screen has to hold all the texts; pieces seen at different waits do not add
        // up. Rows are joined with newlines, so a text broken across two rows is not found.
        for (const auto& sc : screens) {
            bool all = true;
            for (const auto& t : texts) all = all && sc.find(t) != std::string::npos;
            if (all) return true;
        }
        return false;
    }
    std::vector<std::string> screens;

private:
    // Only a reference is kept, so the console has to outlive this input.
    const platform::Console& con_;
    platform::ScriptedInput keys_;
};

struct ManagerWorld {
    // Members are built in this order: the input refers to the console, and the session is made
    // from all three.
    platform::MemoryConsole con{44, 102};
    CapturingInput in{con};
    platform::FakeClock clock;
    std::unique_ptr<Session> s = std::make_unique<Session>(con, in, clock);

    explicit ManagerWorld(int pitchers = 10, int benchPlayers = 6) {
        s->prefs.Delay = 0;
        s->g.k.PosAbbrev[1] = "P ";
        for (int t = 1; t <= 2; ++t) FillTeam(t, pitchers, benchPlayers);
        s->g.gs.it = 1;
        s->g.gs.id = 2;
        s->g.gs.ip = 10;
        s->g.gs.Inning = 1;
    }

    // Brook, with positions 4 and 6, gets 120 games at 4 and 20 at 6; with pos2 at 0 the second
    // entry is left untouched. PrimaryPos is stored under ref, not under slot.
    void SetBatter(int slot, int t, const Batter& b, int ref) {
        auto& pl = s->g.pl;
        pl.PlayerName(slot, t) = b.name;
        pl.RosterName(slot, t) = b.name;
        pl.LineupRef(slot, t) = ref;
        pl.PosCode(slot, t) = b.pos;
        pl.PrimaryPos(ref, t) = b.pos;
        pl.PosCodeList(slot, t, 1) = b.pos;
        pl.PosGames(slot, t, 1) = 120;
        if (b.pos2 != 0) {
            pl.PosCodeList(slot, t, 2) = b.pos2;
            pl.PosGames(slot, t, 2) = 20;
        }
        pl.SeasonAB(slot, t) = b.ab;
        pl.SeasonH(slot, t) = b.h;
        pl.Season2B(slot, t) = b.d;
        pl.Season3B(slot, t) = b.t;
        pl.SeasonHR(slot, t) = b.hr;
        pl.SeasonBB(slot, t) = b.bb;
        pl.SeasonSO(slot, t) = b.so;
        pl.SeasonSB(slot, t) = b.sb;
        pl.SeasonCS(slot, t) = b.cs;
        pl.SeasonRBI(slot, t) = b.rbi;
        pl.SeasonG(slot, t) = 140;
        pl.SpeedRating(slot, t) = b.speed;
        pl.PlayerHand(slot, t) = b.hand;
        pl.PlayerCol5(slot, t) = " ";
    }

    // A pitcher: G, GS, innings, hits, walks, strike-outs, saves.
    void SetPitcher(int slot, int t, const std::string& name, int g, int gs, int ip, int saves, const char* hand = "R") {
        // Pitchers share the batters' columns: SeasonAB takes the innings and SeasonCS the saves.
        // Hits equal innings, and the divisions drop fractions, so 80 innings give 26 walks and 53
        // strike-outs.
        auto& pl = s->g.pl;
        pl.PlayerName(slot, t) = name;
        pl.RosterName(slot, t) = name;
        pl.LineupRef(slot, t) = slot;
        pl.PosCode(slot, t) = 1;
        pl.PosCodeList(slot, t, 1) = 1;
        pl.PosGames(slot, t, 1) = gs;
        pl.SeasonG(slot, t) = g;
        pl.SeasonAB(slot, t) = ip;
        pl.SeasonH(slot, t) = ip;
        pl.SeasonBB(slot, t) = ip / 3;
        pl.SeasonSO(slot, t) = ip * 2 / 3;
        pl.SeasonCS(slot, t) = saves;
        pl.PlayerHand(slot, t) = hand;
        pl.PlayerCol81(slot, t) = "C";
    }

    void FillTeam(int t, int pitchers, int benchPlayers) {
        auto& tm = s->g.tm;
        // With 10 pitchers last is 19: the staff fills slots 10 to 19 and a bench of six fills 20
        // to 25. Refs are numbered separately, 20 to 27 for the line-up and 28 to 33 for the
        // bench, so no two batters share one.
        const int last = 9 + pitchers;
        tm.LastPitcherSlot(t) = last;
        tm.TeamFile(t) = t == 1 ? "VISIT.DAT" : "HOME.DAT";
        tm.TeamName(t) = t == 1 ? "90 Visitors" : "90 Homers";
        tm.TeamYear(t) = "1990";
        tm.TeamCentury(t) = "19";
        tm.LeagueLetter(t) = "A";
        tm.PitchFactor(t) = 3.0f;
        tm.HasSaves(t) = TrueValue;
        tm.ComputerManaged(t) = TrueValue;
        tm.BattingOrderMode(t) = "Y";
        const std::string tag = t == 1 ? "V" : "H";
        for (int k = 10; k <= last; ++k) {
            std::string name = "Pitch" + std::to_string(k) + tag + ", P";
            if (k <= 14)
                SetPitcher(k, t, name, 32, 32, 210, 0);
            else if (k == 15)
                SetPitcher(k, t, name, 65, 0, 70, 35);
            else
                SetPitcher(k, t, name, 55, 2, 80, 2, k % 2 ? "L" : "R");
        }
        for (int i = 0; i < 8; ++i) SetBatter(i + 1, t, kLineup[i], last + 1 + i);
        // The pitcher bats ninth; his batting entry has no positions listed.
        auto& pl = s->g.pl;
        // The starter's name stands in slot 9 as well as slot 10. The bullpen tests depend on
        // this: he is refused as being in the lineup until slot 9 gets another name.
        pl.PlayerName(9, t) = pl.PlayerName(10, t);
        pl.RosterName(9, t) = pl.PlayerName(10, t);
        pl.LineupRef(9, t) = 10;
        pl.PosCode(9, t) = 1;
        pl.SeasonAB(9, t) = 100;
        pl.SeasonH(9, t) = 15;
        pl.SpeedRating(9, t) = 2;
        pl.PlayerHand(9, t) = "R";
        pl.PlayerCol5(9, t) = " ";
        for (int i = 0; i < benchPlayers; ++i) SetBatter(last + 1 + i, t, kBench[i], last + 9 + i);
        // An empty name ends the bench, so every slot behind it is blanked.
        for (int k = last + 1 + benchPlayers; k <= MaxPlayerSlot; ++k) pl.PlayerName(k, t) = "";
        tm.CurPitcher(t) = 10;
        tm.np(t) = 1;
        tm.iyp(1, t) = 10;
        tm.StaminaFactor(t) = 1.0f;
    }
};

// Visitors bat against the home team in the field.
inline void Situation(Session& s, int inning, int outs, int r1, int r2, int r3, int homeRuns, int visitorRuns) {
    auto& gs = s.g.gs;
    gs.Inning = inning;
    gs.Outs = outs;
    gs.Runner1 = r1;
    gs.Runner2 = r2;
    gs.Runner3 = r3;
    // The home score is passed first, although the home team is number 2.
    s.g.tm.Runs(2) = homeRuns;
    s.g.tm.Runs(1) = visitorRuns;
    gs.it = 1;
    gs.id = 2;
    gs.ip = s.g.tm.CurPitcher(2);
}

} // namespace krv::manager::testing
