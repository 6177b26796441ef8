/*
 * Records the events of a game and later turns them into text lines. AddScoreCardEntry freezes the
 * bases and runs at the moment of the call, so it must run while the game state still shows the
 * situation to be recorded. ScoreCardText reads the stored entries in order and formats each
 * through LineOf.
 */
#include "engine/scorecard.h"

#include "engine/outcomes_support.h"

namespace krv::engine {
namespace {

std::string Base(int runner) { return runner != 0 ? " X" : " ."; }

std::string NumberText(int n) { return n < 0 ? std::to_string(n) : " " + std::to_string(n); }

std::string TrimRight(std::string t) {
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
}

// A slot or team out of range gives an empty name, so the roster is not read outside its bounds.
std::string NameOf(const Session& s, int slot, int team) {
    if (slot <= 0 || slot > MaxPlayerSlot || team < 1 || team > 2) return "";
    return console::RosterShortName(s.g, slot, team);
}

// The code picks the layout. Prefix and name together take 18 characters wherever the tail
// follows, as in 4 + 14 or 2 + 16, which keeps the base and run columns aligned. Code A names a
// player of the other team, 3 - team.
std::string LineOf(const Session& s, const ScoreCardEntry& e) {
    std::string name = NameOf(s, e.slot, e.team);
    std::string text10 = e.text.substr(0, 10);
    std::string tail = text10 + e.third + e.second + e.first + e.runs;
    switch (e.code) {
    case ' ':
    case '5': return LeftAlign(name, 18) + tail;
    case '8': return "*PH:" + LeftAlign(name, 14) + tail;
    case '6': return "*SB:" + LeftAlign(name, 14) + tail;
    case '1': case '2': case '3': case '4':
        return std::string("X@") + e.code + ":" + LeftAlign(name, 14) + tail;
    case '7': return "*PR:" + name;
    case '9': return "*EX:" + name + " " + text10;
    case '0': return LeftAlign(name, 17) + " " + text10;
    case 'A': return TrimRight(e.text) + " " + NameOf(s, e.slot, 3 - e.team);
    case 'X': return e.text;
    default: return "- " + LeftAlign(name, 16) + tail;
    }
}

} // namespace

void AddScoreCardEntry(Session& s, int team, int slot, const std::string& code, const std::string& text) {
    ScoreCard& card = s.card;
    if (card.Count >= MaxScoreCardEntries) return;
    const GameState& gs = s.g.gs;
    ScoreCardEntry& e = card.Entry[++card.Count];
    e.inning = static_cast<short>(gs.Inning);
    e.team = static_cast<short>(team);
    e.slot = static_cast<short>(slot);
    e.code = code.empty() ? ' ' : code[0];
    // LeftAlign(text, 30), written in place: the entry keeps its buffer.
    e.text.assign(text, 0, 30);
    // Padding guarantees that the first ten characters exist, so LineOf gets a tail of constant
    // width.
    e.text.resize(30, ' ');
    e.first = Base(gs.Runner1);
    e.second = Base(gs.Runner2);
    e.third = Base(gs.Runner3);
    // Runs of this half so far: a total of 5 with 3 at the start gives " 2", and none gives two
    // blanks.
    int runs = (gs.it >= 1 && gs.it <= 2 ? s.g.tm.Runs[gs.it] : 0) - gs.HalfStartRuns;
    e.runs = runs != 0 ? NumberText(runs).substr(0, 2) : "  ";
    if (e.runs.size() < 2) e.runs.resize(2, ' ');
}

// Slots outside 0 to 9 are ignored; repeated calls keep the order of entry.
void AddSlotCode(Session& s, int battingSlot, int team, int rosterSlot) {
    if (battingSlot > 9 || battingSlot < 0) return;
    std::string& codes = s.g.pl.SlotCodes(battingSlot, team);
    codes += rosterSlot < 0 ? ZeroPad(std::to_string(rosterSlot), 2) : play::Two(rosterSlot);
}

std::vector<std::string> ScoreCardText(const Session& s) {
    std::vector<std::string> lines;
    lines.reserve(MaxScoreCardEntries);
    auto add = [&](std::string line) {
        if (static_cast<int>(lines.size()) >= MaxScoreCardEntries) return;
        lines.push_back(LeftAlign(line, ScoreCardLineWidth));
    };
    // Starting from team 2 gives team 1's first record a heading. Records coded X or 0 neither
    // print a heading nor change the remembered team.
    int headingTeam = 2;
    for (int i = 1; i <= s.card.Count; ++i) {
        const ScoreCardEntry& e = s.card.Entry[i];
        if (e.team != headingTeam && e.code != 'X' && e.code != '0') {
            headingTeam = e.team;
            std::string team = e.team >= 1 && e.team <= 2 ? s.g.tm.TeamName[e.team] : "";
            add("~     Inn." + NumberText(e.inning) + ": " + team);
        }
        add(LineOf(s, e));
    }
    return lines;
}

} // namespace krv::engine
