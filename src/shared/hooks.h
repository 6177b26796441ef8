#pragma once
// Calls from the game loop into the managers, the records and the shell,
// which sit above the engine. The shell installs them at start-up; an empty
// hook does nothing.
namespace krv {

struct GameHooks {};

} // namespace krv
