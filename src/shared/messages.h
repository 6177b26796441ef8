#pragma once
// The announcer's message table and the play-text queue.
namespace krv {

struct MessageData {};

} // namespace krv
