#pragma once
// The announcer's message table (loaded from BASEBALL.MSG) and the play-text
// queue of the current play.
#include <string>
#include <vector>

#include "shared/table.h"

namespace krv {

constexpr int MaxMessageRecords = 1500; // records the message table holds
constexpr int MessageRecordLength = 80; // C 2, P 1, S 1, D 2, variant 3, text 71
constexpr int MessageKeyLength = 6;     // C, P, S and D codes
constexpr int MessageSearchLength = 9;  // key and variant
constexpr int MessageTextLength = 71;
constexpr int MaxMsgVariants = 15;      // candidates of one lookup
constexpr int MaxPlayTextLines = 12;
constexpr int PlayTextWidth = 50;

struct MessageData {
    // Records 1..MessageCount are MessageTable[0..MessageCount-1], each
    // exactly MessageRecordLength characters, sorted by key, variants
    // numbered "001", "002", ... within each key.
    std::vector<std::string> MessageTable;
    int MessageCount = 0;
    // What the last load had to leave out or could not read, each as the
    // lines of a message box ("|" between lines); shown once when loading.
    std::vector<std::string> LoadProblems;

    // Lines 1..PlayTextCount of the queue, each PlayTextWidth characters.
    Arr<std::string, 1, MaxPlayTextLines> PlayText;
    int PlayTextCount = 0;
    // The first line of the current play: the first line queued since the
    // queue was last shown or emptied. Lines before it belong to an earlier
    // announcement (the batter's introduction, the pitcher's wind-up).
    int PlayTextStart = 1;

    // Working text of PlayMsg, kept so a lookup needs no new allocation.
    std::string Line;
};

} // namespace krv
