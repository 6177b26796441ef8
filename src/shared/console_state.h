#pragma once
// The console toolkit's state: layout origin, saved screens, graphics mode,
// text holes, the colour scheme.
namespace krv {

struct ConsoleState {};

} // namespace krv
