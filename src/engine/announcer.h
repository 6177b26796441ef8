#pragma once
// The announcer: the message table of BASEBALL.MSG and the play-text queue.
#include <string>

#include "shared/session.h"

namespace krv::engine {

// Loads BASEBALL.MSG from the home folder into the message table.
void LPP(Session& s);
// Queues one announcer line for the situation C/P/S/D naming up to two
// players (slot 0 = none).
void PlayMsg(Session& s, const std::string& c, const std::string& p, const std::string& sc, const std::string& d,
             int slot1, int team1, int slot2, int team2);
// Appends a line to the play-text queue (re-worded for a women's team; the
// caller's text receives the re-worded line).
void AddPlayText(Session& s, int team, std::string& text);
// Shows the queued lines, pausing between them when asked.
void ShowPlayText(Session& s, bool pause, bool mark);
// Empties the queue before a play.
void ClearPlayText(Session& s);
// The queued lines (1-based) and their count.
int PlayTextCount(const Session& s);
const std::string& PlayTextLine(const Session& s, int i);

} // namespace krv::engine
