#pragma once
// The "Statistics Recording" form a simulation's set-up shows before it
// starts: the statistics set (by its stem) and the line-score, box-score,
// score-card and StarBox files it keeps, each with a flag that clears the
// file's old contents. Equal names are refused, and a statistics set that a
// restart record gives to another schedule is protected.
#include <array>
#include <string>

#include "shared/session.h"

namespace krv::records {

// The five names of the form in order (statistics, line score, box score,
// score card, StarBox) and their Clear flags.
struct RecordingNames {
    std::array<std::string, 5> name;
    std::array<std::string, 5> clear{"N", "N", "N", "N", "N"};
};
constexpr int StatsName = 0, LineScoreName = 1, BoxScoreName = 2, ScoreCardName = 3, StarBoxName = 4;

// The form item of a name and of its Clear flag (items numbered from 1).
constexpr int NameItem(int k) { return 3 + 2 * k; }
constexpr int ClearItem(int k) { return 4 + 2 * k; }

// The first problem of the answers: the item the form starts at again and
// the message to show ("" for a Clear flag that is not "Y" or "N", which only
// beeps). item 0 when the answers pass.
struct RecordingProblem {
    int item = 0;
    std::string message;
};
RecordingProblem CheckRecordingNames(const RecordingNames& n);

// Whose statistics set it is, by the restart record beside it.
struct RestartOwnership {
    enum Kind { Free, ThisSchedule, OtherSchedule, NoScheduleSelected } kind = Free;
    std::string path;     // the restart file
    std::string schedule; // the schedule name it holds, trimmed
    std::string date;
    int slot = 0, slotGame = 0, slotGames = 0, scheduleGame = 0;
};
// Reads <stem>.RES in the output folder when there is one. The schedule it
// names is compared with the selected one as far as the record holds names
// (12 characters), without regard to case or trailing blanks.
RestartOwnership CheckRestartOwner(const Session& s, const std::string& stem);

// Applies passed answers: the statistics stem (cut at the first "." of the
// name), the four file names, and the files their Clear flags erase.
void ApplyRecordingNames(Session& s, const RecordingNames& n);

// Shows the form and runs it until the answers pass (returns Esc, applied)
// or the person cancels with F3 (returns F3, nothing changed).
int StatRecordingInput(Session& s);

} // namespace krv::records
