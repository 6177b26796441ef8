#pragma once
// The state of the running mode: schedule or series position, standings,
// restart data and the next pairing.
namespace krv {

struct ShellState {};

} // namespace krv
