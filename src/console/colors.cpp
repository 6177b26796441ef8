/*
 * Turns pairs of colour numbers into the attributes stored in the console state. Both functions
 * compute from the numbers held there, so they have to be called again after those change.
 */
#include "console/colors.h"

#include <array>

namespace krv::console {
namespace {

struct SchemeColors { int fg, bg; };
// Scheme n is entry n - 1: scheme 1 is 14 on 2, which ColorAttr makes 14 + 16 * 2 = 46.
constexpr std::array<SchemeColors, 6> Schemes = {{{14, 2}, {15, 2}, {0, 2}, {14, 3}, {15, 3}, {0, 3}}};

} // namespace

void SetColors(ConsoleState& ui, int scheme) {
    if (scheme >= 1 && scheme <= 6) {
        ui.ColorFieldFg = Schemes[static_cast<std::size_t>(scheme - 1)].fg;
        ui.ColorFieldBg = Schemes[static_cast<std::size_t>(scheme - 1)].bg;
    }
    // Outside the range check, so field colours set by other means take effect too.
    ui.ColorField = ColorAttr(ui.ColorFieldFg, ui.ColorFieldBg);
    ui.ColorFieldDark = ColorAttr(0, ui.ColorFieldBg);
}

void ApplyFixedColors(ConsoleState& ui) {
    ui.ColorWindow = ColorAttr(ui.ColorFormFg, ui.ColorFormBg);
    ui.ColorPick = ColorAttr(ui.ColorInputFg, ui.ColorInputBg);
    ui.ColorField2 = ColorAttr(15, 6);
    ui.ColorBoard = ColorAttr(14, 0);
    ui.ColorPanel = ColorAttr(0, 7);
    ui.ColorMsgBox = ColorAttr(15, 4);
    ui.ColorBar = ColorAttr(15, 0);
    ui.ColorAnnouncer = ColorAttr(7, 0);
    ui.ColorAnnouncerDim = ColorAttr(3, 0);
    ui.ColorText = ColorAttr(7, 1);
    ui.ColorMarkedItem = ColorAttr(0, 1);
}

} // namespace krv::console
