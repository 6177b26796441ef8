#pragma once
// Small helpers shared by the play routines: announcer lines that are queued
// only when the play is shown, fielding credits, the pitcher's hand split, and
// the yes/no questions put to a person.
#include <cctype>
#include <initializer_list>
#include <string>
#include <string_view>

#include "console/text.h"
#include "engine/arithmetic.h"
#include "shared/session.h"

namespace krv::engine {

using console::FormatDec;
using console::FormatInt;
using console::FullName;
using console::LastName;
using console::LeftAlign;
using console::ZeroPad;

namespace play {

inline bool Shown(const Session& s) { return s.prefs.Delay != 0; }
// A sound effect of the play, only when the play is shown; the effect itself
// does nothing while sound effects are off.
inline void Sfx(Session& s, void (*effect)(Session&)) {
    if (Shown(s)) effect(s);
}
inline bool IsTrue(int flag) { return flag != 0; }
using engine::TextIs;
// Speed rating of the batting team's player at a batting position.
inline int Speed(const Session& s, int battingSlot) { return s.g.pl.SpeedRating(battingSlot, s.g.gs.it); }

// Announcer message C/P/S/D with one player (slot 0 = none), only when shown.
// The codes are views and the test is inline: in quick play a line nobody
// sees costs nothing.
void ShownMsg(Session& s, const char* c, std::string_view p, const char* sc, std::string_view d, int slot, int team);
inline void Msg(Session& s, const char* c, std::string_view p, const char* sc, std::string_view d, int slot,
                int team) {
    if (Shown(s)) ShownMsg(s, c, p, sc, d, slot, team);
}
// A line of its own words for a team, only when shown.
void ShownSay(Session& s, int team, std::string_view text);
inline void Say(Session& s, int team, std::string_view text) {
    if (Shown(s)) ShownSay(s, team, text);
}
// Two digits of a number ("07").
std::string Two(int n);
std::string Digit(int pos);

// Batting counters with their "vs L"/"vs R" split, by the batter's roster slot.
void AddAB(Session& s, int delta);
// Roster slot of a fielding team's batting slot.
int RosterOf(const Session& s, int slot, int team);
// Credits to the fielding team's player in batting slot `slot` at position `pos`.
void CreditPO(Session& s, int slot, int pos, int delta = 1);
void CreditA(Session& s, int slot, int pos, int delta = 1);
// Putout / assist to whoever plays position `pos` for the fielding team.
void POAt(Session& s, int pos, int delta = 1);
void AAt(Session& s, int pos, int delta = 1);
// An error charged to the fielder at batting slot `slot`, position `pos`.
void ChargeError(Session& s, int slot, int pos, bool halfErrors2);
// Whether a person decides for the batting or fielding team.
bool PersonBats(const Session& s);
bool PersonFields(const Session& s);
// Shows the queued lines, empties the queue and pauses, before a question.
void ShowAndPause(Session& s, bool mark, int ms);
// A yes/no pop-up at a position of the 80x25 layout, in the message-box
// colour, waiting for a key; only "Y" or "y" means yes.
bool AskYes(Session& s, int row, int col, const std::string& text);
// The upper-cased first letter of a text ('\0' for empty), a..z upper-cased
// as console::UpperCase does (the C library's toupper of the program's
// C or UTF-8 character type does the same, through a call).
inline char UpperInitial(const std::string& text) {
    if (text.empty()) return '\0';
    const char c = text[0];
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
// The current pitcher throws left-handed (the "vs L" split).
inline bool PitcherLeft(const Session& s) { return UpperInitial(s.g.pl.PlayerHand(s.g.gs.ip, s.g.gs.id)) == 'L'; }
// The words of the n-th stored play-text line of the current play (line 1 is
// the first line queued since the queue was last shown or emptied); empty
// when there is no such line.
std::string PlayLine(const Session& s, int n);
bool HasAny(const std::string& text, std::initializer_list<const char*> words);
// A run-time failure inside a play routine: shows the routine's label and an
// error number and waits for a key; the game goes on.
void ReportPlayError(Session& s, const std::string& label, int errorNumber);
int ErrorNumberOf(const std::exception& e);

} // namespace play
} // namespace krv::engine
