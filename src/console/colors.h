#pragma once
// The named colour attributes of the screens and the six field colour schemes.
#include "shared/console_state.h"

namespace krv::console {

constexpr int ColorAttr(int fg, int bg) { return fg + 16 * bg; }

// Scheme 1..6 sets the field colours; any other number keeps them. Either way
// ColorField and ColorFieldDark are recomputed.
void SetColors(ConsoleState& ui, int scheme);
// Sets every fixed attribute again from its colour numbers (after a parse of
// options, together with SetColors).
void ApplyFixedColors(ConsoleState& ui);

} // namespace krv::console
