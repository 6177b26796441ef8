#pragma once
// The announcer: the message table of BASEBALL.MSG and the play-text queue.
#include <string>
#include <vector>

#include "shared/session.h"

namespace krv::engine {

// Loads BASEBALL.MSG from the home folder into the message table.
void LPP(Session& s);
// Loads a message file into the message table. What had to be left out (a
// list or the table over its limit, an unreadable file) is kept in
// s.msg.LoadProblems and shown in one message box; the records that fit are
// kept. Returns false when the file could not be read.
bool LoadMessageFile(Session& s, const std::string& path);

// Binary search of records lo..hi (1-based) of a sorted table on the key
// columns firstCol..firstCol+keyLen-1 (1-based). found receives the record
// number (0 when absent), lower the search's last lower bound.
void BinSearch(const std::vector<std::string>& table, int firstCol, int keyLen, int lo, int hi,
               const std::string& key, int& found, int& lower);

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

// The first line of the current play (the first line queued since the queue
// was last shown or emptied), or "" when the play has queued none yet. The
// fly-ball and ground-ball plays read their words here.
const std::string& PlayFirstLine(const Session& s);
// Line n (1-based) of the current play, or "" past the lines queued.
const std::string& PlayLine(const Session& s, int n);
// Takes the last n queued lines back (the count never goes below 0).
void TakeBackPlayText(Session& s, int n);

// Columns of the play window (the layout's column origin + 36: 36 on an
// 80-column console, 47 on 102) and the length PlayMsg cuts its lines to
// (origin + 38: 38 and 49).
int PlayWindowWidth(const Session& s);
int PlayMsgWidth(const Session& s);

} // namespace krv::engine
