#pragma once
// What the bullpen window answers when the person picks a pitcher: the
// refusals, the days-off question, and the warm-up rule's steps.
#include <string>

#include "shared/session.h"

namespace krv::manager {

enum class PickOutcome {
    Refused,         // message shown, nothing changes
    AskRest,         // he needs rest: the person must insist
    StartedThrowing, // he gets up to throw; nobody enters yet
    NotWarm,         // still throwing
    Accepted,        // he may come in (or, warming up only, nothing more to do)
};

struct BullpenAnswer {
    PickOutcome outcome = PickOutcome::Accepted;
    std::string message;
    int column = 0;  // layout column of the message
    int seconds = 2; // 0: the message waits for a key
};

// The answer to a pick of pitcher slot p for team. insisted is TRUE once the
// person has said he wants a pitcher who needs rest; his rest days are
// marked as skipped only when the pick is not refused further on.
BullpenAnswer CheckBullpenPick(Session& s, int team, int p, bool warmUpOnly, bool insisted);

} // namespace krv::manager
