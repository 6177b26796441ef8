/*
 * Carries out the small steps that the play routines share: queuing announcer lines, keeping
 * counters, asking questions and reporting failures. Fielding credits go from a position to a
 * batting slot and from there to a roster slot, which selects the player's counters for the game.
 * The helpers keep no state of their own and work on the session they are given, so batting and
 * fielding side, current batter and pitcher must be set before a call.
 */
#include "engine/outcomes_support.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "console/windows.h"
#include "engine/announcer.h"
#include "engine/batted_ball.h"

namespace krv::engine {

namespace play {

void ShownMsg(Session& s, const char* c, std::string_view p, const char* sc, std::string_view d, int slot,
              int team) {
    PlayMsg(s, c, std::string(p), sc, std::string(d), slot, team, 0, team);
}

void ShownSay(Session& s, int team, std::string_view text) {
    std::string line(text);
    AddPlayText(s, team, line);
}

std::string Two(int n) {
    const int last = std::abs(n) % 100; // the last two digits, as ZeroPad(to_string(|n|), 2)
    return {static_cast<char>('0' + last / 10), static_cast<char>('0' + last % 10)};
}
std::string Digit(int pos) {
    if (pos >= 0 && pos <= 9) return std::string(1, static_cast<char>('0' + pos));
    return std::to_string(pos);
}

// The total and one of the two hand splits change together. Bunts pass -1 when a sacrifice cancels
// the at-bat.
void AddAB(Session& s, int delta) {
    auto& gc = s.g.gc;
    int ref = s.g.gs.Ref, t = s.g.gs.it;
    gc.GameAB(ref, t) += delta;
    if (PitcherLeft(s)) gc.GameABvsL(ref, t) += delta; else gc.GameABvsR(ref, t) += delta;
}

int RosterOf(const Session& s, int slot, int team) { return s.g.pl.LineupRef(slot, team); }

namespace {
// A counter of one byte: taken back never below 0.
void Bump(unsigned char& c, int delta) { c = static_cast<unsigned char>(std::max(0, c + delta)); }
} // namespace

void CreditPO(Session& s, int slot, int pos, int delta) {
    int id = s.g.gs.id;
    Bump(s.g.gc.GameFieldPO(RosterOf(s, slot, id), id, pos), delta);
}
void CreditA(Session& s, int slot, int pos, int delta) {
    int id = s.g.gs.id;
    Bump(s.g.gc.GameFieldA(RosterOf(s, slot, id), id, pos), delta);
}


void POAt(Session& s, int pos, int delta) { CreditPO(s, FielderSlot(s, pos), pos, delta); }
void AAt(Session& s, int pos, int delta) { CreditA(s, FielderSlot(s, pos), pos, delta); }

// An error flagged with halfErrors2 raises both half-inning counts, so it cancels out when HomeRun
// subtracts one from the other to judge an earned run.
void ChargeError(Session& s, int slot, int pos, bool halfErrors2) {
    auto& g = s.g;
    int id = g.gs.id;
    int ref = RosterOf(s, slot, id);
    ++g.tm.Errors[id];
    ++g.gs.HalfErrors;
    if (halfErrors2) ++g.gs.HalfErrors2;
    ++g.gc.GameFieldE(ref, id, pos);
    ++g.gc.GameE(ref, id);
    ++g.gs.ErrorsByPosition[pos];
}

bool PersonBats(const Session& s) {
    // Either switch, the team's own or the general one, takes the decision away from the person.
    return !IsTrue(s.g.tm.ComputerManaged[s.g.gs.it]) && !IsTrue(s.prefs.AutoCoach);
}
bool PersonFields(const Session& s) {
    return !IsTrue(s.g.tm.ComputerManaged[s.g.gs.id]) && !IsTrue(s.prefs.AutoDefense);
}

void ShowAndPause(Session& s, bool mark, int ms) {
    ShowPlayText(s, true, mark);
    // Emptied after showing, so the same lines do not appear again with the next display.
    ClearPlayText(s);
    s.clock.SleepMs(ms);
}

bool AskYes(Session& s, int row, int col, const std::string& text) {
    int key = 0;
    console::PopUp(s, s.ui.OriginRow + row, s.ui.OriginCol + col, text, s.ui.ColorMsgBox, 0, key);
    return key == 'Y' || key == 'y';
}


std::string PlayLine(const Session& s, int n) {
    if (n == 1) return PlayFirstLine(s);
    int i = s.msg.PlayTextStart + n - 1;
    if (i < 1 || i > MaxPlayTextLines) return "";
    return s.msg.PlayText[i];
}

bool HasAny(const std::string& text, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (text.find(w) != std::string::npos) return true;
    // An empty word list also ends here.
    return false;
}

void ReportPlayError(Session& s, const std::string& label, int errorNumber) {
    int key = 0;
    console::PopUp(s, 10, 30, label + " " + std::to_string(errorNumber), s.ui.ColorMsgBox, 0, key);
}

int ErrorNumberOf(const std::exception& e) {
    // The numbers the console prints for the failures a play can meet:
    // 9 an index outside a table, 5 any other.
    return dynamic_cast<const TableIndexError*>(&e) ? 9 : 5;
}

} // namespace play
} // namespace krv::engine
