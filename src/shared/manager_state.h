#pragma once
// What the computer manager keeps between decisions and between games
// (rotations, line-up snapshot, bullpen state).
namespace krv {

struct ManagerState {};

} // namespace krv
